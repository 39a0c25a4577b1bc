// TEntryDecryption: what the entry data pipeline asks of an encryption scheme. One object serves
// one entry; the pipeline calls, in order:
//
//   int64_t data = stored - d.OverheadSize();           // header and trailer are not data
//   while (!d.CheckPassword(in, password)) { ask; d.PasswordChanged(password); }
//   d.Decrypt(chunk, n);                                 // every chunk, in order
//   bool intact = d.IsIntact(in, item, finishedCrc);     // after the last data byte
//
// PKZIP classic (APPNOTE 6.1) and WinZip AES (APPNOTE 7.2 and the AE-x note) implement it.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/stream.h"
#include "platform/text.h"

struct TDirItem;
struct TZipLocalHeader;
class TZipBaseArchiver;

class TEntryDecryption {
 public:
  virtual ~TEntryDecryption() = default;

  // Stored bytes of the entry that belong to the encryption: its header and its trailer.
  virtual int64_t OverheadSize() = 0;
  // Reads the encryption header at the stream's position and tests Password against it.
  virtual bool CheckPassword(TStream& In, const AnsiString& Password) = 0;
  // The password event may have supplied another password; take it for the next check.
  virtual void PasswordChanged(const AnsiString& Password) = 0;
  // Decrypts the next Count bytes of the entry in place.
  virtual void Decrypt(uint8_t* Buffer, int Count) = 0;
  // The final check, with In just after the data and the finished (inverted) CRC-32 of the output.
  virtual bool IsIntact(TStream& In, const TDirItem& Item, uint32_t FinishedCrc) = 0;
};

// The CRC check of unencrypted and PKZIP classic entries.
bool CrcMatches(const TDirItem& Item, uint32_t FinishedCrc);

// The PKZIP classic decryption of the entry whose local header is Local: the check byte comes
// from that header's CRC-32 or, with a data descriptor, its modification time.
std::unique_ptr<TEntryDecryption> CreatePkzipDecryption(const TZipLocalHeader& Local);

// The WinZip AES decryption of Item (EncryptionAlgorithm 1, 2 or 3) with its key derived from
// Password, or nullptr when this build cannot decrypt it; the pipeline then fails the entry.
std::unique_ptr<TEntryDecryption> CreateAesDecryption(TZipBaseArchiver& Arc, TDirItem& Item,
                                                      const AnsiString& Password);
