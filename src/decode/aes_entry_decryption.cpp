#include "decode/entry_decryption.h"

// WinZip AES entries are not decrypted yet: the pipeline reports them as undecodable.
std::unique_ptr<TEntryDecryption> CreateAesDecryption(TZipBaseArchiver&, TDirItem&, const AnsiString&) {
  return nullptr;
}
