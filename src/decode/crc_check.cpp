/*
 * Compares an already inverted CRC with the entry's central-directory value.
 */
#include "decode/entry_decryption.h"
#include "directory/dir_item.h"

bool CrcMatches(const TDirItem& Item, uint32_t FinishedCrc) { return FinishedCrc == Item.CentralDir.crc32; }
