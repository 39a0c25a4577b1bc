// The event dispatchers: the component's own answers when no handler is assigned (with the
// built-in dialogs answered through the scripted window layer) and what handlers are given.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "archiver/zip_archiver.h"
#include "archiver/zip_exception.h"
#include "platform/codepage.h"
#include "support/temp_folder.h"
#include "ui/scripted/scripted_backend.h"

namespace {

// Each test gets a TZipArchiver with no owner and the scripted backend in use for its lifetime.
// The component's built-in dialogs therefore go through the backend and are answered from queued
// answers.
class Dispatchers : public ::testing::Test {
 protected:
  TScriptedBackend script;  // a dialog without a scripted answer fails the test
  TBackendScope use{script};
  TZipArchiver zip{nullptr};

  // Checks that exactly one message was shown and returns the last one, so the text checks that
  // follow still report.
  const TScriptedBackend::TShownMessage& OnlyMessage() {
    EXPECT_EQ(script.Messages().size(), 1u);
    return script.Messages().back();
  }
};

// With no handlers, the progress dispatchers clear cancel and confirm-process sets confirm. A
// volume failure leaves cancel as passed. A blank-volume request outside spanning mode keeps the
// name and clears cancel. None of them shows a message.
TEST_F(Dispatchers, WithoutHandlersTheDefaultsNeedNoDialog) {
  bool cancel = true;
  zip.DoOverallProgress(50, poExtract, ppProcess, cancel);
  EXPECT_FALSE(cancel);
  cancel = true;
  zip.DoFileProgress(u"a.txt", 50, poExtract, ppProcess, cancel);
  EXPECT_FALSE(cancel);
  cancel = true;
  zip.DoCopyTempFileProgress(50, ppEnd, cancel);
  EXPECT_FALSE(cancel);
  bool confirm = false;
  zip.DoConfirmProcessFile(u"a.txt", poExtract, confirm);
  EXPECT_TRUE(confirm);
  cancel = true;
  zip.DoProcessVolumeFailure(poExtract, 0, u"data.zip", cancel);
  EXPECT_TRUE(cancel);  // the caller's value stays
  String blank = u"C:\\a\\data.zip";
  zip.DoRequestBlankVolume(-1, blank, cancel);
  EXPECT_FALSE(cancel);
  EXPECT_EQ(blank, u"C:\\a\\data.zip");
  EXPECT_TRUE(script.Messages().empty());
}

TEST_F(Dispatchers, ProgressHandlerThatCancelsSetsTheComponentsCancelFlag) {
  zip.OnFileProgress = [](TComponent*, const String&, double, TZipProcessOperation, TZipProgressPhase, bool& Cancel) {
    Cancel = true;
  };
  zip.FProgressCancel = false;
  // The component's own cancel field is passed by reference, so a handler setting Cancel sets it
  // directly.
  zip.DoFileProgress(u"a.txt", 10, poExtract, ppProcess, zip.FProgressCancel);
  EXPECT_TRUE(zip.FProgressCancel);
}

// Handlers see slashes turned into backslashes. A middle volume number comes one higher than
// passed, so 2 arrives as 3. The failure action is preset to fxaIgnore although the caller passed
// fxaAbort.
TEST_F(Dispatchers, HandlersSeeBackslashesAndVolumeNumbersFromOne) {
  String progressName, extractName;
  int middleNumber = 0;
  TZipAction presetAction = fxaAbort;
  zip.OnFileProgress = [&](TComponent*, const String& FileName, double, TZipProcessOperation, TZipProgressPhase,
                           bool&) { progressName = FileName; };
  zip.OnExtractFile = [&](TComponent*, String& FileName, uint32_t&, const AnsiString&) { extractName = FileName; };
  zip.OnRequestMiddleVolume = [&](TComponent*, int VolumeNumber, String&, bool&) { middleNumber = VolumeNumber; };
  zip.OnProcessFileFailure = [&](TComponent*, const String&, TZipProcessOperation, int, int, const String&,
                                 TZipAction& Action) { presetAction = Action; };
  bool cancel = false;
  zip.DoFileProgress(u"dir/sub/file.txt", 0, poExtract, ppStart, cancel);
  String name = u"dir/sub/file.txt";
  uint32_t attr = 0;
  zip.DoExtractFile(name, attr, "");
  String volume = u"data.zip";
  zip.DoRequestMiddleVolume(2, volume, cancel);
  TZipAction action = fxaAbort;
  zip.DoProcessFileFailure(u"a.txt", poExtract, 19, 0, u"boom", action);
  EXPECT_EQ(progressName, u"dir\\sub\\file.txt");
  EXPECT_EQ(extractName, u"dir\\sub\\file.txt");
  EXPECT_EQ(middleNumber, 3);
  EXPECT_EQ(presetAction, fxaIgnore);
}

// DoExtractFile rewrites the caller's name in place even when no handler is assigned.
TEST_F(Dispatchers, ExtractFileTurnsSlashesEvenWithoutHandler) {
  String name = u"dir/sub/file.txt";
  uint32_t attr = 0;
  zip.DoExtractFile(name, attr, "");
  EXPECT_EQ(name, u"dir\\sub\\file.txt");
}

// Storing goes both ways: the handler sees backslashes, and the name it writes comes back with
// slashes.
TEST_F(Dispatchers, StoreFileHandlerSeesBackslashesAndGivesSlashesBack) {
  zip.OnStoreFile = [](TComponent*, String& FileName, int&, AnsiString&, const String&) {
    EXPECT_EQ(FileName, u"dir\\a.txt");
    FileName = u"new\\b.txt";
  };
  String name = u"dir/a.txt";
  int attr = 0;
  AnsiString comment;
  zip.DoStoreFile(name, attr, comment, u"C:\\dir\\a.txt");
  EXPECT_EQ(name, u"new/b.txt");
}

// The dispatcher does not catch what a handler throws.
TEST_F(Dispatchers, ExceptionsFromHandlersPassThrough) {
  zip.OnConfirmOverwrite = [](TComponent*, const String&, String&, bool&) { throw std::runtime_error("handler"); };
  String dest = u"b.txt";
  bool confirm = false;
  EXPECT_THROW(zip.DoConfirmOverwrite(u"a.txt", dest, confirm), std::runtime_error);
}

// answer is queued for the dialog; confirm and mode are the values expected after it.
struct OverwriteCase {
  TModalResult answer;
  bool confirm;
  TZipOverwriteMode mode;
};

class OverwriteDialog : public Dispatchers, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(OverwriteDialog, AnswerConfirmsAndToAllChangesTheModeForGood) {
  TempFolder tmp;
  zip.SetFileName(tmp.Path("new.zip"));
  // The archive is opened first, and the mode is set to omPrompt after opening so that the dialog
  // is shown.
  zip.OpenArchive();
  zip.Options().OverwriteMode = omPrompt;
  script.QueueAnswer(GetParam().answer);
  String dest = u"C:\\out\\a.txt";
  // confirm starts as the opposite of the expected value, so the check proves that the dispatcher
  // wrote it.
  bool confirm = !GetParam().confirm;
  zip.DoConfirmOverwrite(u"a.txt", dest, confirm);
  EXPECT_EQ(confirm, GetParam().confirm);
  EXPECT_EQ(OnlyMessage().text, u"Overwrite file \"C:\\out\\a.txt\" with \"a.txt\"");
  EXPECT_EQ(OnlyMessage().buttons, (TMsgDlgButtons{mbYes, mbNo, mbNoToAll, mbYesToAll}));
  // The mode is read after closing. The two to-all answers change it, while Yes, No and Cancel
  // leave omPrompt, and Cancel counts as no.
  zip.CloseArchive();
  EXPECT_EQ(zip.Options().OverwriteMode, GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Answers, OverwriteDialog,
                         ::testing::Values(OverwriteCase{mrYes, true, omPrompt}, OverwriteCase{mrNo, false, omPrompt},
                                           OverwriteCase{mrNoToAll, false, omNever},
                                           OverwriteCase{mrYesToAll, true, omAlways},
                                           OverwriteCase{mrCancel, false, omPrompt}));

struct PasswordCase {
  TModalResult answer;
  const char16_t* typed;
  bool skipFile;
  const char16_t* password;  // what the component holds afterwards, as text
};

class PasswordPrompt : public Dispatchers, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordPrompt, AnswerSetsSkipFileAndThePassword) {
  zip.SetPassword("old");
  // FSkipFile starts as the opposite of the expected value, for the same reason as confirm above.
  zip.FSkipFile = !GetParam().skipFile;
  script.QueueAnswer(GetParam().answer, GetParam().typed);
  // The component's own password and skip fields are passed by reference, as the targets of the
  // answer.
  zip.DoPassword(u"docs\\a.txt", zip.FPassword, zip.FSkipFile);
  EXPECT_EQ(zip.FSkipFile, GetParam().skipFile);
  // The ANSI code page: one byte a letter, not UTF-8.
  EXPECT_EQ(zip.Password(), StringToCodePage(GetParam().password, AnsiCodePage()));
  // The byte count equals the letter count, so the Cyrillic case gives six bytes where UTF-8 would
  // give twelve.
  EXPECT_EQ(zip.Password().size(), std::u16string_view(GetParam().password).size());
  ASSERT_EQ(script.ModalForms().size(), 1u);
  EXPECT_EQ(script.ModalForms()[0].caption, u"Password for \"docs\\a.txt\"");
}

// Cancel keeps the old password and sets skip. OK with nothing typed leaves an empty password.
INSTANTIATE_TEST_SUITE_P(Answers, PasswordPrompt,
                         ::testing::Values(PasswordCase{mrCancel, u"typed", true, u"old"},
                                           PasswordCase{mrOk, u"", false, u""},
                                           PasswordCase{mrOk, u"пароль", false, u"пароль"}));

// Native error 45 sets fxaAbort at once, and no dialog is shown.
TEST_F(Dispatchers, FailureNative45AbortsWithoutDialog) {
  TZipAction action = fxaIgnore;
  zip.DoProcessFileFailure(u"a.txt", poExtract, 45, 0, u"aborted", action);
  EXPECT_EQ(action, fxaAbort);
  EXPECT_TRUE(script.Messages().empty());
}

struct FailureCase {
  int nativeError;
  TModalResult answer;
  TZipAction action;
};

class FailureDialog : public Dispatchers, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureDialog, AnswerGivesTheAction) {
  const String message = EZipException(GetParam().nativeError, &zip).Message();
  script.QueueAnswer(GetParam().answer);
  TZipAction action = fxaIgnore;
  zip.DoProcessFileFailure(u"a.txt", poExtract, GetParam().nativeError, 0, message, action);
  EXPECT_EQ(action, GetParam().action);
  // Error 61 shows its message unchanged, with Abort and Ignore. Other errors add the disk-full
  // sentence and offer Retry as well.
  if (GetParam().nativeError == 61) {
    EXPECT_EQ(OnlyMessage().text, message);
    EXPECT_EQ(OnlyMessage().buttons, (TMsgDlgButtons{mbAbort, mbIgnore}));
  } else {
    EXPECT_EQ(OnlyMessage().text, message + u". File processing error, possibly disk is full");
    EXPECT_EQ(OnlyMessage().buttons, (TMsgDlgButtons{mbAbort, mbRetry, mbIgnore}));
  }
}

