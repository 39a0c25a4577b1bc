/*
 * Builds the main window in code and runs the update. Clicking the update button checks that the
 * chosen target folder holds the installed program's marker file, then opens the update archive
 * and extracts it below that folder. During extraction both progress handlers update the captions
 * and the bar and pump the message queue, so the window keeps responding. A close request that
 * arrives this way is only recorded, becomes a cancel at the next progress event, and is carried
 * out once the run has ended.
 */
#include "app/main_form.h"

#include <functional>

#include "app/about_form.h"
#include "app/designed_controls.h"
#include "app/pictures.h"
#include "app/target_folder.h"
#include "app/update_settings.h"
#include "app/web_addresses.h"
#include "platform/environment.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/ini_store.h"
#include "platform/shell.h"
#include "ui/application.h"
#include "ui/dialogs.h"

using namespace std::placeholders;

TfmMain* fmMain = nullptr;

namespace {
constexpr char16_t kUpdateArchive[] = u"res\\gsm.zip";
// btnExtractClick refuses to update unless this file exists in the target folder.
constexpr char16_t kMarkerFile[] = u"abouttrv.htm";
constexpr char16_t kTextEditor[] = u"c:\\windows\\notepad.exe";
constexpr char16_t kChangeList[] = u"res\\перечень_изменений.txt";
constexpr char16_t kInstructions[] = u"res\\Инструкция по установке.txt";
constexpr char16_t kUpdateSucceeded[] = u"Обновление успешно. Работу программы можно завершить...";
constexpr char16_t kProgramNotFound[] = u"Программа \"Зоривенто-Медиа\" не найдена...";

// The button fonts: Tahoma, bold.
void SetButtonFont(TControl& control, int height) {
  control.Font().SetName(u"Tahoma");
  control.Font().SetHeight(height);
  control.Font().SetStyle(fsBold);
}

// Marks the run of the extraction, whichever way it ends.
class TExtractingFlag {
 public:
  // Sets the flag on construction and clears it in the destructor, so FExtracting returns to false
  // even when ExtractAll throws and later close requests are no longer held back.
  explicit TExtractingFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~TExtractingFlag() { flag_ = false; }
  TExtractingFlag(const TExtractingFlag&) = delete;
  TExtractingFlag& operator=(const TExtractingFlag&) = delete;

 private:
  bool& flag_;
};

// Top-level items get no handler; they only carry their submenu.
TMenuItem* MenuItem(TComponent* owner, const String& name, const String& caption, TNotifyEvent onClick = {}) {
  auto* item = new TMenuItem(owner);
  item->SetName(name);
  item->SetCaption(caption);
  item->OnClick = std::move(onClick);
  return item;
}
}  // namespace

// The leading :: calls the free ProgramFolder function, not the accessor of the same name.
// SetUpArchiver runs after CreateControls because the progress handlers it binds write to Label2
// and pbProgress.
TfmMain::TfmMain(TComponent* AOwner) : TForm(AOwner), FProgramFolder(::ProgramFolder()) {
  DesignForm(*this, u"fmMain", u"Зоривенто-медиа", 342, 296, bsSingle);
  SetIcon(ProgramIcon());
  CreateControls();
  CreateMenu();
  SetUpArchiver();
  OnShow = std::bind(&TfmMain::FormShow, this, _1);
  OnCloseQuery = std::bind(&TfmMain::FormCloseQuery, this, _1, _2);
}

