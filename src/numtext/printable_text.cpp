#include "numtext/printable_text.h"

namespace grafopt {
namespace {

bool IsControl(unsigned char b) {
  return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

}  // namespace

bool NeedsEscaping(std::string_view text) {
  for (const char ch : text) {
    if (ch == '\\' || IsControl(static_cast<unsigned char>(ch))) return true;
  }
  return false;
}

std::string PrintableText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    if (!IsControl(b) && ch != '\\') {
      out += ch;
      continue;
    }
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
  return out;
}

}  // namespace grafopt
