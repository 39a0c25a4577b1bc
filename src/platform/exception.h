// The platform's exception hierarchy. Everything the program catches as "its own" error
// derives from Exception; the subclasses name the layer that failed.
#pragma once
#include <exception>
#include <string>

#include "platform/text.h"

class Exception : public std::exception {
 public:
  explicit Exception(String message);
  const String& Message() const { return message_; }
  void SetMessage(String message);
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  String message_;
  std::string utf8_;
};

// Stream and file errors (the file name is part of the message).
class EStreamError : public Exception { using Exception::Exception; };
class EFileStreamError : public EStreamError { using EStreamError::EStreamError; };
class EFOpenError : public EFileStreamError { using EFileStreamError::EFileStreamError; };
class EFCreateError : public EFileStreamError { using EFileStreamError::EFileStreamError; };
class EReadError : public EStreamError { using EStreamError::EStreamError; };
class EWriteError : public EStreamError { using EStreamError::EStreamError; };

// zlib failures.
class EDecompressionError : public Exception { using Exception::Exception; };
// Cipher and hash failures.
class ECipherError : public Exception { using Exception::Exception; };
// Conversions that the system cannot make.
class EConvertError : public Exception { using Exception::Exception; };

// Messages of the stream layer, shared so tests can expect them.
String ReadErrorMessage();   // "Stream read error"
String WriteErrorMessage();  // "Stream write error"
