/*
 * Builds a Qt widget for each control kind and keeps it in step with the model. A shared peer
 * template applies geometry, enabled state, font, text colour and visibility on each Sync, and
 * hands the kind-specific part to SyncKind. Widget signals run model actions through
 * RunUserAction. The factory picks a peer from the control's dynamic type.
 */
#include "ui/qt/qt_control_peers.h"

#include <QButtonGroup>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

#include "ui/button.h"
#include "ui/edit.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/progress_bar.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_user_action.h"
#include "ui/radio_group.h"

namespace {

TMouseButton FromQtButton(Qt::MouseButton button) {
  // Any button other than right or middle is reported as left.
  return button == Qt::RightButton ? mbRight : button == Qt::MiddleButton ? mbMiddle : mbLeft;
}

// A label that reports the mouse to its control: press, click (a release inside), release,
// enter and leave, in the order a Windows control sees them.
class TQtMouseLabel : public QLabel {
 public:
  TQtMouseLabel(TControl& control, QWidget* parent) : QLabel(parent), control_(control) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    QPoint p = e->position().toPoint();
    RunUserAction([&] { control_.MouseDown(FromQtButton(e->button()), p.x(), p.y()); });
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    QPoint p = e->position().toPoint();
    // Click is raised before MouseUp, and only for a left release inside the label; a press
    // dragged out and released outside gives MouseUp alone.
    if (e->button() == Qt::LeftButton && rect().contains(p)) RunUserAction([&] { control_.Click(); });
    RunUserAction([&] { control_.MouseUp(FromQtButton(e->button()), p.x(), p.y()); });
  }
  void enterEvent(QEnterEvent*) override { RunUserAction([&] { control_.MouseEnter(); }); }
  void leaveEvent(QEvent*) override { RunUserAction([&] { control_.MouseLeave(); }); }

 private:
  TControl& control_;
};

// What every control shares: name, geometry, visibility, enabled state, font and text colour.
template <class W>
class TQtControlPeer : public TPeer {
 public:
  TQtControlPeer(TControl& control, W* widget) : control_(control), widget_(widget) {
    widget_->setObjectName(ToQString(control.Name()));
  }
  // QPointer reads null once Qt has deleted the widget, for instance together with its parent, and
  // the delete then does nothing.
  ~TQtControlPeer() override { delete widget_.data(); }

  void Sync() override {
    if (!widget_) return;
    widget_->setGeometry(control_.Left(), control_.Top(), control_.Width(), control_.Height());
    widget_->setEnabled(control_.Enabled());
    widget_->setFont(ToQFont(control_.Font()));
    QPalette palette = widget_->palette();
    QColor text = ToQColor(control_.Font().Color(), palette);
    palette.setColor(QPalette::WindowText, text);
    // The font colour goes to both roles, so labels and push buttons both draw their text in it.
    palette.setColor(QPalette::ButtonText, text);
    widget_->setPalette(palette);
    // Kind-specific content is set before visibility, so a widget that appears already shows its
    // text or picture.
    SyncKind();
    widget_->setVisible(control_.Visible());
  }

 protected:
  virtual void SyncKind() {}
  TControl& control_;
  QPointer<W> widget_;
};

class TQtLabelPeer : public TQtControlPeer<QLabel> {
 public:
  // Also serves as the fallback peer for control kinds without their own, showing the caption as
  // text.
  TQtLabelPeer(TControl& control, QWidget* parent) : TQtControlPeer(control, new TQtMouseLabel(control, parent)) {}
  void SyncKind() override { widget_->setText(ToQString(control_.Caption())); }
};

class TQtImagePeer : public TQtControlPeer<QLabel> {
 public:
  TQtImagePeer(TImage& image, QWidget* parent) : TQtControlPeer(image, new TQtMouseLabel(image, parent)), image_(image) {}
  void SyncKind() override {
    widget_->setScaledContents(image_.Stretch());
    widget_->setPixmap(QPixmap::fromImage(ToQImage(image_.Picture())));
  }

 private:
  TImage& image_;
};

class TQtButtonPeer : public TQtControlPeer<QPushButton> {
 public:
  TQtButtonPeer(TButton& button, QWidget* parent) : TQtControlPeer(button, new QPushButton(parent)), button_(button) {
    // The widget's clicked signal becomes the model's Click, run inside RunUserAction.
    QObject::connect(widget_, &QPushButton::clicked, [this] { RunUserAction([this] { button_.Click(); }); });
  }
  void SyncKind() override {
    widget_->setText(ToQString(button_.Caption()));
    widget_->setDefault(button_.Default());
    auto* bitBtn = dynamic_cast<TBitBtn*>(&button_);
    // A TBitBtn with a glyph shows it as an icon at the glyph's own pixel size; an empty glyph
    // leaves the icon as it is.
    if (bitBtn && !bitBtn->Glyph().Empty()) {
      widget_->setIcon(QPixmap::fromImage(ToQImage(bitBtn->Glyph())));
      widget_->setIconSize(QSize(bitBtn->Glyph().width, bitBtn->Glyph().height));
    }
  }

