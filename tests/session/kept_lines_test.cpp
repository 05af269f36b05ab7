// Each constraint's line is built once, where the constraint is made, and
// kept with it: after every command that changes a constraint, every line
// of the model is kept and equals, bit for bit, the line read back from the
// constraint's canonical text.

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/parser.h"
#include "session/exercise_session.h"
#include "session_fixture.h"

namespace grafopt {
namespace {

using Strings = std::vector<std::string>;

// Decimals, negatives, three-digit numbers, a reduced line, a right-hand
// side that a reduction would change in its last bit, numbers whose
// canonical text is shorter than the typed one (its line is not the typed
// line), and a canonical text typed with blanks and with a capital.
const Strings kMixed = {"0.5x+1.25y<=3.7",
                        "-3x+2y>=-7.5",
                        "123x-456y<=789",
                        "4x+6y<=10",
                        "1.4x>=3333333",
                        "x-y<=-0.001",
                        "2.71828x+3.14159y<=1.6180339",
                        " 2.5x - 0.75Y >= 1.5 "};

bool SameBits(double p, double q) {
  return std::bit_cast<std::uint64_t>(p) == std::bit_cast<std::uint64_t>(q);
}

void ExpectLinesOfCanonicalTexts(const ExerciseSession& s) {
  const ProblemModel& m = s.Model();
  for (int i = 1; i <= m.constraintCount; ++i) {
    const std::string text = ConstraintText(m.constraints[i]);
    SCOPED_TRACE(text);
    EXPECT_TRUE(LineIsKept(m, i));
    ConstraintLine reference;
    ASSERT_TRUE(CanonicalTextLine(m.constraints[i], reference));
    const ConstraintLine& kept = m.lines[i];
    EXPECT_TRUE(SameBits(kept.x0, reference.x0) && SameBits(kept.y0, reference.y0) &&
                SameBits(kept.dx, reference.dx) && SameBits(kept.dy, reference.dy) &&
                SameBits(kept.k, reference.k));
  }
}

class KeptLinesTest : public testing::SessionTest {};

TEST_F(KeptLinesTest, EveryRoadThatChangesAConstraintKeepsTheLineOfItsText) {
  ExerciseSession s(Files());
  ASSERT_TRUE(s.Start().Ok());
  struct Road {
    const char* name;
    std::function<void()> run;
  };
  const Road roads[] = {
      {"start", [] {}},
      {"typed all at once", [&] { ASSERT_TRUE(s.SetConstraintTexts(kMixed).Ok()); }},
      {"accepted",
       [&] {
         s.SetConstraintText("-0.25x+12.5y>=0.125");
         ASSERT_TRUE(s.AcceptConstraint().Ok());
       }},
      {"replaced",
       [&] {
         s.PickConstraint(2);
         s.SetConstraintText("7x-2.5y<=100.01");
         ASSERT_TRUE(s.AcceptConstraint().Ok());
       }},
      {"deleted",
       [&] {
         s.PickConstraint(1);
         ASSERT_TRUE(s.DeleteConstraint().Ok());
       }},
      {"solved",
       [&] {
         s.SetObjectiveTexts("3", "2.5");
         (void)s.Solve();
       }},
      {"saved and loaded",
       [&] {
         s.SetTitleText("Mixed");
         ASSERT_TRUE(s.SaveAsNewExercise().Ok());
         s.NewExercise();
         ASSERT_TRUE(s.SelectExercise(1).Ok());
         ASSERT_EQ(s.Model().constraintCount, kMixed.size());
       }},
      {"cleared", [&] { s.ClearExercise(); }},
      {"new",
       [&] {
         ASSERT_TRUE(s.SetConstraintTexts(kMixed).Ok());
         s.NewExercise();
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    road.run();
    ExpectLinesOfCanonicalTexts(s);
  }
}

}  // namespace
}  // namespace grafopt
