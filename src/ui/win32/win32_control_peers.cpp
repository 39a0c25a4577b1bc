/*
 * Defines one peer class per control kind on top of TWin32ControlPeer. Each creates its window in
 * its constructor and overrides only the hooks it needs: SyncKind for kind state, Command for
 * notifications, Draw for owner drawing, and ShownText and TextReplaced for edit text.
 * CreateWin32ControlPeer picks the class by dynamic_cast in a fixed order, and a control that
 * matches none of the checked kinds gets a label peer. Notifications reach the model through
 * RunUserAction, so a handler's Exception does not unwind through the window procedure.
 */
#include "ui/win32/win32_control_peers.h"

#include "ui/button.h"
#include "ui/edit.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/progress_bar.h"
#include "ui/win32/win32_convert.h"
#include "ui/win32/win32_radio_group_peer.h"
#include "ui/win32/win32_user_action.h"

namespace {

// A label that does not wrap its line and reports the mouse to its control.
class TWin32LabelPeer : public TWin32ControlPeer {
 public:
  TWin32LabelPeer(TControl& label, HWND form) : TWin32ControlPeer(label, form) {
    // Without SS_NOTIFY a static window lets mouse input pass through to the form, so the mouse
    // reporting would see nothing.
    CreateChild(L"STATIC", SS_LEFTNOWORDWRAP | SS_NOTIFY);
    ReportMouse();
  }
};

// A picture drawn by its peer: at its natural size, or stretched to the control's box.
class TWin32ImagePeer : public TWin32ControlPeer {
 public:
  TWin32ImagePeer(TImage& image, HWND form) : TWin32ControlPeer(image, form), image_(image) {
    CreateChild(L"STATIC", SS_OWNERDRAW | SS_NOTIFY);
    ReportMouse();
  }
  // The bitmap is rebuilt from the current picture on every Sync.
  void SyncKind() override { bitmap_ = CreateBitmapHandle(image_.Picture()); }
  void Draw(const DRAWITEMSTRUCT& item) override {
    const TPicture& picture = image_.Picture();
    // Nothing is drawn while there is no bitmap or the picture is empty.
    if (!bitmap_ || picture.Empty()) return;
    HDC source = CreateCompatibleDC(item.hDC);
    HGDIOBJ previous = SelectObject(source, bitmap_.get());
    // With Stretch the picture fills the item rectangle. Otherwise it keeps its own size, e.g. a
    // 16x16 picture in a 40x30 control covers only the top-left 16x16.
    int width = image_.Stretch() ? item.rcItem.right - item.rcItem.left : picture.width;
    int height = image_.Stretch() ? item.rcItem.bottom - item.rcItem.top : picture.height;
    // Uses per-pixel alpha with full constant alpha; AC_SRC_ALPHA needs the premultiplied pixels
    // that CreateBitmapHandle writes.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(item.hDC, item.rcItem.left, item.rcItem.top, width, height, source, 0, 0, picture.width,
               picture.height, blend);
    SelectObject(source, previous);
    DeleteDC(source);
  }

 private:
  TImage& image_;
  TBitmapHandle bitmap_;
};

// A push button; the default one has the heavy frame. A picture button shows its glyph left of
// the caption through a button image list.
class TWin32ButtonPeer : public TWin32ControlPeer {
 public:
  TWin32ButtonPeer(TButton& button, HWND form) : TWin32ControlPeer(button, form), button_(button) {
    // Only a control with a tab order gets WS_TABSTOP.
    CreateChild(L"BUTTON", (button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (TakesFocus() ? WS_TABSTOP : 0));
  }
  void Command(HWND, WORD code) override {
    // Only BN_CLICKED runs Click; other button notifications are ignored.
    if (code == BN_CLICKED) RunUserAction([this] { button_.Click(); });
  }
  void SyncKind() override {
    auto* bitBtn = dynamic_cast<TBitBtn*>(&button_);
    // The image list is built once, on the first Sync that finds a glyph; later Syncs return here
    // while glyph_ is set.
    if (!bitBtn || bitBtn->Glyph().Empty() || glyph_) return;
    const TPicture& picture = bitBtn->Glyph();
    glyph_.reset(ImageList_Create(picture.width, picture.height, ILC_COLOR32, 1, 0));
    TBitmapHandle bitmap = CreateBitmapHandle(picture);
    ImageList_Add(glyph_.get(), bitmap.get(), nullptr);
    // A 4-pixel left margin before the glyph, which sits left of the caption.
    BUTTON_IMAGELIST list{glyph_.get(), {4, 0, 0, 0}, BUTTON_IMAGELIST_ALIGN_LEFT};
    SendMessageW(Handle(), BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list));
  }

 private:
  TButton& button_;
  TImageListHandle glyph_;
};

class TWin32ProgressBarPeer : public TWin32ControlPeer {
 public:
  TWin32ProgressBarPeer(TProgressBar& bar, HWND form) : TWin32ControlPeer(bar, form), bar_(bar) {
    CreateChild(PROGRESS_CLASSW, 0);
  }
  void SyncKind() override {
    // Range and position are sent on every Sync, the range first so that the position is taken
    // within the current range.
    SendMessageW(Handle(), PBM_SETRANGE32, static_cast<WPARAM>(bar_.Min()), static_cast<LPARAM>(bar_.Max()));
    SendMessageW(Handle(), PBM_SETPOS, static_cast<WPARAM>(bar_.Position()), 0);
  }
  // A progress bar shows, it takes no focus.
  HWND PlaceInTabOrder(HWND previous) override { return previous; }

 private:
  TProgressBar& bar_;
};

// A one-line edit box; a password box shows its password character for every character. Text
// the model sets starts selected, so typing replaces it.
class TWin32EditPeer : public TWin32ControlPeer {
 public:
  TWin32EditPeer(TEdit& edit, HWND form) : TWin32ControlPeer(edit, form), edit_(edit) {
    CreateChild(L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
  }
  void Command(HWND window, WORD code) override {
    // Each change the user makes is copied into the model's text. Because Sync compares the texts,
    // the window is not rewritten with the same text.
    if (code == EN_CHANGE) RunUserAction([&] { edit_.SetText(WindowText(window)); });
  }
  void SyncKind() override {
    SendMessageW(Handle(), EM_SETPASSWORDCHAR, edit_.PasswordChar(), 0);
    SendMessageW(Handle(), EM_SETLIMITTEXT, static_cast<WPARAM>(edit_.MaxLength()), 0);
  }
  String ShownText() const override { return edit_.Text(); }
  // Selecting all of the new text makes the next keystroke replace it.
  void TextReplaced() override { SendMessageW(Handle(), EM_SETSEL, 0, -1); }

 private:
  TEdit& edit_;
};

}  // namespace

// The first matching kind wins; any other control gets the label peer.
std::unique_ptr<TWin32ControlPeer> CreateWin32ControlPeer(TControl& control, HWND form) {
  if (auto* button = dynamic_cast<TButton*>(&control)) return std::make_unique<TWin32ButtonPeer>(*button, form);
  if (auto* group = dynamic_cast<TRadioGroup*>(&control)) return std::make_unique<TWin32RadioGroupPeer>(*group, form);
  if (auto* bar = dynamic_cast<TProgressBar*>(&control)) return std::make_unique<TWin32ProgressBarPeer>(*bar, form);
  if (auto* edit = dynamic_cast<TEdit*>(&control)) return std::make_unique<TWin32EditPeer>(*edit, form);
  if (auto* image = dynamic_cast<TImage*>(&control)) return std::make_unique<TWin32ImagePeer>(*image, form);
  return std::make_unique<TWin32LabelPeer>(control, form);
}
