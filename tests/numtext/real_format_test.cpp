#include "numtext/real_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "numtext/number_fields.h"
#include "numtext/three_digit_text.h"

namespace grafopt {
namespace {

TEST(IntToTextTest, WritesDecimalDigits) {
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(42), "42");
  EXPECT_EQ(IntToText(-2), "-2");
  EXPECT_EQ(IntToText(2147483647), "2147483647");
  EXPECT_EQ(IntToText(INT32_MIN), "-2147483648");
}

struct FormatRow {
  const char* name;
  double x;
  const char* text3;   // RealToText(x, 3)
  const char* text6;   // RealToText(x, 6)
  const char* label6;  // RealToLabelText(x, 6)
  const char* label3;  // RealToLabelText(x, 3)
};

TEST(RealFormatTest, ExampleTable) {
  const FormatRow rows[] = {
      {"2", 2, "2", "2", "2", "2"},
      {"-7", -7, "-7", "-7", "-7", "-7"},
      {"12345678", 12345678, "12345678", "12345678", "1.23457E7", "1.23E7"},
      {"2.5", 2.5, "2.5", "2.5", "2.5", "2.5"},
      {"1/3", 1.0 / 3, "0.333", "0.333333", "0.333333", "0.333"},
      {"-1/3", -1.0 / 3, "-0.333", "-0.333333", "-0.333333", "-0.333"},
      {"12.345", 12.345, "12.3", "12.345", "12.345", "12.3"},
      {"1234.5678", 1234.5678, "1.23E3", "1234.57", "1234.57", "1.23E3"},
      {"0.05", 0.05, "5E-2", "5E-2", "0.05", "0.05"},
      {"0.0123", 0.0123, "1.23E-2", "1.23E-2", "0.0123", "0.0123"},
      {"9.996", 9.996, "10", "9.996", "9.996", "10"},
      {"999.7", 999.7, "1E3", "999.7", "999.7", "1E3"},
      {"0.09996", 0.09996, "0.1", "9.996E-2", "0.09996", "0.1"},
      {"1.005", 1.005, "1.01", "1.005", "1.005", "1.01"},
      {"99.999996", 99.999996, "100", "100", "100", "100"},
      {"0.0000123", 0.0000123, "1.23E-5", "1.23E-5", "0.0000123", "1.23E-5"},
      {"2000000", 2000000, "2000000", "2000000", "2E6", "2E6"},
      {"10000000000.5", 10000000000.5, "1E10", "1E10", "1E10", "1E10"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RealToText(row.x, 3), row.text3);
    EXPECT_EQ(RealToText(row.x, 6), row.text6);
    EXPECT_EQ(RealToLabelText(row.x, 6), row.label6);
    EXPECT_EQ(RealToLabelText(row.x, 3), row.label3);
  }
}

TEST(RealFormatTest, EdgeCases) {
  const struct {
    const char* name;
    double x;
    int n;
    const char* text;   // RealToText
    const char* label;  // RealToLabelText
  } rows[] = {
      {"carry into the next decade", 0.9996, 3, "1", "1"},
      {"carry stops at the leading digit", 1.996, 3, "2", "2"},
      {"carry stops at the leading digit, 6 digits", 1.9999996, 6, "2", "2"},
      {"carry moves the point", 99.999996, 6, "100", "100"},
      {"carry into exponent form", 9.9996e-2, 3, "0.1", "0.1"},
      {"exponent ending in zero", 1.2e-10, 6, "1.2E-10", "1.2E-10"},
      {"large exponent ending in zero", 1e10, 6, "1E10", "1E10"},
      {"negative zero", -0.0, 6, "0", "0"},
      {"negative zero, 3 digits", -0.0, 3, "0", "0"},
      {"zero", 0.0, 6, "0", "0"},
      {"integral within 32 bits", 1500, 3, "1500", "1.5E3"},
      {"not integral", 1500.5, 3, "1.5E3", "1.5E3"},
      {"largest 32-bit", 2147483647, 3, "2147483647", "2.15E9"},
      {"smallest 32-bit", -2147483648.0, 3, "-2147483648", "-2.15E9"},
      {"integral above 32 bits", 2147483648.0, 3, "2.15E9", "2.15E9"},
      {"integral below 32 bits", -2147483649.0, 6, "-2.14748E9", "-2.14748E9"},
      {"large integral", 3e20, 6, "3E20", "3E20"},
      {"just below 0.1", 0.0999, 3, "9.99E-2", "0.0999"},
      {"0.1", 0.1, 3, "0.1", "0.1"},
      {"negative below 0.1", -0.05, 3, "-5E-2", "-0.05"},
      {"label plain while -E < n", 0.0123, 3, "1.23E-2", "0.0123"},
      {"label exponent once -E = n", 0.00123, 3, "1.23E-3", "1.23E-3"},
      {"n-1 digits before the point", 123.4, 3, "123", "123"},
      {"n digits before the point", 1234.4, 3, "1.23E3", "1.23E3"},
      {"two digits", 0.45, 2, "0.45", "0.45"},
      {"two digits rounding", 4.56, 2, "4.6", "4.6"},
      {"double rounding looks at one digit", 0.145, 2, "0.15", "0.15"},
      {"14 digits", 1.0 / 3, 14, "0.33333333333333", "0.33333333333333"},
      {"14 digits, rounding up", 2.0 / 3, 14, "0.66666666666667", "0.66666666666667"},
      {"smallest subnormal", 4.9406564584124654e-324, 6, "4.94066E-324", "4.94066E-324"},
      {"largest double", 1.7976931348623157e308, 6, "1.79769E308", "1.79769E308"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RealToText(row.x, row.n), row.text);
    EXPECT_EQ(RealToLabelText(row.x, row.n), row.label);
  }
}

TEST(RealFormatTest, NonFiniteValuesGiveAShortWord) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(RealToText(inf, 3), "inf");
  EXPECT_EQ(RealToText(-inf, 3), "-inf");
  EXPECT_EQ(RealToLabelText(std::nan(""), 6), "nan");
}

