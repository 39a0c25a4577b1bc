/*
 * Checks how EZipException derives its code and message from a native error number. ZipErrorCodeOf
 * maps each native to an ErrorCode that indexes the message table. The text is filled with the
 * given arguments and followed by the native number. It is prefixed with the component's name when
 * a named component is given. Named supplies a bare component with a chosen name.
 */
#include "archiver/zip_exception.h"

#include <gtest/gtest.h>

#include "platform/component.h"

namespace {

struct Named : TComponent {
  // The Name is set right after construction so the exception can read it as its message prefix.
  explicit Named(const String& name) : TComponent(nullptr) { SetName(name); }
};

TEST(ZipException, ComposesTheDocumentedExamples) {
  Named archiver(u"Archiver");
  EXPECT_EQ(EZipException(13, &archiver).Message(), u"Archiver: Archive is not open - Native error: 00013");
  EXPECT_EQ(EZipException(12, {String(u"res\\gsm.zip")}, &archiver).Message(),
            u"Archiver: File \"res\\gsm.zip\" not found - Native error: 00012");
  // Without a component the message has no prefix.
  EXPECT_EQ(EZipException(2, nullptr).Message(), u"Index out of bounds - Native error: 00002");
}

TEST(ZipException, UnknownNativesUseCodeZeroAndKeepTheirNumber) {
  // 0, 68, 500 and -3 all map to ErrorCode 0, while NativeError keeps the number that was given.
  for (int native : {0, 68, 500, -3}) {
    EZipException e(native, nullptr);
    EXPECT_EQ(e.ErrorCode, 0) << native;
    EXPECT_EQ(e.NativeError, native);
  }
  EXPECT_EQ(EZipException(0, nullptr).Message(), u"Unknown error - Native error: 00000");
  EXPECT_EQ(EZipException(68, nullptr).Message(), u"Unknown error - Native error: 00068");
  // The native number is padded to five digits, but a longer number is printed in full.
  EXPECT_EQ(EZipException(123456, nullptr).Message(), u"Unknown error - Native error: 123456");
}

TEST(ZipException, NativesShareMessages) {
  // Several natives share one message entry, so ErrorCode alone cannot tell them apart;
  // NativeError can.
  EXPECT_EQ(EZipException(45, nullptr).ErrorCode, 24);
  EXPECT_EQ(EZipException(44, nullptr).ErrorCode, 24);
  EXPECT_EQ(EZipException(48, nullptr).ErrorCode, 27);
  EXPECT_EQ(EZipException(57, nullptr).ErrorCode, 27);
  EXPECT_EQ(EZipException(44, nullptr).Message(),
            u"Cannot open archive file. Opening aborted or invalid file - Native error: 00044");
}

TEST(ZipException, Native61SpansTwoLines) {
  // The message text itself holds a CR LF before the quoted name.
  EXPECT_EQ(EZipException(61, {String(u"C:\\x")}, nullptr).Message(),
            u"File name is too long: \r\n\"C:\\x\" - Native error: 00061");
}

TEST(ZipException, WithoutArgumentsPlaceholdersStay) {
  // A %s with no argument to fill is left in the text as it is.
  EXPECT_EQ(EZipException(43, nullptr).Message(),
            u"Cannot compress file '%s'. Zip64 mode is not enabled - Native error: 00043");
}

TEST(ZipException, EmptyComponentNameGivesNoPrefix) {
  Named unnamed(u"");
  EXPECT_EQ(EZipException(13, &unnamed).Message(), u"Archive is not open - Native error: 00013");
}

TEST(ZipException, IntegerArgumentsAndExtraArgumentsIgnored) {
  // Integer arguments fill the placeholders in order. Of the two strings, only the first is used,
  // since the message has one placeholder.
  EXPECT_EQ(EZipException(34, {5, 7, 9}, nullptr).Message(),
            u"Invalid compressed size, rfs.size = 5, count = 7 - Native error: 00034");
  EXPECT_EQ(EZipException(19, {String(u"a.txt"), String(u"extra")}, nullptr).Message(),
            u"Cannot create file \"a.txt\" - Native error: 00019");
}

TEST(ZipException, EveryNativeMapsIntoTheMessageTable) {
  // Every native below kZipNativeErrorCount must land inside the message table, so a native added
  // without a message entry fails here.
  for (int native = 0; native < kZipNativeErrorCount; ++native) {
    int code = ZipErrorCodeOf(native);
    EXPECT_GE(code, 0);
    EXPECT_LT(code, kZipMessageCount);
  }
  EXPECT_EQ(ZipErrorCodeOf(67), 40);
  EXPECT_EQ(ZipErrorMessage(40), u"Invalid password. Cannot decompress encrypted file.");
}

}  // namespace
