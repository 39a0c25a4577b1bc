/*
 * Implements the terminal backend. Message boxes print caption and text and read a button name,
 * and modal forms print their labels and read one line per edit. Without interactive input, every
 * question gets a fixed answer instead of a prompt. Peers are never created, so forms are not
 * drawn.
 */
#include "ui/console/console_backend.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "platform/terminal.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/label.h"

namespace {

const char* ButtonName(TMsgDlgBtn button) {
  switch (button) {
    case mbYes: return "Yes";
    case mbNo: return "No";
    case mbOK: return "OK";
    case mbCancel: return "Cancel";
    case mbAbort: return "Abort";
    case mbRetry: return "Retry";
    case mbIgnore: return "Ignore";
    case mbAll: return "All";
    case mbNoToAll: return "No to All";
    case mbYesToAll: return "Yes to All";
  }
  return "";
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Takes the modal result of the first button marked default (or cancel). A form with no such
// button gives mrOk (or mrCancel).
TModalResult ResultOfButton(const TForm& form, bool wantDefault) {
  for (TControl* control : form.Controls())
    if (auto* button = dynamic_cast<TButton*>(control))
      if (wantDefault ? button->Default() : button->Cancel()) return button->ModalResult();
  return wantDefault ? mrOk : mrCancel;
}

}  // namespace

TModalResult UnattendedAnswer(const TMsgDlgButtons& buttons) {
  // Looks for Cancel, then Abort, then No among the offered buttons; failing those it takes the
  // first button, and mrCancel when none is offered. Example: {mbYes, mbNo, mbAbort} gives Abort's
  // result.
  for (TMsgDlgBtn safe : {mbCancel, mbAbort, mbNo})
    if (std::find(buttons.begin(), buttons.end(), safe) != buttons.end()) return ModalResultOf(safe);
  return buttons.empty() ? mrCancel : ModalResultOf(buttons.front());
}

TConsoleBackend::TConsoleBackend() : TConsoleBackend(std::cin, std::cerr, IsTerminal(0)) {}

TConsoleBackend::TConsoleBackend(std::istream& in, std::ostream& out, bool interactive)
    : in_(in), out_(out), interactive_(interactive) {}

bool TConsoleBackend::ReadLine(std::string& line, bool hidden) {
  if (!interactive_) return false;
  bool ok;
  // Echo is switched off only for the real standard input. The line end the user typed is not
  // echoed, so one is written afterwards.
  if (hidden && &in_ == &std::cin) {
    TEchoOff echoOff;
    ok = static_cast<bool>(std::getline(in_, line));
    out_ << '\n';
  } else {
    ok = static_cast<bool>(std::getline(in_, line));
  }
  return ok;
}

TModalResult TConsoleBackend::AskForButton(const TMsgDlgButtons& buttons) {
  // A lone OK needs no answer, so no prompt is shown.
  if (buttons.size() == 1 && buttons.front() == mbOK) return mrOk;
  std::string line;
  for (;;) {
    out_ << '[';
    for (size_t i = 0; i < buttons.size(); ++i) out_ << (i ? " / " : "") << ButtonName(buttons[i]);
    out_ << "]: " << std::flush;
    if (!ReadLine(line, false)) return UnattendedAnswer(buttons);
    // Names match case-insensitively. An unknown answer repeats the prompt, and end of input falls
    // back to the unattended answer.
    for (TMsgDlgBtn button : buttons)
      if (Lower(line) == Lower(ButtonName(button))) return ModalResultOf(button);
  }
}

TModalResult TConsoleBackend::MessageBox(const String& text, const String& caption, TMsgDlgType,
                                         const TMsgDlgButtons& buttons) {
  out_ << StringToUtf8(caption) << ": " << StringToUtf8(text) << '\n';
  if (!interactive_) return UnattendedAnswer(buttons);
  return AskForButton(buttons);
}

TModalResult TConsoleBackend::ShowModal(TForm& form) {
  out_ << StringToUtf8(form.Caption()) << '\n';
  if (!interactive_) return ResultOfButton(form, false);
  for (TControl* control : form.Controls()) {
    if (auto* label = dynamic_cast<TLabel*>(control)) out_ << StringToUtf8(label->Caption());
    auto* edit = dynamic_cast<TEdit*>(control);
    if (!edit) continue;
    out_ << std::flush;
    std::string line;
    // Edits with a password character are read hidden; end of input cancels the dialog.
    if (!ReadLine(line, edit->PasswordChar() != 0)) return ResultOfButton(form, false);
    edit->SetText(Utf8ToString(line));
  }
  return ResultOfButton(form, true);
}

TSize TConsoleBackend::TextExtent(const TFont&, const String& text) {
  return {static_cast<int>(text.size()) * 8, 16};
}