TEST(CoefTermTest, ExampleTable) {
  const struct {
    const char* name;
    double c;
    const char* v;
    const char* term;
    const char* signedTerm;
  } rows[] = {
      {"zero", 0, "x", "", ""},
      {"one", 1, "x", "x", "+x"},
      {"minus one", -1, "y", "-y", "-y"},
      {"two", 2, "x", "2x", "+2x"},
      {"negative fraction", -2.5, "y", "-2.5y", "-2.5y"},
      {"half", 0.5, "x", "0.5x", "+0.5x"},
      {"constant", 3, "1", "3", "+3"},
      {"constant minus one", -1, "1", "-1", "-1"},
      {"one, empty name", 1, "", "1", "+1"},
      {"one over", 1, "/2", "1/2", "+1/2"},
      {"minus one, empty name", -1, "", "-1", "-1"},
      {"minus one over", -1, "/2", "-1/2", "-1/2"},
      {"rounds to one but is not one", 1.0004, "x", "1x", "+1x"},
      {"leading blanks of the name", 2, "  x", "2x", "+2x"},
      {"blanks then constant", 3, " 1", "3", "+3"},
      {"negative zero", -0.0, "x", "", ""},
      {"three digits", 1.0 / 3, "y", "0.333y", "+0.333y"},
      {"small", 0.05, "x", "5E-2x", "+5E-2x"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(CoefTerm(row.c, row.v), row.term);
    EXPECT_EQ(SignedCoefTerm(row.c, row.v), row.signedTerm);
  }
}

// ---- Digit rendering against an exact reference ----

// Exact decimal expansion of a positive finite double: all its significant
// digits and the decimal exponent of the first one. Big-integer arithmetic
// in base 10^9, independent of the library's conversions.
struct Expansion {
  std::string digits;
  int exponent;
};

Expansion ExactExpansion(double ax) {
  if (ax == 0) return {"", 0};
  const auto bits = std::bit_cast<std::uint64_t>(ax);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int q = -1074;
  if (biased != 0) {
    m |= std::uint64_t{1} << 52;
    q = biased - 1075;
  }
  constexpr std::uint64_t kBase = 1000000000;
  std::vector<std::uint64_t> limbs;  // little-endian
  for (std::uint64_t v = m; v != 0; v /= kBase) limbs.push_back(v % kBase);
  auto multiply = [&](std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs) {
      const std::uint64_t t = limb * factor + carry;
      limb = t % kBase;
      carry = t / kBase;
    }
    while (carry != 0) {
      limbs.push_back(carry % kBase);
      carry /= kBase;
    }
  };
  // value = m * 2^q; for q < 0 it is m * 5^-q * 10^q.
  for (int left = q; left > 0; left -= 29) multiply(std::uint64_t{1} << std::min(left, 29));
  for (int left = -q; left > 0; left -= 13) {
    std::uint64_t f = 1;
    for (int i = 0; i < std::min(left, 13); ++i) f *= 5;
    multiply(f);
  }
  std::string text = std::to_string(limbs.back());
  for (std::size_t i = limbs.size() - 1; i-- > 0;) {
    std::string part = std::to_string(limbs[i]);
    text += std::string(9 - part.size(), '0') + part;
  }
  int exponent = static_cast<int>(text.size()) - 1 + (q < 0 ? q : 0);
  while (text.back() == '0') text.pop_back();
  return {text, exponent};
}

