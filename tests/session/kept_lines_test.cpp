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

// The search rows and intercepts kept with every line of `m` equal, bit
// for bit, those of a model built afresh from the same constraints; so
// does the side row behind the last constraint, once RebuildLines has run
// (`rebuilt`). The line pairs hold the lines' own numbers.
void ExpectSearchRowsOfAFreshBuild(const ProblemModel& m, bool rebuilt) {
  ProblemModel fresh;
  fresh.constraints = m.constraints;
  fresh.constraintCount = m.constraintCount;
  RebuildLines(fresh);
  const int lanes = m.constraintCount + (rebuilt && m.constraintCount < kMaxConstraints ? 1 : 0);
  for (int lane = 0; lane < lanes; ++lane) {
    SCOPED_TRACE(lane);
    const SideRows& kept = m.sideRows;
    const SideRows& built = fresh.sideRows;
    EXPECT_TRUE(SameBits(kept.ux[lane], built.ux[lane]) &&
                SameBits(kept.uy[lane], built.uy[lane]) &&
                SameBits(kept.slope[lane], built.slope[lane]) &&
                SameBits(kept.x0[lane], built.x0[lane]) && SameBits(kept.y0[lane], built.y0[lane]));
  }
  for (int i = 1; i <= m.constraintCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(SameBits(m.intercepts[i].x, fresh.intercepts[i].x) &&
                SameBits(m.intercepts[i].y, fresh.intercepts[i].y));
  }
  // Every pair of the constraints' lines, at its place: the numbers of
  // the two lines themselves.
  for (int j = 2; j <= m.constraintCount; ++j) {
    for (int i = 1; i < j; ++i) {
      SCOPED_TRACE(::testing::Message() << "pair " << i << ", " << j);
      const LinePairs& kept = m.linePairs;
      const int at = LinePairPlace(i, j);
      EXPECT_TRUE(SameBits(kept.dx1[at], m.lines[i].dx) && SameBits(kept.dy1[at], m.lines[i].dy) &&
                  SameBits(kept.k1[at], m.lines[i].k) && SameBits(kept.dx2[at], m.lines[j].dx) &&
                  SameBits(kept.dy2[at], m.lines[j].dy) && SameBits(kept.k2[at], m.lines[j].k));
    }
  }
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
  ExpectSearchRowsOfAFreshBuild(m, false);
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

// Constraints written straight into the model, as the drawing and the
// tests do, and then RebuildLines: a changed relation alone, a coefficient
// whose sign turns the side test, a line made vertical, a constraint moved
// and a lower count must each leave the kept rows of a fresh build.
TEST(KeptSearchRows, RebuildLinesAfterADirectWriteGivesThoseOfAFreshBuild) {
  struct Write {
    const char* name;
    void (*change)(ProblemModel&);
  };
  const Write writes[] = {
      {"relation turned",
       [](ProblemModel& m) { m.constraints[2].relation = Relation::LessOrEqual; }},
      {"sign of b turned",
       [](ProblemModel& m) {
         m.constraints[3].b = -m.constraints[3].b;
         m.constraints[3].c = -m.constraints[3].c;
       }},
      {"made vertical", [](ProblemModel& m) { m.constraints[1].b = 0; }},
      {"moved up", [](ProblemModel& m) { m.constraints[4] = m.constraints[5]; }},
      {"count lowered", [](ProblemModel& m) { m.constraintCount = 3; }},
      {"count lowered, rebuilt and raised again",
       [](ProblemModel& m) {
         m.constraintCount = 3;
         RebuildLines(m);
         m.constraintCount = 5;
       }},
  };
  for (const Write& write : writes) {
    SCOPED_TRACE(write.name);
    ProblemModel m;
    for (const char* text : {"0.5x+1.25y<=3.7", "-3x+2y>=-7.5", "x-y<=-0.001", "4x>=3", "y>=0"}) {
      Constraint c;
      ConstraintLine line;
      ASSERT_TRUE(ConstraintFromText(text, c, line));
      KeepConstraint(m, ++m.constraintCount, c, line);
    }
    write.change(m);
    RebuildLines(m);
    ExpectSearchRowsOfAFreshBuild(m, true);
  }
}

}  // namespace
}  // namespace grafopt
