#pragma once
// The command table of the main dialog: which operation runs for each
// command id (a button, a menu item, a list's or the combo box's selection
// change, a change of id::kCoefficientA and id::kCoefficientB, Enter), in which order and under
// which condition; and the save icon id::kSaveIcon, which the mouse (or Ctrl+S) turns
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
// true when the id is one of the table's (id::kEnd, id::kAbout and ids of no row
// are left to the dialog).
bool RunCommand(PrincipalDialog& dialog, int id, int notification);

// A click on the save icon: id::kSavingIcon shown in its place, the pause,
// then the saves that the session's PlanSaves gives for the check boxes, in
// this order: the solved-exercise report (id::kSaveSolved), the record
// (id::kSaveLayingOut, with its question) and the statement file
// (id::kSaveStatement; not after a cancelled record save); then
// id::kSaveIcon again. A code that can name nothing is said once and
// nothing runs; the record's message and the statement's are joined as the
// session says. True when every save that ran was done (none refused,
// failed or cancelled).
bool ClickSaveIcon(PrincipalDialog& dialog);

// Before the exercise on screen is ended or replaced (Esc, closing the
// window, Exit, another title, New): true to go on. While it has unsaved
// changes the user is asked: Yes saves as the save icon does and goes on
// only when nothing is left unsaved (saying what is, when no save said
// why), No goes on, Cancel (and Esc) stays. Unchanged: true at once.
bool MayLeaveExercise(PrincipalDialog& dialog);

}  // namespace grafopt::ui
