// A radio group: a group box with the group's caption and one auto radio button per item in a
// column inside it. The radio buttons are windows of the form, not of the box, so their clicks
// reach the form's window procedure.
#pragma once
#include "ui/radio_group.h"
#include "ui/win32/win32_control_peer.h"

class TWin32RadioGroupPeer : public TWin32ControlPeer {
 public:
  TWin32RadioGroupPeer(TRadioGroup& group, HWND form);

  void Command(HWND window, WORD code) override;
  HWND PlaceInTabOrder(HWND previous) override;

 protected:
  void SyncKind() override;

 private:
  void CreateRadios();
  void LayOutRadios();
  int IndexOf(HWND radio) const;

  TRadioGroup& group_;
};
