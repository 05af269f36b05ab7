#include "numtext/cp1252.h"

#include <string>

#include <gtest/gtest.h>

namespace grafopt {
namespace {

// The characters of bytes 0x80..0x9F as Windows-1252 defines them; the five
// bytes it leaves undefined stand for the C1 control of the same number.
constexpr char32_t kExpectedHigh[32] = {
    U'\u20AC', 0x0081,    U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', 0x008D,    U'\u017D', 0x008F,
    0x0090,    U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', 0x009D,    U'\u017E', U'\u0178',
};

TEST(Cp1252, EveryByteBothWays) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const char32_t expected =
        b >= 0x80 && b < 0xA0 ? kExpectedHigh[b - 0x80] : static_cast<char32_t>(b);
    EXPECT_EQ(Cp1252ToUnicode(static_cast<unsigned char>(b)), expected);
    EXPECT_EQ(UnicodeToCp1252(expected), static_cast<unsigned char>(b));
  }
}

TEST(Cp1252, RefusesCharactersWithoutAByte) {
  // U+0080 and U+009F are C1 controls whose bytes hold other characters.
  for (const char32_t c : {char32_t{0x80}, char32_t{0x9F}, char32_t{0x100}, char32_t{0x221E},
                           char32_t{0xFFFD}, char32_t{0x1F600}, char32_t{0x110000}}) {
    SCOPED_TRACE(static_cast<unsigned>(c));
    EXPECT_FALSE(UnicodeToCp1252(c));
  }
}

TEST(Cp1252, ConvertsBothWaysAsUtf8) {
  struct Row {
    const char* name;
    std::string cp1252;
    std::string utf8;
  };
  const Row rows[] = {
      {"ASCII", "Example 7", "Example 7"},
      {"accented letters", "m\xEDn \xE0\xE7\xF1", "m\xC3\xADn \xC3\xA0\xC3\xA7\xC3\xB1"},
      {"euro and quotes", "\x80 \x93x\x94", "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
      {"undefined byte as C1 control", "\x81", "\xC2\x81"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Cp1252ToUtf8(row.cp1252), row.utf8);
    EXPECT_EQ(Utf8ToCp1252(row.utf8), row.cp1252);
  }
}

TEST(Cp1252, RefusesUtf8ItCannotHold) {
  const char* rows[] = {
      "\xE2\x88\x9E",      // infinity sign: not in Windows-1252
      "\xF0\x9F\x98\x80",  // an emoji
      "\xC3",              // cut sequence
      "\xC0\xAF",          // overlong form
      "\xED\xA0\x80",      // surrogate
      "\xFF",              // not UTF-8 at all
  };
  for (const char* row : rows) {
    SCOPED_TRACE(row);
    EXPECT_FALSE(Utf8ToCp1252(row));
  }
}

// Well-formed UTF-8 is every character up to U+10FFFF in its shortest
// form, whether Windows-1252 can hold it or not.
TEST(Cp1252, IsUtf8TakesWellFormedTextOnly) {
  struct Row {
    const char* name;
    std::string_view text;
    bool utf8;
  };
  const Row rows[] = {
      {"empty", "", true},
      {"ASCII and e acute", "x\xC3\xA9", true},
      {"infinity sign, not in Windows-1252", "\xE2\x88\x9E", true},
      {"the last character, U+10FFFF", "\xF4\x8F\xBF\xBF", true},
      {"cut sequence", "a\xC3", false},
      {"overlong two bytes", "\xC1\xBF", false},
      {"overlong three bytes", "\xE0\x9F\xBF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
      {"stray continuation byte", "\x80", false},
      {"a byte that never starts one", "\xF8\x88\x80\x80\x80", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(IsUtf8(row.text), row.utf8);
  }
}

TEST(Cp1252, EveryByteStringMakesTheUtf8RoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
  // One letter beyond ASCII at every place of texts read eight bytes at a
  // time, and a cut sequence there.
  for (std::size_t length = 1; length <= 17; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      std::string text(length, 'a');
      text[at] = '\xE9';
      EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(text)), text) << length << " " << at;
      std::string cut(length, 'a');
      cut[at] = '\xC3';
      EXPECT_FALSE(Utf8ToCp1252(cut)) << length << " " << at;
    }
  }
}

}  // namespace
}  // namespace grafopt
