#pragma once
// A stored text made safe to print on a terminal, one text to one line.

#include <string>
#include <string_view>

namespace grafopt {

// `text` (Windows-1252 bytes) with every control character written as an
// escape: tab, line feed and carriage return as \t, \n and \r; the other
// control bytes (0x00-0x1F, 0x7F) and the five bytes that stand for C1
// controls (0x81, 0x8D, 0x8F, 0x90, 0x9D) as \xHH with upper-case hex
// digits; and the backslash itself as \\, so that the printed form reads
// back unambiguously. Every other byte is kept. The result holds no control
// character: a crafted text can neither break a line nor reach the terminal
// as an escape sequence.
[[nodiscard]] std::string PrintableText(std::string_view text);

// Cp1252ToUtf8(PrintableText(text)) in one pass: the text as one line of
// UTF-8 for a terminal.
[[nodiscard]] std::string PrintableUtf8(std::string_view text);
// Appends PrintableUtf8(text) to `out`.
void AppendPrintableUtf8(std::string& out, std::string_view text);

}  // namespace grafopt
