#include "numtext/number_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "numtext/text_helpers.h"

namespace grafopt {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::int32_t Fail(bool& error) {
  error = true;
  return 0;
}

}  // namespace

std::int32_t ReadIntegerField(std::string_view text, bool& error) {
  error = false;
  const std::string t = TrimText(text);
  if (t.empty()) return 0;

  std::size_t i = 0;
  const bool negative = t[0] == '-';
  if (t[0] == '+' || t[0] == '-') ++i;
  const bool hex = i < t.size() && t[i] == '$';
  if (hex) ++i;
  if (i == t.size()) return Fail(error);

  // The magnitude may reach 2^31 for a negative value; a wider type keeps
  // the overflow test simple.
  const std::int64_t limit = negative ? std::int64_t{2147483648} : std::int64_t{2147483647};
  const int base = hex ? 16 : 10;
  std::int64_t magnitude = 0;
  for (; i < t.size(); ++i) {
    const int d = hex ? HexValue(t[i]) : (IsDigit(t[i]) ? t[i] - '0' : -1);
    if (d < 0) return Fail(error);
    magnitude = magnitude * base + d;
    if (magnitude > limit) return Fail(error);
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

namespace {

// ReadRealField after its error is cleared: the text trimmed, its form
// checked, and the value read. Out of line, so that the short texts that
// ReadRealField reads itself do not pay for this one's frame.
[[gnu::noinline]] double ReadRealText(std::string_view text, bool& error) {
  const std::string t = TrimText(text);
  if (t.empty()) return 0;

  // Check the form: [+-] digits [. digits] [(E|e) [+-] digits].
  const std::size_t n = t.size();
  std::size_t i = 0;
  if (t[i] == '+' || t[i] == '-') ++i;
  const std::size_t mantissaStart = i;
  auto skipDigits = [&] {
    const std::size_t from = i;
    while (i < n && IsDigit(t[i])) ++i;
    return i > from;
  };
  if (!skipDigits()) return Fail(error);
  const std::size_t integerEnd = i;
  if (i < n && t[i] == '.') {
    ++i;
    if (!skipDigits()) return Fail(error);
  }
  const std::size_t mantissaEnd = i;
  // A whole number of at most 15 digits is exact as a double: the value
  // from_chars would give, read directly.
  if (integerEnd == n && n - mantissaStart <= 15) {
    std::int64_t whole = 0;
    for (std::size_t k = mantissaStart; k < n; ++k) whole = whole * 10 + (t[k] - '0');
    const auto value = static_cast<double>(whole);
    return t[0] == '-' ? -value : value;
  }
  long long exponent = 0;  // saturated: only its size class matters below
  if (i < n && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
      exponentNegative = t[i] == '-';
      ++i;
    }
    const std::size_t digitsStart = i;
    if (!skipDigits()) return Fail(error);
    for (std::size_t k = digitsStart; k < i; ++k) {
      exponent = std::min(exponent * 10 + (t[k] - '0'), 1000000000LL);
    }
    if (exponentNegative) exponent = -exponent;
  }
  if (i != n) return Fail(error);

  // from_chars takes no "+" in front.
  const char* first = t.data() + (t[0] == '+' ? 1 : 0);
  double value = 0;
  const auto result = std::from_chars(first, t.data() + n, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large is not a number. Too small underflows to zero: a typed
    // 1e-400 is a value indistinguishable from zero. The decimal place of
    // the first non-zero digit plus the exponent tells the two apart (a
    // value too large has it above 300, one too small below -300).
    std::size_t k = mantissaStart;
    while (k < mantissaEnd && t[k] == '0') ++k;
    long long place = 0;
    if (k < mantissaEnd && t[k] != '.') {
      while (k < mantissaEnd && IsDigit(t[k])) {
        ++place;
        ++k;
      }
    } else {
      ++k;  // the point
      while (k < mantissaEnd && t[k] == '0') {
        --place;
        ++k;
      }
    }
    if (place + exponent > 0) return Fail(error);
    return t[0] == '-' ? -0.0 : 0.0;
  }
  if (result.ec != std::errc() || result.ptr != t.data() + n || !std::isfinite(value)) {
    return Fail(error);
  }
  return value;
}

}  // namespace

double ReadRealField(std::string_view text, bool& error) {
  error = false;
  // Digits alone, at most 15 (the usual objective text): nothing to trim,
  // and the whole number is exact as a double, as ReadRealText reads it.
  if (!text.empty() && text.size() <= 15) {
    std::int64_t whole = 0;
    std::size_t k = 0;
    while (k < text.size() && IsDigit(text[k])) whole = whole * 10 + (text[k++] - '0');
    if (k == text.size()) return static_cast<double>(whole);
  }
  return ReadRealText(text, error);
}

}  // namespace grafopt
