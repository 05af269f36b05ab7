#pragma once
// Windows-1252, the character set of every stored text, to and from UTF-8,
// for the edges where a text meets a terminal or a command line.
// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for the C1 control characters of the same number, so every
// byte string makes the round trip.

#include <optional>
#include <string>
#include <string_view>

namespace grafopt {

[[nodiscard]] std::string Cp1252ToUtf8(std::string_view text);

// std::nullopt when `text` is not valid UTF-8 or holds a character that
// Windows-1252 cannot hold.
[[nodiscard]] std::optional<std::string> Utf8ToCp1252(std::string_view text);

}  // namespace grafopt