// Cancel on the dialog gives fxaAbort, the same as Abort.
INSTANTIATE_TEST_SUITE_P(Answers, FailureDialog,
                         ::testing::Values(FailureCase{19, mrRetry, fxaRetry}, FailureCase{19, mrIgnore, fxaIgnore},
                                           FailureCase{19, mrAbort, fxaAbort}, FailureCase{19, mrCancel, fxaAbort},
                                           FailureCase{61, mrIgnore, fxaIgnore}, FailureCase{61, mrAbort, fxaAbort}));

// Outside spanning mode, disk full throws EZipException with NativeError 65, and the message
// leaves out the component's name.
TEST_F(Dispatchers, DiskFullOffASpannedArchiveRaisesNative65WithoutTheComponentsName) {
  zip.SetName(u"Archiver");
  bool cancel = false;
  try {
    zip.DoDiskFull(0, u"data.zip", cancel);
    ADD_FAILURE() << "no error";
  } catch (const EZipException& e) {
    EXPECT_EQ(e.NativeError, 65);
    EXPECT_EQ(e.Message().find(u"Archiver"), String::npos);
  }
}

// In spanning mode with vs1_44MB volumes, the dialog states the required space as 1457664 bytes,
// and OK clears cancel although it started true.
TEST_F(Dispatchers, DiskFullWhileSpanningAsksForAnotherDisk) {
  TempFolder tmp;
  zip.SetSpanningMode(smSpanning);
  zip.SpanningOptions().VolumeSize = vs1_44MB;
  script.QueueAnswer(mrOk);
  bool cancel = true;
  zip.DoDiskFull(1, tmp.Path("data.zip"), cancel);
  EXPECT_FALSE(cancel);
  const String& text = OnlyMessage().text;
  EXPECT_EQ(text.rfind(u"Disk is full. Required free space: 1457664 bytes, but available only: ", 0), 0u);
  EXPECT_NE(text.find(u" bytes. Clean the disk or find another blank disk"), String::npos);
  EXPECT_EQ(OnlyMessage().buttons, (TMsgDlgButtons{mbOK, mbCancel}));
}

