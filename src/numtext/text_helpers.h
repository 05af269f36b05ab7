#pragma once
// Small pure operations on texts. Texts are byte strings in Windows-1252;
// positions are 1-based, 0 meaning "not found". A blank is the space
// character (code 32) only. Locale-independent.

#include <string>
#include <string_view>

namespace grafopt {

// The longest text the system keeps, in bytes, unless a smaller maximum is declared.
inline constexpr std::size_t kShortTextMax = 255;

// Cuts a text to at most `max` bytes, as the system cuts every text it keeps.
[[nodiscard]] std::string CutText(std::string_view text, std::size_t max = kShortTextMax);

[[nodiscard]] std::string TrimLeftText(std::string_view text);
[[nodiscard]] std::string TrimRightText(std::string_view text);
[[nodiscard]] std::string TrimText(std::string_view text);
[[nodiscard]] std::string RemoveBlanks(std::string_view text);
// The text with every line break as CR LF: a bare LF (as a statement file
// may hold) becomes CR LF, the line break the dialog's edits give back.
[[nodiscard]] std::string WithCrLf(std::string_view text);
// Requires: 0 <= count <= 255.
[[nodiscard]] std::string RepeatChar(char c, int count);
// a..z and the twelve Catalan/Spanish accented lower-case letters of
// Windows-1252 become upper case; every other byte is unchanged.
[[nodiscard]] std::string UpperText(std::string_view text);
// Position of the first occurrence of `sought` in `searched`; 0 when absent,
// when `sought` is empty or longer than `searched`.
[[nodiscard]] int PosText(std::string_view sought, std::string_view searched, bool caseSensitive);
[[nodiscard]] int LastCharPos(char c, std::string_view text);
// The part behind the last "\"; the whole text when there is none.
[[nodiscard]] std::string FileNameOfPath(std::string_view path);
// FileNameOfPath cut before its last ".".
[[nodiscard]] std::string BaseNameOfPath(std::string_view path);

}  // namespace grafopt
