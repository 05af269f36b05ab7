/*
 * Builds small constraint models, runs the vertex search on them and checks what it leaves behind
 * in the model. Constraints come from texts through ModelOf or are filled in by hand, and the
 * objective is set before FindVertexes, since that one call yields the vertexes, their Z values,
 * the extremes and the plot window. Points, origins and Z values are parallel arrays counted from
 * 1, and the expected order is part of the result. Two tests call a single step, the widening by
 * intercepts or the swap, on a model prepared for it.
 */
#include "core/region.h"

#include <gtest/gtest.h>

#include "core/geometry.h"
#include "model_fixture.h"
#include "numtext/real_format.h"

namespace grafopt {
namespace {

using testing::ModelOf;

// One vertex in walk order: its point and the pair of constraint numbers, counted from 1, whose
// lines produced it.
struct Expected {
  Point p;
  VertexOrigin origin;
};

// The count is asserted first, so a wrong number of vertexes ends the helper before slots beyond
// the found ones are compared. That assertion leaves only this helper; the calling test goes on.
void ExpectVertexes(const ProblemModel& model, std::initializer_list<Expected> expected) {
  ASSERT_EQ(model.vertexCount, expected.size());
  int k = 1;
  for (const Expected& e : expected) {
    SCOPED_TRACE(k);
    EXPECT_EQ(model.vertexes[k].x, e.p.x);
    EXPECT_EQ(model.vertexes[k].y, e.p.y);
    EXPECT_EQ(model.vertexOrigins[k].line1, e.origin.line1);
    EXPECT_EQ(model.vertexOrigins[k].line2, e.origin.line2);
    ++k;
  }
}

TEST(FindVertexes, ClosedRegionIsWalkedAroundItsBoundary) {
  ProblemModel model = ModelOf({"x>=0", "y>=0", "x+y<=4", "x<=3"});
  model.objectiveA = 2;
  model.objectiveB = 1;
  ASSERT_EQ(FindVertexes(model), FindVertexesResult::Found);
  // Found as (0,0), (0,4), (3,0), (3,1); the walk puts (3,1) before (3,0).
  ExpectVertexes(model, {{{0, 0}, {1, 2}}, {{0, 4}, {1, 3}}, {{3, 1}, {3, 4}}, {{3, 0}, {2, 4}}});
  EXPECT_TRUE(model.regionClosed);
  // In a closed region each of these four lines carries two vertexes, one at either end of its
  // edge.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(model.vertexesOnLine[i], 2) << i;
  EXPECT_EQ(model.zValues[1], 0);
  EXPECT_EQ(model.zValues[2], 4);
  EXPECT_EQ(model.zValues[3], 7);
  EXPECT_EQ(model.zValues[4], 6);
  EXPECT_EQ(model.maxIndex, 3);
  EXPECT_EQ(model.maxZ, 7);
  EXPECT_EQ(model.minIndex, 1);
  EXPECT_EQ(model.minZ, 0);
  // 11, 8, -2, -2 scaled by 1.2, then widened by a tenth and an eighth. The
  // arithmetic lands exactly on the doubles nearest to these decimals.
  const PlotBounds& b = model.plotBounds;
  // Across, 13.2 and -2.4 span 15.6, and a tenth of it, 1.56, gives 14.76 and -3.96. Upwards, 9.6
  // and -2.4 span 12, and an eighth of it, 1.5, gives 11.1 and -3.9.
  EXPECT_EQ(b.xMax, 14.76);
  EXPECT_EQ(b.yMax, 11.1);
  EXPECT_EQ(b.xMin, -3.96);
  EXPECT_EQ(b.yMin, -3.9);
  EXPECT_EQ(RealToLabelText(b.xMax, 6), "14.76");
  EXPECT_EQ(RealToLabelText(b.yMax, 6), "11.1");
  EXPECT_EQ(RealToLabelText(b.xMin, 6), "-3.96");
  EXPECT_EQ(RealToLabelText(b.yMin, 6), "-3.9");
}

TEST(FindVertexes, OpenChainStartsAtAnEnd) {
  ProblemModel model = ModelOf({"x>=0", "y>=0", "x+y>=2"});
  model.objectiveA = 1;
  model.objectiveB = 2;
  ASSERT_EQ(FindVertexes(model), FindVertexesResult::Found);
  ExpectVertexes(model, {{{0, 2}, {1, 3}}, {{2, 0}, {2, 3}}});
  EXPECT_FALSE(model.regionClosed);
  EXPECT_EQ(model.vertexesOnLine[1], 1);
  EXPECT_EQ(model.vertexesOnLine[2], 1);
  EXPECT_EQ(model.vertexesOnLine[3], 2);
}

TEST(FindVertexes, OpenChainEndFoundLaterIsSwappedToTheFront) {
  // Found as (0,0), (0,3), (3,0); (0,0) lies between the two others, and
  // (0,3) is the first with a single neighbour.
  ProblemModel model = ModelOf({"x>=0", "y>=0", "-x+y<=3", "x-y<=3"});
  model.objectiveA = model.objectiveB = 1;
  ASSERT_EQ(FindVertexes(model), FindVertexesResult::Found);
  ExpectVertexes(model, {{{0, 3}, {1, 3}}, {{0, 0}, {1, 2}}, {{3, 0}, {2, 4}}});
  EXPECT_FALSE(model.regionClosed);
  // The two slanted lines are parallel and each holds one vertex, so the region stays open between
  // them.
  EXPECT_EQ(model.vertexesOnLine[3], 1);
  EXPECT_EQ(model.vertexesOnLine[4], 1);
}

TEST(FindVertexes, SingleVertexAndNoRegion) {
  ProblemModel one = ModelOf({"x>=0", "y>=0"});
  one.objectiveA = one.objectiveB = 1;
  ASSERT_EQ(FindVertexes(one), FindVertexesResult::Found);
  ExpectVertexes(one, {{{0, 0}, {1, 2}}});
  EXPECT_FALSE(one.regionClosed);

  ProblemModel none = ModelOf({"x>=0", "y>=0", "x+y>=4", "x+y<=2"});
  none.objectiveA = none.objectiveB = 1;
  // Values no search of this model would give, so that the checks below can tell an untouched
  // field from one that was reset.
  none.maxIndex = 3;
  none.regionClosed = true;
  EXPECT_EQ(FindVertexes(none), FindVertexesResult::NoRegion);
  EXPECT_EQ(none.vertexCount, 0);
  // The previous Solve's indexes and shape stay; the window is the unscaled one.
  EXPECT_EQ(none.maxIndex, 3);
  EXPECT_TRUE(none.regionClosed);
  EXPECT_EQ(none.plotBounds.xMax, 11);
  EXPECT_EQ(none.plotBounds.yMin, -2);
}

TEST(FindVertexes, ParallelAndRepeatedConstraintsAddNoVertex) {
  ProblemModel model = ModelOf({"x>=0", "y>=0", "x+y<=4", "x+y<=4", "2x+2y<=9"});
  model.objectiveA = model.objectiveB = 1;
  ASSERT_EQ(FindVertexes(model), FindVertexesResult::Found);
  ExpectVertexes(model, {{{0, 0}, {1, 2}}, {{0, 4}, {1, 3}}, {{4, 0}, {2, 3}}});
  EXPECT_EQ(model.vertexesOnLine[4], 0);
  EXPECT_EQ(model.vertexesOnLine[5], 0);
}

TEST(FindVertexes, ThirdLineThroughAStoredVertexDoesNotCountIt) {
  // x-y=4 passes exactly through (4,0), found first by the pair (2, 3).
  ProblemModel model = ModelOf({"x>=0", "y>=0", "x+y<=4", "x-y<=4"});
  model.objectiveA = model.objectiveB = 1;
  ASSERT_EQ(FindVertexes(model), FindVertexesResult::Found);
  ASSERT_EQ(model.vertexCount, 3);
  EXPECT_EQ(model.vertexesOnLine[3], 2);
  EXPECT_EQ(model.vertexesOnLine[4], 0);
  EXPECT_TRUE(model.regionClosed);
}

TEST(FindVertexes, InfeasibleInterceptsWidenTheWindow) {
  ProblemModel model = ModelOf({"x>=0", "y>=0", "x+y<=20", "x<=1", "y<=1"});
  model.objectiveA = model.objectiveB = 1;
  ASSERT_EQ(FindVertexes(model), FindVertexesResult::Found);
  // (20,0) and (0,20) are no vertexes, yet the window starts from them.
  EXPECT_EQ(model.plotBounds.xMax, 20 * 1.2 + (20 * 1.2 - -2 * 1.2) / 10);
  EXPECT_EQ(model.plotBounds.yMax, 20 * 1.2 + (20 * 1.2 - -2 * 1.2) / 8);
}

// The intercept -5 moves xMin and the two intercepts 12 move both maxima. The intercept 3 lies
// inside the window already and yMin meets nothing below -2, so neither changes a bound.
TEST(ExtendBoundsByIntercepts, WidensAndClearsTheLineCounts) {
  ProblemModel model = ModelOf({"x<=-5", "x+y>=12", "y<=3"});
  model.plotBounds = {11, 8, -2, -2};
  model.vertexesOnLine = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  ExtendBoundsByIntercepts(model);
  EXPECT_EQ(model.plotBounds.xMin, -5);
  EXPECT_EQ(model.plotBounds.xMax, 12);
  EXPECT_EQ(model.plotBounds.yMax, 12);
  EXPECT_EQ(model.plotBounds.yMin, -2);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(model.vertexesOnLine[i], 0);
  // Only the counts of the three existing constraints are cleared; the slot after them keeps its
  // old value.
  EXPECT_EQ(model.vertexesOnLine[4], 9);
}

TEST(FindVertexes, MoreThanTwentyVertexesIsRefused) {
  // Ten lines y = i·x + 1e-5·i² meet pairwise at 45 distinct points within
  // 0.01 of every line: all of them qualify.
  ProblemModel model;
  // Lines i and j meet at x = -1e-5(i+j), y = -1e-5·i·j. Such a point exceeds the limit of a line
  // m between them by 1e-5(m-i)(j-m), at most 2e-4 here, which the feasibility test tolerates.
  for (int i = 1; i <= 10; ++i) {
    model.constraints[i] = {static_cast<double>(-i), 1, Relation::LessOrEqual, 1e-5 * i * i};
  }
  model.constraintCount = 10;
  model.objectiveA = model.objectiveB = 1;
  EXPECT_EQ(FindVertexes(model), FindVertexesResult::TooManyVertexes);
  // A refusal leaves no partial result: the vertexes stored before the limit was reached are
  // dropped and the line counts return to 0.
  EXPECT_EQ(model.vertexCount, 0);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(model.vertexesOnLine[i], 0);
}

TEST(FindVertexes, TwentyVertexesGetTheirZValues) {
  // Seven lines of the same kind give 21 points; six give 15, all stored
  // and evaluated (more than ten Z values).
  ProblemModel model;
  for (int i = 1; i <= 6; ++i) {
    model.constraints[i] = {static_cast<double>(-i), 1, Relation::LessOrEqual, 1e-5 * i * i};
  }
  model.constraintCount = 6;
  model.objectiveA = 1;
  model.objectiveB = 1000;
  ASSERT_EQ(FindVertexes(model), FindVertexesResult::Found);
  ASSERT_EQ(model.vertexCount, 15);
  for (int k = 1; k <= 15; ++k) {
    const Point& v = model.vertexes[k];
    EXPECT_EQ(model.zValues[k], v.x + 1000 * v.y) << k;
  }
}

// An origin names the lines its point lies on, so both arrays have to be exchanged together. The
// vertexes are made up, because the swap needs no constraints.
TEST(OrderVertexes, SwapKeepsOriginsWithTheirVertexes) {
  ProblemModel model;
  model.vertexCount = 2;
  model.vertexes[1] = {1, 2};
  model.vertexes[2] = {3, 4};
  model.vertexOrigins[1] = {1, 2};
  model.vertexOrigins[2] = {3, 4};
  SwapVertexes(model, 1, 2);
  EXPECT_EQ(model.vertexes[1].x, 3);
  EXPECT_EQ(model.vertexOrigins[1].line1, 3);
  EXPECT_EQ(model.vertexes[2].y, 2);
  EXPECT_EQ(model.vertexOrigins[2].line2, 2);
}

// Z is 0, 4, 4, 3 along the walk. Only a strictly greater value may replace the maximum, otherwise
// the index would move on to 3.
TEST(EvaluateVertex, FirstOfEqualExtremesKeepsTheIndex) {
  ProblemModel model = ModelOf({"x>=0", "y>=0", "x+y<=4", "x<=3"});
  model.objectiveA = 1;
  model.objectiveB = 1;
  ASSERT_EQ(FindVertexes(model), FindVertexesResult::Found);
  // B (0,4) and C (3,1) both give 4; B keeps the index.
  EXPECT_EQ(model.maxIndex, 2);
  EXPECT_EQ(model.zValues[3], 4);
}

TEST(EvaluateVertex, HugeValuesStillSetTheIndexes) {
  // Z below -1e30 at every vertex: the maximum is still one of them.
  ProblemModel model = ModelOf({"x<=-1e20", "y<=-1e20", "x+y>=-1e21"});
  model.objectiveA = 1e20;
  model.objectiveB = 1e20;
  // A stale index beyond the three vertexes. If no Z value replaced it, the range check below
  // would fail before it is used to read zValues.
  model.maxIndex = 7;
  ASSERT_EQ(FindVertexes(model), FindVertexesResult::Found);
  ASSERT_EQ(model.vertexCount, 3);
  ASSERT_GE(model.maxIndex, 1);
  ASSERT_LE(model.maxIndex, 3);
  EXPECT_EQ(model.maxZ, model.zValues[model.maxIndex]);
  // The corner (-1e20,-1e20) gives 1e20·-1e20 twice, -2e40; the other two vertexes give about
  // -1e41.
  EXPECT_EQ(model.maxZ, -2e40);
}

}  // namespace
}  // namespace grafopt
