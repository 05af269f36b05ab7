#include "numtext/printable_text.h"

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
  // (0x20..0x7E but the backslash: what NeedsEscape leaves below 0x80.)
  std::size_t plain = 0;
  while (plain < text.size()) {
    const auto b = static_cast<unsigned char>(text[plain]);
    if (b - 0x20u >= 0x5Fu || b == '\\') break;
    ++plain;
  }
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
