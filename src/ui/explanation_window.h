#pragma once
// The window "Explain the solution" (menu "&Info"): the explanation of the
// last Solve, the very text grafopt-solve --explain prints for it, in a
// read-only text that can be selected, copied and read by a screen reader.
// It is modal over the main dialog and closes with Esc, Close or its close
// button; the main dialog is left as it was.

#include <QDialog>
#include <QString>

namespace grafopt::ui {

// The window's caption: the menu item's text without its mnemonic.
inline constexpr const char* kExplainCaption = "Explain the solution";

// Shows `text` (UTF-8 lines) over `parent` and returns when the window is
// closed.
void ShowExplanation(const QString& text, QWidget* parent);

// The window itself while ShowExplanation waits, for tests; nullptr when
// none is open.
[[nodiscard]] QDialog* OpenExplanationWindow();

}  // namespace grafopt::ui
