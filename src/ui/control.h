// The base of every visual control: position and size in pixels relative to the form's client
// area, caption, visibility, enabled state, font, colour, tab order and the mouse events.
// Controls are owned by their form and placed on it.
#pragma once
#include <memory>

#include "platform/component.h"
#include "platform/text.h"
#include "ui/backend.h"
#include "ui/font.h"
#include "ui/types.h"

class TForm;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { Set(left_, v); }
  void SetTop(int v) { Set(top_, v); }
  void SetWidth(int v) { Set(width_, v); }
  void SetHeight(int v) { Set(height_, v); }
  void SetBounds(int left, int top, int width, int height);

  const String& Caption() const { return caption_; }
  virtual void SetCaption(const String& v) { Set(caption_, v); }
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v) { Set(visible_, v); }
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { Set(enabled_, v); }
  TColor Color() const { return color_; }
  void SetColor(TColor v) { Set(color_, v); }
  int TabOrder() const { return tabOrder_; }  // -1: takes no focus
  void SetTabOrder(int v) { Set(tabOrder_, v); }
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }

  // The form the control sits on (the form itself for a form).
  virtual TForm* ParentForm() const;

  // User actions, raised by the backends (and by tests through the scripted backend).
  virtual void Click();
  void MouseDown(TMouseButton button, int x, int y);
  void MouseUp(TMouseButton button, int x, int y);
  void MouseEnter();
  void MouseLeave();

  TNotifyEvent OnClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

  // The backend's view of the control, created when its form is first shown.
  TPeer* Peer() const { return peer_.get(); }
  void AttachPeer(std::unique_ptr<TPeer> peer) { peer_ = std::move(peer); }
  // Tells the peer that the model changed.
  virtual void Changed();

 protected:
  template <class T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }
  virtual void FontChanged() { Changed(); }

 private:
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  String caption_;
  bool visible_ = true;
  bool enabled_ = true;
  TColor color_ = clBtnFace;
  int tabOrder_ = -1;
  TFont font_;
  std::unique_ptr<TPeer> peer_;
};