// Fifteen digits rounded half up from the exact expansion.
std::string Reference15(double x, int& exponent) {
  Expansion exp = ExactExpansion(std::fabs(x));
  std::string d = exp.digits;
  d.resize(16, '0');
  exponent = exp.exponent;
  const bool up = d[15] >= '5';
  d.resize(15);
  if (up) {
    int i = 14;
    while (i >= 0 && d[i] == '9') d[i--] = '0';
    if (i < 0) {
      d[0] = '1';
      ++exponent;
    } else {
      ++d[i];
    }
  }
  return d;
}

void ExpectRenderedLikeReference(double x) {
  int refExponent = 0;
  const std::string ref = Reference15(x, refExponent);
  const DecimalDigits got = RenderDigits(x);
  const std::string gotDigits(got.digits.begin(), got.digits.end());
  if (gotDigits != ref || got.exponent != refExponent) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%a", x);
    ADD_FAILURE() << "x = " << buf << ": got " << gotDigits << "e" << got.exponent << ", expected "
                  << ref << "e" << refExponent;
  }
}

TEST(RenderDigitsTest, ZeroIsFifteenZeros) {
  for (double z : {0.0, -0.0}) {
    const DecimalDigits d = RenderDigits(z);
    EXPECT_EQ(std::string(d.digits.begin(), d.digits.end()), std::string(15, '0'));
    EXPECT_EQ(d.exponent, 0);
  }
}

