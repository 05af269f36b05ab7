#pragma once
// The number rules of the dialog's edit fields, as pure functions over the
// field's text. The dialog reads the control's text and passes it here.
// Locale-independent.

#include <cstdint>
#include <string_view>

namespace grafopt {

// Blanks at both ends are ignored. Empty text: 0, no error. Otherwise an
// optional sign and decimal digits, or "$" and hexadecimal digits, fitting
// 32 bits signed; anything else sets `error` and gives 0.
[[nodiscard]] std::int32_t ReadIntegerField(std::string_view text, bool& error);

// Blanks at both ends are ignored. Empty text: 0, no error. Otherwise an
// optional sign, digits with an optional "." and more digits, an optional
// exponent; a text of another form, or whose value is not a finite double,
// sets `error` and gives 0.
[[nodiscard]] double ReadRealField(std::string_view text, bool& error);

}  // namespace grafopt
