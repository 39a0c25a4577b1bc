#include "ui/win32/win32_radio_group_peer.h"

#include "ui/win32/win32_convert.h"
#include "ui/win32/win32_user_action.h"

TWin32RadioGroupPeer::TWin32RadioGroupPeer(TRadioGroup& group, HWND form)
    : TWin32ControlPeer(group, form), group_(group) {
  CreateChild(L"BUTTON", BS_GROUPBOX);
}

void TWin32RadioGroupPeer::CreateRadios() {
  for (size_t i = 0; i < group_.Items().size(); ++i) {
    // The first radio button starts the group the arrow keys move in and takes the Tab key.
    DWORD first = i == 0 ? WS_GROUP | WS_TABSTOP : 0;
    CreateChild(L"BUTTON", BS_AUTORADIOBUTTON | first);
  }
}

// One column below the caption line; the items share the rest of the box's height evenly.
void TWin32RadioGroupPeer::LayOutRadios() {
  int count = static_cast<int>(Windows().size()) - 1;
  if (count <= 0) return;
  int captionHeight = group_.Font().Height() + 4;
  int itemHeight = (group_.Height() - captionHeight - 4) / count;
  for (int i = 0; i < count; ++i)
    SetWindowPos(Windows()[static_cast<size_t>(i) + 1], nullptr, group_.Left() + 8,
                 group_.Top() + captionHeight + i * itemHeight, group_.Width() - 16, itemHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32RadioGroupPeer::SyncKind() {
  if (Windows().size() == 1) CreateRadios();
  LayOutRadios();
  for (size_t i = 1; i < Windows().size(); ++i) {
    HWND radio = Windows()[i];
    String item = group_.Items()[i - 1];
    if (WindowText(radio) != item) SetWindowTextW(radio, ToWide(item).c_str());
    bool checked = static_cast<int>(i - 1) == group_.ItemIndex();
    SendMessageW(radio, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

int TWin32RadioGroupPeer::IndexOf(HWND radio) const {
  for (size_t i = 1; i < Windows().size(); ++i)
    if (Windows()[i] == radio) return static_cast<int>(i - 1);
  return -1;
}

void TWin32RadioGroupPeer::Command(HWND window, WORD code) {
  int index = IndexOf(window);
  if (code == BN_CLICKED && index >= 0) RunUserAction([this, index] { group_.SetItemIndex(index); });
}

// The radio buttons take the group's place in the tab order; the box itself lies beneath them.
HWND TWin32RadioGroupPeer::PlaceInTabOrder(HWND previous) {
  for (size_t i = 1; i < Windows().size(); ++i) {
    SetWindowPos(Windows()[i], previous ? previous : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = Windows()[i];
  }
  SetWindowPos(Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return previous;
}
