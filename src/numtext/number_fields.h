#pragma once
// The number rules of the dialog's edit fields, as pure functions over the
// field's text. The dialog reads the control's text and passes it here.
// Locale-independent.

#include <cstdint>
#include <string_view>

namespace grafopt {

// Blanks at both ends are ignored. Empty text: 0, no error. Otherwise an
// optional sign and decimal digits, or "$" and hexadecimal digits, fitting
// 32 bits signed; anything else sets `error` and gives 0. The sign applies
// to both forms and hexadecimal is a magnitude, not a bit pattern: "-$1F" is
// -31, "$FFFFFFFF" is an overflow (error), "-$80000000" is the smallest value.
[[nodiscard]] std::int32_t ReadIntegerField(std::string_view text, bool& error);

// Blanks at both ends are ignored. Empty text: 0, no error. Otherwise an
// optional sign, digits with an optional "." and more digits, an optional
// exponent ("E" or "e", optional sign, digits); a text of another form
// ("1.", ".5", "1,5"), or whose value is beyond the doubles (1e999), sets
// `error` and gives 0. A value below the smallest double (1e-999) reads as
// zero of its sign, without error. Always clears `error` first.
[[nodiscard]] double ReadRealField(std::string_view text, bool& error);

}  // namespace grafopt