void TfmMain::CreateControls() {
  Label1 = Place<TLabel>(this, u"Label1", 8, 8, 325, 19, u"Обновление программы \"Зоривенто-медиа\"");
  SetCaptionFont(*Label1, 16, fsBold);
  lblInfo = Place<TLabel>(this, u"lblInfo", 72, 33, 209, 19, u"(с версии 4.13 до версии 4.14)");
  SetCaptionFont(*lblInfo, 16, fsBold);
  lblInfo->Font().SetColor(clBlue);

  // btnExtractClick passes ItemIndex to TargetFolder; item 0 is the default folder.
  RadioGroup1 = Place<TRadioGroup>(this, u"RadioGroup1", 8, 62, 328, 80,
                                   u"Выбор пути установки (в случае неккоректной установки)");
  RadioGroup1->SetItems({u"Путь по умолчанию (рекомендуется)", u"Windows XP"});
  RadioGroup1->SetItemIndex(0);
  RadioGroup1->SetTabOrder(1);

  Label2 = Place<TLabel>(this, u"Label2", 8, 148, 3, 13);
  Label2->SetAutoSize(true);

  BitBtn1 = Place<TBitBtn>(this, u"BitBtn1", 8, 148, 325, 42, u"Наш канал на YouTube");
  SetButtonFont(*BitBtn1, 16);
  BitBtn1->SetGlyph(ChannelGlyph());
  BitBtn1->SetTabOrder(4);
  BitBtn1->OnClick = std::bind(&TfmMain::BitBtn1Click, this, _1);

  pbProgress = Place<TProgressBar>(this, u"pbProgress", 8, 196, 328, 41);
  pbProgress->SetRange(0, 100);
  pbProgress->SetTabOrder(2);

  btnExtract = Place<TButton>(this, u"btnExtract", 8, 243, 217, 43, u"Обновить");
  SetButtonFont(*btnExtract, 16);
  btnExtract->SetTabOrder(3);
  btnExtract->OnClick = std::bind(&TfmMain::btnExtractClick, this, _1);

  Button1 = Place<TButton>(this, u"Button1", 231, 243, 105, 43, u"Выход");
  SetButtonFont(*Button1, 15);
  Button1->SetTabOrder(0);
  Button1->OnClick = std::bind(&TfmMain::Button1Click, this, _1);
}

void TfmMain::CreateMenu() {
  // Every item is owned by the form and then attached to its parent: the first top item holds the
  // instructions and exit entries, and the second holds the change list and the About entry.
  MainMenu1 = new TMainMenu(this);
  MainMenu1->SetName(u"MainMenu1");
  N4 = MenuItem(this, u"N4", u"Файл");
  N5 = MenuItem(this, u"N5", u"Инструкция по установке", std::bind(&TfmMain::N5Click, this, _1));
  N6 = MenuItem(this, u"N6", u"Выход", std::bind(&TfmMain::N6Click, this, _1));
  N1 = MenuItem(this, u"N1", u"О программе");
  N2 = MenuItem(this, u"N2", u"Список изменений", std::bind(&TfmMain::N2Click, this, _1));
  N3 = MenuItem(this, u"N3", u"О программе", std::bind(&TfmMain::N3Click, this, _1));
  N4->Add(N5);
  N4->Add(N6);
  N1->Add(N2);
  N1->Add(N3);
  MainMenu1->Add(N4);
  MainMenu1->Add(N1);
  SetMenu(MainMenu1);
}

// The values stored with the window for its archive component.
void TfmMain::SetUpArchiver() {
  Archiver = new TZipArchiver(this);
  Archiver->SetName(u"Archiver");
  Archiver->SetExtractCorruptedFiles(false);
  Archiver->SetCompressionLevel(clFastest);
  Archiver->SetCompressionMode(1);
  Archiver->SetSpanningMode(smNone);
  Archiver->SpanningOptions().AdvancedNaming = false;
  Archiver->SpanningOptions().FirstVolumeSize = 0;
  Archiver->SpanningOptions().VolumeSize = vsAutoDetect;
  Archiver->SpanningOptions().SetCustomVolumeSize(65536);
  Archiver->Options().FlushBuffers = true;
  Archiver->Options().OEMFileNames = true;
  Archiver->SetInMemory(false);
  Archiver->SetZip64Mode(zmDisabled);
  Archiver->SetUnicodeFilenames(false);
  Archiver->SetEncryptionMethod(caPkzipClassic);
  Archiver->OnFileProgress = std::bind(&TfmMain::ArchiverFileProgress, this, _1, _2, _3, _4, _5, _6);
  Archiver->OnOverallProgress = std::bind(&TfmMain::ArchiverOverallProgress, this, _1, _2, _3, _4, _5);
}

void TfmMain::FormShow(TComponent*) {
  // If the file is missing, the captions stay as designed. If a key is missing, its caption is
  // blanked, because ReadString falls back to an empty string. fmAbout must already exist when
  // this window is shown.
  String fileName = FProgramFolder + u"\\res\\config.ini";
  if (!FileExists(fileName)) return;
  TMemIniFile ini(fileName);
  lblInfo->SetCaption(ini.ReadString(u"info", u"mainLabel", u""));
  fmAbout->lblCompany->SetCaption(ini.ReadString(u"info", u"about", u""));
  fmAbout->lblDate->SetCaption(ini.ReadString(u"info", u"date", u""));
  ini.UpdateFile();
}

