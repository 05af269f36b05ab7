/*
 * Checks the geometry of constraint lines: coordinates along a line, where two lines meet, and
 * whether a point meets one constraint or a whole model. Lines and models are built from short
 * constraint texts, so a parser failure surfaces here too. SideTest and EffectiveRelation are
 * pinned on bare numbers first; the SatisfiesAll tests then apply the same margins and turned
 * signs to points.
 */
#include "core/geometry.h"

#include <cmath>

#include <gtest/gtest.h>

#include "model_fixture.h"

namespace grafopt {
namespace {

using testing::ModelOf;

// A failed parse is recorded but does not end the test, so the checks after it still run, on
// whatever the line holds then.
ConstraintLine LineOf(const char* text) {
  ConstraintLine line;
  EXPECT_TRUE(ParseConstraintLine(text, line)) << text;
  return line;
}

TEST(LineCoordinates, YAtXAndXAtY) {
  const ConstraintLine line = LineOf("2x+3y<=12");
  EXPECT_DOUBLE_EQ(YAtX(line, 3), 2);
  EXPECT_DOUBLE_EQ(XAtY(line, 2), 3);
  EXPECT_EQ(XAtY(LineOf("y<=4"), 7), 0);  // horizontal line: 0 whatever y is
  EXPECT_EQ(XAtY(LineOf("x<=3"), 7), 3);
}

TEST(IntersectLines, MeetingParallelAndRepeatedLines) {
  Point p;
  ASSERT_TRUE(IntersectLines(LineOf("x+y<=4"), LineOf("x<=3"), p));
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 1);
  // The next three pairs have no single meeting point: parallel lines, the same line at twice the
  // scale, and two verticals.
  EXPECT_FALSE(IntersectLines(LineOf("x+y<=4"), LineOf("x+y>=2"), p));
  EXPECT_FALSE(IntersectLines(LineOf("x+y<=4"), LineOf("2x+2y<=8"), p));
  EXPECT_FALSE(IntersectLines(LineOf("x>=0"), LineOf("x<=3"), p));
  // Almost parallel lines meet far away; nothing special is made of it.
  ASSERT_TRUE(IntersectLines(LineOf("x+y<=4"), LineOf("x+1.001y<=5"), p));
  // Subtracting the equations leaves 0.001y = 1, so y is about 1000 and x about -996.
  EXPECT_GT(std::fabs(p.y), 900);
}

TEST(Points, MidpointSamePointAndText) {
  const Point m = Midpoint({1, 2}, {4, -3});
  EXPECT_EQ(m.x, 2.5);
  EXPECT_EQ(m.y, -0.5);
  EXPECT_TRUE(SamePoint({0.1, 2}, {0.1, 2}));
  // One representable step in either coordinate is enough to differ, so the comparison has no
  // tolerance.
  EXPECT_FALSE(SamePoint({1, 2}, {std::nextafter(1.0, 2.0), 2}));
  EXPECT_FALSE(SamePoint({1, 2}, {1, std::nextafter(2.0, 0.0)}));
  EXPECT_EQ(PointText({6, 0}), "(6,0)");
  EXPECT_EQ(PointText({1.5, 7.0 / 3}), "(1.5,2.33)");
  EXPECT_EQ(PointText({-2, 1234.5}), "(-2,1.23E3)");
}

TEST(SideTest, TolerancesAndStrictComparisons) {
  // The rows bracket the margins rather than pin them: an overshoot of 0.005 passes and 0.02 fails
  // when tolerant, while strict refuses 0.0005 inside and accepts 0.01.
  const struct {
    const char* name;
    double v;
    Relation relation;
    double r;
    bool tolerant, strict;
  } rows[] = {
      {"on the line, <=", 4, Relation::LessOrEqual, 4, true, false},
      {"on the line, >=", 4, Relation::GreaterOrEqual, 4, true, false},
      {"just within the tolerance", 4.005, Relation::LessOrEqual, 4, true, false},
      {"beyond the tolerance", 4.02, Relation::LessOrEqual, 4, false, false},
      {"inside, not by enough", 3.9995, Relation::LessOrEqual, 4, true, false},
      {"inside by enough", 3.99, Relation::LessOrEqual, 4, true, true},
      {">= inside by enough", 4.01, Relation::GreaterOrEqual, 4, true, true},
      {">= just outside", 3.995, Relation::GreaterOrEqual, 4, true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SideTest(row.v, row.relation, row.r, false), row.tolerant);
    EXPECT_EQ(SideTest(row.v, row.relation, row.r, true), row.strict);
  }
}

TEST(EffectiveRelation, NonPositiveCoefficientTurnsTheSense) {
  // Dividing -2y <= 6 by -2 gives y >= -3, which is why a negative coefficient swaps the relation.
  EXPECT_EQ(EffectiveRelation(Relation::LessOrEqual, 2), Relation::LessOrEqual);
  EXPECT_EQ(EffectiveRelation(Relation::LessOrEqual, -2), Relation::GreaterOrEqual);
  EXPECT_EQ(EffectiveRelation(Relation::GreaterOrEqual, -0.5), Relation::LessOrEqual);
}

TEST(SatisfiesAll, PointsAgainstTheConstraints) {
  const ProblemModel model = ModelOf({"2x+3y<=12"});
  const struct {
    const char* name;
    Point p;
    bool feasible, inside;
  } rows[] = {
      {"0.005 above the line", {0, 4.005}, true, false},
      {"0.0005 below the line", {0, 3.9995}, true, false},
      {"0.01 below the line", {0, 3.99}, true, true},
      {"0.02 above the line", {0, 4.02}, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(IsFeasible(model, row.p), row.feasible);
    EXPECT_EQ(IsStrictlyInside(model, row.p), row.inside);
  }
}

TEST(SatisfiesAll, NegativeCoefficientsTurnTheSense) {
  // x-y>=-2 has b = -1: tested as y <= x + 2 along the y axis.
  const ProblemModel slanted = ModelOf({"x-y>=-2"});
  EXPECT_TRUE(IsStrictlyInside(slanted, {0, 1}));
  EXPECT_FALSE(IsFeasible(slanted, {0, 3}));
  // -2x>=-6 is vertical: tested as x <= 3.
  const ProblemModel vertical = ModelOf({"-2x>=-6"});
  EXPECT_TRUE(IsStrictlyInside(vertical, {2, 100}));
  EXPECT_TRUE(IsFeasible(vertical, {3.005, 0}));
  EXPECT_FALSE(IsFeasible(vertical, {3.02, 0}));
  // The tolerance is measured along y for a slanted line, not across it:
  // (0.0002, 0) is 0.0002 from the line 100x+y=0 but 0.02 above it.
  EXPECT_FALSE(IsFeasible(ModelOf({"100x+y<=0"}), {0.0002, 0}));
  EXPECT_TRUE(IsFeasible(ModelOf({"100x+y<=0"}), {0.00005, 0}));
}

TEST(SatisfiesAll, EveryConstraintMustPassAndNoneMeansTrue) {
  const ProblemModel model = ModelOf({"x>=0", "y>=0", "x+y<=4"});
  EXPECT_TRUE(IsFeasible(model, {1, 1}));
  // Each of these two points breaks just one constraint: -1 < 0 for x, then 3 + 3 > 4.
  EXPECT_FALSE(IsFeasible(model, {-1, 1}));
  EXPECT_FALSE(IsFeasible(model, {3, 3}));
  EXPECT_TRUE(IsFeasible(model, {0, 0}));
  // The origin lies on both axis lines, so it is feasible without being strictly inside.
  EXPECT_FALSE(IsStrictlyInside(model, {0, 0}));
  EXPECT_TRUE(SatisfiesAll(ProblemModel{}, {5, 5}, true));
}

}  // namespace
}  // namespace grafopt
