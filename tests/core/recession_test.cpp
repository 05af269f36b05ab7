#include "core/recession.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "core/region.h"
#include "model_fixture.h"

namespace grafopt {
namespace {

using testing::AddDrawnConstraints;
using testing::ModelOf;

TEST(ExactDotSign, SignsThatRoundingWouldGetWrong) {
  const double tiny = std::ldexp(1.0, -1074);  // the smallest subnormal
  const double half = std::ldexp(1.0, -538);
  const struct {
    const char* name;
    double ax, ay, bx, by;
    int sign;
  } rows[] = {
      {"exact zero", 1, 1, 1, -1, 0},
      {"whole numbers", 3, -2, 4, 5, 1},
      {"one product zero", 0, -2, 7, 5, -1},
      {"rounded products cancel", 0.1, 0.3, 3, -1, 1},  // 0.1·3 is just above 0.3
      {"rounded products cancel, other way", 0.1, 0.3, -3, 1, -1},
      // (1 + 2^-52)·3 needs 54 bits and rounds to 3 + 2^-50, the other product.
      {"a product one bit too long", 1.0000000000000002, -1, 3, 3.000000000000001, -1},
      {"same rounded product", 0.1, 0.3, 0.3, -0.1, 0},
      {"overflowing products", 1e308, 1, 10, -1, 1},
      {"overflowing products cancel", 1e300, 1e300, 1e300, -1e300, 0},
      {"underflowing products", tiny, -half, 0.5, half, 1},
      {"huge against tiny", 1e-300, 1e300, 1e-300, -1e-300, -1},
      {"products beyond the double range nearly cancel", 1e300, 1e300, 1e300,
       -1.0000000000000002e300, -1},
      {"products below the double range cancel", 1e-200, -3e-200, 3e-200, 1e-200, 0},
      {"products below the double range nearly cancel", 1e-200, -3e-200, 3e-200,
       9.999999999999999e-201, 1},
      {"one product beyond, one below the double range", 1e-300, 1e300, 1e-300, 1e-300, 1},
      // Powers of two multiply exactly, but their products leave the range.
      {"exact products beyond the double range", std::ldexp(1.0, 600), -std::ldexp(1.0, 600),
       std::ldexp(1.0, 600), std::ldexp(1.0, 599), 1},
      {"exact products below the double range", std::ldexp(1.0, -600), -std::ldexp(1.0, -600),
       std::ldexp(1.0, -600), std::ldexp(1.0, -601), 1},
      // 2.25 = 2.25·1 = 1.5·1.5: equal magnitudes whose mantissa products
      // differ in length, so the comparison has to line them up.
      {"equal magnitudes, mantissas of unlike length", std::ldexp(2.25, -700),
       std::ldexp(1.5, -700), -std::ldexp(1.0, -700), std::ldexp(1.5, -700), 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ExactDotSign(row.ax, row.ay, row.bx, row.by), row.sign);
    EXPECT_EQ(ExactDotSign(row.bx, row.by, row.ax, row.ay), row.sign);
    EXPECT_EQ(ExactDotSign(-row.ax, -row.ay, row.bx, row.by), -row.sign);
    EXPECT_EQ(ExactDotSign(row.ay, row.ax, row.by, row.bx), row.sign);
  }
}

// Near 0 the rounded sum cannot tell, and the decimals decide: each row's
// products are compared as typed, with their digits lined up.
TEST(ExactDecimalDotSign, SignsOfTheNumbersAsTyped) {
  const struct {
    const char* name;
    double ax, ay, bx, by;
    int sign;
  } rows[] = {
      {"decimals cancel, their doubles do not", 0.1, -1, 10, 1, 0},
      {"decimals cancel across digit places", 0.25, -0.5, 2, 1, 0},
      {"decimals cancel across digit places, other way", 0.5, -0.25, 1, 2, 0},
      {"last digit decides", 0.1, -0.3, 3, 1.0000000000000002, -1},
      {"last digit decides, other way", 0.1, -0.3, 3, 0.9999999999999998, 1},
      {"leading digit places differ", 0.1, -1, 100, 9.999999999999998, 1},
      {"leading digit places differ, other way", 0.1, -1, 100, 10.000000000000002, -1},
      {"whole numbers", 3, -2, 4, 6, 0},
      {"away from zero", 0.1, 0.3, 3, -0.5, 1},
      {"one product zero", 0, -0.2, 7, 0.5, -1},
      {"one product zero, the other subnormal", 5e-324, 0, 1, 1, 1},
      {"every number a fraction", 0.1, 0.5, 0.1, -0.02, 0},
      {"huge decimals", 1e308, -1e307, 0.1, 1, 0},
      {"subnormal as typed", 5e-324, -1e-323, 2, 1, 0},
      // 5e-324 is 4.94...e-324 as a double: the rounded products say -1.
      {"subnormal far from its decimal", 5e-324, -5e-24, 1e300, 1, 0},
      {"decimals of extreme sizes cancel", 1e300, -1e299, 1e-290, 1e-289, 0},
      {"decimals of extreme sizes, last digit decides", 1e300, -1e299, 1e-290,
       1.0000000000000001e-289, -1},
      {"products of decimals beyond the double range", 3e200, -2e200, 2e200, 3e200, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ExactDecimalDotSign(row.ax, row.ay, row.bx, row.by), row.sign);
    EXPECT_EQ(ExactDecimalDotSign(row.bx, row.by, row.ax, row.ay), row.sign);
    EXPECT_EQ(ExactDecimalDotSign(row.ay, row.ax, row.by, row.bx), row.sign);
    EXPECT_EQ(ExactDecimalDotSign(-row.ax, -row.ay, row.bx, row.by), -row.sign);
  }
  // The binary sign of the first row is not 0: the decimal path is the one tested.
  EXPECT_EQ(ExactDotSign(0.1, -1, 10, 1), 1);
}

TEST(FindObjectiveUnboundedness, FromTheRecessionDirections) {
  const struct {
    const char* name;
    std::initializer_list<const char*> constraints;
    double a, b;
    bool above, below;
  } rows[] = {
      {"quadrant, growing Z", {"x>=0", "y>=0"}, 1, 1, true, false},
      {"quadrant, falling Z", {"x>=0", "y>=0"}, -1, -1, false, true},
      {"quadrant, mixed Z", {"x>=0", "y>=0"}, 1, -1, true, true},
      {"closed square", {"x>=0", "y>=0", "x<=2", "y<=2"}, 1, -1, false, false},
      {"strip narrower than a unit", {"x>=0", "y>=0", "y<=0.5"}, 1, 1, true, false},
      {"strip, Z bounded above", {"x>=0", "y>=0", "y<=0.5"}, -1, 1, false, true},
      {"half-plane along Z", {"x+y<=4"}, 1, 1, false, true},
      {"half-plane against Z", {"x+y<=4"}, -1, -1, true, false},
      {"half-plane across Z", {"x+y<=4"}, 1, -1, true, true},
      {"line along constant Z", {"x+y<=4", "x+y>=4"}, 1, 1, false, false},
      // Parallel lines facing one way: the cone is a half-plane, and only an
      // axis direction finds Z falling, since Z is constant along the lines.
      {"two half-planes facing one way", {"x+y<=4", "x+y<=6"}, 1, 1, false, true},
      {"two half-planes facing one way, Z against", {"x+y<=4", "2x+2y<=6"}, -1, -1, true, false},
      {"line across Z", {"x+y<=4", "x+y>=4"}, 1, -1, true, true},
      {"open chain", {"x>=0", "y>=0", "x+y>=2"}, 1, 2, true, false},
      {"narrow wedge", {"y>=0", "-5E-4x+y<=0"}, -0.0002, 1, true, true},
      {"narrow wedge, Z along its upper edge", {"y>=0", "-5E-4x+y<=0"}, -5e-4, 1, false, true},
      // The slope 1/3 does not round-trip through a double; the direction
      // (3, 1) of the line is exact, so Z = x - 3y is bounded above by 0.
      {"edge with an inexact slope", {"x>=0", "-x+3y>=0"}, 1, -3, false, true},
      // Z constant along an edge of decimal slope: as typed, the products
      // cancel (0.1·10 = 1, 3·0.3 = 0.9) though their doubles do not.
      {"Z along an edge of decimal slope", {"y>=0", "0.1x-y>=0"}, 1, -10, true, false},
      {"decimal Z along an edge", {"y>=0", "x-3y>=0"}, 0.3, -0.9, true, false},
      {"decimal Z along an edge, falling", {"y>=0", "x-3y>=0"}, -0.3, 0.9, false, true},
      {"vertical edges", {"x>=1", "x<=2", "y>=0"}, 1, 1, true, false},
      {"vertical edges, Z across", {"x>=1", "x<=2", "y>=0"}, 1, -1, false, true},
      {"negative coefficients turn the sides", {"-x>=0", "-y<=0"}, -1, 1, true, false},
      {"huge coefficients", {"1e300x>=0", "1e300y>=0"}, 1e300, 1e300, true, false},
      {"huge coefficients, Z along an edge",
       {"1e300x>=0", "1e300x-1e300y<=0"},
       1e300,
       -1e300,
       false,
       true},
      {"tiny coefficients, Z along an edge",
       {"1e-300x>=0", "1e-300x-1e-300y<=0"},
       1e-300,
       -1e-300,
       false,
       true},
      {"huge and tiny mixed", {"1e-300x>=0", "1e300x-1e300y<=0"}, -1e-300, 1e300, true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ProblemModel model = ModelOf(row.constraints);
    model.objectiveA = row.a;
    model.objectiveB = row.b;
    const ObjectiveUnboundedness u = FindObjectiveUnboundedness(model);
    EXPECT_EQ(u.above, row.above);
    EXPECT_EQ(u.below, row.below);
  }
}

// The walk's proofs that Z is bounded: three edges a third apart, and every
// edge in turn. Each must hold only where the exact search finds Z bounded
// both ways, for any objective.
void ExpectBoundedWherever(const ProblemModel& solved, bool proved) {
  if (!proved) return;
  for (const auto& [a, b] : {std::pair{1.0, 1.0}, {1.0, -1.0}, {-0.5, 2.0}, {0.1, -10.0}}) {
    ProblemModel model = solved;
    model.objectiveA = a;
    model.objectiveB = b;
    const ObjectiveUnboundedness u = FindObjectiveUnboundedness(model);
    EXPECT_FALSE(u.above || u.below) << a << " " << b;
  }
}

TEST(WalkEdges, ProveTheBoundedRegionsTheyCan) {
  const struct {
    const char* name;
    std::initializer_list<const char*> constraints;
    bool threeEdges, everyEdge;
  } rows[] = {
      {"triangle", {"x>=0", "y>=0", "x+y<=4"}, true, true},
      // No three of a rectangle's normals surround the origin.
      {"rectangle", {"x>=0", "y>=0", "x<=3", "y<=2"}, false, true},
      {"four sides", {"x>=0", "y>=0", "x+y<=4", "x<=3"}, false, true},
      {"pentagon", {"y<=9", "-3x+y<=3", "3x+4y>=15", "3x-4y<=15", "3x+y<=33"}, true, true},
      // Edges 1, 2 and 4 of five do not surround the origin: every edge is needed.
      {"rectangle with a corner cut", {"x>=0", "y>=0", "x<=3", "y<=2", "x+y<=4"}, false, true},
      {"decimal hexagon",
       {"x>=0.5", "y>=0.5", "x<=3.5", "y<=2.5", "x+y<=5.5", "0.1x-y<=0.1"},
       false,
       true},
      // Two of the three edges (0.1x+0.3y<=1 and x+3y>=-4) are parallel as
      // typed, though 0.1·3 and 0.3·1 differ as doubles: their normals do
      // not surround the origin with the third one.
      {"three edges, two parallel as typed",
       {"y>=-4", "0.1x+0.3y<=1", "x+3y>=-4", "x-y<=6", "x>=0", "x<=5"},
       false,
       true},
      // Thinner than the side tests' tolerance: the walk closes around an
      // open strip, and neither proof may claim it.
      {"walk closed around an open strip",
       {"x>=0", "y>=0", "y<=0.0005", "x+1000y>=0.1"},
       false,
       false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ProblemModel model = ModelOf(row.constraints);
    model.objectiveA = 1;
    model.objectiveB = 1;
    ASSERT_EQ(FindVertexes(model), FindVertexesResult::Found);
    ASSERT_TRUE(model.regionClosed);
    EXPECT_EQ(WalkEdgesEncloseRegion(model), row.threeEdges);
    EXPECT_EQ(WalkEdgesTurnOneWay(model), row.everyEdge);
    ExpectBoundedWherever(model, WalkEdgesEncloseRegion(model) || WalkEdgesTurnOneWay(model));
  }
}

TEST(WalkEdges, ProveNothingTheExactSearchDenies) {
  std::mt19937 random(7);
  const double numbers[] = {-3, -1, -0.1, 0, 0.0005, 0.1, 1, 2, 10, 1000};
  int closed = 0, proved = 0;
  for (int exercise = 0; exercise < 20000; ++exercise) {
    ProblemModel model;
    const int n = 3 + static_cast<int>(random() % 6);
    AddDrawnConstraints(model, n, random, numbers);
    model.objectiveA = 1;
    model.objectiveB = 1;
    if (FindVertexes(model) != FindVertexesResult::Found || !model.regionClosed) continue;
    ++closed;
    const bool bounded = WalkEdgesEncloseRegion(model) || WalkEdgesTurnOneWay(model);
    proved += bounded ? 1 : 0;
    SCOPED_TRACE(exercise);
    ExpectBoundedWherever(model, bounded);
  }
  EXPECT_GT(closed, 1000);
  EXPECT_GT(proved, closed / 2);
}

}  // namespace
}  // namespace grafopt
