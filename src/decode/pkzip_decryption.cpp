#include "decode/entry_decryption.h"

// PKZIP classic entries are not decrypted yet: the pipeline reports them as undecodable.
std::unique_ptr<TEntryDecryption> CreatePkzipDecryption(const TZipLocalHeader&) { return nullptr; }
