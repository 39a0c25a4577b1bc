// Writing decoded bytes to the caller's stream, with the disk-full retry.
#pragma once
#include "platform/stream.h"

class TZipBaseArchiver;

// Writes Count bytes. A short write raises the disk-full event; a handler that clears Cancel gets
// the write retried from the same position. False when the write stays refused; the entry is
// then cancelled (FProgressCancel set).
bool WriteDecoded(TZipBaseArchiver& Arc, TStream& Stream, const void* Buffer, int Count);
