/*
 * Implements the backend on Qt Widgets. Forms get TQtFormPeer windows, and other controls get
 * widgets inside their form's client area. The event loop is QApplication's, and a modal form runs
 * a nested loop inside its form peer. Message boxes and text measurement use QMessageBox and
 * QFontMetrics.
 */
#include "ui/qt/qt_backend.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/qt/qt_control_peers.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_form_peer.h"

namespace {

QMessageBox::StandardButton ToQtButton(TMsgDlgBtn button) {
  switch (button) {
    case mbYes: return QMessageBox::Yes;
    case mbNo: return QMessageBox::No;
    case mbOK: return QMessageBox::Ok;
    case mbCancel: return QMessageBox::Cancel;
    case mbAbort: return QMessageBox::Abort;
    case mbRetry: return QMessageBox::Retry;
    case mbIgnore: return QMessageBox::Ignore;
    case mbNoToAll: return QMessageBox::NoToAll;
    case mbYesToAll: return QMessageBox::YesToAll;
    // mbAll has no standard Qt button, so MessageBox adds it as a text button instead.
    case mbAll: break;
  }
  return QMessageBox::NoButton;
}

QMessageBox::Icon ToQtIcon(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: return QMessageBox::NoIcon;
  }
  return QMessageBox::NoIcon;
}

TQtFormPeer& FormPeer(TForm& form) { return static_cast<TQtFormPeer&>(*form.Peer()); }

}  // namespace

TQtBackend::TQtBackend(int& argc, char** argv) {
  if (!QApplication::instance()) ownApplication_ = std::make_unique<QApplication>(argc, argv);
  // Hiding the last window must not end the event loop; the loop is ended through Quit.
  QApplication::setQuitOnLastWindowClosed(false);
}

TQtBackend::~TQtBackend() = default;

std::unique_ptr<TPeer> TQtBackend::CreatePeer(TControl& control) {
  if (auto* form = dynamic_cast<TForm*>(&control)) return std::make_unique<TQtFormPeer>(*form);
  // The control's form must already have its peer, because that peer's client widget becomes the
  // parent; the static cast takes that peer to be a TQtFormPeer.
  return CreateQtControlPeer(control, FormPeer(*control.ParentForm()).Client());
}

void TQtBackend::Run(TApplication& application) {
  TBackend::Run(application);
  // Skips the event loop when the application has already terminated during the base run.
  if (!application.Terminated()) QApplication::exec();
}

void TQtBackend::Quit() { QCoreApplication::quit(); }

void TQtBackend::ProcessMessages() { QCoreApplication::processEvents(); }

TModalResult TQtBackend::ShowModal(TForm& form) {
  FormPeer(form).RunModalLoop();
  // A form that is hidden without a modal result counts as cancelled.
  return form.ModalResult() != mrNone ? form.ModalResult() : mrCancel;
}

TModalResult TQtBackend::MessageBox(const String& text, const String& caption, TMsgDlgType type,
                                    const TMsgDlgButtons& buttons) {
  QMessageBox box(ToQtIcon(type), ToQString(caption), ToQString(text));
  std::vector<std::pair<QAbstractButton*, TMsgDlgBtn>> added;
  for (TMsgDlgBtn button : buttons) {
    // Qt has no plain "All" button.
    QAbstractButton* widget = button == mbAll ? box.addButton(QStringLiteral("All"), QMessageBox::YesRole)
                                              : box.addButton(ToQtButton(button));
    added.emplace_back(widget, button);
  }
  box.exec();
  for (auto& [widget, button] : added)
    if (box.clickedButton() == widget) return ModalResultOf(button);
  // Closed without a button (Escape or the close box).
  return buttons.size() == 1 ? ModalResultOf(buttons.front()) : mrCancel;
}

TSize TQtBackend::TextExtent(const TFont& font, const String& text) {
  QFontMetrics metrics(ToQFont(font));
  // Width is the text's horizontal advance, and height is the font's line height.
  return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

QImage TQtBackend::Grab(TForm& form) { return FormPeer(form).Window()->grab().toImage(); }
