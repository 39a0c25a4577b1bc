// Errors of the cipher classes, with a numeric code beside the message.
#pragma once
#include "platform/exception.h"

constexpr int kCipherErrorNotInitialized = 3;
constexpr int kCipherErrorModeNotSupported = 4;

class ECipherException : public ECipherError {
 public:
  ECipherException(int errorCode, String message) : ECipherError(std::move(message)), ErrorCode(errorCode) {}

  int ErrorCode;
};
