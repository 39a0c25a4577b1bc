// TZipArchiver: the component placed on windows; ZIP format.
#pragma once
#include "archiver/zip_base_archiver.h"

class TZipArchiver : public TZipBaseArchiver {
 public:
  // Sets the ZIP format flag, disables Zip64 and derives the compression method from the
  // compression mode the base set.
  explicit TZipArchiver(TComponent* AOwner);

  TZip64Mode Zip64Mode() const { return FZip64Mode; }
  void SetZip64Mode(TZip64Mode value) { FZip64Mode = value; }
  bool UnicodeFilenames() const { return FUnicodeFilenames; }
  void SetUnicodeFilenames(bool value) { FUnicodeFilenames = value; }
  TZipCryptoAlgorithm EncryptionMethod() const { return FCryptoAlgorithm; }
  void SetEncryptionMethod(TZipCryptoAlgorithm value) { FCryptoAlgorithm = value; }

  void SetPassword(const AnsiString& value) override;

 protected:
  // Any compression mode above 0 gives method 8; mode 0 gives method 0.
  void UpdateCompressionMethod() override;
};
