// Errors of the archive component. The native number tells the exact place and cause; the error
// code selects one of the 41 user-facing messages. The text is composed once, at creation:
// "<component name>: <message> - Native error: 00013".
#pragma once
#include <initializer_list>

#include "platform/exception.h"
#include "platform/format.h"

class TComponent;

class EZipException : public Exception {
 public:
  EZipException(int nativeErr, const TComponent* component);
  EZipException(int nativeErr, std::initializer_list<FormatArg> args, const TComponent* component);

  int ErrorCode;
  int NativeError;

 private:
  EZipException(int nativeErr, const FormatArg* args, size_t count, bool format, const TComponent* component);
};

constexpr int kZipMessageCount = 41;
constexpr int kZipNativeErrorCount = 68;

// The message of an error code (0 for a code outside the table).
const String& ZipErrorMessage(int errorCode);
// The error code of a native number, 0 for a number outside the table.
int ZipErrorCodeOf(int nativeErr);
