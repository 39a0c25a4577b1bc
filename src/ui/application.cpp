/*
 * Keeps the global Application pointer, which each new TApplication claims, and forwards the
 * message loop to the active backend.
 */
#include "ui/application.h"

#include "ui/backend.h"
#include "ui/dialogs.h"

TApplication* Application = nullptr;

TApplication::TApplication() : TComponent(nullptr) { Application = this; }

TApplication::~TApplication() {
  // Clears the pointer only if a later application has not taken it over.
  if (Application == this) Application = nullptr;
}

void TApplication::Run() { Backend().Run(*this); }

void TApplication::Terminate() {
  terminated_ = true;
  Backend().Quit();
}

void TApplication::ProcessMessages() { Backend().ProcessMessages(); }

void TApplication::HandleEvent(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const Exception& e) {
    ShowException(e);
  }
}

void TApplication::ShowException(const Exception& e) { MessageDlg(e.Message(), mtError, {mbOK}); }
