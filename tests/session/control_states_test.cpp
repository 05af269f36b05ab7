// The enabling rules of the main dialog as a function of the session.

#include <functional>

#include <gtest/gtest.h>

#include "session/control_states.h"
#include "session_fixture.h"

namespace grafopt {
namespace {

using testing::TypeExercise;

class ControlStatesTest : public testing::SessionTest {};

TEST_F(ControlStatesTest, StatesFollowTheSession) {
  struct Row {
    const char* name;
    // Runs on a session just started over an absent store, so a row holds only the commands that
    // lead to its own state.
    std::function<void(ExerciseSession&)> steps;  // after Start
    ControlStates states;
  };
  // Each row names the states that differ from a new exercise's ({}):
  // everything disabled, id::kNewIcon shown.
  const Row rows[] = {
      {"a new exercise at start", [](ExerciseSession&) {}, {}},
      {"title, two constraints, objective: laying out",
       [](ExerciseSession& s) {
         TypeExercise(s, {"x>=0", "y>=0"}, "1", "2", "T");
       },
       {.layingOutEnabled = true}},
      {"no title",
       [](ExerciseSession& s) {
         // Constraints and objective are complete here, so the empty title alone keeps laying out
         // disabled.
         TypeExercise(s, {"x>=0", "y>=0"}, "1", "2", "");
       },
       {}},
      {"one constraint", [](ExerciseSession& s) { TypeExercise(s, {"x>=0"}, "1", "2", "T"); }, {}},
      {"A = 0 is no objective",
       [](ExerciseSession& s) {
         TypeExercise(s, {"x>=0", "y>=0"}, "0", "2", "T");
       },
       {}},
      {"a statement",
       [](ExerciseSession& s) { s.SetStatementText(" "); },
       {.statementEnabled = true}},
      {"solved",
       [](ExerciseSession& s) {
         // No title is given, which keeps laying out disabled and leaves in the row just what
         // Solve turns on.
         TypeExercise(s, {"x>=0", "y>=0", "x+y<=4"}, "1", "2");
         // A failing ASSERT returns from the lambda and not from the test, so the comparison of
         // the states still runs for that row.
         ASSERT_TRUE(s.Solve().Ok());
       },
       {.solvedReportEnabled = true, .menuSaveSolvedEnabled = true, .menuExplainEnabled = true}},
      {"no region: its empty set is explained",
       [](ExerciseSession& s) {
         // x+y>=4 and x+y<=2 exclude each other, so the region is empty and Solve refuses.
         TypeExercise(s, {"x>=0", "y>=0", "x+y>=4", "x+y<=2"}, "1", "2");
         ASSERT_FALSE(s.Solve().Ok());
       },
       {.menuExplainEnabled = true}},
      {"no region, then a constraint changed",
       [](ExerciseSession& s) {
         TypeExercise(s, {"x>=0", "y>=0", "x+y>=4", "x+y<=2"}, "1", "2");
         ASSERT_FALSE(s.Solve().Ok());
         // Constraint 4 is x+y<=2. Once it reads x+y<=5 it no longer contradicts x+y>=4, and the
         // explanation of the former empty set no longer applies.
         s.PickConstraint(4);
         s.SetConstraintText("x+y<=5");
         ASSERT_TRUE(s.AcceptConstraint().Ok());
       },
       {}},
      {"another refusal is not explained",
       [](ExerciseSession& s) {
         // The missing A causes this refusal, not an empty region, so there is no empty set to
         // explain.
         TypeExercise(s, {"x>=0", "y>=0", "x+y<=4"}, "", "2");
         ASSERT_FALSE(s.Solve().Ok());
       },
       {}},
      {"stored",
       [](ExerciseSession& s) {
         TypeExercise(s, {"x>=0", "y>=0"}, "1", "2", "T");
         ASSERT_TRUE(s.SaveExercise().Ok());
       },
       {.layingOutEnabled = true,
        .recordButtonsEnabled = true,
        .newIconVisible = false,
        .menuNewEnabled = true,
        .menuSaveAsEnabled = true}},
      {"stored, then new",
       [](ExerciseSession& s) {
         TypeExercise(s, {"x>=0", "y>=0"}, "1", "2", "T");
         ASSERT_TRUE(s.SaveExercise().Ok());
         // Drops both the typed title and the tie to the stored record, which takes every state
         // back to its default.
         s.NewExercise();
       },
       {}},
      {"solved, then a constraint added: the results out of date",
       [](ExerciseSession& s) {
         TypeExercise(s, {"x>=0", "y>=0", "x+y<=4"}, "1", "2");
         ASSERT_TRUE(s.Solve().Ok());
         s.SetConstraintText("x<=3");
         // The accepted x<=3 was not part of the solve. Its report can still be saved, but the
         // results are marked out of date and are no longer explained.
         ASSERT_TRUE(s.AcceptConstraint().Ok());
       },
       {.solvedReportEnabled = true,
        .newIconVisible = true,
        .menuSaveSolvedEnabled = true,
        .resultsOutOfDate = true,
        .menuExplainEnabled = false}},
      {"solved again: the results belong to the exercise",
       [](ExerciseSession& s) {
         TypeExercise(s, {"x>=0", "y>=0", "x+y<=4"}, "1", "2");
         ASSERT_TRUE(s.Solve().Ok());
         s.SetObjectiveB("3");
         ASSERT_TRUE(s.Solve().Ok());
       },
       {.solvedReportEnabled = true,
        .newIconVisible = true,
        .menuSaveSolvedEnabled = true,
        .menuExplainEnabled = true}},
      {"stored, then deleted",
       [](ExerciseSession& s) {
         TypeExercise(s, {"x>=0", "y>=0", "x+y<=4"}, "1", "2", "T");
         ASSERT_TRUE(s.SaveExercise().Ok());
         ASSERT_TRUE(s.Solve().Ok());
         // The delete empties the title, so laying out is disabled, but the solve made before it
         // still matches the exercise and keeps its report and explanation.
         ASSERT_TRUE(s.DeleteExercise(MessageAnswer::Yes).Ok());
       },
       {.solvedReportEnabled = true, .menuSaveSolvedEnabled = true, .menuExplainEnabled = true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows share one folder. Without this, a store saved by an earlier row would be read by
    // Start and the session would not begin as a new one.
    std::filesystem::remove(StorePath());
    ExerciseSession s(Files());
    ASSERT_TRUE(s.Start().Ok());
    row.steps(s);
    EXPECT_EQ(ComputeControlStates(s), row.states);
  }
}

TEST(SavePlanTest, EachSaveNeedsItsBoxCheckedAndEnabled) {
  struct Row {
    const char* name;
    ControlStates states;
    SaveChecks checked;
    // The box called layingOut decides the plan's record: the record is saved when layingOut is
    // checked and layingOutEnabled is set.
    SavePlan plan;
  };
  const ControlStates allEnabled{
      .layingOutEnabled = true, .statementEnabled = true, .solvedReportEnabled = true};
  const SaveChecks allChecked{.solvedReport = true, .layingOut = true, .statement = true};
  // The three saves are decided independently of each other. With every box checked and just
  // statementEnabled set, the plan holds the statement and neither the record nor the report.
  const Row rows[] = {
      {"all checked and enabled",
       allEnabled,
       allChecked,
       {.solvedReport = true, .record = true, .statement = true}},
      {"nothing checked", allEnabled, {}, {}},
      {"nothing enabled", {}, allChecked, {}},
      {"report alone", {.solvedReportEnabled = true}, allChecked, {.solvedReport = true}},
      {"record alone", allEnabled, {.layingOut = true}, {.record = true}},
      {"statement without the record", {.statementEnabled = true}, allChecked, {.statement = true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(PlanSaves(row.states, row.checked), row.plan);
  }
}

}  // namespace
}  // namespace grafopt