TEST(RenderDigitsTest, ExactTiesRoundUp) {
  const struct {
    const char* name;
    double x;
    const char* digits;
    int exponent;
  } rows[] = {
      // 123456789012344.5 is exact; nearest-even would keep ...344.
      {"half above an even digit", 123456789012344.5, "123456789012345", 14},
      {"half above an odd digit", 123456789012345.5, "123456789012346", 14},
      // 5^22 = 2384185791015625, sixteen digits ending in 5.
      {"integer tie", 2384185791015625.0, "238418579101563", 15},
      {"integer tie, odd", 1234567890123455.0, "123456789012346", 15},
      {"integer tie times ten", 12345678901234560.0 - 10.0, "123456789012346", 16},
      {"carry through nines", 999999999999999.5, "100000000000000", 15},
      {"negative tie", -123456789012344.5, "123456789012345", 14},
      {"short expansion", 0.5, "500000000000000", -1},
      // 0.145 is stored as 0.14499999999999999000...
      {"stored just below", 0.145, "145000000000000", -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const DecimalDigits d = RenderDigits(row.x);
    EXPECT_EQ(std::string(d.digits.begin(), d.digits.end()), row.digits);
    EXPECT_EQ(d.exponent, row.exponent);
    ExpectRenderedLikeReference(row.x);
  }
  // A tie seen at 14 digits: half up gives ...35, nearest-even ...34.
  EXPECT_EQ(RealToLabelText(123456789012344.5, 14), "1.2345678901235E14");
  EXPECT_EQ(RealToText(123456789012344.5, 14), "1.2345678901235E14");
}

TEST(RenderDigitsTest, CraftedTiesMatchTheExactReference) {
  std::mt19937_64 rng(12345);
  int ties = 0;
  // Fractional ties: m / 2^k with m odd and m * 5^k of exactly 16 digits.
  for (int k = 1; k <= 22; ++k) {
    std::uint64_t pow5 = 1;
    for (int i = 0; i < k; ++i) pow5 *= 5;
    const std::uint64_t lo = (1000000000000000ULL + pow5 - 1) / pow5;
    const std::uint64_t hi = std::min((10000000000000000ULL - 1) / pow5, (1ULL << 53) - 1);
    if (lo > hi) continue;
    for (int i = 0; i < 200; ++i) {
      std::uint64_t m = lo + rng() % (hi - lo + 1);
      if (m % 2 == 0) m = (m + 1 <= hi) ? m + 1 : m - 1;
      if (m < lo) continue;
      const double x = std::ldexp(static_cast<double>(m), -k);
      const Expansion e = ExactExpansion(x);
      ASSERT_EQ(e.digits.size(), 16u);
      ASSERT_EQ(e.digits.back(), '5');
      ++ties;
      ExpectRenderedLikeReference(x);
    }
  }
  // Integer ties: 16-digit integers ending in 5, and ten times some of them.
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t body = 100000000000000ULL + rng() % 800000000000000ULL;
    const std::uint64_t m = body * 10 + 5;  // below 2^53
    ExpectRenderedLikeReference(static_cast<double>(m));
    if (m * 5 < (1ULL << 53)) ExpectRenderedLikeReference(static_cast<double>(m) * 10);
    ++ties;
  }
  EXPECT_GT(ties, 3000);
}

TEST(RenderDigitsTest, RandomDoublesMatchTheExactReference) {
  std::mt19937_64 rng(2024);
  // Any bit pattern that is a finite double.
  for (int i = 0; i < 20000; ++i) {
    const double x = std::bit_cast<double>(rng());
    if (!std::isfinite(x)) continue;
    ExpectRenderedLikeReference(x);
  }
  // Values of the size a Solve produces: ratios of small integers, decimals.
  std::uniform_int_distribution<int> small(-2000, 2000);
  for (int i = 0; i < 20000; ++i) {
    const int den = small(rng);
    if (den == 0) continue;
    ExpectRenderedLikeReference(static_cast<double>(small(rng)) / den);
    ExpectRenderedLikeReference(static_cast<double>(small(rng)) / 1000.0);
  }
  // Every size from 1e-16 to 1e17, across the limits of the exact
  // 128-bit rendering.
  std::uniform_real_distribution<double> decade(-16.0, 17.0);
  for (int i = 0; i < 40000; ++i) ExpectRenderedLikeReference(std::pow(10.0, decade(rng)));
  // Neighbours of powers of ten and of values with short decimal forms.
  for (int p = -20; p <= 20; ++p) {
    const double ten = std::pow(10.0, p);
    double up = ten;
    double down = ten;
    for (int i = 0; i < 20; ++i) {
      ExpectRenderedLikeReference(up);
      ExpectRenderedLikeReference(down);
      up = std::nextafter(up, 1e300);
      down = std::nextafter(down, 0.0);
    }
  }
  for (double base : {0.5, 1.005, 0.145, 2.5, 1e15, 1e16, 123456789012344.5, 999999999999999.5}) {
    double x = base;
    for (int i = 0; i < 50; ++i) {
      ExpectRenderedLikeReference(x);
      x = std::nextafter(x, 0.0);
    }
  }
}

