#pragma once
// The New command of the main dialog ("&New", the button and menu item id::kNewExercise),
// which clears the dialog for a new exercise with a proposed code.

namespace grafopt::ui {

class PrincipalDialog;

// "&New": a new exercise with the proposed code, no title, the default
// constraints, empty statement, objective and results, the empty graph.
void NewExercise(PrincipalDialog& dialog);

}  // namespace grafopt::ui
