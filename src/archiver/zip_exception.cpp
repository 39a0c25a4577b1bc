/*
 * Builds the text of an archive exception. kNativeToCode maps the native number to an error code,
 * the code picks a template in kMessages, and the private constructor formats that template,
 * prefixes the component's name and appends the padded native number. Both public constructors
 * delegate to the private one and differ only in whether they pass arguments for formatting. A
 * number outside either table falls back to code 0, the unknown-error message.
 */
#include "archiver/zip_exception.h"

#include "platform/component.h"

namespace {

// Indexed by error code, so the order must match the codes stored in kNativeToCode. The %s and %d
// placeholders are filled only when arguments are passed; without arguments the text keeps them as
// written.
const String kMessages[kZipMessageCount] = {
    u"Unknown error",
    u"Index out of bounds",
    u"Invalid compression mode. Mode must be in [0-9] range",
    u"Unexpected nil pointer",
    u"Invalid size or check sum of file or unsupported compression format",
    u"File name is blank. Specify appropriate file name",
    u"File \"%s\" not found",
    u"Archive is not open",
    u"SFXStub property is not specified",
    u"Cannot create file \"%s\"",
    u"Cannot create directory \"%s\"",
    u"Internal error. Update is not started",
    u"Cannot open file \"%s\"",
    u"Cannot proceed when update is not ended. Preceding EndUpdate call is required.",
    u"Cannot delete file \"%s\"",
    u"In-memory archive can be created only",
    u"File is open in read-only mode",
    u"Invalid compressed size, rfs.size = %d, count = %d",
    u"Invalid archive file.",
    u"Cannot create output file. Probably file is locked by another process. FileName = '%s'.",
    u"Archive is open. You should close it beore performing this operation.",
    u"Unable to create directory",
    u"Cannot find 64-bit directory end record",
    u"Cannot compress file '%s'. Zip64 mode is not enabled",
    u"Cannot open archive file. Opening aborted or invalid file",
    u"Write to stream error",
    u"Cannot place SFX stub on volume. Volume size limit is too small",
    u"Archive is damaged. Open failed",
    u"MakeSFX is not allowed for splitted or spanned archives. Set SFXStub before archive creation instead of MakeSFX",
    u"Archive already has SFX stub",
    u"Multi-volume archive is not allowed for custom stream",
    u"Multi-spanned archive is not allowed for modification. Use BeginUpdate/EndUpdate methods to add files several times",
    u"Deflate64 compression method is not supported",
    u"MakeSFX error",
    u"Hashed list of file names is invalid",
    u"Cannot delete folder \"%s\"",
    u"File name is too long: \r\n\"%s\"",
    u"Multiple transactions are not supported for multi-volume archives",
    u"Invalid InitVector index = %d. Index should be >= 0 and < %d",
    u"Disk is full. There is not enough free space on disk.",
    u"Invalid password. Cannot decompress encrypted file.",
};

// Error code of each native number 0..67, in table order.
constexpr int kNativeToCode[kZipNativeErrorCount] = {
    0,  1,  1,  1,  1,  2,  3,  1,  4,  5,  5,  6,  6,  7,  7,  6,  1,  8,  6,  9,  10, 1,  11,
    9,  1,  11, 13, 14, 15, 5,  6,  6,  16, 12, 17, 18, 19, 20, 6,  21, 22, 23, 6,  23, 24, 24,
    25, 26, 27, 28, 29, 30, 31, 6,  6,  32, 33, 27, 34, 34, 35, 36, 37, 38, 38, 39, 39, 40,
};

// Pads to five characters and turns the padding spaces into zeros, so 13 gives "   13" and then
// "00013". A number with more than five digits is printed in full.
String PaddedNative(int native) {
  String number = Format(u"%5d", {native});
  return ReplaceAll(number, u' ', u'0');
}

}  // namespace

const String& ZipErrorMessage(int errorCode) {
  // A code outside 0..40, such as -1 or 41, reads entry 0, so the returned reference always points
  // into the static table.
  return kMessages[errorCode >= 0 && errorCode < kZipMessageCount ? errorCode : 0];
}

int ZipErrorCodeOf(int nativeErr) {
  // For example, native 13 maps to code 7, "Archive is not open"; 68 or any negative number maps
  // to 0.
  return nativeErr >= 0 && nativeErr < kZipNativeErrorCount ? kNativeToCode[nativeErr] : 0;
}

EZipException::EZipException(int nativeErr, const TComponent* component)
    : EZipException(nativeErr, nullptr, 0, false, component) {}

EZipException::EZipException(int nativeErr, std::initializer_list<FormatArg> args, const TComponent* component)
    : EZipException(nativeErr, args.begin(), args.size(), true, component) {}

// The base is built with an empty text because ErrorCode, which selects the message, is set only
// after the base. The finished text is stored with SetMessage in the body.
EZipException::EZipException(int nativeErr, const FormatArg* args, size_t count, bool format,
                             const TComponent* component)
    : Exception(String()), ErrorCode(ZipErrorCodeOf(nativeErr)), NativeError(nativeErr) {
  String text = ZipErrorMessage(ErrorCode);
  if (format) text = Format(text, args, count);
  // The prefix is added only for a component with a non-empty name, giving for example "Zip1:
  // Archive is not open - Native error: 00013".
  if (component && !component->Name().empty()) text = Format(u"%s: %s", {component->Name(), text});
  SetMessage(text + u" - Native error: " + PaddedNative(NativeError));
}
