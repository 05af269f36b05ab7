#pragma once
// Edits that keep to Windows-1252: a typed or pasted character that it
// cannot hold is refused with a message, never changed into another.

#include "base/message.h"

class QWidget;

namespace grafopt::ui {

// From now on the edit (or combo box field) refuses a typed or pasted text
// that holds a character Windows-1252 cannot hold: the text stays as it
// was and a message says which character was refused.
void GuardWindows1252(QWidget* control);
// The message of that refusal.
[[nodiscard]] Message RefusedCharacterMessage(char32_t character);

}  // namespace grafopt::ui
