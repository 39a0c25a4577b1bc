// The application object: creates the forms, runs the message loop of the active backend until
// the main form closes, and reports exceptions that escape an event handler.
//
//   TApplication app;
//   app.Initialize();
//   app.CreateForm(fmMain);   // the first form created becomes the main form
//   app.Run();
#pragma once
#include <functional>

#include "platform/component.h"
#include "platform/exception.h"
#include "ui/form.h"

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  void Initialize() {}
  bool MainFormOnTaskBar = false;
  String Title = u"update";

  // Creates a form owned by the application, stores it in ref and raises its OnCreate.
  template <class T>
  void CreateForm(T*& ref) {
    ref = new T(this);
    if (!mainForm_) mainForm_ = ref;
    ref->DoCreate();
  }
  TForm* MainForm() const { return mainForm_; }

  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  void ProcessMessages();

  // Runs a handler on behalf of the user; an Exception it raises is shown, not passed on.
  void HandleEvent(const std::function<void()>& handler);
  void ShowException(const Exception& e);

 private:
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
};

// The running application (null when none exists).
extern TApplication* Application;
