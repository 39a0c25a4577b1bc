// The Windows side of one control: child windows of its form, created here and kept in step
// with the model by Sync. The form's window procedure hands on what a child window reports
// (commands, colour and drawing requests) to the peer, found again from the child window.
#pragma once
#include <vector>

#include "ui/backend.h"
#include "ui/control.h"
#include "ui/win32/win32_handles.h"

class TWin32ControlPeer : public TPeer {
 public:
  TWin32ControlPeer(TControl& control, HWND form);
  ~TWin32ControlPeer() override;
  TWin32ControlPeer(const TWin32ControlPeer&) = delete;
  TWin32ControlPeer& operator=(const TWin32ControlPeer&) = delete;

  void Sync() override;
  // The main window (null once the form's window took it away).
  HWND Handle() const { return windows_.empty() ? nullptr : windows_.front(); }
  // The peer one of whose windows this is, or null.
  static TWin32ControlPeer* Of(HWND window);

  // A notification (BN_CLICKED, EN_CHANGE, ...) from one of the peer's windows.
  virtual void Command(HWND, WORD) {}
  // Sets the text and background colours on dc and returns the background brush.
  virtual HBRUSH Colors(HDC dc);
  virtual void Draw(const DRAWITEMSTRUCT&) {}
  // Puts the peer's focusable windows after `previous` in the tab order (the z-order) and
  // returns the last one placed; a control that takes no focus goes to the bottom.
  virtual HWND PlaceInTabOrder(HWND previous);

 protected:
  // Creates a child window of the form that belongs to this peer; the first is the main one.
  HWND CreateChild(const wchar_t* windowClass, DWORD style, DWORD exStyle = 0);
  // What only this kind of control shows.
  virtual void SyncKind() {}
  // The text of the main window: the caption, unless the kind shows something else.
  virtual String ShownText() const { return control_.Caption(); }
  // Called after the model replaced the main window's text.
  virtual void TextReplaced() {}
  // Reports presses, releases, clicks, entering and leaving of the main window to the model.
  void ReportMouse() { reportMouse_ = true; }

  const std::vector<HWND>& Windows() const { return windows_; }
  bool TakesFocus() const { return control_.TabOrder() >= 0; }

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR data);
  bool HandleMouse(HWND window, UINT message, LPARAM lParam);
  void Forget(HWND window);
  void ApplyFont();

  TControl& control_;
  HWND form_;
  std::vector<HWND> windows_;
  TFontHandle font_;
  TFont fontApplied_;
  size_t windowsWithFont_ = 0;
  TBrushHandle background_;
  bool reportMouse_ = false;
  bool mouseInside_ = false;
};
