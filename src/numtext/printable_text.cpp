#include "numtext/printable_text.h"

#include <cstdint>
#include <cstring>

#include "numtext/cp1252.h"

namespace grafopt {
namespace {

bool NeedsEscape(char ch) {
  const auto b = static_cast<unsigned char>(ch);
  return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D ||
         ch == '\\';
}

// Appends the escape of `ch`, a control character or the backslash.
void AppendEscape(std::string& out, char ch) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto b = static_cast<unsigned char>(ch);
  out += '\\';
  switch (ch) {
    case '\\':
      out += '\\';
      break;
    case '\t':
      out += 't';
      break;
    case '\n':
      out += 'n';
      break;
    case '\r':
      out += 'r';
      break;
    default:
      out += 'x';
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
  }
}

// True for a byte that PrintableUtf8 copies as it is: 0x20..0x7E but the
// backslash, what NeedsEscape leaves below 0x80.
bool IsPlainByte(unsigned char b) { return b - 0x20u < 0x5Fu && b != '\\'; }

// The length of the run of plain bytes at the start of `text`: eight bytes
// at a time while no byte of them is below 0x20, at 0x7F or above, or the
// backslash (the usual word tests for a byte below a bound and for a zero
// byte, each exact about whether any byte is one), then byte by byte as
// IsPlainByte, the reference, tells.
std::size_t PlainRun(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  auto hasZeroByte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHigh; };
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t w = 0;
    std::memcpy(&w, text.data() + i, 8);
    const std::uint64_t below20 = (w - 0x20 * kOnes) & ~w & kHigh;
    if ((below20 | (w & kHigh) | hasZeroByte(w ^ (0x7F * kOnes)) |
         hasZeroByte(w ^ (0x5C * kOnes))) != 0) {
      break;
    }
  }
  while (i < text.size() && IsPlainByte(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    if (NeedsEscape(ch)) {
      AppendEscape(out, ch);
    } else {
      out += ch;
    }
  }
  return out;
}

std::string PrintableUtf8(std::string_view text) {
  std::string out;
  AppendPrintableUtf8(out, text);
  return out;
}

void AppendPrintableUtf8(std::string& out, std::string_view text) {
  // Printable ASCII is written as it is: the run of it at the start (most
  // often the whole text) is taken in one copy.
  const std::size_t plain = PlainRun(text);
  out.append(text.substr(0, plain));
  for (const char ch : text.substr(plain)) {
    if (NeedsEscape(ch)) {
      AppendEscape(out, ch);
    } else if (static_cast<unsigned char>(ch) < 0x80) {
      out += ch;
    } else {
      AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(ch)));
    }
  }
}

}  // namespace grafopt
