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
  out.reserve(text.size());
  for (const char ch : text) {
    if (NeedsEscape(ch)) {
      AppendEscape(out, ch);
    } else if (static_cast<unsigned char>(ch) < 0x80) {
      out += ch;
    } else {
      AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(ch)));
    }
  }
  return out;
}

}  // namespace grafopt
