// A top-level window: caption, client size, position, border, colour, default font, main menu
// and icon. Its controls are the TControl components it owns. Showing it raises OnShow (each
// time it becomes visible); Close asks OnCloseQuery, then hides it, and closing the
// application's main form ends the application.
#pragma once
#include <vector>

#include "ui/control.h"
#include "ui/menu.h"
#include "ui/picture.h"

class TForm : public TControl {
 public:
  explicit TForm(TComponent* owner);

  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  void SetClientSize(int width, int height);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle v) { Set(borderStyle_, v); }
  TPosition Position() const { return position_; }
  void SetPosition(TPosition v) { Set(position_, v); }
  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu) { Set(menu_, menu); }
  const TPicture& Icon() const { return icon_; }
  void SetIcon(TPicture icon) {
    icon_ = std::move(icon);
    Changed();
  }

  TForm* ParentForm() const override { return const_cast<TForm*>(this); }
  // The controls placed on the form, in creation order.
  std::vector<TControl*> Controls() const;

  void SetVisible(bool v) override;
  void Close();
  // Shows the form modally and returns how it was closed.
  TModalResult ShowModal();
  bool Modal() const { return modal_; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult v) { Set(modalResult_, v); }

  // Raises OnCreate; the application calls it once the form is fully constructed.
  void DoCreate();

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TCloseQueryEvent OnCloseQuery;

 private:
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  TBorderStyle borderStyle_ = bsSizeable;
  TPosition position_ = poDesigned;
  TMainMenu* menu_ = nullptr;
  TPicture icon_;
  bool modal_ = false;
  TModalResult modalResult_ = mrNone;
};
