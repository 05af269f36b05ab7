/*
 * Converts text between Windows-1252 and UTF-8 by way of Unicode code points, one character at a
 * time. Both directions share one 32-entry table, read by index from byte to code point and
 * searched the other way. Towards UTF-8 every byte has a result; from UTF-8 the conversion gives
 * std::nullopt at the first malformed sequence or character without a byte, and no partial text
 * comes back.
 */
#include "numtext/cp1252.h"

#include <cstdint>
#include <cstring>

namespace grafopt {
namespace {

// Code points of the bytes 0x80..0x9F; every other byte is its own code point.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Three bytes carry 4 + 6 + 6 bits, enough up to U+FFFF: U+20AC becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t Cp1252ToUnicode(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : static_cast<char32_t>(byte);
}

std::optional<unsigned char> UnicodeToCp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  // U+0081 is found at index 1 and gives 0x81, but U+0080 is not in the table, since byte 0x80 is
  // the euro sign, and gives std::nullopt.
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == c) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(ch)));
  }
  return out;
}

std::optional<Utf8Character> DecodeUtf8(std::string_view text) {
  const auto b = static_cast<unsigned char>(text[0]);
  char32_t c;
  std::size_t length;
  if (b < 0x80) {
    return Utf8Character{b, 1};
  } else if ((b & 0xE0) == 0xC0) {
    c = b & 0x1F;
    length = 2;
  } else if ((b & 0xF0) == 0xE0) {
    c = b & 0x0F;
    length = 3;
  } else if ((b & 0xF8) == 0xF0) {
    c = b & 0x07;
    length = 4;
  } else {
    return std::nullopt;
  }
  // Must come before the loop, so that a sequence cut off by the end of the text is not read past
  // it.
  if (length > text.size()) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    const auto t = static_cast<unsigned char>(text[k]);
    if ((t & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (t & 0x3F);
  }
  // Overlong forms and surrogates are not valid UTF-8.
  constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  // The bytes C1 81, for example, decode to 0x41 with length 2; that is below kLeast[2], 0x80, so
  // they are refused.
  if (c < kLeast[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
  return Utf8Character{c, length};
}

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<Utf8Character> one = DecodeUtf8(text.substr(i));
    if (!one) return false;
    i += one->length;
  }
  return true;
}

std::optional<std::string> Utf8ToCp1252(std::string_view text) {
  // Bytes below 0x80 are the same character in both: the run of them at
  // the start (most often the whole text) is taken in one copy.
  // (Eight bytes at a time while none has its top bit set.)
  std::size_t i = 0;
  for (std::uint64_t w = 0; i + 8 <= text.size(); i += 8) {
    std::memcpy(&w, text.data() + i, 8);
    // i stays at the start of this word and the byte loop finds the exact place. Everything before
    // it is one byte per character, so decoding then begins on a character boundary.
    if ((w & 0x8080808080808080ULL) != 0) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  std::string out(text.substr(0, i));
  if (i == text.size()) return out;
  out.reserve(text.size());
  while (i < text.size()) {
    const std::optional<Utf8Character> one = DecodeUtf8(text.substr(i));
    if (!one) return std::nullopt;
    const std::optional<unsigned char> byte = UnicodeToCp1252(one->c);
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
    i += one->length;
  }
  return out;
}

}  // namespace grafopt
