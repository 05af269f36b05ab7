#include "numtext/printable_text.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "numtext/cp1252.h"

namespace grafopt {
namespace {

TEST(PrintableText, EscapesControlsAndTheBackslash) {
  struct Row {
    const char* name;
    std::string text;
    std::string printed;
  };
  const Row rows[] = {
      {"plain text unchanged", "Caf\xE9 \x80 x+y<=4", "Caf\xE9 \x80 x+y<=4"},
      {"named escapes", "a\tb\nc\r\nd", "a\\tb\\nc\\r\\nd"},
      {"a forged list line", "T\n4\t9\tForged", "T\\n4\\t9\\tForged"},
      {"terminal escape sequence", "\x1B]0;pwned\x07", "\\x1B]0;pwned\\x07"},
      {"NUL and DEL", std::string("a\0b\x7F", 4), "a\\x00b\\x7F"},
      {"bytes standing for C1 controls", "\x81\x8D\x8F\x90\x9D", "\\x81\\x8D\\x8F\\x90\\x9D"},
      {"the backslash itself", "C:\\x41\\", "C:\\\\x41\\\\"},
      {"empty", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(PrintableText(row.text), row.printed);
    EXPECT_EQ(PrintableUtf8(row.text), Cp1252ToUtf8(row.printed));
  }
}

TEST(PrintableText, EveryByteAtEveryPlaceOfALongerTextPrintsAsTheReference) {
  // The UTF-8 form against the two-step reference, with each byte value at
  // each place of texts long enough to be read eight bytes at a time.
  for (const std::size_t length : {7, 8, 9, 16, 23}) {
    for (std::size_t at = 0; at < length; ++at) {
      for (int b = 0; b < 256; ++b) {
        std::string text(length, 'a');
        text[at] = static_cast<char>(b);
        ASSERT_EQ(PrintableUtf8(text), Cp1252ToUtf8(PrintableText(text))) << at << " " << b;
      }
    }
  }
}

TEST(PrintableText, NoControlByteSurvivesAndNoTwoTextsPrintAlike) {
  // Every one- and two-byte text: the printed forms hold no control byte and
  // are all different, so a printed text reads back as one text only.
  std::set<std::string> printed;
  std::size_t texts = 0;
  for (int a = 0; a < 256; ++a) {
    for (int b = -1; b < 256; ++b) {
      std::string text(1, static_cast<char>(a));
      if (b >= 0) text += static_cast<char>(b);
      ++texts;
      const std::string p = PrintableText(text);
      for (const char ch : p) {
        const auto c = static_cast<unsigned char>(ch);
        ASSERT_FALSE(c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 ||
                     c == 0x9D)
            << p;
      }
      printed.insert(p);
    }
  }
  EXPECT_EQ(printed.size(), texts);
}

}  // namespace
}  // namespace grafopt
