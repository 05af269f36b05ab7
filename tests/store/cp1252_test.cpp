/*
 * Checks the two converters between Windows-1252 and UTF-8 against fixed pairs, against UTF-8
 * input that must be refused, and against all 256 byte values sent there and back.
 */
#include "store/cp1252.h"

#include <string>

#include <gtest/gtest.h>

namespace grafopt {
namespace {

TEST(Cp1252, ConvertsBothWays) {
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

TEST(Cp1252, RefusesWhatItCannotHold) {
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

TEST(Cp1252, EveryByteMakesTheRoundTrip) {
  std::string all;
  // The counter is an int because an 8-bit one would wrap before reaching 256 and the loop would
  // not end. Byte 0 goes in first, so a conversion that stopped at a zero byte would fail here.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

}  // namespace
}  // namespace grafopt
