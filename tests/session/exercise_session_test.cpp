// The session's constraint editor, Solve, and new/clear, without the store.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/messages.h"
#include "session/exercise_session.h"
#include "session_fixture.h"
#include "store/store_messages.h"

namespace grafopt {
namespace {

using testing::ConstraintTexts;
using testing::TypeExercise;
using Strings = std::vector<std::string>;

// Ten is the most the session takes. The tests add one more to go over the limit, or replace the
// tenth to stay at it.
const Strings kTen = {"x>=0",   "y>=0",    "x<=9",     "y<=9",     "x+y<=12",
                      "x-y<=5", "-x+y<=5", "x+2y<=20", "2x+y<=20", "x+y>=1"};

// `a` is taken by value, so a constant such as kTen is extended as a copy and stays as it is.
Strings Plus(Strings a, const Strings& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Fills the constraint edit only; the list does not change until AcceptConstraint is called.
void Type(ExerciseSession& s, std::string_view text) { s.SetConstraintText(text); }

// One case of the editor: `before` prepares the session, `command` runs once, and its result is
// compared along with the list, the edit and the pick it leaves behind.
struct EditorRow {
  const char* name;
  std::function<void(ExerciseSession&)> before;  // from a new exercise (x>=0, y>=0)
  std::function<Result(ExerciseSession&)> command;
  Status status;
  std::string caption;  // of the message, when refused
  Strings constraints;  // the list afterwards
  std::string edit16;   // id::kConstraintEdit afterwards
  // Counted from 1; 0 means that nothing is picked.
  int selected;         // SelectedConstraint afterwards
};

TEST(SessionEditorTest, CommandsOfTheConstraintEditor) {
  auto accept = [](ExerciseSession& s) { return s.AcceptConstraint(); };
  auto remove = [](ExerciseSession& s) { return s.DeleteConstraint(); };
  const EditorRow rows[] = {
      {"ok with an empty edit does nothing",
       [](ExerciseSession&) {},
       accept,
       Status::Skipped,
       "",
       {"x>=0", "y>=0"},
       "",
       0},
      {"a typed text is appended in canonical form",
       [](ExerciseSession& s) { Type(s, "2x + 3y <= 12"); },
       accept,
       Status::Done,
       "",
       {"x>=0", "y>=0", "2x+3y<=12"},
       "",
       0},
      {"a text that does not parse changes nothing",
       [](ExerciseSession& s) { Type(s, "z<=3"); },
       accept,
       Status::Refused,
       messages::kIncorrectExpression,
       {"x>=0", "y>=0"},
       "z<=3",
       0},
      {"a picked constraint is replaced in place",
       [](ExerciseSession& s) {
         // x<=3 is added first so that an item stands behind constraint 2. The replacement must
         // then land between the two others and not at the end.
         Type(s, "x<=3");
         (void)s.AcceptConstraint();
         s.PickConstraint(2);
         Type(s, "y<=5");
       },
       accept,
       Status::Done,
       "",
       {"x>=0", "y<=5", "x<=3"},
       "",
       0},
      {"new abandons the pick: ok appends",
       [](ExerciseSession& s) {
         // Without StartNewConstraint the accept would overwrite x>=0, and the list would stay at
         // two items.
         s.PickConstraint(1);
         s.StartNewConstraint();
         Type(s, "x<=3");
       },
       accept,
       Status::Done,
       "",
       {"x>=0", "y>=0", "x<=3"},
       "",
       0},
      {"an eleventh constraint is refused",
       [](ExerciseSession& s) {
         // The list is at its limit, so x<=100 is refused although it parses. It stays in the
         // edit, as after a text that does not parse.
         ASSERT_TRUE(s.SetConstraintTexts(kTen).Ok());
         Type(s, "x<=100");
       },
       accept, Status::Refused, messages::kTooManyConstraintsCaption, kTen, "x<=100", 0},
      {"with ten listed a pick can still be replaced",
       [](ExerciseSession& s) {
         ASSERT_TRUE(s.SetConstraintTexts(kTen).Ok());
         // The limit concerns appending. Replacing the tenth item leaves the count at ten, so this
         // accept goes through.
         s.PickConstraint(10);
         Type(s, "x+y>=2");
       },
       accept, Status::Done, "", Plus(Strings(kTen.begin(), kTen.end() - 1), {"x+y>=2"}), "", 0},
      {"eliminate without a pick does nothing",
       [](ExerciseSession&) {},
       remove,
       Status::Skipped,
       "",
       {"x>=0", "y>=0"},
       "",
       0},
      {"eliminating constraint 1 of three moves the others up",
       [](ExerciseSession& s) {
         // Gives the list a third item: when the first is eliminated, y>=0 becomes number 1 and
         // x<=3 number 2.
         Type(s, "x<=3");
         (void)s.AcceptConstraint();
         s.PickConstraint(1);
       },
       remove,
       Status::Done,
       "",
       {"y>=0", "x<=3"},
       "",
       0},
      {"eliminating the last moves nothing",
       [](ExerciseSession& s) { s.PickConstraint(2); },
       remove,
       Status::Done,
       "",
       {"x>=0"},
       "",
       0},
      {"a pick puts the item's text into edit 16",
       [](ExerciseSession& s) { s.PickConstraint(2); },
       [](ExerciseSession&) { return DoneResult(); },
       Status::Done,
       "",
       {"x>=0", "y>=0"},
       "y>=0",
       2},
      {"the list is filled again by New: the old pick no longer replaces",
       [](ExerciseSession& s) {
         // If the pick outlived NewExercise, the accept would overwrite the y>=0 of the new list,
         // which stands at the same place as the old one.
         s.PickConstraint(2);
         s.NewExercise();
         Type(s, "x<=3");
       },
       accept,
       Status::Done,
       "",
       {"x>=0", "y>=0", "x<=3"},
       "",
       0},
  };
  for (const EditorRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A session without files and without Start already holds x>=0 and y>=0, which is what the
    // rows build on.
    ExerciseSession s;
    row.before(s);
    const Result r = row.command(s);
    EXPECT_EQ(r.status, row.status);
    EXPECT_EQ(r.message.caption, row.caption);
    EXPECT_EQ(ConstraintTexts(s), row.constraints);
    EXPECT_EQ(s.Texts().constraint, row.edit16);
    EXPECT_EQ(s.SelectedConstraint(), row.selected);
  }
}

TEST(SessionEditorTest, TextsThatAreNotWholeConstraintsAreRefused) {
  // Each would be read with a part dropped or made up: x>=0, x+y>=0, y<=4.
  for (const char* typed : {"2x+3", "x+y<=", "y<=4Forged"}) {
    SCOPED_TRACE(typed);
    ExerciseSession s;
    Type(s, typed);
    // The message quotes the input exactly as typed, and the edit keeps it, so it can be corrected
    // instead of typed again.
    EXPECT_EQ(s.AcceptConstraint().message, (Message{messages::kIncorrectExpression, typed}));
    EXPECT_EQ(ConstraintTexts(s), (Strings{"x>=0", "y>=0"}));
    EXPECT_EQ(s.Texts().constraint, typed);
    // Setting the whole list applies the same check: one bad text refuses the call even though
    // x>=0 before it is valid.
    EXPECT_EQ(s.SetConstraintTexts(Strings{"x>=0", typed}).status, Status::Refused);
  }
}

TEST(SessionEditorTest, ConstraintTextsAreTakenAllOrNothing) {
  ExerciseSession s;
  // Eleven texts, each of which would parse, are refused for their number.
  Result r = s.SetConstraintTexts(Plus(kTen, {"x<=1"}));
  EXPECT_EQ(r.message.caption, messages::kTooManyConstraintsCaption);
  // An empty text is refused and not skipped. If the texts were taken one by one, x<=1 would
  // already be in the list when the empty one is met; the two starting constraints show that
  // nothing was taken.
  r = s.SetConstraintTexts(Strings{"x<=1", "", "y<=2"});
  EXPECT_EQ(r.message, (Message{messages::kIncorrectExpression, ""}));
  EXPECT_EQ(ConstraintTexts(s), (Strings{"x>=0", "y>=0"}));
}

TEST(SessionSolveTest, ResultsAreOutOfDateUntilTheNextSolve) {
  ExerciseSession s;
  TypeExercise(s, {"x>=0", "y>=0", "x+y<=4"}, "1", "1");
  // Before the first solve there are no results that could be out of date.
  EXPECT_FALSE(s.ResultsOutOfDate());
  ASSERT_TRUE(s.Solve().Ok());
  EXPECT_FALSE(s.ResultsOutOfDate());
  // A, then back: the results belong to the problem again.
  s.SetObjectiveA("2");
  EXPECT_TRUE(s.ResultsOutOfDate());
  // "1.0" is spelled differently from the "1" that was solved but has the same value: the
  // comparison is between numbers, not typed texts.
  s.SetObjectiveA("1.0");
  EXPECT_FALSE(s.ResultsOutOfDate());
  Type(s, "x<=3");
  ASSERT_TRUE(s.AcceptConstraint().Ok());
  EXPECT_TRUE(s.ResultsOutOfDate());
  ASSERT_TRUE(s.Solve().Ok());
  EXPECT_FALSE(s.ResultsOutOfDate());
  // Constraint 4 is the x<=3 that the second solve included. Deleting it restores the problem of
  // the first solve, but the comparison is with the latest one, so the results are out of date.
  s.PickConstraint(4);
  ASSERT_TRUE(s.DeleteConstraint().Ok());
  EXPECT_TRUE(s.ResultsOutOfDate());
  // Clearing removes the results themselves, so nothing is left to be out of date.
  s.ClearExercise();
  EXPECT_FALSE(s.ResultsOutOfDate());
}

TEST(SessionEditorTest, AcceptingKeepsTheResultsOfTheLastSolve) {
  ExerciseSession s;
  TypeExercise(s, {"x>=0", "y>=0", "x+y<=4"}, "1", "1");
  ASSERT_TRUE(s.Solve().Ok());
  // A copy taken before the accept, so that the comparison below would notice any change to the
  // session's own lines.
  const Strings lines = s.ResultLines();
  Type(s, "x<=3");
  ASSERT_TRUE(s.AcceptConstraint().Ok());
  EXPECT_EQ(s.ResultLines(), lines);
  // The flag says that results exist, not that they match the constraints. SolveIsCurrent, checked
  // below, answers the second question, and code that needs matching results must ask it.
  EXPECT_TRUE(s.Model().solved);
  // The lines were rebuilt for the drawing: the fourth is x = 3.
  EXPECT_EQ(s.Model().lines[4].x0, 3);
  EXPECT_FALSE(SolveIsCurrent(s.LastSolve(), s.Model()));
}

struct SolveRow {
  const char* name;
  Strings constraints;
  const char* a;
  const char* b;
  Message refusal;  // empty: solved
  // Compared only when a refusal is expected; the result lines are compared only when none is.
  RefusalReason reason;
  Strings lines;  // when solved
};

TEST(SessionSolveTest, SolveAndItsRefusals) {
  // The corners are (0,0), (0,4), (3,1) and (3,0). With A = 2 and B = 1, Z is 0, 4, 2*3+1 = 7 and
  // 6, which puts the minimum mark on A and the maximum mark on C.
  const Strings square = {"x>=0", "y>=0", "x+y<=4", "x<=3"};
  // In the overflow row the corner (4,0) gives Z = 4 * 1e308, above the largest double of about
  // 1.8e308, so the sum is infinite and the solve is refused.
  const SolveRow rows[] = {
      {"the result lines with their marks",
       square,
       "2",
       "1",
       {},
       RefusalReason::None,
       {"A) (0,0)    Z= 0  <- Min.", "B) (0,4)    Z= 4", "C) (3,1)    Z= 7  <- Max.",
        "D) (3,0)    Z= 6"}},
      {"fewer than two constraints",
       {"x>=0"},
       "1",
       "1",
       {messages::kCaseCaption, messages::kNotEnoughConstraints},
       RefusalReason::NotEnoughConstraints,
       {}},
      {"no constraint at all",
       {},
       "1",
       "1",
       {messages::kCaseCaption, messages::kNotEnoughConstraints},
       RefusalReason::NotEnoughConstraints,
       {}},
      {"A = 0 leaves the objective undefined",
       square,
       "0",
       "3",
       {messages::kObjectiveCaption, messages::kObjectiveText},
       RefusalReason::ObjectiveNotDefined,
       {}},
      {"an empty B",
       square,
       "2",
       "",
       {messages::kObjectiveCaption, messages::kObjectiveText},
       RefusalReason::ObjectiveNotDefined,
       {}},
      {"no region",
       {"x>=0", "y>=0", "x+y>=4", "x+y<=2"},
       "1",
       "1",
       {messages::kNoRegionCaption, messages::kNoRegionText},
       RefusalReason::NoRegion,
       {}},
      {"Z beyond the doubles",
       {"x>=0", "y>=0", "x+y<=4"},
       "1e308",
       "1e308",
       {messages::kNotFiniteCaption, messages::kNotFiniteText},
       RefusalReason::NotFinite,
       {}},
      {"Z not a number (inf - inf)",
       {"x>=0", "y>=0", "x+y<=4"},
       "1e308",
       "-1e308",
       {messages::kNotFiniteCaption, messages::kNotFiniteText},
       RefusalReason::NotFinite,
       {}},
  };
  for (const SolveRow& row : rows) {
    SCOPED_TRACE(row.name);
    ExerciseSession s;
    // A solved exercise first: a refusal empties its lines, which belong to
    // another problem.
    TypeExercise(s, {"x>=0", "y>=0", "x+y<=1"}, "1", "1");
    ASSERT_TRUE(s.Solve().Ok());
    TypeExercise(s, row.constraints, row.a, row.b);
    // The argument shows in the model's showObjectiveLine only when the solve succeeds: the flag
    // is then false, while after a refusal it is true.
    const Result r = s.Solve(false);
    if (row.refusal.Empty()) {
      ASSERT_EQ(r.status, Status::Done) << r.message.caption;
      EXPECT_EQ(s.ResultLines(), row.lines);
      EXPECT_TRUE(s.Model().solved);
      EXPECT_FALSE(s.Model().showObjectiveLine);
      EXPECT_TRUE(SolveIsCurrent(s.LastSolve(), s.Model()));
    } else {
      EXPECT_EQ(r.status, Status::Refused);
      EXPECT_EQ(r.message, row.refusal);
      EXPECT_EQ(r.reason, row.reason);
      EXPECT_TRUE(s.ResultLines().empty());
      EXPECT_FALSE(s.Model().solved);
      // The refusal also discards the earlier solve. A report asked for now is refused as not
      // solved, and does not show the results of x+y<=1.
      EXPECT_EQ(s.SaveSolvedExercise().message.caption, messages::kNotSolvedCaption);
      EXPECT_TRUE(s.Model().showObjectiveLine);
    }
  }
}

TEST(SessionSolveTest, NumbersThatAreNotFiniteLeaveNothingSolved) {
  ExerciseSession s;
  // This first solve succeeds and sets the solved flag, so the checks below would fail if the
  // refused solve left the flag as it was.
  TypeExercise(s, {"x>=0", "y>=0", "x+y<=4"}, "1", "1");
  ASSERT_TRUE(s.Solve().Ok());
  s.SetObjectiveTexts("1e308", "1e308");
  EXPECT_EQ(s.Solve().status, Status::Refused);
  // The tables hold the overflowing Z now: no report and no region may use them.
  EXPECT_FALSE(s.Model().solved);
  EXPECT_FALSE(SolveIsCurrent(s.LastSolve(), s.Model()));
  EXPECT_EQ(s.SaveSolvedExercise().message.caption, messages::kNotSolvedCaption);
}

TEST(SessionNewTest, ClearKeepsCodeTitleAndEditButEmptiesTheRest) {
  ExerciseSession s;
  TypeExercise(s, {"x>=0", "y>=0", "x+y<=4"}, "2", "3", "Title", "12");
  s.SetStatementText("Statement");
  ASSERT_TRUE(s.Solve().Ok());
  // Typed but not accepted: the clear must neither add it to the list nor remove it from the edit.
  s.SetConstraintText("x<=1");
  s.ClearExercise();
  EXPECT_EQ(ConstraintTexts(s), (Strings{"x>=0", "y>=0"}));
  const ExerciseTexts t = s.Texts();
  // The fields are code, constraint, A, B, title and statement. Code 12, the pending x<=1 and the
  // title remain, and the other three are empty.
  EXPECT_EQ(t, (ExerciseTexts{"12", "x<=1", "", "", "Title", ""}));
  EXPECT_EQ(s.Model().objectiveA, 0);
  EXPECT_EQ(s.Model().objectiveB, 0);
  EXPECT_FALSE(s.Model().objectiveDefined);
  EXPECT_FALSE(s.Model().solved);
  EXPECT_TRUE(s.ResultLines().empty());

  // Goes further than the clear: the title is emptied too, and code 12 gives way to a proposed
  // code.
  s.NewExercise();
  EXPECT_EQ(s.Texts().code, "1");  // an empty store
  EXPECT_EQ(s.Texts().title, "");
  EXPECT_TRUE(s.NewIconVisible());
}

TEST(SessionNewTest, ObjectiveFollowsBothEdits) {
  ExerciseSession s;
  // A alone is not enough, because B is still empty.
  s.SetObjectiveA("2");
  EXPECT_FALSE(s.Model().objectiveDefined);
  // Blanks around a number are ignored, so this reads as -0.5.
  s.SetObjectiveB(" -0.5 ");
  EXPECT_TRUE(s.Model().objectiveDefined);
  EXPECT_EQ(s.Model().objectiveB, -0.5);
  s.SetObjectiveA("1,5");  // invalid: A reads 0 and B is not read
  EXPECT_FALSE(s.Model().objectiveDefined);
  EXPECT_EQ(s.Model().objectiveA, 0);
}

}  // namespace
}  // namespace grafopt
