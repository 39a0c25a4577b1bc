// A form as a top-level window: its client area has the form's client size (the frame and the
// menu bar come on top), the menu bar is built from the form's main menu, and the window
// procedure turns what its child windows and the user do into model actions.
#pragma once
#include <vector>

#include "ui/backend.h"
#include "ui/form.h"
#include "ui/win32/win32_handles.h"

class TWin32FormPeer : public TPeer {
 public:
  // owner: the window the form stays above (null for the main form).
  TWin32FormPeer(TForm& form, HWND owner);
  ~TWin32FormPeer() override;
  TWin32FormPeer(const TWin32FormPeer&) = delete;
  TWin32FormPeer& operator=(const TWin32FormPeer&) = delete;

  void Sync() override;
  HWND Handle() const { return window_; }
  // The form's peer when the window is one of our forms, else null.
  static TWin32FormPeer* Of(HWND window);
  // The modal loop may end: the form has a modal result or was hidden.
  bool Finished() const;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Command(WPARAM wParam, LPARAM lParam);
  HMENU BuildMenu();
  void ApplyClientSize();
  void ArrangeTabOrder();
  void ShowFirstTime();
  void ApplyIcon();
  void Activated(bool active);

  TForm& form_;
  HWND window_ = nullptr;
  std::vector<TMenuItem*> menuItems_;  // by menu command id - kFirstMenuId
  TBrushHandle background_;
  TIconHandle icon_;
  int clientWidth_ = -1, clientHeight_ = -1;
  bool tabOrderArranged_ = false;
  bool shownOnce_ = false;
  HWND focus_ = nullptr;  // the control that had the focus when the form was last deactivated
};