// ---- The compact form against the rule written out on the digit strings ----

// RealToText's rule spelled out on the rendered digits, character by
// character: integral within 32 bits, else round D1..Dn by D(n+1), write by
// the exponent, strip the mantissa's zeros.
std::string CompactReference(double x, int n) {
  if (x >= -2147483648.0 && x <= 2147483647.0 && x == std::trunc(x)) {
    return std::to_string(static_cast<long long>(x));
  }
  const DecimalDigits r = RenderDigits(x);
  std::string d(r.digits.begin(), r.digits.end());
  int e = r.exponent;
  const bool up = d[static_cast<std::size_t>(n)] >= '5';
  d.resize(static_cast<std::size_t>(n));
  if (up) {
    int i = n - 1;
    while (i >= 0 && d[static_cast<std::size_t>(i)] == '9') d[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      d[0] = '1';
      ++e;
    } else {
      ++d[static_cast<std::size_t>(i)];
    }
  }
  std::string mantissa;
  std::string exponent;
  if (e >= 0 && e <= n - 1) {
    mantissa = d.substr(0, static_cast<std::size_t>(e + 1));
    if (e < n - 1) mantissa += "." + d.substr(static_cast<std::size_t>(e + 1));
  } else if (e == -1) {
    mantissa = "0." + d;
  } else {
    mantissa = d.substr(0, 1) + "." + d.substr(1);
    exponent = "E" + std::to_string(e);
  }
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  return (x < 0 ? "-" : "") + mantissa + exponent;
}

TEST(RealFormatTest, CompactFormMatchesTheRuleOnManyValues) {
  std::mt19937_64 rng(77);
  std::vector<double> values;
  for (int i = 0; i < 20000; ++i) {
    const double x = std::bit_cast<double>(rng());
    if (std::isfinite(x)) values.push_back(x);
  }
  std::uniform_int_distribution<int> small(-3000, 3000);
  std::uniform_real_distribution<double> decade(-16.0, 17.0);
  for (int i = 0; i < 20000; ++i) {
    const int den = small(rng);
    if (den != 0) values.push_back(static_cast<double>(small(rng)) / den);
    values.push_back((rng() % 2 ? -1 : 1) * std::pow(10.0, decade(rng)));
  }
  // Values whose fifteen digits end in a run of nines or zeros, where a
  // carry could travel, and the neighbours of the notation limits.
  for (double base : {0.1, 0.09996, 0.0999, 0.9995, 9.995, 99.95, 999.5, 1.005, 0.145, 1e3, 1e6,
                      1e14, 1e15, 2147483647.5, 2147483648.0, -2147483649.0, 1e-13, 5e-324}) {
    double x = base;
    for (int i = 0; i < 40; ++i) {
      values.push_back(x);
      values.push_back(-x);
      x = std::nextafter(x, 0.0);
    }
  }
  int failures = 0;
  for (const double x : values) {
    for (int n = 2; n <= 14 && failures < 10; ++n) {
      const std::string expected = CompactReference(x, n);
      const std::string got = RealToText(x, n);
      std::string appended = "Z= ";
      AppendRealText(appended, x, n);
      if (got != expected || appended != "Z= " + expected || got.size() > kRealTextMaxSize) {
        ++failures;
        ADD_FAILURE() << std::hexfloat << x << " n=" << n << ": got " << got << ", appended "
                      << appended << ", expected " << expected;
      }
    }
  }
}

// ---- Locale independence ----

// A comma as the decimal separator and a point for thousands.
class CommaNumpunct : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

// Switches the C and C++ global locales to a comma-decimal one and back.
class CommaLocale {
 public:
  CommaLocale() : previousCpp_(std::locale()) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    previousC_ = previous != nullptr ? previous : "C";
    cActive_ = TrySetCLocale();
    std::locale::global(std::locale(std::locale(), new CommaNumpunct));
  }
  ~CommaLocale() {
    std::locale::global(previousCpp_);
    std::setlocale(LC_ALL, previousC_.c_str());
    if (setLocPath_) unsetenv("LOCPATH");
  }
  bool CActive() const { return cActive_; }

 private:
  bool TrySetCLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "es_ES.UTF-8"}) {
      if (std::setlocale(LC_ALL, name) != nullptr) return true;
    }
