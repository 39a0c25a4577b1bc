/*
 * Gives a form a Qt main window whose central widget holds the control widgets. Each Sync copies
 * title, icon, font, colour, size and tab order from the form, then shows or hides the window to
 * match. Close requests, Enter, Escape and menu commands go back to the form as user actions.
 * RunModalLoop runs a nested loop that Sync ends once the form is finished.
 */
#include "ui/qt/qt_form_peer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>

#include <algorithm>

#include "ui/button.h"
#include "ui/form.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_user_action.h"

namespace {

// A close request from the window manager goes to the form, which decides.
class TQtWindow : public QMainWindow {
 public:
  explicit TQtWindow(TForm& form) : form_(form) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    // The window never closes itself; the form's Close decides, and a hidden form hides the window
    // through Sync.
    event->ignore();
    RunUserAction([this] { form_.Close(); });
  }

 private:
  TForm& form_;
};

TButton* ButtonWhere(const TForm& form, bool (TButton::*flag)() const) {
  for (TControl* control : form.Controls())
    if (auto* button = dynamic_cast<TButton*>(control); button && (button->*flag)()) return button;
  return nullptr;
}

}  // namespace

TQtFormPeer::TQtFormPeer(TForm& form) : form_(form), window_(new TQtWindow(form)), client_(new QWidget) {
  window_->setCentralWidget(client_);
  // Qt must not delete the window on close, because the peer deletes it in its destructor.
  window_->setAttribute(Qt::WA_DeleteOnClose, false);
  // The menu bar is built once, from the menu that is set when the peer is created.
  BuildMenu();
  // Enter presses the default button and Escape the cancel button (or closes the form).
  for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* shortcut = new QShortcut(QKeySequence(key), window_);
    QObject::connect(shortcut, &QShortcut::activated, [this] {
      if (TButton* button = ButtonWhere(form_, &TButton::Default); button && button->Enabled())
        RunUserAction([button] { button->Click(); });
    });
  }
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window_);
  QObject::connect(escape, &QShortcut::activated, [this] {
    TButton* button = ButtonWhere(form_, &TButton::Cancel);
    // Without a cancel button, Escape closes the form, which asks OnCloseQuery first.
    RunUserAction([this, button] { button ? button->Click() : form_.Close(); });
  });
}

TQtFormPeer::~TQtFormPeer() { delete window_.data(); }

void TQtFormPeer::BuildMenu() {
  TMainMenu* menu = form_.Menu();
  if (!menu) return;
  for (TMenuItem* top : menu->Items()) {
    QMenu* qmenu = window_->menuBar()->addMenu(ToQString(top->Caption()));
    for (TMenuItem* item : top->Items()) {
      QAction* action = qmenu->addAction(ToQString(item->Caption()));
      QObject::connect(action, &QAction::triggered, [item] { RunUserAction([item] { item->Click(); }); });
    }
  }
}

void TQtFormPeer::SetTabOrder() {
  std::vector<TControl*> controls = form_.Controls();
  // Tab order -1 takes no focus, so those controls stay out of the chain; stable sorting keeps
  // equal numbers in creation order.
  std::erase_if(controls, [](TControl* c) { return c->TabOrder() < 0; });
  std::stable_sort(controls.begin(), controls.end(),
                   [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
  QWidget* previous = nullptr;
  for (TControl* control : controls) {
    // Widgets are found by the object name that their peers copy from the control's name; a
    // control without a widget is skipped without breaking the chain.
    QWidget* widget = client_->findChild<QWidget*>(ToQString(control->Name()), Qt::FindDirectChildrenOnly);
    if (previous && widget) QWidget::setTabOrder(previous, widget);
    if (widget) previous = widget;
  }
}

void TQtFormPeer::ApplySize() {
  if (form_.BorderStyle() == bsSizeable) {
    client_->setMinimumSize(0, 0);
    client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (!shownOnce_) {
      int menuHeight = window_->menuWidget() ? window_->menuWidget()->sizeHint().height() : 0;
      // A sizeable window is sized from the client size only before its first show, with the menu
      // bar's height added, so later resizing by the user is kept.
      window_->resize(form_.ClientWidth(), form_.ClientHeight() + menuHeight);
    }
  } else {
    client_->setFixedSize(form_.ClientWidth(), form_.ClientHeight());
    // A fixed client size with a fixed-size layout constraint makes the window take exactly that
    // size.
    window_->layout()->setSizeConstraint(QLayout::SetFixedSize);
  }
}

void TQtFormPeer::ShowWindow() {
  if (!shownOnce_) {
    window_->setWindowModality(form_.Modal() ? Qt::ApplicationModal : Qt::NonModal);
    if (form_.BorderStyle() != bsSizeable) window_->adjustSize();
    if (form_.Position() == poScreenCenter) {
      if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window_->frameGeometry();
        // Centers the outer frame, title bar included, on the primary screen's available area.
        frame.moveCenter(screen->availableGeometry().center());
        window_->move(frame.topLeft());
      }
    } else {
      window_->move(form_.Left(), form_.Top());
    }
    shownOnce_ = true;
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void TQtFormPeer::Sync() {
  if (!window_) return;
  window_->setWindowTitle(ToQString(form_.Caption()));
  if (!form_.Icon().Empty()) window_->setWindowIcon(QPixmap::fromImage(ToQImage(form_.Icon())));
  if (form_.BorderStyle() == bsDialog) window_->setWindowFlag(Qt::Dialog, true);
  window_->setFont(ToQFont(form_.Font()));
  QPalette palette = window_->palette();
  palette.setColor(QPalette::Window, ToQColor(form_.Color(), palette));
  window_->setPalette(palette);
  ApplySize();
  SetTabOrder();
  if (form_.Visible() && !window_->isVisible()) ShowWindow();
  if (!form_.Visible() && window_->isVisible()) window_->hide();
  // Any model change that sets a modal result or hides the form ends a running modal loop.
  if (modalLoop_ && Finished()) modalLoop_->quit();
}

bool TQtFormPeer::Finished() const { return form_.ModalResult() != mrNone || !form_.Visible(); }

void TQtFormPeer::RunModalLoop() {
  // A form that is already finished must not start the loop, because only a later Sync would quit
  // it.
  if (Finished()) return;
  QEventLoop loop;
  modalLoop_ = &loop;
  loop.exec();
  modalLoop_ = nullptr;
}
