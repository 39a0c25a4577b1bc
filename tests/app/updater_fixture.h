// The updater's two windows on the scripted backend, started from a package folder that is
// also the current folder, with ALLUSERSPROFILE pointing into a profile folder of the test.
#pragma once
#include <gtest/gtest.h>

#include "app/about_form.h"
#include "app/main_form.h"
#include "support/scoped_env.h"
#include "platform/files.h"
#include "support/temp_folder.h"
#include "ui/application.h"
#include "ui/scripted/scripted_backend.h"

class UpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDir_ = GetCurrentDir();
    ASSERT_TRUE(SetCurrentDir(package.Path()));
  }
  void TearDown() override { SetCurrentDir(previousDir_); }

  // Creates the windows as the program's start-up does, main window first.
  template <class Main = TfmMain>
  Main* CreateWindows() {
    Main* main = nullptr;
    app.CreateForm(main);
    main->SetProgramFolder(package.Path());
    fmMain = main;
    app.CreateForm(fmAbout);
    return main;
  }
  void PutMarker() const { profile.Write("Zorivento/source/html/abouttrv.htm", "<html></html>"); }
  const TScriptedBackend::TShownMessage& LastMessage() const { return script.Messages().back(); }

  TempFolder package;
  TempFolder profile;
  TempFolder winePrefix;
  ScopedEnv allUsers{"ALLUSERSPROFILE", profile.Native()};
  ScopedEnv wine{"WINEPREFIX", winePrefix.Native()};
  TScriptedBackend script;
  TBackendScope use{script};
  TApplication app;

 private:
  String previousDir_;
};
