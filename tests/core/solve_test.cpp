#include "core/solve.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/geometry.h"
#include "core/messages.h"
#include "core/parser.h"
#include "core/region.h"
#include "model_fixture.h"

namespace grafopt {
namespace {

using testing::AddDrawnConstraints;
using testing::ModelOf;
using Lines = std::vector<std::string>;

struct SolveRow {
  const char* name;
  std::initializer_list<const char*> constraints;
  const char* a;
  const char* b;
  Lines lines;
};

void ExpectSolves(const SolveRow& row) {
  SCOPED_TRACE(row.name);
  ProblemModel model = ModelOf(row.constraints);
  const SolveOutcome out = Solve(model, row.a, row.b);
  ASSERT_TRUE(out.ok) << out.refusal.caption;
  EXPECT_EQ(out.lines, row.lines);
  EXPECT_TRUE(model.solved);
  EXPECT_TRUE(model.objectiveDefined);
}

TEST(Solve, ResultLinesOfTheExamples) {
  const std::initializer_list<const char*> square = {"x>=0", "y>=0", "x+y<=4", "x<=3"};
  const SolveRow rows[] = {
      {"Z = 2x + y",
       square,
       "2",
       "1",
       {"A) (0,0)    Z= 0  <- Min.", "B) (0,4)    Z= 4", "C) (3,1)    Z= 7  <- Max.",
        "D) (3,0)    Z= 6"}},
      {"Z = x + y: maximum along a segment",
       square,
       "1",
       "1",
       {"A) (0,0)    Z= 0  <- Min.", "B) (0,4)    Z= 4  <- Max.",
        "C) (3,1)    Z= 4  <- Max. (SegmentB - C)", "D) (3,0)    Z= 3"}},
      {"Z = x - y",
       square,
       "1",
       "-1",
       {"A) (0,0)    Z= 0", "B) (0,4)    Z= -4  <- Min.", "C) (3,1)    Z= 2",
        "D) (3,0)    Z= 3  <- Max."}},
      {"open region: no false maximum",
       {"x>=0", "y>=0", "x+y>=2"},
       "1",
       "2",
       {"A) (0,2)    Z= 4", "B) (2,0)    Z= 2  <- Min."}},
      {"single vertex, minimum", {"x>=0", "y>=0"}, "1", "1", {"A) (0,0)    Z= 0  <- Min"}},
      {"single vertex, probe along y = 0",
       {"y>=0", "x<=0"},
       "-1",
       "1",
       {"A) (0,0)    Z= 0  <- Min"}},
      {"single vertex, maximum", {"y>=0", "x<=0"}, "1", "-1", {"A) (0,0)    Z= 0  <- Max"}},
      {"objective texts with blanks and exponents",
       square,
       " 2e0 ",
       "+1",
       {"A) (0,0)    Z= 0  <- Min.", "B) (0,4)    Z= 4", "C) (3,1)    Z= 7  <- Max.",
        "D) (3,0)    Z= 6"}},
      {"coordinates and Z with three digits",
       {"x>=0", "y>=0", "3x+7y<=10"},
       "1.5",
       "0.25",
       {"A) (0,0)    Z= 0  <- Min.", "B) (0,1.43)    Z= 0.357", "C) (3.33,0)    Z= 5  <- Max."}},
  };
  for (const SolveRow& row : rows) ExpectSolves(row);
}

TEST(Solve, NoFalseOptimumWhereZIsUnbounded) {
  const SolveRow rows[] = {
      // Narrower than the unit probes: B passes them, but Z grows along y = 0.5.
      {"strip",
       {"x>=0", "y>=0", "y<=0.5"},
       "1",
       "1",
       {"A) (0,0)    Z= 0  <- Min.", "B) (0,0.5)    Z= 0.5"}},
      {"strip, bounded side keeps its mark",
       {"x>=0", "y>=0", "y<=0.5"},
       "-1",
       "1",
       {"A) (0,0)    Z= 0", "B) (0,0.5)    Z= 0.5  <- Max."}},
      // Z constant along the edge A-B: neither a maximum nor a maximum segment.
      {"open edge along constant Z",
       {"x>=0", "y>=0", "x+y>=2"},
       "1",
       "1",
       {"A) (0,2)    Z= 2  <- Min.", "B) (2,0)    Z= 2"}},
      // A wedge narrower than the probes' margin: the edge probe calls the
      // vertex a maximum (or minimum), yet Z is unbounded both ways.
      {"narrow wedge", {"y>=0", "-5E-4x+y<=0"}, "-0.0002", "1", {"A) (0,0)    Z= 0"}},
      {"narrow wedge, falling Z", {"y>=0", "-5E-4x+y<=0"}, "0.0002", "-1", {"A) (0,0)    Z= 0"}},
      // The same with neither edge along an axis: each way of Z runs off
      // along one edge only, so the first edge has to be looked at too.
      {"narrow wedge off the axes",
       {"x-2y<=0", "0.501x-y>=0"},
       "1",
       "-1.999",
       {"A) (0,0)    Z= 0"}},
      // A strip thinner than the side tests' tolerance: every midpoint lies
      // on its boundary, so the walk closes around four vertexes, yet the
      // region runs off along y = 0 and Z has no maximum.
      {"walk closed around an open strip",
       {"x>=0", "y>=0", "y<=0.0005", "x+1000y>=0.1"},
       "1",
       "1",
       {"A) (0,0)    Z= 0  <- Min.", "B) (0,5E-4)    Z= 5E-4", "C) (0,1E-4)    Z= 1E-4",
        "D) (0.1,0)    Z= 0.1"}},
  };
  for (const SolveRow& row : rows) ExpectSolves(row);
}

TEST(Solve, ZConstantAlongAnOpenEdgeKeepsItsMark) {
  // Z = x - 10y is 0 along the edge y = 0.1x and grows away from it: the
  // minimum is reached at B (and along the edge), as the probes say.
  const SolveRow rows[] = {
      {"decimal edge",
       {"x>=1", "y>=0", "0.1x-y>=0"},
       "1",
       "-10",
       {"A) (1,0)    Z= 1", "B) (1,0.1)    Z= 0  <- Min."}},
      {"decimal objective", {"y>=0", "x-3y>=0"}, "-0.3", "0.9", {"A) (0,0)    Z= 0  <- Max"}},
  };
  for (const SolveRow& row : rows) ExpectSolves(row);
}

TEST(Solve, SingleVertexBoundedOnOneSideIsThatSidesOptimum) {
  // The edge probe steps along the vertex's first edge: where Z is constant
  // along it, or the region has no width, the probe lands on the wrong side.
  // Z bounded on one side only makes the vertex that side's optimum.
  const SolveRow rows[] = {
      {"Z constant along the probed edge, rising into the region",
       {"6x+y>=45", "3.75x<=35"},
       "3",
       "0.5",
       {"A) (9.33,-11)    Z= 22.5  <- Min"}},
      {"Z constant along the probed edge, falling into the region",
       {"6x+y>=45", "3.75x<=35"},
       "-3",
       "-0.5",
       {"A) (9.33,-11)    Z= -22.5  <- Max"}},
      {"ray of zero width", {"x>=0", "y>=0", "1.2y<=0"}, "2", "4", {"A) (0,0)    Z= 0  <- Min"}},
      {"ray of zero width, falling Z",
       {"x>=0", "y>=0", "1.2y<=0"},
       "-2",
       "-4",
       {"A) (0,0)    Z= 0  <- Max"}},
      {"Z constant along the second edge, decimal coefficients",
       {"-2x-3y>=-26.69", "-2x-8y>=-55"},
       "-1",
       "-1.5",
       {"A) (4.85,5.66)    Z= -13.3  <- Min"}},
      {"Z constant along the second edge, decimal coefficients, rising",
       {"-2x-3y>=-26.69", "-2x-8y>=-55"},
       "1",
       "1.5",
       {"A) (4.85,5.66)    Z= 13.3  <- Max"}},
      // Bounded both ways: the probe's classification stands (one mark only).
      {"one-point region",
       {"x>=0", "y>=0", "x<=0", "y<=0"},
       "1",
       "1",
       {"A) (0,0)    Z= 0  <- Max"}},
      {"one-point region, other sign",
       {"x>=0", "y>=0", "x<=0", "y<=0"},
       "-1",
       "-1",
       {"A) (0,0)    Z= 0  <- Min"}},
      // The first edge is horizontal: the probe keeps the vertex's y. Taking
      // Z at y = 0 instead would give the other mark for both signs.
      {"one-point region, probe along a horizontal edge",
       {"y>=3", "x>=2", "y<=3", "x<=2"},
       "1",
       "-1",
       {"A) (2,3)    Z= -1  <- Max"}},
      {"one-point region, probe along a horizontal edge, other sign",
       {"y>=3", "x>=2", "y<=3", "x<=2"},
       "-1",
       "1",
       {"A) (2,3)    Z= 1  <- Min"}},
      // Z the same at the probe point as at the vertex: a tie is "<- Max".
      {"one-point region, Z constant along the probed edge",
       {"x+y>=0", "x+y<=0", "x>=0", "x<=0"},
       "1",
       "1",
       {"A) (0,0)    Z= 0  <- Max"}},
      // (1, 0) passes the side tests' tolerance against the two nearly
      // horizontal lines: the first step that does decides, not the last.
      {"one-point region, the first feasible probe step decides",
       {"y>=0", "y<=0", "-0.001x+y>=0", "0.001x+y>=0"},
       "1",
       "1",
       {"A) (0,0)    Z= 0  <- Min"}},
      {"wedge opening to the left",
       {"-4x-5y>=-27", "x<=13", "x-8y<=-11"},
       "7",
       "-6",
       {"A) (4.35,1.92)    Z= 18.9  <- Max"}},
  };
  for (const SolveRow& row : rows) ExpectSolves(row);
}

TEST(Solve, ObjectiveNotDefinedIsRefused) {
  const struct {
    const char* name;
    const char* a;
    const char* b;
  } rows[] = {
      {"A is 0", "0", "1"},
      {"B is 0", "1", "0"},
      {"A empty", "", "1"},
      {"B empty", "1", "   "},
      {"A not a number", "2x", "1"},
      {"B with a comma", "1", "1,5"},
      {"A beyond a double", "1e999", "1"},
      {"B beyond a double", "1", "-1e999"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ProblemModel model = ModelOf({"x>=0", "y>=0"});
    model.solved = true;
    model.objectiveDefined = true;
    model.vertexCount = 3;
    const SolveOutcome out = Solve(model, row.a, row.b);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.refusal.caption, messages::kObjectiveCaption);
    EXPECT_EQ(out.refusal.text, messages::kObjectiveText);
    EXPECT_EQ(out.reason, RefusalReason::ObjectiveNotDefined);
    EXPECT_FALSE(model.objectiveDefined);
    EXPECT_TRUE(model.solved);
    EXPECT_EQ(model.vertexCount, 3);  // no search was made
  }
}

// The marks come back as a value beside the lines, and each line ends in
// the texts of its marks, in order.
TEST(Solve, MarksBesideTheLines) {
  const std::initializer_list<const char*> square = {"x>=0", "y>=0", "x+y<=4", "x<=3"};
  struct Row {
    const char* name;
    std::initializer_list<const char*> constraints;
    const char* a;
    const char* b;
    SolveMarks marks;
  };
  const Row rows[] = {
      {"maximum and minimum", square, "2", "1", {.max = 3, .min = 1}},
      {"segment", square, "1", "1", {.max = 2, .segmentEnd = 3, .min = 1}},
      {"unbounded above", {"x>=0", "y>=0", "x+y>=2"}, "1", "2", {.min = 2}},
      {"one vertex, minimum", {"x>=0", "y>=0"}, "1", "1", {.singleMin = true}},
      {"one vertex, maximum", {"y>=0", "x<=0"}, "1", "-1", {.singleMax = true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProblemModel model = ModelOf(row.constraints);
    const SolveOutcome out = Solve(model, row.a, row.b);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.marks, row.marks);
    for (int k = 1; k <= model.vertexCount; ++k) {
      const LineMarks marks = MarksOfLine(out.marks, k);
      std::string texts;
      for (int i = 0; i < marks.count; ++i) {
        texts += MarkText(marks.kinds[static_cast<std::size_t>(i)], k);
      }
      const std::string& line = out.lines[static_cast<std::size_t>(k - 1)];
      ASSERT_TRUE(line.ends_with(texts)) << line;
      EXPECT_EQ(line.substr(0, line.size() - texts.size()).find("<-"), std::string::npos) << line;
    }
  }
}

// IsOptimalVertex tests its two probes together; each probe tested alone
// against the whole region must give the same answer, at the vertexes of
// generated regions (vertical, horizontal and slanted lines of both senses,
// numbers whose probes land near the lines).
TEST(IsOptimalVertex, AgreesWithEachProbeTestedAlone) {
  std::mt19937 random(20);
  const double numbers[] = {-3, -1, -0.5, 0, 0.001, 0.5, 1, 2, 3, 7.5};
  auto pick = [&] { return numbers[random() % std::size(numbers)]; };
  int optimal = 0, notOptimal = 0;
  for (int exercise = 0; exercise < 20000; ++exercise) {
    ProblemModel model;
    const int n = 2 + static_cast<int>(random() % 7);
    AddDrawnConstraints(model, n, random, numbers);
    model.objectiveA = pick() + 0.25;
    model.objectiveB = pick() - 0.125;
    if (FindVertexes(model) != FindVertexesResult::Found) continue;
    for (int k = 1; k <= model.vertexCount; ++k) {
      const Point& v = model.vertexes[k];
      const double z = model.zValues[k];
      const double a = model.objectiveA, b = model.objectiveB;
      const bool expected = !IsStrictlyInside(model, {v.x + 1, (z - a * (v.x + 1)) / b}) &&
                            !IsStrictlyInside(model, {v.x - 1, (z - a * (v.x - 1)) / b});
      ASSERT_EQ(IsOptimalVertex(model, k), expected) << "exercise " << exercise << ", vertex " << k;
      (expected ? optimal : notOptimal) += 1;
    }
  }
  EXPECT_GT(optimal, 1000);
  EXPECT_GT(notOptimal, 1000);
}

// One vertex, (3,3), lies far out: with A = B = 1e308 only its Z is beyond
// the doubles. Rotating the constraint list moves it through every place of
// the walk (the last of an odd count too); each place must refuse the Solve,
// and a tenth of the objective must not.
TEST(Solve, ZBeyondTheDoublesAtAnyVertexIsRefused) {
  const std::vector<std::vector<const char*>> shapes = {
      {"x>=0", "y>=0", "3x-2y<=3", "2x-3y>=-3"},
      {"x>=0", "y>=0", "3x-2y<=3", "2x-3y>=-3", "x+y>=0.5"}};
  for (std::vector<const char*> texts : shapes) {
    std::set<int> places;
    for (std::size_t turn = 0; turn < texts.size(); ++turn) {
      SCOPED_TRACE(texts.front());
      ProblemModel model;
      for (const char* text : texts) {
        ASSERT_TRUE(ConstraintFromText(text, model.constraints[++model.constraintCount]));
      }
      RebuildLines(model);
      const SolveOutcome out = Solve(model, "1e308", "1e308");
      EXPECT_FALSE(out.ok);
      EXPECT_EQ(out.reason, RefusalReason::NotFinite);
      for (int k = 1; k <= model.vertexCount; ++k) {
        if (!std::isfinite(model.zValues[k])) places.insert(k);
      }
      EXPECT_TRUE(Solve(model, "1e307", "1e307").ok);
      std::rotate(texts.begin(), texts.begin() + 1, texts.end());
    }
    EXPECT_GE(places.size(), 4u);  // both lanes of both pairs, and the last
    EXPECT_TRUE(places.contains(static_cast<int>(texts.size())));
  }
}

TEST(ReadObjective, BIsNotReadWhenAIsInvalid) {
  ProblemModel model;
  model.objectiveB = 42;
  EXPECT_FALSE(ReadObjective(model, "abc", "3"));
  EXPECT_EQ(model.objectiveA, 0);
  EXPECT_EQ(model.objectiveB, 42);
  EXPECT_TRUE(ReadObjective(model, "-2.5", "1e3"));
  EXPECT_EQ(model.objectiveA, -2.5);
  EXPECT_EQ(model.objectiveB, 1000);
  EXPECT_FALSE(ReadObjective(model, "4", "x"));
  EXPECT_EQ(model.objectiveA, 4);
  EXPECT_EQ(model.objectiveB, 0);
}

TEST(Solve, NoRegionIsRefusedAndLeavesSolvedAlone) {
  ProblemModel model = ModelOf({"x>=0", "y>=0", "x+y>=4", "x+y<=2"});
  const SolveOutcome out = Solve(model, "1", "1");
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.refusal.caption, messages::kNoRegionCaption);
  EXPECT_EQ(out.refusal.text, messages::kNoRegionText);
  EXPECT_EQ(out.reason, RefusalReason::NoRegion);
  EXPECT_FALSE(model.solved);
  EXPECT_EQ(model.vertexCount, 0);
  EXPECT_TRUE(model.objectiveDefined);
}

TEST(Solve, MoreThanTwentyVertexesIsRefused) {
  ProblemModel model;
  for (int i = 1; i <= 10; ++i) {
    model.constraints[i] = {static_cast<double>(-i), 1, Relation::LessOrEqual, 1e-5 * i * i};
  }
  model.constraintCount = 10;
  const SolveOutcome out = Solve(model, "1", "1");
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.refusal.caption, messages::kTooManyVertexesCaption);
  EXPECT_EQ(out.refusal.text, messages::kTooManyVertexesText);
  EXPECT_EQ(out.reason, RefusalReason::TooManyVertexes);
  EXPECT_FALSE(model.solved);
}

TEST(SolveInto, ReusedOutcomeGivesTheSameLines) {
  ProblemModel model = ModelOf({"x>=0", "y>=0", "x+y<=4", "x<=3"});
  SolveOutcome out;
  SolveInto(model, "2", "1", out);
  ASSERT_TRUE(out.ok);
  const Lines first = out.lines;
  SolveInto(model, "0", "1", out);  // a refusal keeps the lines
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.lines, first);
  SolveInto(model, "2", "1", out);
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.lines, first);
  ProblemModel two = ModelOf({"x>=0", "y>=0", "x+y>=2"});
  SolveInto(two, "1", "2", out);
  EXPECT_EQ(out.lines, (Lines{"A) (0,2)    Z= 4", "B) (2,0)    Z= 2  <- Min."}));
}

}  // namespace
}  // namespace grafopt
