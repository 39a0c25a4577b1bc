/*
 * Tracks the active backend in a file-level pointer that SetBackend and TBackendScope change,
 * falling back to a console backend.
 */
#include "ui/backend.h"

#include "ui/application.h"
#include "ui/console/console_backend.h"
#include "ui/form.h"

namespace {
TBackend* active = nullptr;
}  // namespace

void TBackend::Realize(TForm& form) {
  // A form that has a peer is already realized. Every control gets its peer before any control is
  // synced.
  if (form.Peer()) return;
  form.AttachPeer(CreatePeer(form));
  for (TControl* control : form.Controls()) control->AttachPeer(CreatePeer(*control));
  for (TControl* control : form.Controls()) control->Changed();
  form.Changed();
}

void TBackend::Run(TApplication& application) {
  if (TForm* main = application.MainForm()) application.HandleEvent([main] { main->Show(); });
}

TBackend& Backend() {
  static TConsoleBackend console;
  return active ? *active : console;
}

void SetBackend(TBackend* backend) { active = backend; }

TBackendScope::TBackendScope(TBackend& backend) : previous_(active) { active = &backend; }
TBackendScope::~TBackendScope() { active = previous_; }
