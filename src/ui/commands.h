#pragma once
// The command table of the main dialog: which operation runs for each
// command id (a button, a menu item, a list's or the combo box's selection
// change, a change of edits 120 and 121, Enter), in which order and under
// which condition; and the save icon 22, which the mouse (or Ctrl+S) turns
// into a button. The Tools menu has been offered each command first.

#include <chrono>

namespace grafopt::ui {

class PrincipalDialog;

// How long the save icon shows its second picture before the saves run.
// The pause takes no input and does not spin.
inline constexpr std::chrono::milliseconds kSavePause{200};

// Hands the dialog's commands, its mouse presses and its repaint of the
// objective text to the functions below, and sets up the controls they use.
void InstallCommands(PrincipalDialog& dialog);

// Runs command `id` with the control's `notification` as the table says;
// true when the id is one of the table's (2, 997 and ids of no row are left
// to the dialog).
bool RunCommand(PrincipalDialog& dialog, int id, int notification);

// A click on the save icon: icon 23 shown in its place, the pause, then in
// this order the solved-exercise report (check box 24), the record (20,
// with its question) and the statement file (21; not after a cancelled
// record save), each only when its check box is checked and enabled; then
// icon 22 again.
void ClickSaveIcon(PrincipalDialog& dialog);

}  // namespace grafopt::ui