 private:
  TButton& button_;
};

class TQtRadioGroupPeer : public TQtControlPeer<QGroupBox> {
 public:
  TQtRadioGroupPeer(TRadioGroup& group, QWidget* parent)
      : TQtControlPeer(group, new QGroupBox(parent)), group_(group), buttons_(new QButtonGroup(widget_)) {
    QObject::connect(buttons_, &QButtonGroup::idClicked,
                     [this](int id) { RunUserAction([this, id] { group_.SetItemIndex(id); }); });
  }
  void SyncKind() override {
    widget_->setTitle(ToQString(group_.Caption()));
    // Radios are rebuilt only when the item count changes; changed item texts are applied by the
    // loop below.
    if (radios_.size() != group_.Items().size()) CreateRadios();
    LayOutRadios();
    for (size_t i = 0; i < radios_.size(); ++i) {
      radios_[i]->setText(ToQString(group_.Items()[i]));
      // The radio's signals are blocked while the model's selection is copied in, so Sync raises
      // no widget signals.
      QSignalBlocker quiet(radios_[i]);
      radios_[i]->setChecked(static_cast<int>(i) == group_.ItemIndex());
    }
  }

 private:
  void CreateRadios() {
    for (QRadioButton* radio : radios_) delete radio;
    radios_.clear();
    for (size_t i = 0; i < group_.Items().size(); ++i) {
      radios_.push_back(new QRadioButton(widget_));
      buttons_->addButton(radios_.back(), static_cast<int>(i));
    }
  }
  // One column below the caption, the items sharing the height evenly.
  void LayOutRadios() {
    if (radios_.empty()) return;
    int top = QFontMetrics(widget_->font()).height() + 2;
    // Example: a 13-pixel font gives top 15; a group 100 high with 3 items gives (100-15-4)/3 =
    // 27, so the radios start at 15, 42 and 69, inset 8 pixels on each side.
    int itemHeight = (group_.Height() - top - 4) / static_cast<int>(radios_.size());
    for (size_t i = 0; i < radios_.size(); ++i)
      radios_[i]->setGeometry(8, top + static_cast<int>(i) * itemHeight, group_.Width() - 16, itemHeight);
  }

  TRadioGroup& group_;
  QButtonGroup* buttons_;
  std::vector<QRadioButton*> radios_;
};

class TQtProgressBarPeer : public TQtControlPeer<QProgressBar> {
 public:
  TQtProgressBarPeer(TProgressBar& bar, QWidget* parent) : TQtControlPeer(bar, new QProgressBar(parent)), bar_(bar) {
    widget_->setTextVisible(false);
  }
  void SyncKind() override {
    widget_->setRange(bar_.Min(), bar_.Max());
    widget_->setValue(bar_.Position());
  }

 private:
  TProgressBar& bar_;
};

class TQtEditPeer : public TQtControlPeer<QLineEdit> {
 public:
  TQtEditPeer(TEdit& edit, QWidget* parent) : TQtControlPeer(edit, new QLineEdit(parent)), edit_(edit) {
    // textEdited fires only for user edits, not for setText, so copying the model in never loops
    // back; SetText may cut the text to MaxLength.
    QObject::connect(widget_, &QLineEdit::textEdited, [this](const QString& text) { edit_.SetText(FromQString(text)); });
  }
  void SyncKind() override {
    // Any non-zero password character selects Qt's own password echo; the character itself is not
    // passed on.
    widget_->setEchoMode(edit_.PasswordChar() ? QLineEdit::Password : QLineEdit::Normal);
    // MaxLength 0 means no limit in the model; 32767 is Qt's default maximum.
    widget_->setMaxLength(edit_.MaxLength() > 0 ? edit_.MaxLength() : 32767);
    QString text = ToQString(edit_.Text());
    if (widget_->text() != text) {
      widget_->setText(text);
      // Text is replaced only when it differs, so a sync after each keystroke leaves the cursor
      // alone; replaced text is selected as a whole.
      widget_->selectAll();
    }
  }

 private:
  TEdit& edit_;
};

}  // namespace

std::unique_ptr<TPeer> CreateQtControlPeer(TControl& control, QWidget* parent) {
  if (auto* button = dynamic_cast<TButton*>(&control)) return std::make_unique<TQtButtonPeer>(*button, parent);
  if (auto* group = dynamic_cast<TRadioGroup*>(&control)) return std::make_unique<TQtRadioGroupPeer>(*group, parent);
  if (auto* bar = dynamic_cast<TProgressBar*>(&control)) return std::make_unique<TQtProgressBarPeer>(*bar, parent);
  if (auto* edit = dynamic_cast<TEdit*>(&control)) return std::make_unique<TQtEditPeer>(*edit, parent);
  if (auto* image = dynamic_cast<TImage*>(&control)) return std::make_unique<TQtImagePeer>(*image, parent);
  // Any other control, a plain TLabel included, gets a label showing its caption.
  return std::make_unique<TQtLabelPeer>(control, parent);
}
