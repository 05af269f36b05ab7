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
    std::function<void(ExerciseSession&)> steps;  // after Start
    ControlStates states;
  };
  // Fields: layingOut, statement, solvedReport, recordButtons, newIcon,
  // menuNew, menuSaveAs, menuSaveSolved.
  const Row rows[] = {
      {"a new exercise at start",
       [](ExerciseSession&) {},
       {false, false, false, false, true, false, false, false}},
      {"title, two constraints, objective: laying out",
       [](ExerciseSession& s) {
         TypeExercise(s, {"x>=0", "y>=0"}, "1", "2", "T");
       },
       {true, false, false, false, true, false, false, false}},
      {"no title",
       [](ExerciseSession& s) {
         TypeExercise(s, {"x>=0", "y>=0"}, "1", "2", "");
       },
       {false, false, false, false, true, false, false, false}},
      {"one constraint",
       [](ExerciseSession& s) { TypeExercise(s, {"x>=0"}, "1", "2", "T"); },
       {false, false, false, false, true, false, false, false}},
      {"A = 0 is no objective",
       [](ExerciseSession& s) {
         TypeExercise(s, {"x>=0", "y>=0"}, "0", "2", "T");
       },
       {false, false, false, false, true, false, false, false}},
      {"a statement",
       [](ExerciseSession& s) { s.SetStatementText(" "); },
       {false, true, false, false, true, false, false, false}},
      {"solved",
       [](ExerciseSession& s) {
         TypeExercise(s, {"x>=0", "y>=0", "x+y<=4"}, "1", "2");
         ASSERT_TRUE(s.Solve().Ok());
       },
       {false, false, true, false, true, false, false, true}},
      {"stored",
       [](ExerciseSession& s) {
         TypeExercise(s, {"x>=0", "y>=0"}, "1", "2", "T");
         ASSERT_TRUE(s.SaveExercise().Ok());
       },
       {true, false, false, true, false, true, true, false}},
      {"stored, then new",
       [](ExerciseSession& s) {
         TypeExercise(s, {"x>=0", "y>=0"}, "1", "2", "T");
         ASSERT_TRUE(s.SaveExercise().Ok());
         s.NewExercise();
       },
       {false, false, false, false, true, false, false, false}},
      {"stored, then deleted",
       [](ExerciseSession& s) {
         TypeExercise(s, {"x>=0", "y>=0", "x+y<=4"}, "1", "2", "T");
         ASSERT_TRUE(s.SaveExercise().Ok());
         ASSERT_TRUE(s.Solve().Ok());
         ASSERT_TRUE(s.DeleteExercise(MessageAnswer::Yes).Ok());
       },
       {false, false, true, false, true, false, false, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove(StorePath());
    ExerciseSession s(Files());
    ASSERT_TRUE(s.Start().Ok());
    row.steps(s);
    EXPECT_EQ(ComputeControlStates(s), row.states);
  }
}

}  // namespace
}  // namespace grafopt