struct SpanningRequestCase {
  const char* dispatcher;
  int volumeNumber;
  const char16_t* question;
};

class SpanningRequest : public Dispatchers, public ::testing::WithParamInterface<SpanningRequestCase> {
 protected:
  // Calls the dispatcher named by the case and returns the cancel it produced.
  bool Request(String& volume) {
    bool cancel = false;
    const std::string kind = GetParam().dispatcher;
    if (kind == "first") zip.DoRequestFirstVolume(volume, cancel);
    if (kind == "middle") zip.DoRequestMiddleVolume(GetParam().volumeNumber, volume, cancel);
    if (kind == "blank") zip.DoRequestBlankVolume(GetParam().volumeNumber, volume, cancel);
    return cancel;
  }
};

TEST_P(SpanningRequest, AsksToInsertTheDiskAndCancelFollowsTheAnswer) {
  zip.SetSpanningMode(smSpanning);
  for (TModalResult answer : {mrOk, mrCancel}) {
    script.QueueAnswer(answer);
    String volume = u"A:\\data.zip";
    EXPECT_EQ(Request(volume), answer != mrOk);
    EXPECT_EQ(script.Messages().back().text, GetParam().question);
    EXPECT_EQ(script.Messages().back().buttons, (TMsgDlgButtons{mbOK, mbCancel}));
  }
}

