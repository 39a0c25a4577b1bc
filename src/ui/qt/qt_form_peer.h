// A form as a Qt main window: the controls sit on a client widget of the form's client size,
// below the menu bar when the form has a menu.
#pragma once
#include <QEventLoop>
#include <QMainWindow>
#include <QPointer>

#include "ui/backend.h"

class TForm;

class TQtFormPeer : public TPeer {
 public:
  explicit TQtFormPeer(TForm& form);
  ~TQtFormPeer() override;

  void Sync() override;
  QWidget* Client() const { return client_; }
  QMainWindow* Window() const { return window_; }
  // Runs until the form has a modal result or is hidden.
  void RunModalLoop();

 private:
  void BuildMenu();
  void SetTabOrder();
  void ApplySize();
  void ShowWindow();
  bool Finished() const;

  TForm& form_;
  QPointer<QMainWindow> window_;
  QWidget* client_;
  QEventLoop* modalLoop_ = nullptr;
  bool shownOnce_ = false;
};
