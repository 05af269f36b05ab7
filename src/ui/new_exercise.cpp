#include "ui/new_exercise.h"

#include "graph/exercise_drawing.h"
#include "ui/control_lists.h"
#include "ui/objective.h"
#include "ui/principal_dialog.h"
#include "ui/principal_layout.h"

namespace grafopt::ui {

void NewExercise(PrincipalDialog& dialog) {
  ExerciseSession& session = dialog.Session();
  session.NewExercise();
  ComboSelect(&dialog, id::kTitles, 0);
  dialog.ShowSession();
  ShowEmptyGraph(dialog.Graph());
  dialog.ShowGraph();
  // A and B may have been empty already, so no change of theirs repainted it.
  PaintObjectiveText(dialog);
}

}  // namespace grafopt::ui
