// Enumerations of the archive component; members in order, the first has value 0.
#pragma once
#include <cstdint>

enum TZipCompressionLevel : uint8_t { clNone, clFastest, clNormal, clMax };
enum TZipCompressionAlgorithm : uint8_t { caZLIB, caBZIP, caPPM };
enum TZipCryptoAlgorithm : uint8_t { caPkzipClassic, caAES_128, caAES_192, caAES_256 };
enum TZipProcessOperation : uint8_t {
  poAdd, poMove, poDelete, poUpdate, poExtract, poTest, poRename, poChangeAttr, poChangeComment, poMakeSFX, poMerge
};
enum TZipProgressPhase : uint8_t { ppStart, ppProcess, ppEnd };
enum TZipAction : uint8_t { fxaRetry, fxaIgnore, fxaAbort };
enum TZipOverwriteMode : uint8_t { omPrompt, omAlways, omNever, omIfNewer, omIfOlder };
enum TZipFileShareMode : uint8_t {
  smShareCompat, smShareExclusive, smShareDenyWrite, smShareDenyRead, smShareDenyNone
};
enum TZipStorePathMode : uint8_t { spNoPath, spRelativePath, spFullPath, spFullPathWithDrive };
enum TZip64Mode : uint8_t { zmDisabled, zmAuto, zmAlways };
// Unscoped enumerators share the enclosing scope. These and the share modes both use the sm
// prefix, and the compression and crypto algorithms both use ca, so no new member may reuse an
// existing name.
enum TZipSpanningMode : uint8_t { smNone, smSpanning, smSplitting };
// vsAutoDetect has value 0 and is the TZipSpanningOptions default; GetVolumeSize turns it into -1,
// meaning no limit.
enum TZipVolumeSize : uint8_t {
  vsAutoDetect, vsCustom, vs1_44MB, vs100MB, vs200MB, vs250MB, vs600MB, vs650MB, vs700MB, vs4700MB
};
enum TZipVolumeNumberKind : uint8_t { vnkFirst, vnkLast, vnkCustom, vnkUnknown };
