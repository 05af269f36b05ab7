#pragma once
// Which controls and menu items of the main dialog are enabled or shown,
// as one pure function of the session. The dialog computes the states
// before every command and after every change of their inputs, and applies
// only those that differ from what is in force (no extra paints). Enabling
// never changes whether a check box is checked.

#include "session/exercise_session.h"

namespace grafopt {

struct ControlStates {
  // id::kSaveLayingOut "Laying out": a title, at least two constraints and a
  // defined objective.
  bool layingOutEnabled = false;
  // id::kSaveStatement "Statement": a statement.
  bool statementEnabled = false;
  // id::kSaveSolved "Solved ex.": the exercise is solved.
  bool solvedReportEnabled = false;
  // id::kNewExercise "&New" and id::kDeleteRecord "supr", enabled together.
  bool recordButtonsEnabled = false;
  // id::kNewIcon ("New"): the exercise on screen is not a stored one.
  bool newIconVisible = true;
  // Menu "Exercises": "&New" (position 0) and the popup "&Save as..."
  // (position 1) while a stored exercise is on screen.
  bool menuNewEnabled = false;
  bool menuSaveAsEnabled = false;
  // Menu "Exercises", position 2: "Save solved exercise as text (.prb)".
  bool menuSaveSolvedEnabled = false;
  // id::kResultList and its group box id::kResultGroup show the results as out of date: a
  // constraint, A or B changed since the Solve that gave them.
  bool resultsOutOfDate = false;
  // Menu "&Info", id::kExplain "&Explain the solution": the last Solve can
  // be explained and the exercise is still the one it solved.
  bool menuExplainEnabled = false;
  friend bool operator==(const ControlStates&, const ControlStates&) = default;
};

[[nodiscard]] ControlStates ComputeControlStates(const ExerciseSession& session);

// The save check boxes as the user left them, checked or not.
struct SaveChecks {
  bool solvedReport = false;  // id::kSaveSolved "Solved ex."
  bool layingOut = false;     // id::kSaveLayingOut "Laying out"
  bool statement = false;     // id::kSaveStatement "Statement"
};

// What a click on the save icon saves, in this order: the solved-exercise
// report, the record (after the session's SaveQuestion), the statement file
// (not after a cancelled record save: the caller stops there). Each is made
// only when its check box is checked and enabled as `states` say.
struct SavePlan {
  bool solvedReport = false;
  bool record = false;
  bool statement = false;
  friend bool operator==(const SavePlan&, const SavePlan&) = default;
};

[[nodiscard]] SavePlan PlanSaves(const ControlStates& states, const SaveChecks& checked);

}  // namespace grafopt