// A close request while files are being written stops the run at its next progress event;
// the window closes once the run has ended, so no file is left half-written.
void TfmMain::FormCloseQuery(TComponent*, bool& CanClose) {
  // FExtracting is true only inside RunUpdate's extraction block; outside it the close goes ahead
  // untouched.
  if (!FExtracting) return;
  FCloseRequested = true;
  CanClose = false;
}

void TfmMain::btnExtractClick(TComponent*) {
  // The buttons stay disabled until FinishWithExitButton re-enables the exit one. An engine
  // exception from RunUpdate skips it, so only the message is shown.
  Button1->SetEnabled(false);
  btnExtract->SetEnabled(false);
  String targetFolder = TargetFolder(RadioGroup1->ItemIndex());
  // TargetFolder's result is joined directly to the file name, so it must end in a backslash for
  // the check to look inside that folder.
  if (!FileExists(targetFolder + kMarkerFile)) {
    ShowMessage(kProgramNotFound);
    FinishWithExitButton();
    return;
  }
  try {
    RunUpdate(targetFolder);
  } catch (const Exception& e) {
    ShowMessage(u"Exception: " + e.Message());
  }
  // FormCloseQuery refused the close asked for during extraction; now that FExtracting is false,
  // this Close goes through.
  if (FCloseRequested) Close();
}

void TfmMain::RunUpdate(const String& targetFolder) {
  RadioGroup1->SetEnabled(false);
  Archiver->SetFileName(kUpdateArchive);
  // The password is read from update.settings in the program's own folder each time an update
  // runs.
  Archiver->SetPassword(ReadUpdateArchivePassword(FProgramFolder + u"\\update.settings"));
  Archiver->OpenArchive();
  Archiver->SetBaseDir(targetFolder);
  {
    TExtractingFlag extracting(FExtracting);
    ExtractAll();
  }
  Archiver->CloseArchive();
  if (FCloseRequested) return;  // cancelled on the way out: nothing to report
  FinishWithExitButton();
  ShowMessage(kUpdateSucceeded);
}

// Every entry of the archive goes below BaseDir. 10431: read-only, hidden, system, volume label,
// folder, archive, normal, compressed and not content indexed.
void TfmMain::ExtractAll() { Archiver->ExtractFiles(u"*.*", 10431, u""); }

// "Выход" takes the whole bottom row in place of "Обновить".
void TfmMain::FinishWithExitButton() {
  Button1->SetEnabled(true);
  btnExtract->Hide();
  // With the designed bounds, the exit button moves to left 8 and grows to 217 + 105 + 7 = 329
  // pixels wide.
  Button1->SetLeft(btnExtract->Left());
  Button1->SetWidth(btnExtract->Width() + Button1->Width() + 7);
}

void TfmMain::Button1Click(TComponent*) { Close(); }

void TfmMain::N6Click(TComponent*) { Close(); }

void TfmMain::N5Click(TComponent*) { ShellOpenWith(kTextEditor, kInstructions, this); }

void TfmMain::N2Click(TComponent*) { ShellOpenWith(kTextEditor, kChangeList, this); }

void TfmMain::N3Click(TComponent*) { fmAbout->Show(); }

void TfmMain::BitBtn1Click(TComponent*) { ShellOpen(kChannelAddress); }

void TfmMain::CancelWhenClosing(bool& Cancel) const {
  // Cancel is only ever set, never cleared, so a cancel set elsewhere is kept.
  if (FCloseRequested) Cancel = true;
}

void TfmMain::ArchiverFileProgress(TComponent*, const String& FileName, double, TZipProcessOperation,
                                   TZipProgressPhase, bool& Cancel) {
  // ProcessMessages repaints the new caption during the long extraction and delivers queued input,
  // including close requests, which CancelWhenClosing then turns into a cancel.
  Label2->SetCaption(u"Extracting: " + FileName);
  Application->ProcessMessages();
  CancelWhenClosing(Cancel);
}

void TfmMain::ArchiverOverallProgress(TComponent*, double Progress, TZipProcessOperation, TZipProgressPhase,
                                      bool& Cancel) {
  // The cast truncates toward zero, so 57.9 shows as 57 on the 0 to 100 bar.
  pbProgress->SetPosition(static_cast<int>(Progress));
  Application->ProcessMessages();
  CancelWhenClosing(Cancel);
}
