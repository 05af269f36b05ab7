/*
 * Trims, searches, upper-cases and splits byte strings, each function returning a new value and
 * leaving its argument untouched. The searches turn a 0-based index into a 1-based position, and
 * the path functions build on that: LastCharPos serves FileNameOfPath, which serves
 * BaseNameOfPath. Upper-casing reads a table built at compile time, which the search that ignores
 * case uses too.
 */
#include "numtext/text_helpers.h"

#include <array>

namespace grafopt {

namespace {

constexpr char kBlank = ' ';

// Upper-case map over the 256 byte values of Windows-1252: a..z and the
// accented letters of Catalan and Spanish; each upper-case form lies 32 below.
constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<unsigned char>(c - 32);
  // Subtracting 32 from the whole range 0xE0..0xFF would also change bytes that are not letters,
  // such as the division sign 0xF7.
  constexpr unsigned char kAccented[] = {0xE0, 0xE1, 0xE7, 0xE8, 0xE9, 0xED,
                                         0xEF, 0xF1, 0xF2, 0xF3, 0xFA, 0xFC};
  for (unsigned char c : kAccented) table[c] = static_cast<unsigned char>(c - 32);
  return table;
}

constexpr std::array<unsigned char, 256> kUpperTable = MakeUpperTable();

}  // namespace

std::string CutText(std::string_view text, std::size_t max) {
  return std::string(text.substr(0, max));
}

std::string TrimLeftText(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlank);
  // substr would throw on npos, so a text of blanks alone leaves here.
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first));
}

std::string TrimRightText(std::string_view text) {
  const std::size_t last = text.find_last_not_of(kBlank);
  if (last == std::string_view::npos) return {};
  return std::string(text.substr(0, last + 1));
}

std::string TrimText(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlank);
  return std::string(text.substr(first, last - first + 1));
}

std::string RemoveBlanks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (c != kBlank) result.push_back(c);
  }
  return result;
}

std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An LF already behind a CR gets no second one: "a\nb" grows by a byte, "a\r\nb" stays.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

std::string RepeatChar(char c, int count) {
  // A negative count would become a huge size in the cast below.
  if (count <= 0) return {};
  return std::string(static_cast<std::size_t>(count), c);
}

std::string UpperText(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    // Where char is signed, bytes from 0x80 up would index below the table without the inner cast.
    c = static_cast<char>(kUpperTable[static_cast<unsigned char>(c)]);
  }
  return result;
}

int PosText(std::string_view sought, std::string_view searched, bool caseSensitive) {
  if (sought.empty() || sought.size() > searched.size()) return 0;
  std::size_t at;
  if (caseSensitive) {
    at = searched.find(sought);
  } else {
    // The table maps byte for byte, so a position in the upper-case copy holds in the original
    // too.
    at = UpperText(searched).find(UpperText(sought));
  }
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int LastCharPos(char c, std::string_view text) {
  const std::size_t at = text.rfind(c);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string FileNameOfPath(std::string_view path) {
  const int p = LastCharPos('\\', path);
  // The 1-based position of the backslash is the 0-based index behind it: "C:\a.txt" gives 3, and
  // 0 keeps everything.
  return std::string(path.substr(static_cast<std::size_t>(p)));
}

std::string BaseNameOfPath(std::string_view path) {
  std::string name = FileNameOfPath(path);
  const int p = LastCharPos('.', name);
  // Drops the point as well: "a.b.txt" has p = 4 and keeps "a.b"; ".txt" becomes empty.
  if (p != 0) name.resize(static_cast<std::size_t>(p - 1));
  return name;
}

}  // namespace grafopt
