// Posts the keys of the next selected WinZip AES entries to the prefetch, so that their
// derivation runs while the current entry is decoded. Each salt is read from the entry's local
// data; the archive stream, on ItemNo's local header before, is put back there.
#pragma once

class TZipBaseArchiver;

void PostUpcomingAesKeys(TZipBaseArchiver& Arc, int ItemNo);