#ifdef GRAFOPT_TEST_LOCPATH
    // A de_DE locale compiled into the build folder when the system has none.
    if (std::getenv("LOCPATH") == nullptr) {
      setenv("LOCPATH", GRAFOPT_TEST_LOCPATH, 1);
      setLocPath_ = true;
    }
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) return true;
#endif
    return false;
  }

  std::locale previousCpp_;
  std::string previousC_;
  bool cActive_ = false;
  bool setLocPath_ = false;
};

TEST(LocaleTest, FormatsAndReadersIgnoreACommaDecimalLocale) {
  CommaLocale locale;
  // The C++ side is always switched: iostreams now write a comma.
  std::ostringstream probe;
  probe << 2.5;
  ASSERT_EQ(probe.str(), "2,5");
  if (locale.CActive()) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 2.5);
    ASSERT_STREQ(buf, "2,5") << "the C locale did not switch to a comma";
  }

  EXPECT_EQ(RealToText(1.0 / 3, 3), "0.333");
  EXPECT_EQ(RealToText(1234.5678, 6), "1234.57");
  EXPECT_EQ(RealToText(0.0123, 3), "1.23E-2");
  EXPECT_EQ(RealToLabelText(12345678, 6), "1.23457E7");
  EXPECT_EQ(RealToLabelText(1234567.5, 14), "1234567.5");
  EXPECT_EQ(CoefTerm(-2.5, "y"), "-2.5y");
  EXPECT_EQ(IntToText(1234567), "1234567");

  bool error = true;
  EXPECT_EQ(ReadRealField("2.5", error), 2.5);
  EXPECT_FALSE(error);
  EXPECT_EQ(ReadRealField("1,5", error), 0);
  EXPECT_TRUE(error);
  EXPECT_EQ(ReadIntegerField("1234567", error), 1234567);
  EXPECT_FALSE(error);

  if (!locale.CActive()) {
    GTEST_SKIP() << "no comma-decimal C locale is installed or could be compiled (Debian "
                    "package locales); only the C++ global locale was switched";
  }
}

}  // namespace
}  // namespace grafopt

