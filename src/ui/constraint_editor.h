#pragma once
// The constraint editor of the main dialog: id::kConstraintList with one line per
// constraint, id::kConstraintEdit where one constraint is typed (by keyboard or on the
// keypad id::kKeypadFirst to id::kKeypadLast), and the buttons "ok" (id::kOk), "new"
// (id::kNewConstraint) and "eliminate" (id::kEliminate). The rules (parsing, the ten-constraint
// limit, the pick) are the session's; these functions read the controls into it and show the
// result.

namespace grafopt::ui {

class PrincipalDialog;

// id::kConstraintEdit takes at most this many characters.
inline constexpr int kConstraintTextMax = 254;

// Sets id::kConstraintEdit up: at most kConstraintTextMax characters.
void SetUpConstraintEdit(PrincipalDialog& dialog);

// A keypad button (30 to 46): its caption (at most two characters) replaces
// the selection of id::kConstraintEdit, or goes in at its caret. The focus stays on the
// button; the caret ends after the inserted text.
void InsertKeypadText(PrincipalDialog& dialog, int id);

// "ok", and Enter in id::kConstraintEdit: the typed text appended as a constraint, or
// replacing the picked one. An empty text does nothing; a text that does not
// parse, or an eleventh constraint, is refused with a message and nothing
// changes. Afterwards id::kConstraintEdit is empty and has the focus, nothing is picked,
// id::kConstraintList shows the constraints and the graph their lines.
void AcceptConstraint(PrincipalDialog& dialog);

// "new": id::kConstraintEdit emptied, nothing picked in id::kConstraintList, the focus on
// id::kConstraintEdit.
void StartNewConstraint(PrincipalDialog& dialog);

// "eliminate" while a constraint is picked: it is removed, the later ones
// move up, id::kConstraintEdit is emptied. The graph is not redrawn.
void DeleteConstraint(PrincipalDialog& dialog);

// The user picked an item of id::kConstraintList: its text goes into id::kConstraintEdit and "ok"
// will replace that constraint.
void PickConstraint(PrincipalDialog& dialog);

// id::kConstraintList shows the constraints of the session, nothing picked.
void FillConstraintList(PrincipalDialog& dialog);

}  // namespace grafopt::ui
