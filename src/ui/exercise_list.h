#pragma once
// The exercise list and the save commands of the main dialog: id::kTitles
// with one title per stored record, the choice of a record, the saves of
// the record, the statement file and the solved-exercise report, and the
// deletion of a record. The session decides; the combo box, the record
// count and the record on screen change only after the store took a change.
// A file that fails shows "Run-time error" with what failed, the file and
// the system's reason, and the exercise stays on screen.

#include <optional>

#include "base/message.h"

namespace grafopt::ui {

class PrincipalDialog;

// The user chose item `position` (1-based) of id::kTitles: the dialog
// cleared, then that record loaded (code, constraints, A and B, statement
// file), the graph empty.
void SelectExercise(PrincipalDialog& dialog, int position);
// The user's choice in id::kTitles taken back: the item of the exercise on
// screen selected again (none for one that is not stored), its title in the
// field.
void KeepTitleChoice(PrincipalDialog& dialog);

// "The same record" (302): the exercise over the record it came from, or
// appended when it is not a stored one.
void SaveExercise(PrincipalDialog& dialog);
// "New record" (301): the exercise appended as a new record.
void SaveAsNewExercise(PrincipalDialog& dialog);
// The save icon's record save: asks "Save at the same record?" while a
// stored exercise is on screen (Yes: over it, No: a new record, Cancel:
// nothing). The title list follows a save the store took; what the save
// reports is returned, not shown (the statement save that follows may join
// it). nullopt when the user cancelled.
[[nodiscard]] std::optional<Result> AskSaveExercise(PrincipalDialog& dialog);

// "supr": asks "Confirm elimination  " with the title; on Yes the record
// is removed, the list read again, the statement and the graph emptied; the
// constraints and the objective stay as an exercise that is not stored.
void DeleteExercise(PrincipalDialog& dialog);

// The statement file and the solved-exercise report of the code in id::kCode.
void SaveStatementFile(PrincipalDialog& dialog);
void SaveSolvedExercise(PrincipalDialog& dialog);

}  // namespace grafopt::ui
