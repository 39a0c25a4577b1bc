/*
 * Stores an exception message with a UTF-8 copy kept in step so that what() matches it.
 */
#include "platform/exception.h"

Exception::Exception(String message) { SetMessage(std::move(message)); }

void Exception::SetMessage(String message) {
  message_ = std::move(message);
  utf8_ = StringToUtf8(message_);
}

String ReadErrorMessage() { return u"Stream read error"; }
String WriteErrorMessage() { return u"Stream write error"; }
