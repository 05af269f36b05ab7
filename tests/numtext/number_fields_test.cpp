/*
 * Checks how the text of an input field becomes a 32-bit integer or a double. Both readers return
 * the value and report a refusal through a bool passed by reference, with 0 as the value then.
 * Blanks around a number are skipped, and a field that is empty or all blanks reads as 0 without
 * an error. Numbers too large for the type are refused, while reals too small for a double become
 * zero. Most tests walk a table of named texts; one compares random digit texts with
 * std::from_chars.
 */
#include "numtext/number_fields.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace grafopt {
namespace {

// A dollar sign marks hexadecimal and the minus stands before it. The smallest value has a
// magnitude that fits only with the minus: $80000000 is 2147483648, one above the largest integer.
TEST(ReadIntegerFieldTest, AcceptsDecimalAndHexadecimal) {
  const struct {
    const char* name;
    std::string text;
    std::int32_t expected;
  } rows[] = {
      {"between blanks", "  42  ", 42},
      {"hexadecimal", "$1F", 31},
      {"hexadecimal lower case", "$ff", 255},
      {"empty", "", 0},
      {"blanks only", "   ", 0},
      {"plus sign", "+7", 7},
      {"minus sign", "-7", -7},
      {"leading zeros", "000000000000000012", 12},
      {"largest", "2147483647", 2147483647},
      {"smallest", "-2147483648", INT32_MIN},
      {"largest hexadecimal", "$7FFFFFFF", 2147483647},
      {"negative hexadecimal", "-$1F", -31},
      {"smallest hexadecimal", "-$80000000", INT32_MIN},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Starts as the opposite of the expected result, so a reader that never sets the flag fails
    // the test.
    bool error = true;
    EXPECT_EQ(ReadIntegerField(row.text, error), row.expected);
    EXPECT_FALSE(error);
  }
}

// Hexadecimal digits give a magnitude, not a bit pattern: $FFFFFFFF is 4294967295, which is out of
// range, and does not wrap to -1.
TEST(ReadIntegerFieldTest, RefusesOtherTextsAndOverflow) {
  const struct {
    const char* name;
    std::string text;
  } rows[] = {
      {"trailing letter", "4x"},
      {"sign only", "-"},
      {"dollar only", "$"},
      {"inner blank", "4 2"},
      {"decimal point", "4.0"},
      {"two signs", "+-4"},
      {"sign after dollar", "$-1F"},
      {"bad hex digit", "$1G"},
      {"tab is no blank", "\t42"},
      {"one above largest", "2147483648"},
      {"one below smallest", "-2147483649"},
      {"very long", "99999999999999999999999"},
      {"hex one above largest", "$80000000"},
      {"hex all ones is no -1", "$FFFFFFFF"},
      {"hex too long", "$100000000"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    bool error = false;
    // An empty field gives 0 too, so only the flag tells a refused text from it.
    EXPECT_EQ(ReadIntegerField(row.text, error), 0);
    EXPECT_TRUE(error);
  }
}

TEST(ReadIntegerFieldTest, ClearsAnEarlierError) {
  bool error = false;
  (void)ReadIntegerField("x", error);
  // Without a real error here, the flag's being false at the end would prove nothing.
  ASSERT_TRUE(error);
  EXPECT_EQ(ReadIntegerField("5", error), 5);
  EXPECT_FALSE(error);
}

TEST(ReadRealFieldTest, AcceptsTheDecimalForm) {
  const struct {
    const char* name;
    std::string text;
    double expected;
  } rows[] = {
      {"exponent", "1e3", 1000},
      {"negative", "-2.5", -2.5},
      {"empty", "", 0},
      {"blanks only", "  ", 0},
      {"between blanks", "  0.5 ", 0.5},
      {"plus sign", "+3", 3},
      {"capital E, signed exponent", "2.5E-2", 0.025},
      {"plus in exponent", "1e+2", 100},
      {"integer", "12", 12},
      {"fifteen digits", "999999999999999", 999999999999999.0},
      {"twenty digits", "99999999999999999999", 1e20},
      {"digits then a blank", "12 ", 12},
      {"largest double", "1.7976931348623157e308", 1.7976931348623157e308},
      {"nearest double", "0.1", 0.1},
      {"long mantissa", "3.14159265358979323846264338327950288", 3.141592653589793},
      {"below the smallest double", "1e-999", 0},
      {"tiny but many zeros", "0.000001e-400", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    bool error = true;
    // The comparison is exact, with no tolerance: "2.5E-2" must give the same double as the
    // literal 0.025.
    EXPECT_EQ(ReadRealField(row.text, error), row.expected);
    EXPECT_FALSE(error);
  }
}

// Texts of digits alone take a shortcut up to 15 characters; from_chars
// reads every text of digits to the nearest double, and each length, with
// leading zeros and with signs and blanks that leave the shortcut, must
// read as it does.
TEST(ReadRealFieldTest, DigitTextsReadAsFromChars) {
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(15);
  // Integers of 15 digits stay below 2^53 = 9007199254740992 and are exact as doubles; from 16
  // digits on rounding can be needed, so the lengths run past that border.
  for (int length = 1; length <= 18; ++length) {
    for (int i = 0; i < 2000; ++i) {
      std::string digits;
      for (int k = 0; k < length; ++k) digits += static_cast<char>('0' + random() % 10);
      double expected = 0;
      std::from_chars(digits.data(), digits.data() + digits.size(), expected);
      for (const std::string& text : {digits, "+" + digits, " " + digits, digits + " "}) {
        bool error = true;
        ASSERT_EQ(ReadRealField(text, error), expected) << text;
        ASSERT_FALSE(error) << text;
      }
      bool error = true;
      ASSERT_EQ(ReadRealField("-" + digits, error), -expected) << digits;
      ASSERT_FALSE(error);
    }
  }
}

// Needs signbit because -0.0 == 0.0 holds, so an equality check would pass with the sign lost.
TEST(ReadRealFieldTest, NegativeZeroAndUnderflowKeepTheirSign) {
  bool error = true;
  EXPECT_TRUE(std::signbit(ReadRealField("-0", error)));
  EXPECT_FALSE(error);
  EXPECT_TRUE(std::signbit(ReadRealField("-1e-400", error)));
  EXPECT_FALSE(error);
}

// The form is stricter than that of std::from_chars, which takes "1.", ".5", "inf" and "nan".
// Overflow is judged by the value, not by the exponent as written: 1 with 400 zeros and e-5 is
// 1e395, still too large.
TEST(ReadRealFieldTest, RefusesOtherFormsAndValuesBeyondDouble) {
  const struct {
    const char* name;
    std::string text;
  } rows[] = {
      {"comma", "1,5"},
      {"no digit after point", "1."},
      {"no digit before point", ".5"},
      {"exponent without digits", "1e"},
      {"exponent sign only", "1e-"},
      {"exponent alone", "e5"},
      {"sign only", "-"},
      {"two points", "1.2.3"},
      {"inner blank", "1 .5"},
      {"trailing letter", "2x"},
      {"hexadecimal", "0x10"},
      {"infinity word", "inf"},
      {"not a number word", "nan"},
      {"decimal exponent", "1e2.5"},
      {"too large", "1e999"},
      {"too large, negative", "-1e999"},
      {"just above the largest double", "1.7976931348623159e308"},
      {"too large with a negative exponent", "1" + std::string(400, '0') + "e-5"},
      {"huge exponent", "1e99999999999999999999"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    bool error = false;
    EXPECT_EQ(ReadRealField(row.text, error), 0);
    EXPECT_TRUE(error);
  }
}

TEST(ReadRealFieldTest, SmallMantissaWithPositiveExponentIsNoOverflow) {
  // The first significant digit lies far right of the point: the value is
  // tiny although the written exponent is positive.
  bool error = true;
  // The 1 is the 501st decimal, so the value is 1e-501 * 1e5 = 1e-496, far below the smallest
  // double, and reads as 0.
  const std::string text = "0." + std::string(500, '0') + "1e5";
  EXPECT_EQ(ReadRealField(text, error), 0);
  EXPECT_FALSE(error);
}

}  // namespace
}  // namespace grafopt
