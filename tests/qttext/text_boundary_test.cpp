/*
 * Checks the conversion between QString and Windows-1252 bytes, and the wording of file errors.
 * The first two tests take the conversion from both ends: each of the 256 bytes must survive the
 * round trip, and a character that has no byte must yield no value at all. The other two go from a
 * system error number to its text, and from there to the sentence that joins operation, path and
 * reason.
 */
#include "qttext/text_boundary.h"

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "fileio/file_failure.h"

namespace grafopt {
namespace {

TEST(TextBoundary, EveryByteMakesTheRoundTripThroughQString) {
  std::string all;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never reach 256.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const QString text = FromCp1252(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(text[0x80], QChar(0x20AC));  // the euro sign
  EXPECT_EQ(text[0x81], QChar(0x0081));  // an undefined byte: its C1 control
  EXPECT_EQ(text[0xE9], QChar(0x00E9));
  EXPECT_EQ(ToCp1252(text), all);
}

TEST(TextBoundary, RefusesWhatWindows1252CannotHold) {
  struct Row {
    const char* name;
    QString text;
  };
  const Row rows[] = {
      {"infinity sign", QStringLiteral("x <= \u221E")},
      {"C1 control whose byte holds the euro sign", QString(QChar(0x0080))},
      {"character beyond U+FFFF", QString::fromUtf8("\xF0\x9F\x98\x80")},
      {"lone high surrogate", QString(QChar(0xD83D))},
      {"lone low surrogate", QStringLiteral("a") + QChar(0xDE00)},
      {"replacement character", QString(QChar(0xFFFD))},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(ToCp1252(row.text));
  }
  // An empty text is a value, the empty string, and must not be confused with the refusals above.
  EXPECT_EQ(ToCp1252(QString()), std::string());
}

TEST(TextBoundary, SystemErrorTexts) {
  // The tests run under LC_ALL=C.UTF-8: the system's English texts.
  EXPECT_EQ(SystemErrorText(ENOSPC), QStringLiteral("No space left on device"));
  EXPECT_EQ(SystemErrorText(12345), QStringLiteral("Unknown error 12345"));
}

TEST(TextBoundary, FailureTextNamesOperationPathAndReason) {
  struct Row {
    const char* name;
    FileFailure failure;
    QString expected;
  };
  // The second and third paths spell the same accented letters in different bytes. \xC3\xA9 is
  // valid UTF-8, while \xE9 followed by t is not, so that path must be read as Windows-1252.
  const Row rows[] = {
      {"full disk",
       {ENOSPC, "Cannot write", "Grafopt.exc"},
       QStringLiteral("Cannot write Grafopt.exc: No space left on device")},
      {"path in the file system's encoding",
       {ENOENT, "Cannot open", "Prbls/\xC3\xA9t\xC3\xA9.enu"},
       QStringLiteral("Cannot open Prbls/\u00E9t\u00E9.enu: No such file or directory")},
      {"path built from a Windows-1252 code",
       {EACCES, "Cannot write", "Prbls/\xE9t\xE9\x80.prb"},
       QStringLiteral("Cannot write Prbls/\u00E9t\u00E9\u20AC.prb: Permission denied")},
      {"FIFO or device in place of a file",
       {kNotRegularFile, "Cannot write", "out.png"},
       QStringLiteral("Cannot write out.png: not a regular file")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FailureText(row.failure), row.expected);
  }
}

}  // namespace
}  // namespace grafopt
