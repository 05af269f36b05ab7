#pragma once
// The constraint editor of the main dialog: list 100 with one line per
// constraint, edit 16 where one constraint is typed (by keyboard or on the
// keypad 30 to 46), and the buttons "ok" (3), "new" (4) and "eliminate"
// (6). The rules (parsing, the ten-constraint limit, the pick) are the
// session's; these functions read the controls into it and show the result.

namespace grafopt::ui {

class PrincipalDialog;

// Edit 16 takes at most this many characters.
inline constexpr int kConstraintTextMax = 254;

// Sets edit 16 up: at most kConstraintTextMax characters.
void SetUpConstraintEdit(PrincipalDialog& dialog);

// A keypad button (30 to 46): its caption (at most two characters) replaces
// the selection of edit 16, or goes in at its caret. The focus stays on the
// button; the caret ends after the inserted text.
void InsertKeypadText(PrincipalDialog& dialog, int id);

// "ok", and Enter in edit 16: the typed text appended as a constraint, or
// replacing the picked one. An empty text does nothing; a text that does not
// parse, or an eleventh constraint, is refused with a message and nothing
// changes. Afterwards edit 16 is empty and has the focus, nothing is picked,
// list 100 shows the constraints and the graph their lines.
void AcceptConstraint(PrincipalDialog& dialog);

// "new": edit 16 emptied, nothing picked in list 100, the focus on edit 16.
void StartNewConstraint(PrincipalDialog& dialog);

// "eliminate" while a constraint is picked: it is removed, the later ones
// move up, edit 16 is emptied. The graph is not redrawn.
void DeleteConstraint(PrincipalDialog& dialog);

// The user picked an item of list 100: its text goes into edit 16 and "ok"
// will replace that constraint.
void PickConstraint(PrincipalDialog& dialog);

// List 100 shows the constraints of the session, nothing picked.
void FillConstraintList(PrincipalDialog& dialog);

}  // namespace grafopt::ui
