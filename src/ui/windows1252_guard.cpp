/*
 * Installs a check on text controls that rejects an edit as a whole when Windows-1252 cannot hold
 * it. Both routes, validator and text filter, use the same test and the same delayed message.
 */
#include "ui/windows1252_guard.h"

#include <cstdio>
#include <optional>

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>

#include "qttext/text_boundary.h"
#include "ui/dialog_widgets.h"
#include "ui/message_boxes.h"

namespace grafopt::ui {
namespace {

// The first character of `text` that Windows-1252 cannot hold.
std::optional<char32_t> RefusedCharacter(const QString& text) {
  if (ToCp1252(text)) return std::nullopt;
  // Going by code points keeps a surrogate pair together, so U+1F600 is reported as one character.
  for (char32_t c : text.toUcs4()) {
    if (!ToCp1252(QString::fromUcs4(&c, 1))) return c;
  }
  // The text failed as a whole though no single character did; a value is still needed, or the
  // caller would accept it.
  return U'\uFFFD';
}

// Shows the refusal once the event that typed the character is over (the
// edit is then unchanged), and only once for a burst of refusals.
void ReportRefusal(char32_t character) {
  static bool pending = false;
  if (pending) return;
  pending = true;
  QTimer::singleShot(0, [character] {
    // Cleared before the message is shown, so a refusal made while it is open can be reported
    // afterwards.
    pending = false;
    (void)ShowMessage(RefusedCharacterMessage(character));
  });
}

class Windows1252Validator final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    if (std::optional<char32_t> refused = RefusedCharacter(input)) {
      ReportRefusal(*refused);
      // Invalid makes the control drop the edit; Intermediate would let the character in.
      return Invalid;
    }
    return Acceptable;
  }
};

}  // namespace

void GuardWindows1252(QWidget* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    // The control is the validator's parent and deletes it, since setValidator takes no ownership.
    edit->setValidator(new Windows1252Validator(edit));
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->setValidator(new Windows1252Validator(combo));
  } else if (auto* statement = qobject_cast<StatementEdit*>(control)) {
    statement->SetTextFilter([](const QString& text) {
      if (std::optional<char32_t> refused = RefusedCharacter(text)) {
        ReportRefusal(*refused);
        return false;
      }
      return true;
    });
  }
}

Message RefusedCharacterMessage(char32_t character) {
  char code[16];
  // At least four hex digits: 0x3B1 becomes "U+03B1".
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  return {"Character not accepted",
          std::string("The character ") + code +
              " cannot be kept in an exercise: texts hold only the characters of Windows-1252.",
          MessageButtons::Ok, false};
}

}  // namespace grafopt::ui
