// The short-number reading against the reference, std::from_chars on every
// number (ReadNumberPlain): the same double, bit for bit.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/number_shortcut.h"
#include "core/parser.h"

namespace grafopt {
namespace {

// Both readers must agree first on whether there is a number, then on its bits. The ASSERT returns
// from this helper only, before an empty plain could be dereferenced, and the caller's loop goes
// on with its next text.
void ExpectSameAsReference(const std::string& text) {
  const std::optional<double> fast = ReadNumber(text);
  const std::optional<double> plain = ReadNumberPlain(text);
  ASSERT_EQ(fast.has_value(), plain.has_value()) << text;
  if (fast) {
    // Bits are compared because == takes 0 and -0 as equal.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*fast), std::bit_cast<std::uint64_t>(*plain)) << text;
  }
}

TEST(ReadShortNumber, EdgesAgreeWithTheReference) {
  // The texts sit around the fifteen-digit limit, at 9007199254740993, which is 2^53 + 1 and has
  // no double of its own, and among forms that are no number at all.
  for (const char* text : {"0",
                           "-0",
                           "0.",
                           ".5",
                           "-.5",
                           "000000000000001",
                           "999999999999999",
                           "99999999999999.9",
                           ".000000000000001",
                           "0.000000000000001",
                           "9007199254740993",
                           "1234567890123456",
                           "0.1",
                           "0.3",
                           "2.675",
                           "1.005",
                           "3333333",
                           "-7.5",
                           "123.456",
                           "0000000000000000.1",
                           "1e5",
                           "1.5E-3",
                           "+12.25",
                           "  4.35",
                           "12.",
                           "1.2.3",
                           "x",
                           ""}) {
    ExpectSameAsReference(text);
  }
  double v = 0;
  EXPECT_FALSE(ReadShortNumber("1234567890123456", v));  // sixteen digits: from_chars
  EXPECT_TRUE(ReadShortNumber("123456789012345", v));
}

TEST(ReadShortNumber, GeneratedDecimalsAgreeWithTheReference) {
  std::mt19937_64 rng(7);
  char buf[40];
  for (int i = 0; i < 200000; ++i) {
    const int digits = 1 + static_cast<int>(rng() % 15);
    // When point equals digits the loop below never reaches it, and the text is a whole number
    // without a point.
    const int point = static_cast<int>(rng() % (digits + 1));
    std::string text = rng() % 2 ? "-" : "";
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + rng() % 10);
    }
    ExpectSameAsReference(text);
    // The shift leaves 53 bits, which a double holds exactly; ldexp then scales them down, so %g
    // writes both plain and exponent forms of up to fifteen digits.
    std::snprintf(buf, sizeof buf, "%.*g", 1 + static_cast<int>(rng() % 15),
                  std::ldexp(static_cast<double>(rng() >> 11), -static_cast<int>(rng() % 60)));
    ExpectSameAsReference(buf);
  }
}

}  // namespace
}  // namespace grafopt
