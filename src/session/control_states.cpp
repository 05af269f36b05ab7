/*
 * Turns the session into one value of enabled and shown states, then combines those states with
 * the check boxes to decide which saves run. Neither function changes the session.
 */
#include "session/control_states.h"

namespace grafopt {

ControlStates ComputeControlStates(const ExerciseSession& session) {
  const ProblemModel& model = session.Model();
  const ExerciseTexts& texts = session.Texts();
  const bool stored = session.CurrentRecord() != 0;
  ControlStates s;
  s.layingOutEnabled = !texts.title.empty() && model.constraintCount > 1 && model.objectiveDefined;
  s.statementEnabled = !texts.statement.empty();
  s.solvedReportEnabled = model.solved;
  s.recordButtonsEnabled = session.RecordButtonsEnabled();
  s.newIconVisible = session.NewIconVisible();
  s.menuNewEnabled = stored;
  s.menuSaveAsEnabled = stored;
  s.menuSaveSolvedEnabled = model.solved;
  s.resultsOutOfDate = session.ResultsOutOfDate();
  s.menuExplainEnabled = session.LastSolveExplainable();
  return s;
}

SavePlan PlanSaves(const ControlStates& states, const SaveChecks& checked) {
  // The values fill SavePlan by position, so their order has to follow its fields: report, record,
  // statement.
  return {checked.solvedReport && states.solvedReportEnabled,
          checked.layingOut && states.layingOutEnabled,
          checked.statement && states.statementEnabled};
}

}  // namespace grafopt
