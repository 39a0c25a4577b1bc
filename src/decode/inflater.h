// TInflater: the inflate engine of the entry pipeline, chosen when the program is built (the
// ZIP_INFLATE setting): ISA-L's when the build found it, zlib's otherwise. Both give the same
// bytes and fail on the same data; see TZlibInflater for the use.
#pragma once

#if ZIP_USE_ISAL
#include "decode/isal_inflater.h"
using TInflater = TIsalInflater;
#else
#include "decode/zlib_inflater.h"
using TInflater = TZlibInflater;
#endif