// Volume numbers are shown one higher than passed: middle 2 as #3, blank -1 as #1.
INSTANTIATE_TEST_SUITE_P(Dialogs, SpanningRequest,
                         ::testing::Values(SpanningRequestCase{"first", 0, u"Please insert the first disk"},
                                           SpanningRequestCase{"middle", 2, u"Please insert disk #3"},
                                           SpanningRequestCase{"blank", -1, u"Please insert a blank disk #1"}));

// The first OK finds no data.zip in the new folder, so the dialog repeats with the not-found text.
// The queued Cancel then ends the loop with cancel set.
TEST_F(Dispatchers, LastDiskIsAskedForUntilItsFileIsThere) {
  TempFolder tmp;
  zip.SetSpanningMode(smSpanning);
  script.QueueAnswer(mrOk);
  script.QueueAnswer(mrCancel);
  String volume = tmp.Path("data.zip");
  bool cancel = false;
  zip.DoRequestLastVolume(volume, cancel);
  EXPECT_TRUE(cancel);
  ASSERT_EQ(script.Messages().size(), 2u);
  EXPECT_EQ(script.Messages()[0].text, u"Please insert the last disk");
  EXPECT_EQ(script.Messages()[1].text,
            u"File '" + volume + u"' not found on inserted disk. Please insert last disk with required file");
}

// In splitting mode the volumes are files beside data.zip. First maps to data.Z01, which exists.
// Middle 1 maps to data.Z02 and last stays data.zip; neither exists, so both are cancelled. No
// dialog is shown.
TEST_F(Dispatchers, VolumeOffSpannedDisksIsCancelledOnlyWhenItsFileIsMissing) {
  TempFolder tmp;
  zip.SetSpanningMode(smSplitting);
  tmp.Write("data.Z01", "volume 1");
  String first = tmp.Path("data.zip"), middle = tmp.Path("data.zip"), last = tmp.Path("data.zip");
  bool firstCancel = false, middleCancel = false, lastCancel = false;
  zip.DoRequestFirstVolume(first, firstCancel);
  zip.DoRequestMiddleVolume(1, middle, middleCancel);
  zip.DoRequestLastVolume(last, lastCancel);
  EXPECT_FALSE(firstCancel);
  EXPECT_EQ(first, tmp.Path("data.Z01"));
  EXPECT_TRUE(middleCancel);
  EXPECT_EQ(middle, tmp.Path("data.Z02"));
  EXPECT_TRUE(lastCancel);
  zip.FileOpenMode = 0xFF00;  // writing a new archive: its first volume is about to be created
  std::filesystem::remove(tmp.Native("data.Z01"));
  first = tmp.Path("data.zip");
  // With this open mode, the first volume is accepted even though data.Z01 has just been removed.
  zip.DoRequestFirstVolume(first, firstCancel);
  EXPECT_FALSE(firstCancel);
  EXPECT_TRUE(script.Messages().empty());
}

}  // namespace
