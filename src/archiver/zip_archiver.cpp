#include "archiver/zip_archiver.h"

TZipArchiver::TZipArchiver(TComponent* AOwner) : TZipBaseArchiver(AOwner) {
  // The base constructor ran its own UpdateCompressionMethod; the ZIP method follows from the
  // compression mode it set.
  UpdateCompressionMethod();
  isZIPFormat = true;
  FZip64Mode = zmDisabled;
}

void TZipArchiver::SetPassword(const AnsiString& value) { FPassword = value; }

void TZipArchiver::UpdateCompressionMethod() { FCompressionMethod = FCompressionMode > 0 ? 8 : 0; }