namespace grafopt {
namespace {

// The fast paths (one 128-bit product for the fifteen digits, three-digit
// mantissas from one table entry) against the plain reference, on doubles
// of every size a Solve meets and beyond, with ties and carries among them.
TEST(FastPathsTest, DigitsAndTextsEqualThePlainReference) {
  std::mt19937_64 rng(20);
  std::vector<double> values = {0.5, 0.05, 9.995, 999.5, 0.0999999999999999, 1e-13, 1e15,
                                9.999999999999999e14, 1.25e-14, 123456.5, 2.5e-7, 6.333333333333333,
                                // the ends of the whole numbers within 32 bits, and beyond
                                -0.0, 2147483647.0, 2147483648.0, -2147483648.0, -2147483649.0,
                                2147483647.5, 4294967296.0, -9223372036854775808.0, 0x1p53};
  for (int i = 0; i < 200000; ++i) {
    const double mantissa = static_cast<double>(rng() >> 11) / 9007199254740992.0;
    const int exponent = static_cast<int>(rng() % 70) - 35;
    values.push_back(std::ldexp(mantissa + 0.5, exponent) * (rng() % 2 ? 1 : -1));
    values.push_back(static_cast<double>(rng() % 200000) / 1000.0);  // short decimals, exact ties
  }
  char fast[kRealTextMaxSize], plain[kRealTextMaxSize];
  for (const double x : values) {
    const DecimalDigits d = RenderDigits(x), p = RenderDigitsPlain(x);
    ASSERT_EQ(std::string(d.digits.begin(), d.digits.end()),
              std::string(p.digits.begin(), p.digits.end()))
        << x;
    ASSERT_EQ(d.exponent, p.exponent) << x;
    for (const int n : {2, 3, 6, 14}) {
      const std::string f(fast, PutRealText(fast, x, n));
      const std::string q(plain, PutRealTextPlain(plain, x, n));
      ASSERT_EQ(f, q) << x << " with " << n << " digits";
    }
    const std::string i(fast, PutRealText3(fast, x));
    const std::string q(plain, PutRealTextPlain(plain, x, 3));
    ASSERT_EQ(i, q) << x << " inlined";
  }
}

// Three digits from one double product, checked where it can go wrong: at
// and around every tie of the third digit (where the fifteen-digit rounding
// can carry into it, 5e-13 below the tie, and where the product's own error
// lies), around powers of ten and of two (the exponent and the carry to the
// next power), the whole numbers it writes and those it leaves to the
// integer text, and the ends of its range of sizes.
TEST(FastPathsTest, ThreeDigitsNearTiesAndLimitsEqualThePlainReference) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  std::vector<double> values = {
      // zero, subnormals, the ends of the doubles
      0.0, -0.0, 5e-324, 0x1p-1022, 0x1.fffffffffffffp-1023, std::numeric_limits<double>::max(),
      kInf, std::numeric_limits<double>::quiet_NaN(),
      // whole numbers written as integers, and beyond 32 bits; those from
      // 2^21 on have mantissa bits in their last 32
      999.0, 1000.0, 1024.0, 123456.0, 2097151.0, 2097153.0, 16777217.0, 2147483647.0, 2147483648.0,
      1e15, 1e20, 1e21, 1e22,
      // short binary fractions, whose last 32 bits are zero as well
      0.5, 16.5, 0.125, 1536.5};
  const auto addNeighbours = [&values](double x, int count) {
    double up = x;
    double down = x;
    for (int i = 0; i <= count; ++i) {
      values.push_back(up);
      values.push_back(down);
      up = std::nextafter(up, 1e300);
      down = std::nextafter(down, 0.0);
    }
  };
  // The double nearest to digits * 10^exponent, written as a decimal text.
  const auto nearest = [](std::uint64_t digits, int exponent) {
    return std::strtod((std::to_string(digits) + "e" + std::to_string(exponent)).c_str(), nullptr);
  };
  std::mt19937_64 rng(2026);
  // Decimal exponents beyond both ends of the fast path (1e-20 to 1e21).
  for (int e = -24; e <= 24; ++e) {
    std::vector<std::uint64_t> heads = {100, 101, 499, 500, 998, 999};
    for (int i = 0; i < 10; ++i) heads.push_back(100 + rng() % 900);
    for (const std::uint64_t q : heads) {
      // q.5 + k * 1e-13 (of the three-digit scale) for offsets across the
      // margins, each with its neighbouring doubles.
      for (const int k : {-25, -18, -10, -7, -6, -5, -4, -3, -1, 0, 1, 2, 3, 5, 10, 18, 25}) {
        const std::uint64_t digits = q * 10000000000000ULL + 5000000000000ULL;
        addNeighbours(nearest(digits + static_cast<std::uint64_t>(k), e - 15), 2);
      }
    }
    addNeighbours(nearest(1, e), 30);  // a power of ten
  }
  for (int p = -80; p <= 80; ++p) addNeighbours(std::ldexp(1.0, p), 2);
  char fast[kRealTextMaxSize], inlined[kRealTextMaxSize], plain[kRealTextMaxSize];
  for (const double v : values) {
    for (const double x : {v, -v}) {
      const std::string f(fast, PutRealText(fast, x, 3));
      const std::string i(inlined, PutRealText3(inlined, x));
      const std::string q(plain, PutRealTextPlain(plain, x, 3));
      ASSERT_EQ(f, q) << std::hexfloat << x;
      ASSERT_EQ(i, q) << std::hexfloat << x;
    }
  }
}

}  // namespace
}  // namespace grafopt
