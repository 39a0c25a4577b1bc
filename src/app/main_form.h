// The main window: which release the update brings, where the installed program keeps its
// content, and the update command, which extracts the update archive there through the
// archive component it carries.
#pragma once
#include "archiver/zip_archiver.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/menu.h"
#include "ui/progress_bar.h"
#include "ui/radio_group.h"

class TfmMain : public TForm {
 public:
  explicit TfmMain(TComponent* AOwner);

  TLabel* Label1;
  TLabel* lblInfo;
  TRadioGroup* RadioGroup1;
  TLabel* Label2;
  TBitBtn* BitBtn1;
  TProgressBar* pbProgress;
  TButton* btnExtract;
  TButton* Button1;
  TZipArchiver* Archiver;
  TMainMenu* MainMenu1;
  TMenuItem* N4;
  TMenuItem* N5;
  TMenuItem* N6;
  TMenuItem* N1;
  TMenuItem* N2;
  TMenuItem* N3;

  void FormShow(TComponent* Sender);
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  void btnExtractClick(TComponent* Sender);
  void Button1Click(TComponent* Sender);
  void N6Click(TComponent* Sender);
  void N5Click(TComponent* Sender);
  void N2Click(TComponent* Sender);
  void N3Click(TComponent* Sender);
  void BitBtn1Click(TComponent* Sender);
  void ArchiverFileProgress(TComponent* Sender, const String& FileName, double Progress,
                            TZipProcessOperation Operation, TZipProgressPhase ProgressPhase, bool& Cancel);
  void ArchiverOverallProgress(TComponent* Sender, double Progress, TZipProcessOperation Operation,
                               TZipProgressPhase ProgressPhase, bool& Cancel);

  // The folder whose "res\config.ini" is read when the window is shown: the program's own.
  const String& ProgramFolder() const { return FProgramFolder; }
  void SetProgramFolder(const String& folder) { FProgramFolder = folder; }

 protected:
  // Extracts every entry of the open archive into BaseDir.
  virtual void ExtractAll();

 private:
  void CreateControls();
  void CreateMenu();
  void SetUpArchiver();
  void RunUpdate(const String& targetFolder);
  void FinishWithExitButton();
  void CancelWhenClosing(bool& Cancel) const;

  String FProgramFolder;
  bool FExtracting = false;
  bool FCloseRequested = false;
};

extern TfmMain* fmMain;
