// TZipBaseArchiver: one ZIP archive at a time, its options, events and life cycle.
//
//   TZipArchiver zip(nullptr);
//   zip.SetFileName(u"res\\gsm.zip");
//   zip.OpenArchive();               // creates an empty archive when the file is missing
//   ...
//   zip.CloseArchive();
//
// The engine's other units (directory, extraction, decoding) work on the fields directly, as
// the component's own code does; callers use the properties.
#pragma once
#include <cstdint>
#include <memory>

#include "archiver/volume_number_info.h"
#include "archiver/zip_events.h"
#include "archiver/zip_options.h"
#include "archiver/zip_types.h"
#include "platform/component.h"
#include "platform/stream.h"
#include "platform/string_list.h"
#include "platform/text.h"

class TZipDirManager;
struct TZipArchiveItem;

class TZipBaseArchiver : public TComponent {
 public:
  explicit TZipBaseArchiver(TComponent* AOwner);
  ~TZipBaseArchiver() override;

  // Life cycle.
  void OpenArchive();
  void OpenArchive(uint16_t Mode);
  void OpenArchive(TStream* Stream, bool Create);
  void CloseArchive();

  // Published properties.
  bool ExtractCorruptedFiles() const { return FExtractCorruptedFiles; }
  void SetExtractCorruptedFiles(bool value) { FExtractCorruptedFiles = value; }
  TZipCompressionLevel CompressionLevel() const { return FCompressionLevel; }
  void SetCompressionLevel(TZipCompressionLevel value);
  uint8_t CompressionMode() const { return FCompressionMode; }
  void SetCompressionMode(uint8_t value);
  String CurrentVersion() const;
  void SetCurrentVersion(const String&) {}
  const AnsiString& Password() const { return FPassword; }
  virtual void SetPassword(const AnsiString& value);
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& value) { FFileName = value; }
  const String& BaseDir() const { return FBaseDir; }
  void SetBaseDir(const String& value) { FBaseDir = value; }
  const String& TempDir() const { return FTempDir; }
  void SetTempDir(const String& value) { FTempDir = value; }
  TZipSpanningMode SpanningMode() const { return FSpanningMode; }
  void SetSpanningMode(TZipSpanningMode value);
  TZipSpanningOptions& SpanningOptions() { return *FSpanningOptions; }
  const String& SFXStub() const { return FSFXStub; }
  void SetSFXStub(const String& value) { FSFXStub = value; }
  TZipOptions& Options() { return *FOptions; }
  TStringList& FileMasks() { return *FFileMasks; }
  void SetFileMasks(const TStringList& value) { FFileMasks->Assign(value); }
  TStringList& ExclusionMasks() { return *FExclusionMasks; }
  void SetExclusionMasks(const TStringList& value) { FExclusionMasks->Assign(value); }
  TStringList& NoCompressionMasks() { return *FNoCompressionMasks; }
  void SetNoCompressionMasks(const TStringList& value) { FNoCompressionMasks->Assign(value); }
  bool InMemory() const { return FInMemory; }
  void SetInMemory(bool value);

  // Public properties.
  bool Active() const { return FActive; }
  void SetActive(bool value);
  bool Exists() const;
  int64_t Size() const;
  int FileCount();
  bool InUpdate() const { return FUpdateCount > 0; }
  AnsiString Comment() const;
  bool OpenCorruptedArchives() const { return FOpenCorruptedArchives; }
  void SetOpenCorruptedArchives(bool value) { FOpenCorruptedArchives = value; }
  TZipVolumeNumberInfo& VolumeNumberInfo() { return *FVolumeNumberInfo; }

  // Selection: search records filled one matching entry at a time.
  bool FindFirst(TZipArchiveItem& F);
  bool FindFirst(const String& FileMask, TZipArchiveItem& F, int SearchAttr, const String& ExclusionMask);
  bool FindNext(TZipArchiveItem& F);

  // Extraction and testing of the selected entries.
  void ExtractFiles();
  void ExtractFiles(const String& FileMask, int SearchAttr, const String& ExclusionMask);
  void TestFiles();
  void TestFiles(const String& FileMask, int SearchAttr, const String& ExclusionMask);

  // One entry into memory or a caller's stream.
  void ExtractToStream(const String& FileName, TStream* Stream);
  void ExtractToBuffer(const String& FileName, void* Buffer, int Count, int64_t StartPosition);
  void ExtractToString(const String& FileName, String& Text);

  bool IsFilePasswordValid(const String& FileName, const AnsiString& Password);
  bool IsValidArchiveFile();

  // Event dispatchers: every event but AfterOpen is raised through one of these.
  // Volume numbers count from 0 here and from 1 in handlers.
  virtual void DoOverallProgress(double Progress, TZipProcessOperation Operation, TZipProgressPhase ProgressPhase,
                                 bool& Cancel);
  virtual void DoFileProgress(const String& FileName, double Progress, TZipProcessOperation Operation,
                              TZipProgressPhase ProgressPhase, bool& Cancel);
  virtual void DoCopyTempFileProgress(double Progress, TZipProgressPhase ProgressPhase, bool& Cancel);
  virtual void DoConfirmOverwrite(const String& SourceFileName, String& DestFileName, bool& Confirm);
  virtual void DoConfirmProcessFile(const String& FileName, TZipProcessOperation Operation, bool& Confirm);
  virtual void DoPassword(const String& FileName, AnsiString& NewPassword, bool& SkipFile);
  virtual void DoProcessFileFailure(const String& FileName, TZipProcessOperation Operation, int NativeError,
                                    int ErrorCode, const String& ErrorMessage, TZipAction& Action);
  virtual void DoRequestBlankVolume(int VolumeNumber, String& VolumeFileName, bool& Cancel);
  virtual void DoRequestFirstVolume(String& VolumeFileName, bool& Cancel);
  virtual void DoRequestLastVolume(String& VolumeFileName, bool& Cancel);
  virtual void DoRequestMiddleVolume(int VolumeNumber, String& VolumeFileName, bool& Cancel);
  virtual void DoDiskFull(int VolumeNumber, const String& VolumeFileName, bool& Cancel);
  virtual void DoProcessVolumeFailure(TZipProcessOperation Operation, int VolumeNumber, const String& VolumeFileName,
                                      bool& Cancel);
  virtual void DoStoreFile(String& FileName, int& FileAttr, AnsiString& Comment, const String& OriginalFileName);
  virtual void DoExtractFile(String& FileName, uint32_t& FileAttr, const AnsiString& Comment);

  // Events (assign a handler to replace the component's default answer).
  TZipFileProgressEvent OnFileProgress;
  TZipProgressEvent OnOverallProgress;
  TZipCopyTempFileProgressEvent OnCopyTempFileProgress;
  TZipConfirmOverwriteEvent OnConfirmOverwrite;
  TZipConfirmProcessFileEvent OnConfirmProcessFile;
  TNotifyEvent AfterOpen;
  TZipOnPasswordEvent OnPassword;
  TZipProcessFileFailureEvent OnProcessFileFailure;
  TZipOnRequestFirstVolumeEvent OnRequestFirstVolume;
  TZipOnRequestLastVolumeEvent OnRequestLastVolume;
  TZipOnRequestMiddleVolumeEvent OnRequestMiddleVolume;
  TZipOnRequestBlankVolumeEvent OnRequestBlankVolume;
  TZipOnDiskFullEvent OnDiskFull;
  TZipProcessVolumeFailureEvent OnProcessVolumeFailure;
  TZipOnStoreFileEvent OnStoreFile;
  TZipOnExtractFileEvent OnExtractFile;

  // Internal steps of selection, the processing loop and the data pipeline.
  void TagFiles(const String& FileMask, int SearchAttr, const String& ExclusionMask);
  void TagFilesByProperties();
  void ProcessTaggedFiles(TZipProcessOperation Operation, int Index);
  bool ProcessEntry(TZipProcessOperation Operation, int index, const String& localName);
  void ExtractItem(int Index, const String& LocalName, const String& BaseFolder);
  bool MayReplace(const String& FileName, String& Dest, uint32_t entryTime);
  void TestItem(int Index);
  void DecodeItemToStream(int ItemNo, TStream* Stream, int Count, int64_t Offset);
  bool FindItemByName(const String& FileName, int& ItemNo);

  // Open sequence and volume switching (archive opening).
  void InternalOpenArchive();
  // Finds the volume with the end records of an ordinary archive name, or of a self-extractor.
  void OpenLastVolume();
  void OpenSelfExtractor();
  // Sets SpanningMode from the end record and the volume files present.
  void DetectSpanningMode();
  // Turns an archive name into the name of volume Index (-1: the last volume).
  void MakeVolumeFileName(String& Name, int Index, bool Probe);
  // Makes the requested volume's file the archive stream.
  void SwitchToVolume(const TZipVolumeNumberInfo& Request);

  // Fields, in declaration order.
  String FCurrentDir;
  int FUpdateCount = 0;
  bool FActive = false;
  bool isZIPFormat = false;
  bool IsCustomStream = false;
  String FFileName;
  String VolumeFileName;
  std::unique_ptr<TZipVolumeNumberInfo> FVolumeNumberInfo;
  uint16_t FileOpenMode = 0;
  String FTempDir;
  String FBaseDir;
  String FSFXStub;
  std::unique_ptr<TZipOptions> FOptions;
  std::unique_ptr<TStringList> FFileMasks;
  std::unique_ptr<TStringList> FExclusionMasks;
  std::unique_ptr<TStringList> FNoCompressionMasks;
  bool FInMemory = false;
  int FProcessedFileNo = 0;
  int FProcessedFileCount = 0;
  int64_t FProcessedFilesTotalSize = 0;
  int64_t FProcessedFilesSize = 0;
  bool FProgressCancel = false;
  bool FProgressEnabled = false;
  bool FSkipFile = false;
  TZipSpanningMode FSpanningMode = smNone;
  std::unique_ptr<TZipSpanningOptions> FSpanningOptions;
  bool FExtractCorruptedFiles = false;
  bool FOpenCorruptedArchives = false;
  bool FUnicodeFilenames = false;
  int64_t FProgress = 0;
  int64_t FProgressMax = 0;
  bool FNoProgress = false;
  bool FSuppressPasswordEvent = false;
  bool FUpdated = false;
  std::unique_ptr<TZipDirManager> DMHandle;
  uint16_t FCompressionMethod = 0;
  TZipCompressionAlgorithm FCompressionAlgorithm = caZLIB;
  TZipCryptoAlgorithm FCryptoAlgorithm = caPkzipClassic;
  uint8_t FCompressionMode = 0;
  TZipCompressionLevel FCompressionLevel = clNone;
  AnsiString FPassword;
  TStream* FCompressedStream = nullptr;  // owned unless IsCustomStream
  TZip64Mode FZip64Mode = zmDisabled;

 protected:
  virtual void UpdateCompressionMethod();
  // The entry test of IsValidArchiveFile, run on the opened archive; raises when it fails.
  virtual void TestArchiveForValidity();

 private:
  String FileNamePart() const;
  void FreeArchiveStream();
  void SaveEmptyDirectoryIfNothingStored();
  void CopyMemoryArchiveToFile();
  void FindEndRecordVolume(bool MayBeOnRemovableDisk);
  void OpenVolume(const String& Name);
  bool PassesEntryTest();
};
