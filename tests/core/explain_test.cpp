#include "core/explain.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/recession.h"
#include "core/solve.h"
#include "model_fixture.h"

namespace grafopt {
namespace {

using testing::ModelOf;

constexpr double kInf = std::numeric_limits<double>::infinity();

// An interval with closed finite ends, as the explanation gives them.
Interval Closed(double low, double high) {
  return Interval{low, high, !std::isinf(low), !std::isinf(high)};
}

void ExpectInterval(const Interval& got, const Interval& want, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(got.low, want.low);
  EXPECT_EQ(got.high, want.high);
  EXPECT_EQ(got.lowClosed, want.lowClosed);
  EXPECT_EQ(got.highClosed, want.highClosed);
}

struct PriceRow {
  int constraint;
  double price;
  Interval range;
};

void ExpectPrices(const OptimumExplanation& e, std::initializer_list<PriceRow> rows) {
  for (const PriceRow& row : rows) {
    SCOPED_TRACE("constraint " + std::to_string(row.constraint));
    const ShadowPrice& p = e.prices[static_cast<std::size_t>(row.constraint)];
    EXPECT_EQ(p.price, row.price);
    ExpectInterval(p.rhsRange, row.range, "right-hand side range");
  }
}

std::vector<int> Binding(const OptimumExplanation& e) {
  return {e.binding.begin(), e.binding.begin() + e.bindingCount};
}

struct Solved {
  ProblemModel model;
  SolveOutcome outcome;
  Explanation explanation;
};

Solved SolveAndExplain(std::initializer_list<const char*> constraints, const char* a,
                       const char* b) {
  Solved s{ModelOf(constraints), {}, {}};
  s.outcome = Solve(s.model, a, b);
  EXPECT_TRUE(s.outcome.ok) << s.outcome.refusal.caption;
  ExplainSolve(s.model, s.outcome.marks, s.explanation);
  return s;
}

const std::initializer_list<const char*> kSquare = {"x>=0", "y>=0", "x+y<=4", "x<=3"};

TEST(ExplainSolve, SingleOptimaOfTheSquare) {
  const Solved s = SolveAndExplain(kSquare, "2", "1");
  const OptimumExplanation& max = s.explanation.maximum;
  ASSERT_EQ(max.status, OptimumStatus::Optimal);
  EXPECT_EQ(max.vertex, 3);  // C (3,1)
  EXPECT_EQ(max.segmentEnd, 0);
  EXPECT_EQ(Binding(max), (std::vector<int>{3, 4}));
  EXPECT_TRUE(max.exact);
  // (2, 1) = 1·(1, 1) + 1·(1, 0)
  EXPECT_EQ(max.multipliers[0].constraint, 3);
  EXPECT_EQ(max.multipliers[0].value, 1);
  EXPECT_EQ(max.multipliers[1].constraint, 4);
  EXPECT_EQ(max.multipliers[1].value, 1);
  EXPECT_EQ(max.optimalAlong, 0);
  ExpectInterval(max.rangeA, Closed(1, kInf), "A");
  ExpectInterval(max.rangeB, Closed(0, 2), "B");
  // x >= 0 and y >= 0 do not bind: price 0 while the vertex stays on their
  // side; x + y <= 4 moves C along x = 3 until y = 0 stops it.
  ExpectPrices(max, {{1, 0, Closed(-kInf, 3)},
                     {2, 0, Closed(-kInf, 1)},
                     {3, 1, Closed(3, kInf)},
                     {4, 1, Closed(0, 4)}});

  const OptimumExplanation& min = s.explanation.minimum;
  ASSERT_EQ(min.status, OptimumStatus::Optimal);
  EXPECT_EQ(min.vertex, 1);  // A (0,0)
  EXPECT_EQ(Binding(min), (std::vector<int>{1, 2}));
  // -(2, 1) = 2·(-1, 0) + 1·(0, -1)
  EXPECT_EQ(min.multipliers[0].value, 2);
  EXPECT_EQ(min.multipliers[1].value, 1);
  ExpectInterval(min.rangeA, Closed(0, kInf), "A");
  ExpectInterval(min.rangeB, Closed(0, kInf), "B");
  // Raising the right-hand side of a binding ">=" raises the minimum.
  ExpectPrices(min, {{1, 2, Closed(-kInf, 3)},
                     {2, 1, Closed(-kInf, 4)},
                     {3, 0, Closed(0, kInf)},
                     {4, 0, Closed(0, kInf)}});
}

TEST(ExplainSolve, SegmentOfOptimaEndsItsRangeAtTheCurrentRatio) {
  const Solved s = SolveAndExplain(kSquare, "1", "1");
  const OptimumExplanation& max = s.explanation.maximum;
  ASSERT_EQ(max.status, OptimumStatus::Optimal);
  EXPECT_EQ(max.vertex, 2);  // B (0,4), the segment B - C
  EXPECT_EQ(max.segmentEnd, 3);
  EXPECT_EQ(Binding(max), (std::vector<int>{1, 3}));
  EXPECT_EQ(max.multipliers[0].value, 0);  // x >= 0
  EXPECT_EQ(max.multipliers[1].value, 1);  // x + y <= 4
  EXPECT_EQ(max.optimalAlong, 3);
  // B stays optimal while A <= B: the range ends at the current A.
  ExpectInterval(max.rangeA, Closed(-kInf, 1), "A");
  ExpectInterval(max.rangeB, Closed(1, kInf), "B");
}

TEST(ExplainSolve, DegenerateVertexUsesTheNormalsNextToTheGradient) {
  // x + 2y <= 5 passes through C (3,1) as well.
  const Solved s = SolveAndExplain({"x>=0", "y>=0", "x+y<=4", "x<=3", "x+2y<=5"}, "2", "1");
  const OptimumExplanation& max = s.explanation.maximum;
  ASSERT_EQ(max.status, OptimumStatus::Optimal);
  EXPECT_EQ(max.vertex, 3);
  EXPECT_EQ(Binding(max), (std::vector<int>{3, 4, 5}));
  EXPECT_TRUE(max.exact);
  // (2, 1) lies between (1, 0) and (1, 1); (1, 2) lies outside that pair.
  EXPECT_EQ(max.multipliers[0].constraint, 3);
  EXPECT_EQ(max.multipliers[1].constraint, 4);
  EXPECT_EQ(max.multipliers[0].value, 1);
  EXPECT_EQ(max.multipliers[1].value, 1);
  // The range spans all three normals: C stays optimal down to A = B/2.
  ExpectInterval(max.rangeA, Closed(0.5, kInf), "A");
}

// One side of a price as expected: its rate and the ends of its interval
// (one of them the constraint's own c); `none` where the region empties.
struct Side {
  bool exists;
  double price;
  double low;
  double high;
};
constexpr Side kNoSide{false, 0, 0, 0};
constexpr Side S(double price, double low, double high) { return Side{true, price, low, high}; }

struct SidesRow {
  int constraint;
  Side lowered;
  Side raised;
};

void ExpectSide(const PriceSide& got, const Side& want, const char* what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(got.exists, want.exists);
  if (!want.exists) return;
  EXPECT_NEAR(got.price, want.price, 1e-12 * (1 + std::fabs(want.price)));
  for (const auto& [end, wanted] :
       {std::pair{got.range.low, want.low}, {got.range.high, want.high}}) {
    if (std::isinf(wanted)) {
      EXPECT_EQ(end, wanted);
    } else {
      EXPECT_NEAR(end, wanted, 1e-12 * (1 + std::fabs(wanted)));
    }
  }
}

// Both sides of each listed price, and how they make the one price: the
// same rate on both sides gives it with the union of their intervals.
void ExpectSides(const OptimumExplanation& e, const std::vector<SidesRow>& rows) {
  for (const SidesRow& row : rows) {
    SCOPED_TRACE("constraint " + std::to_string(row.constraint));
    const ShadowPrice& p = e.prices[static_cast<std::size_t>(row.constraint)];
    ExpectSide(p.lowered, row.lowered, "lowered");
    ExpectSide(p.raised, row.raised, "raised");
    const bool differ =
        row.lowered.exists && row.raised.exists && row.lowered.price != row.raised.price;
    EXPECT_EQ(p.twoSided, differ);
    if (differ) {
      EXPECT_EQ(p.price, p.raised.price);
      continue;
    }
    EXPECT_EQ(p.price, row.raised.exists ? p.raised.price : p.lowered.price);
    EXPECT_EQ(p.rhsRange.low, row.lowered.exists ? p.lowered.range.low : p.rhs);
    EXPECT_EQ(p.rhsRange.high, row.raised.exists ? p.raised.range.high : p.rhs);
  }
}

// Hand-solved exercises: the binding set, the optimal edge and the price of
// each constraint on each side of its c, with the whole interval over which
// the optimal Z keeps that rate.
TEST(ExplainSolve, PricesOnBothSidesOfEveryRightHandSide) {
  struct Row {
    const char* name;
    std::initializer_list<const char*> constraints;
    const char* a;
    const char* b;
    bool maximum;
    std::vector<int> binding;
    int optimalAlong;
    std::vector<SidesRow> prices;
  };
  const Row rows[] = {
      {"product mix",
       {"x>=0", "y>=0", "2x+y<=100", "x+y<=80", "x<=40"},
       "30",
       "20",
       true,
       {3, 4},
       0,
       {{1, S(0, -kInf, 0), S(0, 0, 20)},
        {2, S(0, -kInf, 0), S(0, 0, 60)},
        {3, S(10, 80, 100), S(10, 100, 120)},
        {4, S(10, 60, 80), S(10, 80, 100)},
        {5, S(0, 20, 40), S(0, 40, kInf)}}},
      {"priced per unit of the c shown, not of the line in lowest terms",
       {"x>=0", "y>=0", "2x+3.999y<=8"},  // shown as 2x+4y<=8
       "1",
       "1",
       true,
       {2, 3},
       0,
       {{2, S(-1, -kInf, 0), S(-1, 0, 2)}, {3, S(0.5, 0, 8), S(0.5, 8, kInf)}}},
      {"three lines through the vertex",
       {"x>=0", "y>=0", "x+y<=4", "x<=3", "x+2y<=5"},
       "2",
       "1",
       true,
       {3, 4, 5},
       0,
       {{1, S(0, -kInf, 0), S(0, 0, 3)},
        {2, S(0, -kInf, 0), S(0, 0, 1)},
        {3, S(1, 3, 4), S(0, 4, kInf)},
        {4, S(1.5, 0, 3), S(1, 3, 4)},
        {5, S(0.5, 3, 5), S(0, 5, kInf)}}},
      {"four lines through the vertex",
       {"x<=2", "y<=2", "x+y<=4", "2x+y<=6"},
       "3",
       "2",
       true,
       {1, 2, 3, 4},
       0,
       {{1, S(3, -kInf, 2), S(0, 2, kInf)},
        {2, S(2, -kInf, 2), S(0, 2, kInf)},
        {3, S(2, -kInf, 4), S(0, 4, kInf)},
        {4, S(1.5, -kInf, 6), S(0, 6, kInf)}}},
      {"a parallel constraint takes over where it meets",
       {"x>=0", "y>=0", "x+y<=4", "x+y<=5"},
       "2",
       "1",
       true,
       {2, 3},
       0,
       {{3, S(2, 0, 4), S(2, 4, 5)}, {4, S(0, 4, 5), S(0, 5, kInf)}}},
      {"a rescaled copy through the vertex",
       {"x>=0", "y>=0", "x+y<=4", "0.5x+0.5y<=2"},
       "2",
       "1",
       true,
       {2, 3, 4},
       0,
       {{3, S(2, 0, 4), S(0, 4, kInf)}, {4, S(4, 0, 2), S(0, 2, kInf)}}},
      {"a segment of minima",
       {"x>=0", "y>=0", "x+y>=2", "x<=5", "y<=5"},
       "1",
       "1",
       false,
       {1, 3},
       3,
       {{1, S(0, -kInf, 0), S(0, 0, 2)},
        {3, S(1, 0, 2), S(1, 2, 10)},
        {4, S(0, 0, 5), S(0, 5, kInf)},
        {5, S(0, 0, 5), S(0, 5, kInf)}}},
      {"the minimum where Z is unbounded above",
       {"x>=0", "y>=0", "x+y>=2"},
       "1",
       "2",
       false,
       {2, 3},
       0,
       {{1, S(0, -kInf, 0), S(0, 0, 2)},
        {2, S(1, -kInf, 0), S(1, 0, 2)},
        {3, S(1, 0, 2), S(1, 2, kInf)}}},
      {"the maximum where Z is unbounded below",
       {"x<=4", "y<=3", "x>=0"},
       "1",
       "1",
       true,
       {1, 2},
       0,
       {{1, S(1, 0, 4), S(1, 4, kInf)},
        {2, S(1, -kInf, 3), S(1, 3, kInf)},
        {3, S(0, -kInf, 0), S(0, 0, 4)}}},
      {"a corner that only touches x + y <= 4: no optimal edge",
       {"x>=0", "y>=0", "x+y<=4", "x<=2", "y<=2"},
       "1",
       "1",
       true,
       {3, 4, 5},
       0,
       {{3, S(1, 0, 4), S(0, 4, kInf)}, {4, S(1, 0, 2), S(0, 2, kInf)}}},
      {"a one-point region",
       {"x>=0", "y>=0", "x+y<=0"},
       "1",
       "1",
       true,
       {1, 2, 3},
       0,
       {{1, S(0, -kInf, 0), kNoSide}, {2, S(0, -kInf, 0), kNoSide}, {3, kNoSide, S(1, 0, kInf)}}},
      {"a one-segment region",
       {"x>=0", "y>=0", "x+y<=2", "x+y>=2"},
       "1",
       "2",
       true,
       {1, 3, 4},
       0,
       {{1, S(-1, -kInf, 0), S(-1, 0, 2)},
        {2, S(0, -kInf, 0), S(0, 0, 2)},
        {3, kNoSide, S(2, 2, kInf)},
        {4, S(0, -kInf, 2), kNoSide}}},
      {"a one-segment region with Z constant along it",
       {"x>=0", "y>=0", "x+y<=2", "x+y>=2"},
       "1",
       "1",
       true,
       {1, 3, 4},
       3,
       {{3, kNoSide, S(1, 2, kInf)}, {4, S(0, -kInf, 2), kNoSide}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Solved s = SolveAndExplain(row.constraints, row.a, row.b);
    const OptimumExplanation& e = row.maximum ? s.explanation.maximum : s.explanation.minimum;
    ASSERT_EQ(e.status, OptimumStatus::Optimal);
    ASSERT_TRUE(e.exact);
    EXPECT_EQ(Binding(e), row.binding);
    EXPECT_EQ(e.optimalAlong, row.optimalAlong);
    ExpectSides(e, row.prices);
  }
}

// Numbers near the ends of the double range, where a cross product of two
// normals under- or overflows in doubles: every price to within rounding
// of its own size (not 0 for a tiny one) and every interval end a number.
TEST(ExplainSolve, PricesOfHugeAndTinyNumbers) {
  auto expectRelative = [](double got, double want, const char* what) {
    SCOPED_TRACE(what);
    if (std::isinf(want) || want == 0) {
      EXPECT_EQ(got, want);
    } else {
      EXPECT_NEAR(got, want, 1e-12 * std::fabs(want));
    }
  };
  const double tinyB = 9E-324;  // a subnormal: read as 2^-1073
  struct Row {
    const char* name;
    std::initializer_list<const char*> constraints;
    const char* a;
    const char* b;
    std::vector<SidesRow> prices;  // of the minimum
  };
  const Row rows[] = {
      {"coefficients of 2.1e222",
       {"2.1e222y>=8", "y>=0", "2.1e222x>=0"},
       "1",
       "1",
       {{1, S(1 / 2.1e222, 0, 8), S(1 / 2.1e222, 8, kInf)},
        {2, S(0, -kInf, 0), S(0, 0, 8 / 2.1e222)},
        {3, S(1 / 2.1e222, -kInf, 0), S(1 / 2.1e222, 0, kInf)}}},
      {"a subnormal B",
       {"y>=0", "x+5y>=-2", "0.2x>=0"},
       "222",
       "9E-324",
       {{1, S(tinyB, -0.4, 0), S(tinyB, 0, kInf)}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Solved s = SolveAndExplain(row.constraints, row.a, row.b);
    const OptimumExplanation& e = s.explanation.minimum;
    ASSERT_EQ(e.status, OptimumStatus::Optimal);
    ASSERT_TRUE(e.exact);
    for (const SidesRow& want : row.prices) {
      SCOPED_TRACE("constraint " + std::to_string(want.constraint));
      const ShadowPrice& p = e.prices[static_cast<std::size_t>(want.constraint)];
      for (const auto& [got, side] :
           {std::pair{&p.lowered, &want.lowered}, {&p.raised, &want.raised}}) {
        ASSERT_TRUE(got->exists);
        expectRelative(got->price, side->price, "price");
        expectRelative(got->range.low, side->low, "low end");
        expectRelative(got->range.high, side->high, "high end");
      }
    }
  }
  // A multiplier of 1.5e309 and the end of B's range there lie beyond the
  // doubles: infinite, and the end open like any infinite end.
  const Solved s = SolveAndExplain({"x+3855555y>=0", "y<=0"}, "-4E302", "-2");
  const OptimumExplanation& max = s.explanation.maximum;
  ASSERT_EQ(max.status, OptimumStatus::Optimal);
  ExpectInterval(max.rangeB, Closed(-kInf, kInf), "B");
  EXPECT_EQ(max.prices[2].price, kInf);
  ExpectInterval(max.prices[2].rhsRange, Closed(-kInf, kInf), "the price of [2]");
}

// The Solve lists the crossing of [2] and [3] as three nearly equal
// vertexes; [1] passes through it exactly (2.82 * 357/47 = 21.42), so the
// vertex is degenerate and its ranges span all three normals.
TEST(ExplainSolve, EveryLineThroughTheVertexBindsThoughTheSolveSplitsIt) {
  const Solved s = SolveAndExplain({"2.82x>=21.42", "x-6y<=3", "-9x+7y>=-63"}, "1.5", "-3");
  const OptimumExplanation& max = s.explanation.maximum;
  ASSERT_EQ(max.status, OptimumStatus::Optimal);
  EXPECT_TRUE(max.exact);
  EXPECT_EQ(Binding(max), (std::vector<int>{1, 2, 3}));
  ExpectInterval(max.rangeA, Closed(-kInf, 27.0 / 7), "A");
  ExpectInterval(max.rangeB, Closed(-kInf, -7.0 / 6), "B");
}

TEST(ExplainSolve, DegenerateOptimaOnFewAndManyLines) {
  // B (0,4) lies on x >= 0, x + y <= 4 twice and y <= 4: of the pairs that
  // hold (1, 1) with multipliers >= 0, the tightest is [3] and [6].
  {
    const Solved s =
        SolveAndExplain({"x>=0", "y>=0", "x+y<=4", "x+y<=4", "x<=4", "y<=4"}, "1", "1");
    const OptimumExplanation& max = s.explanation.maximum;
    ASSERT_EQ(max.status, OptimumStatus::Optimal);
    EXPECT_EQ(max.vertex, 2);
    EXPECT_EQ(Binding(max), (std::vector<int>{1, 3, 4, 6}));
    EXPECT_TRUE(max.exact);
    EXPECT_EQ(max.multipliers[0].constraint, 3);
    EXPECT_EQ(max.multipliers[0].value, 1);
    EXPECT_EQ(max.multipliers[1].constraint, 6);
    EXPECT_EQ(max.multipliers[1].value, 0);
    EXPECT_EQ(max.optimalAlong, 3);
  }
  // A segment region: Z = x - y is 0 all along it, both ends are optimal
  // both ways, and A's range ends at the current ratio on each side.
  {
    const Solved s = SolveAndExplain({"x-y>=0", "x-y<=0", "x>=0", "x<=5"}, "1", "-1");
    const OptimumExplanation& max = s.explanation.maximum;
    const OptimumExplanation& min = s.explanation.minimum;
    ASSERT_EQ(max.status, OptimumStatus::Optimal);
    ASSERT_EQ(min.status, OptimumStatus::Optimal);
    EXPECT_EQ(max.segmentEnd, 2);
    EXPECT_EQ(min.segmentEnd, 0);  // the minimum has no segment mark
    ExpectInterval(max.rangeA, Closed(-kInf, 1), "max A");
    ExpectInterval(max.rangeB, Closed(-kInf, -1), "max B");
    ExpectInterval(min.rangeA, Closed(1, kInf), "min A");
    ExpectInterval(min.rangeB, Closed(-1, kInf), "min B");
  }
  // A one-point region: bounded both ways, so the side the probe did not
  // mark is not unbounded; the only line carries one mark.
  {
    const Solved s = SolveAndExplain({"x>=0", "y>=0", "x<=0", "y<=0"}, "1", "1");
    EXPECT_EQ(s.explanation.maximum.status, OptimumStatus::Optimal);
    EXPECT_EQ(s.explanation.minimum.status, OptimumStatus::NotMarked);
    const LineMarks marks = MarksOfLine(s.outcome.marks, 1);
    ASSERT_EQ(marks.count, 1);
    EXPECT_EQ(marks.kinds[0], MarkKind::SingleMax);
  }
  // Three lines through a vertex of a wedge: the pair of [1] and [2] misses
  // (2, 1), the pair of [1] and [3] after it is the tightest.
  {
    const Solved s = SolveAndExplain({"x<=0", "2x-y<=0", "x+y<=0"}, "2", "1");
    const OptimumExplanation& max = s.explanation.maximum;
    ASSERT_EQ(max.status, OptimumStatus::Optimal);
    EXPECT_EQ(Binding(max), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(max.exact);
    EXPECT_EQ(max.multipliers[0].constraint, 1);
    EXPECT_EQ(max.multipliers[0].value, 1);
    EXPECT_EQ(max.multipliers[1].constraint, 3);
    EXPECT_EQ(max.multipliers[1].value, 1);
    ExpectInterval(max.rangeA, Closed(1, kInf), "A");
    ExpectInterval(max.rangeB, Closed(-1, 2), "B");
  }
  // Ten lines through one vertex: all ten bind, the tightest pair is the
  // line whose normal is -(A, B) and its neighbour, and raising the tenth
  // right-hand side moves the minimum to (0, c/5).
  {
    const Solved s = SolveAndExplain({"x>=0", "y>=0", "x+y>=0", "x+2y>=0", "2x+y>=0", "x+3y>=0",
                                      "3x+y>=0", "x+4y>=0", "4x+y>=0", "x+5y>=0"},
                                     "1", "1");
    const OptimumExplanation& min = s.explanation.minimum;
    ASSERT_EQ(min.status, OptimumStatus::Optimal);
    EXPECT_EQ(Binding(min), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(min.exact);
    EXPECT_EQ(min.multipliers[0].constraint, 3);
    EXPECT_EQ(min.multipliers[0].value, 1);
    EXPECT_EQ(min.multipliers[1].constraint, 4);
    EXPECT_EQ(min.multipliers[1].value, 0);
    ExpectInterval(min.rangeA, Closed(0, kInf), "A");
    ExpectInterval(min.rangeB, Closed(0, kInf), "B");
    const ShadowPrice& tenth = min.prices[10];
    EXPECT_TRUE(tenth.twoSided);
    EXPECT_EQ(tenth.lowered.price, 0);
    EXPECT_EQ(tenth.raised.price, 0.2);
    ExpectInterval(tenth.raised.range, Closed(0, kInf), "raised c of [10]");
  }
}

TEST(ExplainSolve, UnboundedZGivesARayOfTheRegion) {
  const Solved s = SolveAndExplain({"x>=0", "y>=0", "x+y>=2"}, "1", "2");
  const OptimumExplanation& max = s.explanation.maximum;
  ASSERT_EQ(max.status, OptimumStatus::Unbounded);
  EXPECT_EQ(max.rayPoint.x, 0);
  EXPECT_EQ(max.rayPoint.y, 2);
  EXPECT_EQ(max.rayDirection.x, 0);
  EXPECT_EQ(max.rayDirection.y, 1);
  EXPECT_EQ(s.explanation.minimum.status, OptimumStatus::Optimal);
  EXPECT_EQ(s.explanation.minimum.vertex, 2);  // B (2,0)

  // Falling without bound: the ray runs along y = 0 to the left of (0,0).
  const Solved t = SolveAndExplain({"y>=0", "x<=0"}, "1", "-1");
  ASSERT_EQ(t.explanation.minimum.status, OptimumStatus::Unbounded);
  const Point& d = t.explanation.minimum.rayDirection;
  EXPECT_LT(1 * d.x - 1 * d.y, 0);
  EXPECT_EQ(t.explanation.maximum.status, OptimumStatus::Optimal);  // "  <- Max"
}

TEST(ExplainSolve, RayLeavesFromAVertexAlongItsEdge) {
  struct Row {
    const char* name;
    std::initializer_list<const char*> constraints;
    const char* a;
    const char* b;
    bool maximum;  // the side that runs off
    int from;      // the vertex the ray leaves from
    Point along;   // its direction, up to a positive factor
  };
  const Row rows[] = {
      {"grows along the edge x + 9y = 6",
       {"y>=-1", "x+9y>=6", "x<=1"},
       "-4",
       "-1",
       true,
       1,
       {-9, 1}},
      {"falls along the edge x = 1", {"y>=-1", "x+9y>=6", "x<=1"}, "-4", "-1", false, 1, {0, 1}},
      // Three vertexes; only A lies on x = 13, the line the ray runs along.
      {"grows along x = 13, A far larger than B",
       {"x<=13", "5x+2y>=19", "9y>=25", "x>=0"},
       "99999999",
       "2.5E-1",
       true,
       1,
       {0, 1}},
      // A (2, 1) comes first and lies further along (0, 1), but not on x = 0.
      {"grows along x = 0 from B, though A lies higher",
       {"x-2y<=0", "x-y<=1", "x>=0"},
       "-2",
       "1",
       true,
       2,
       {0, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Solved s = SolveAndExplain(row.constraints, row.a, row.b);
    const OptimumExplanation& e = row.maximum ? s.explanation.maximum : s.explanation.minimum;
    ASSERT_EQ(e.status, OptimumStatus::Unbounded);
    EXPECT_EQ(e.rayPoint.x, s.model.vertexes[row.from].x);
    EXPECT_EQ(e.rayPoint.y, s.model.vertexes[row.from].y);
    EXPECT_EQ(ExactDotSign(e.rayDirection.x, e.rayDirection.y, row.along.y, -row.along.x), 0);
    EXPECT_EQ(ExactDotSign(e.rayDirection.x, e.rayDirection.y, row.along.x, row.along.y), 1);
  }
}

TEST(ExplainSolve, DecimalEdgeAgreesWithTheMark) {
  // Z = x - 10y is constant along y = 0.1x, though the doubles of 0.1 and 10
  // do not cancel: the explanation, like the mark, takes the decimals.
  const Solved s = SolveAndExplain({"x>=1", "y>=0", "0.1x-y>=0"}, "1", "-10");
  const OptimumExplanation& min = s.explanation.minimum;
  ASSERT_EQ(min.status, OptimumStatus::Optimal);
  EXPECT_EQ(min.vertex, 2);
  EXPECT_TRUE(min.exact);
  EXPECT_EQ(min.optimalAlong, 3);
  EXPECT_EQ(min.multipliers[0].value, 0);
  EXPECT_EQ(s.explanation.maximum.status, OptimumStatus::Unbounded);
}

TEST(ExplainSolve, SingleVertexWithZConstantAlongAnOpenEdge) {
  // One vertex, Z constant along the edge 6x + y = 45 that runs off to
  // infinity: the vertex (and the whole edge) is the optimum of the bounded
  // side, and Z runs off on the other.
  struct Row {
    const char* name;
    std::initializer_list<const char*> constraints;
    const char* a;
    const char* b;
    bool minimum;  // the bounded side
    int along;
  };
  const Row rows[] = {
      {"minimum", {"6x+y>=45", "3.75x<=35"}, "3", "0.5", true, 1},
      {"maximum", {"6x+y>=45", "3.75x<=35"}, "-3", "-0.5", false, 1},
      {"decimal edge, minimum", {"-2x-3y>=-26.69", "-2x-8y>=-55"}, "-1", "-1.5", true, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Solved s = SolveAndExplain(row.constraints, row.a, row.b);
    const OptimumExplanation& bounded = row.minimum ? s.explanation.minimum : s.explanation.maximum;
    const OptimumExplanation& open = row.minimum ? s.explanation.maximum : s.explanation.minimum;
    ASSERT_EQ(bounded.status, OptimumStatus::Optimal);
    EXPECT_EQ(bounded.vertex, 1);
    EXPECT_TRUE(bounded.exact);
    EXPECT_EQ(bounded.optimalAlong, row.along);
    ASSERT_EQ(open.status, OptimumStatus::Unbounded);
    // Along the edge Z stays the same: the ray is the other one, where Z
    // runs off.
    const double dz =
        std::stod(row.a) * open.rayDirection.x + std::stod(row.b) * open.rayDirection.y;
    EXPECT_EQ(dz > 0, row.minimum) << dz;
    EXPECT_NE(dz, 0);
  }
}

TEST(ExplainSolve, VertexKeptByTheToleranceIsNotClaimedExact) {
  // Lines 5, 7 and 9 nearly meet: the Solve keeps C, the crossing of 5 and
  // 9, which lies 0.007 (along y) outside 7, and marks it the minimum.
  const Solved s = SolveAndExplain({"x>=-8", "x<=0", "y>=-1", "y<=9", "4x+3y<=12", "3x+5y<=26",
                                    "-3x-7y>=-37", "-x-y>=-5", "-3x+3y<=22"},
                                   "1", "-2");
  const OptimumExplanation& min = s.explanation.minimum;
  ASSERT_EQ(min.status, OptimumStatus::Optimal);
  EXPECT_EQ(min.vertex, 3);
  EXPECT_FALSE(min.exact);
  EXPECT_EQ(min.outside, 7);
  EXPECT_TRUE(s.explanation.maximum.exact);
}

bool Within(const Interval& r, double v) {
  const double slack = 1e-9 * (1 + std::fabs(v));
  return r.low - slack <= v && v <= r.high + slack;
}

// On many exercises with decimal numbers: the explanation follows the marks,
// its ray is a ray of the region along which Z runs off, and its ranges and
// price intervals hold the current A, B and right-hand sides.
TEST(ExplainSolve, FollowsTheMarksOnGeneratedExercises) {
  std::mt19937 engine(1222);
  auto from = [&engine](int low, int high) {
    return low + static_cast<int>(engine() % static_cast<std::uint32_t>(high - low + 1));
  };
  auto decimal = [&from](int low, int high) {
    const int tenths = from(low * 10, high * 10);
    return std::to_string(tenths / 10) + "." + std::to_string(std::abs(tenths % 10));
  };
  int explained = 0;
  for (int exercise = 0; exercise < 400; ++exercise) {
    ProblemModel model;
    const int count = from(2, 7);
    for (int i = 0; i < count; ++i) {
      std::string text = decimal(-5, 5) + "x+" + decimal(-5, 5) + "y" +
                         (from(0, 1) == 0 ? "<=" : ">=") + decimal(-20, 20);
      Constraint c;
      if (!ConstraintFromText(text, c)) continue;  // both coefficients 0
      model.constraints[++model.constraintCount] = c;
    }
    if (model.constraintCount < 2) continue;
    const SolveOutcome out = Solve(model, decimal(-5, 5), decimal(-5, 5));
    if (!out.ok) continue;
    SCOPED_TRACE("exercise " + std::to_string(exercise));
    Explanation e;
    ExplainSolve(model, out.marks, e);
    const ObjectiveUnboundedness unbounded = FindObjectiveUnboundedness(model);
    for (const bool maximum : {true, false}) {
      const OptimumExplanation& o = maximum ? e.maximum : e.minimum;
      const int marked = maximum ? (out.marks.singleMax ? 1 : out.marks.max)
                                 : (out.marks.singleMin ? 1 : out.marks.min);
      if (marked != 0) {
        ASSERT_EQ(o.status, OptimumStatus::Optimal);
        EXPECT_EQ(o.vertex, marked);
      } else if (maximum ? unbounded.above : unbounded.below) {
        ASSERT_EQ(o.status, OptimumStatus::Unbounded);
        const Point& d = o.rayDirection;
        for (int i = 1; i <= model.constraintCount; ++i) {
          const CanonicalConstraint c = CanonicalOf(model, i);
          EXPECT_LE(ExactDecimalDotSign(c.nx, c.ny, d.x, d.y), 0) << "the ray leaves " << i;
        }
        EXPECT_EQ(ExactDecimalDotSign(model.objectiveA, model.objectiveB, d.x, d.y),
                  maximum ? 1 : -1);
      }
      if (o.status != OptimumStatus::Optimal || !o.exact) continue;
      ++explained;
      EXPECT_GE(o.multipliers[0].value, 0);
      EXPECT_GE(o.multipliers[1].value, 0);
      EXPECT_TRUE(Within(o.rangeA, model.objectiveA)) << o.rangeA.low << " " << o.rangeA.high;
      EXPECT_TRUE(Within(o.rangeB, model.objectiveB)) << o.rangeB.low << " " << o.rangeB.high;
      for (int i = 1; i <= model.constraintCount; ++i) {
        const ShadowPrice& p = o.prices[static_cast<std::size_t>(i)];
        EXPECT_TRUE(Within(p.rhsRange, p.rhs)) << "constraint " << i;
        if (i != o.multipliers[0].constraint && i != o.multipliers[1].constraint) {
          EXPECT_EQ(p.price, 0) << "constraint " << i;
        }
      }
    }
  }
  EXPECT_GT(explained, 100);
}

TEST(ExplainNoRegion, SmallestSetThatCannotHold) {
  struct Row {
    const char* name;
    std::initializer_list<const char*> constraints;
    std::vector<int> infeasible;
  };
  const Row rows[] = {
      {"pair", {"x>=0", "y>=0", "x+y>=4", "x+y<=2"}, {3, 4}},
      {"triple", {"x>=0", "y>=0", "x+y<=-1", "x<=5"}, {1, 2, 3}},
      {"triple among others", {"x<=5", "y<=5", "x>=2", "y>=2", "x+y<=3"}, {3, 4, 5}},
      {"a strip has no vertex but is not empty", {"x+y<=4", "x+y>=2"}, {}},
      {"a line has no vertex but is not empty", {"x<=2", "x>=2"}, {}},
      {"nor is a horizontal one", {"y>=1", "y<=1"}, {}},
      {"pair of vertical lines", {"x<=2", "x>=4"}, {1, 2}},
      {"pair of horizontal lines", {"y>=3", "y<=1"}, {1, 2}},
      {"huge coefficients", {"x>=0", "y>=0", "1e300x+1e300y<=-1e300"}, {1, 2, 3}},
      {"tiny coefficients", {"x>=0", "y>=0", "1e-300x+1e-300y<=-1e-300"}, {1, 2, 3}},
      {"huge pair", {"1e300x+1e300y>=1e300", "x>=0", "1e300x+1e300y<=-1e300"}, {1, 3}},
      // Each term of the triple's test is the product of three of these.
      {"huge triple", {"1e200x>=1e200", "1e200y>=1e200", "1e200x+1e200y<=1e200"}, {1, 2, 3}},
      {"tiny triple", {"1e-200x>=1e-200", "1e-200y>=1e-200", "1e-200x+1e-200y<=1e-200"}, {1, 2, 3}},
      {"huge strip is not empty", {"1e300x+1e300y<=1e300", "1e300x+1e300y>=-1e300"}, {}},
      {"pair of the first and the tenth",
       {"x+y>=4", "x>=-1", "x<=9", "y>=-1", "y<=9", "x<=10", "y<=10", "x>=-2", "y>=-2", "x+y<=2"},
       {1, 10}},
      {"triple with the tenth",
       {"x>=0", "y>=0", "x<=9", "y<=9", "x<=10", "y<=10", "x>=-2", "y>=-2", "x+y<=30", "x+y<=-1"},
       {1, 2, 10}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProblemModel model = ModelOf(row.constraints);
    const SolveOutcome out = Solve(model, "1", "1");
    ASSERT_FALSE(out.ok);
    Explanation e;
    ExplainNoRegion(model, e);
    EXPECT_EQ(std::vector<int>(e.infeasible.begin(), e.infeasible.begin() + e.infeasibleCount),
              row.infeasible);
  }
}

}  // namespace
}  // namespace grafopt
