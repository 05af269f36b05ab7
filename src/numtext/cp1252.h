#pragma once
// Windows-1252, the character set of every stored text: the one table of its
// 256 bytes, and conversions to and from UTF-8 for the edges where a text
// meets a terminal or a command line.
// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for the C1 control characters of the same number (U+0081 ...),
// so every byte maps to one character and every byte string makes the round
// trip through Unicode unchanged.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace grafopt {

// The character that `byte` stands for.
[[nodiscard]] char32_t Cp1252ToUnicode(unsigned char byte);

// The byte that stands for `c`; std::nullopt when Windows-1252 cannot hold it.
[[nodiscard]] std::optional<unsigned char> UnicodeToCp1252(char32_t c);

[[nodiscard]] std::string Cp1252ToUtf8(std::string_view text);

// Appends the UTF-8 form of `c`, a character of the Basic Multilingual Plane
// (every character of Windows-1252 is one).
void AppendUtf8(std::string& out, char32_t c);

// One character of UTF-8 text and the number of bytes that encode it.
struct Utf8Character {
  char32_t c = 0;
  std::size_t length = 0;
};

// The character whose UTF-8 form starts `text` (which is not empty);
// std::nullopt when it is not well-formed UTF-8 there (a stray or missing
// continuation byte, an overlong form, a surrogate, beyond U+10FFFF).
[[nodiscard]] std::optional<Utf8Character> DecodeUtf8(std::string_view text);

// True when the whole text is well-formed UTF-8.
[[nodiscard]] bool IsUtf8(std::string_view text);

// std::nullopt when `text` is not valid UTF-8 or holds a character that
// Windows-1252 cannot hold.
[[nodiscard]] std::optional<std::string> Utf8ToCp1252(std::string_view text);

}  // namespace grafopt
