#pragma once
// Where a Windows-1252 text inside meets a QString outside: a widget, a
// painter, a message box. Every conversion between the two goes through
// here, and so does every system error text that is shown in a window.

#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "base/message.h"

namespace grafopt {

// Windows-1252 bytes as a QString; every byte becomes one character (the
// five undefined bytes become U+0081, U+008D, U+008F, U+0090, U+009D).
[[nodiscard]] QString FromCp1252(std::string_view text);

// `text` as Windows-1252 bytes; std::nullopt when it holds a character that
// Windows-1252 cannot hold (or a lone UTF-16 surrogate). Never replaces a
// character by another.
[[nodiscard]] std::optional<std::string> ToCp1252(const QString& text);

// The system's text for the error number (strerror), decoded from the
// locale's encoding; "Unknown error N" for a number the system does not know;
// the file layer's own text for its numbers (kNotRegularFile, kUnfollowedLink).
[[nodiscard]] QString SystemErrorText(int errorNumber);

// The text of a failed file operation: operation, path and the system's
// reason, e.g. "Cannot write Grafopt.exc: No space left on device". The path
// is decoded as the file system names it (the locale's encoding); a path
// that is not valid there was built from a Windows-1252 text (a code) and is
// decoded as such.
[[nodiscard]] QString FailureText(const FileFailure& failure);

}  // namespace grafopt
