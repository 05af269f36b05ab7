// What the graph's top-level drawings draw, primitive by primitive, in the
// pixels of the 318 x 216 area (plot 316 x 214).

#include "graph/exercise_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/geometry.h"
#include "core/parser.h"
#include "core/region.h"
#include "graph/graph_colours.h"
#include "graph_test_support.h"

namespace grafopt {
namespace {

using testing::Describe;
using testing::OfKind;
using testing::SolveWith;

// InitGraph ties the view to the recording surface, so a test draws through the view and reads the
// result from the surface. GoogleTest builds a new fixture object for each test, so every test
// starts with nothing recorded.
class ExerciseDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGraph(view, surface, kGraphAreaWidth, kGraphAreaHeight);
    // InitGraph has to come first, because the starting bounds are computed from the aspect it
    // gives the view.
    model.plotBounds = InitialPlotBounds(view.aspect);
  }
  // Covers all that was recorded since the last clear; a test that draws twice must empty
  // surface.primitives in between.
  std::vector<std::string> Drawn() const { return Describe(surface.primitives); }
  std::vector<std::string> Polygons() const {
    return Describe(OfKind(surface.primitives, PrimitiveKind::Polygon));
  }

  // Declared before the view that draws on it, so it is destroyed after the view.
  RecordingSurface surface;
  GraphView view;
  ProblemModel model;
};

// The model counts constraints from 1, so x+y<=4 is constraints[3] and x<=3 is constraints[4]. The
// vertexes are A (0,0), B (0,4), C (3,1) and D (3,0).
const char* const kQuadrilateral[] = {"x>=0", "y>=0", "x+y<=4", "x<=3"};

// The frame, axes and ticks of the window (-3.96, -3.9)-(14.76, 11.1).
const std::vector<std::string> kFrameOfQuadrilateral = {
    "Rect (0,0)-(318,216) 000000/1 ffffe0",
    "Line (0,158)-(316,158) c8c8c8/1",
    "Line (67,214)-(67,0) c8c8c8/1",
    "Line (236,156)-(236,160) c8c8c8/1",
    "Text (219,161) \"10\" 000000 Trebuchet MS 16/6",
    "Line (69,15)-(65,15) c8c8c8/1",
    "Text (51,1) \"10\" 000000 Trebuchet MS 16/6",
};

// The order is part of the expectation: the fill first, then the constraint lines over it, then
// each vertex mark with its letter. For C, y = 1 lies 4.9 units above the bottom at 214/15 pixels
// a unit, about 69.9 pixels, so row 144. A letter starts 4 columns right of its vertex and 11 rows
// above it.
const std::vector<std::string> kRestOfQuadrilateral = {
    "Polygon 78f097 (67,158) (67,101) (118,144) (118,158)",
    // x = 0 and x = 3 from y = -1 to the top; y = 0 and x + y = 4 across.
    "Line (67,172)-(67,0) 0000ff/1",
    "Line (0,158)-(316,158) 0000ff/1",
    "Line (0,44)-(316,312) 0000ff/1",
    "Line (118,172)-(118,0) 0000ff/1",
    "Ellipse (65,156)-(69,160) ff0000/1 ffffe0",
    "Text (71,147) \"A\" 000000 Trebuchet MS 16/6",
    "Ellipse (65,99)-(69,103) ff0000/1 ffffe0",
    "Text (71,90) \"B\" 000000 Trebuchet MS 16/6",
    "Ellipse (116,142)-(120,146) ff0000/1 ffffe0",
    "Text (122,133) \"C\" 000000 Trebuchet MS 16/6",
    "Ellipse (116,156)-(120,160) ff0000/1 ffffe0",
    "Text (122,147) \"D\" 000000 Trebuchet MS 16/6",
};

// Z is 0 at A, 12 at B, 9 at C and 6 at D. The three lines are parallel, so the one through B is
// the one through the origin moved up by the 57 rows between A (158) and B (101): 181 becomes 124
// and 135 becomes 78.
const std::vector<std::string> kObjectiveOfQuadrilateral = {
    "Line (108,181)-(26,135) f12bb7/4",  // Z = 0 through the origin
    "Text (67,158) \"Z = 2x+3y\" 000000 Trebuchet MS 16/6",
    "Line (108,124)-(26,78) f12bb7/1",   // through B, the largest Z
    "Line (108,181)-(26,135) f12bb7/1",  // through A, the smallest Z
};

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Leaves the objective to SolveWith's defaults; the expected pictures rely on these being 2 and 3.
void SolveQuadrilateral(ProblemModel& model) {
  SolveWith(model, {kQuadrilateral[0], kQuadrilateral[1], kQuadrilateral[2], kQuadrilateral[3]});
}

TEST_F(ExerciseDrawing, EmptyGraphIsGreyAxesInTheBorderedBackground) {
  // With these bounds the axes would cross in the middle of the plot, so the expected rows and
  // columns show that the empty graph has a window of its own.
  model.plotBounds = {50, 50, -50, -50};  // not used
  ShowEmptyGraph(view);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{
                         "Rect (0,0)-(318,216) 000000/1 ffffe0",
                         "Line (0,171)-(316,171) c8c8c8/1",
                         "Line (45,214)-(45,0) c8c8c8/1",
                     }));
  EXPECT_EQ(model.plotBounds.xMax, 50);
}

TEST_F(ExerciseDrawing, ClosedQuadrilateralInItsOrder) {
  SolveQuadrilateral(model);
  // The expected polygon holds for a closed region only, so there is no point in comparing
  // pictures without it.
  ASSERT_TRUE(model.regionClosed);
  DrawExercise(view, model, SnapshotOfSolve(model));
  EXPECT_EQ(Drawn(),
            Concat({kFrameOfQuadrilateral, kRestOfQuadrilateral, kObjectiveOfQuadrilateral}));
  EXPECT_EQ(view.pen, kBlackPen);
}

TEST_F(ExerciseDrawing, WithoutObjectiveLineNothingOfZIsDrawn) {
  SolveQuadrilateral(model);
  // Set before the snapshot is taken. The expected list is the full picture without its last four
  // primitives: three lines and the text of Z.
  model.showObjectiveLine = false;
  DrawExercise(view, model, SnapshotOfSolve(model));
  EXPECT_EQ(Drawn(), Concat({kFrameOfQuadrilateral, kRestOfQuadrilateral}));
}

// 1E200 squared is beyond the largest double, about 1.8E308, so a length taken from A*A + B*B
// would be infinite. Since 1E200 and 2E200 have the direction of 1 and 2, the same pixels must
// come out.
TEST_F(ExerciseDrawing, ObjectiveLinesForCoefficientsWhoseSquaresOverflow) {
  // The lines of constant Z depend on the direction of (A, B) only.
  const auto zLines = [](const char* a, const char* b) {
    ProblemModel m;
    RecordingSurface rec;
    GraphView v;
    InitGraph(v, rec, kGraphAreaWidth, kGraphAreaHeight);
    SolveWith(m, {"x>=0", "y>=0", "x+y<=4", "x<=3"}, a, b);
    DrawExercise(v, m, SnapshotOfSolve(m));
    std::vector<std::string> z;
    for (const auto& d : rec.primitives) {
      // The colour tells the Z lines from the axes, ticks and constraint lines, which are Line
      // primitives too.
      if (d.kind == PrimitiveKind::Line && d.pen.colour == kObjectiveColour)
        z.push_back(Describe(d));
    }
    return z;
  };
  const std::vector<std::string> small = zLines("1", "2");
  // Without this, two empty lists would compare equal and the test would pass with no line drawn.
  ASSERT_EQ(small.size(), 3u);
  EXPECT_EQ(zLines("1E200", "2E200"), small);
}

TEST_F(ExerciseDrawing, EveryRepaintDrawsTheSame) {
  SolveQuadrilateral(model);
  // One snapshot serves both repaints, so drawing must change neither it nor the model in a way
  // that shows.
  const SolvedExercise solve = SnapshotOfSolve(model);
  DrawExercise(view, model, solve);
  const std::vector<std::string> first = Drawn();
  surface.primitives.clear();
  DrawExercise(view, model, solve);
  EXPECT_EQ(Drawn(), first);
}

// The open regions, all on the window (-3.96, -3.9)-(14.76, 11.1): the
// columns 67 (x = 0) and 316 (x = xMax), the rows 0 (y = yMax), 158 (y = 0).
TEST_F(ExerciseDrawing, OpenRegionPolygons) {
  // Each polygon runs from the end of one ray through the vertexes to the end of the other, with
  // the window's corner (316,0) closing it. The last two rows swap the constraints and expect the
  // same points in the same order.
  struct Row {
    const char* name;
    std::vector<const char*> constraints;
    std::string polygon;
  };
  const Row rows[] = {
      {"two vertexes: ray up x = 0, horizontal ray y = 0 with its corner",
       {"x>=0", "y>=0", "x+y>=2"},
       "Polygon 78f097 (67,0) (67,129) (101,158) (316,158) (316,0)"},
      {"one vertex, x = 0 first",
       {"x>=0", "y>=0"},
       "Polygon 78f097 (67,0) (67,158) (316,158) (316,0)"},
      {"one vertex, y = 0 first",
       {"y>=0", "x>=0"},
       "Polygon 78f097 (67,0) (67,158) (316,158) (316,0)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProblemModel m;
    RecordingSurface rec;
    GraphView v;
    InitGraph(v, rec, kGraphAreaWidth, kGraphAreaHeight);
    // An ASSERT that fails inside a helper only leaves the helper; this wrapper ends the test as
    // well, before a half-solved model is drawn.
    ASSERT_NO_FATAL_FAILURE(SolveWith(m, row.constraints, "1", "1"));
    ASSERT_FALSE(m.regionClosed);
    // The expected pixels hold for this window alone, so a changed window is reported here and not
    // just as a wrong polygon.
    EXPECT_NEAR(m.plotBounds.xMax, 14.76, 1e-9);
    EXPECT_NEAR(m.plotBounds.yMin, -3.9, 1e-9);
    EXPECT_FALSE(RegionPolygon(m).insideWindow);
    DrawExercise(v, m, SnapshotOfSolve(m));
    EXPECT_EQ(Describe(OfKind(rec.primitives, PrimitiveKind::Polygon)),
              std::vector<std::string>{row.polygon});
  }
}

TEST_F(ExerciseDrawing, RegionClippedToTheWindowIsFilledAsOnePolygon) {
  // Both rays run to the right, so the polygon ends on the window's right edge, column 316, at
  // rows 115 (y = 3) and 144 (y = 1), without a window corner.
  SolveWith(model, {"x>=0", "y>=1", "y<=3"}, "1", "1");  // a half-strip
  ASSERT_TRUE(RegionPolygon(model).insideWindow);
  DrawExercise(view, model, SnapshotOfSolve(model));
  EXPECT_EQ(Polygons(),
            std::vector<std::string>{"Polygon 78f097 (67,115) (67,144) (316,144) (316,115)"});
}

TEST_F(ExerciseDrawing, ConstraintLinesWithRefitShowTheWidenedWindow) {
  // The model is filled by hand without a Solve: the count and constraints from index 1, then the
  // two axis lines, and only then RebuildLines, which derives the lines from them.
  model.constraintCount = 2;
  ASSERT_TRUE(ConstraintFromText("x+y<=20", model.constraints[1]));
  ASSERT_TRUE(ConstraintFromText("x<=1", model.constraints[2]));
  ASSERT_TRUE(ParseConstraintLine("y=0", model.axisXLine));
  ASSERT_TRUE(ParseConstraintLine("x=0", model.axisYLine));
  RebuildLines(model);
  DrawConstraintLines(view, model, false);
  EXPECT_TRUE(OfKind(surface.primitives, PrimitiveKind::Rectangle).empty());
  // x + y = 20 meets both axes at 20, which pushes both maxima out; the minima stay at -1 because
  // no intercept is negative.
  ExtendBoundsByIntercepts(model);
  surface.primitives.clear();
  DrawConstraintLines(view, model, true);
  // From the first window, (-1, -1)-(1, 1/aspect), out to the intercepts.
  EXPECT_EQ(model.plotBounds.xMax, 20);
  EXPECT_EQ(model.plotBounds.yMax, 20);
  EXPECT_EQ(model.plotBounds.xMin, -1);
  EXPECT_EQ(model.plotBounds.yMin, -1);
  // Window (-1, -1)-(20, 20): 316/21 and 214/21 pixels per unit.
  const auto lines = Describe(OfKind(surface.primitives, PrimitiveKind::Line));
  // Guards the index below: size() is unsigned, so with fewer than two lines size() - 2 would wrap
  // round.
  ASSERT_GE(lines.size(), 2u);
  // At x = -1 the line stands at y = 21, one unit above the window, hence row -10: line ends are
  // recorded without being cut to the area.
  EXPECT_EQ(lines[lines.size() - 2], "Line (0,-10)-(316,204) 0000ff/1");
  // The vertical line from y = -1 (the bottom edge here) to the top.
  EXPECT_EQ(lines.back(), "Line (30,214)-(30,0) 0000ff/1");
}

TEST_F(ExerciseDrawing, ChangedExerciseShowsNoOldRegion) {
  SolveQuadrilateral(model);
  // Taken before any change, so in the rows below the snapshot no longer matches the model it is
  // drawn with.
  const SolvedExercise solve = SnapshotOfSolve(model);
  DrawExercise(view, model, solve);

  struct Row {
    const char* name;
    void (*change)(ProblemModel&);
    // Constraint lines are still expected after a change; only the fill and the vertex marks must
    // go.
    int blueLines;
  };
  const Row rows[] = {
      {"a constraint replaced and accepted",
       [](ProblemModel& m) {
         ASSERT_TRUE(ConstraintFromText("x<=2", m.constraints[4]));
         RebuildLines(m);
         ExtendBoundsByIntercepts(m);
       },
       4},
      {"a constraint deleted (lines not rebuilt)",
       [](ProblemModel& m) {
         // Deletes x+y<=4 by moving the last constraint into its place. The derived lines are left
         // stale on purpose, to show that drawing does not depend on them.
         m.constraints[3] = m.constraints[4];
         m.constraintCount = 3;
       },
       3},
      {"the objective changed", [](ProblemModel& m) { m.objectiveA = 5; }, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A copy for each row, so that no change carries over to the next row or to the checks after
    // the loop.
    ProblemModel changed = model;
    ASSERT_NO_FATAL_FAILURE(row.change(changed));
    surface.primitives.clear();
    DrawExercise(view, changed, solve);
    EXPECT_TRUE(OfKind(surface.primitives, PrimitiveKind::Polygon).empty());
    EXPECT_TRUE(OfKind(surface.primitives, PrimitiveKind::Ellipse).empty());
    int blue = 0;
    for (const auto& d : OfKind(surface.primitives, PrimitiveKind::Line)) {
      // Compares the whole pen, so the grey axes and ticks and the lines of Z are not counted.
      blue += d.pen == kBluePen ? 1 : 0;
    }
    EXPECT_EQ(blue, row.blueLines);
  }
  // After a deletion the lines drawn are those of the remaining constraints.
  ProblemModel deleted = model;
  deleted.constraints[3] = deleted.constraints[4];
  deleted.constraintCount = 3;
  surface.primitives.clear();
  DrawExercise(view, deleted, solve);
  const auto lines = Describe(OfKind(surface.primitives, PrimitiveKind::Line));
  // Column 118 is x = 3, the constraint that moved into slot 3; the deleted diagonal would show as
  // a sloping line.
  EXPECT_EQ(lines.back(), "Line (118,172)-(118,0) 0000ff/1");

  // Back to the solved constraints: the region is the Solve's again.
  surface.primitives.clear();
  // The original model was never touched, so the old snapshot matches again and the fill returns
  // without a new Solve.
  DrawExercise(view, model, solve);
  EXPECT_EQ(Polygons(), std::vector<std::string>{kRestOfQuadrilateral[0]});
}

TEST_F(ExerciseDrawing, WindowsTooWideForDoublesDrawWithoutFault) {
  // Vertexes near the largest double: the data window overflows.
  SolveQuadrilateral(model);
  // In the first window xMax - xMin is 3.4e308, which overflows to infinity. In the second each
  // side is finite, but width over height is 1e600, which is not.
  for (const PlotBounds& b : {PlotBounds{1.7e308, 1.7e308, -1.7e308, -1.7e308},
                              PlotBounds{1e300, 1e-300, -1e300, -1e-300}}) {
    model.plotBounds = b;
    model.vertexes[2] = {0, b.yMax};
    surface.primitives.clear();
    // The snapshot is taken after the bounds and the vertex were changed, so it belongs to the
    // model as drawn.
    DrawExercise(view, model, SnapshotOfSolve(model));
    // With nothing recorded the loop below would check nothing and pass.
    EXPECT_FALSE(surface.primitives.empty());
    for (const auto& d : surface.primitives) {
      for (const PixelPoint& p : d.points) {
        EXPECT_LT(std::abs(p.x), 20000);
        EXPECT_LT(std::abs(p.y), 20000);
      }
    }
  }
}

TEST_F(ExerciseDrawing, ASnapshotOfNoSolveOrOfAnotherFillsNothing) {
  SolveQuadrilateral(model);
  ProblemModel other;
  SolveWith(other, {"x>=0", "y>=0", "x+y<=5", "x<=3"});
  // An empty snapshot, and one of an exercise that differs only in x+y<=5 for x+y<=4: neither may
  // lend its region to this model.
  for (const SolvedExercise& snapshot : {SolvedExercise{}, SnapshotOfSolve(other)}) {
    surface.primitives.clear();
    DrawExercise(view, model, snapshot);
    EXPECT_TRUE(Polygons().empty());
    EXPECT_TRUE(OfKind(surface.primitives, PrimitiveKind::Ellipse).empty());
  }
}

TEST_F(ExerciseDrawing, OpenRegionKeepsItsRaysAfterTheIntercepts) {
  // Accepting an unchanged constraint clears vertexesOnLine; the rays still
  // follow from the vertex origins.
  SolveWith(model, {"x>=0", "y>=0", "x+y>=2"});
  const SolvedExercise solve = SnapshotOfSolve(model);
  DrawExercise(view, model, solve);
  const auto before = Polygons();
  // The intercepts of x + y = 2 are the vertexes themselves, so the window has nothing to widen
  // for and the pixels can be compared.
  ExtendBoundsByIntercepts(model);
  surface.primitives.clear();
  DrawExercise(view, model, solve);
  EXPECT_EQ(Polygons(), before);
}

// On a screen of ratio R the primitives of the 1:1 picture, each coordinate,
// pen width and font size times R: the same mapping, more pixels.
TEST(DevicePixelRatio, MapsEveryPrimitiveToItsOneToOneCoordinatesTimesTheRatio) {
  const auto drawn = [](double ratio, const std::vector<const char*>& constraints) {
    ProblemModel m;
    RecordingSurface rec;
    GraphView v;
    InitGraph(v, rec, kGraphAreaWidth, kGraphAreaHeight, 1, ratio);
    m.plotBounds = InitialPlotBounds(v.aspect);
    SolveWith(m, constraints, "3", "2");
    DrawExercise(v, m, SnapshotOfSolve(m));
    return rec.primitives;
  };
  // The expected pixel is the already rounded 1:1 pixel times the ratio, with halves rounded away
  // from zero. Column 67 at 1.5 is 100.5 and becomes 101; scaling the unrounded 66.85 would give
  // 100.
  const auto times = [](double ratio, int v) { return static_cast<int>(std::lround(v * ratio)); };
  const std::vector<std::vector<const char*>> exercises = {
      {"x>=0", "y>=0", "x+y<=4", "x<=3"},  // closed, with vertexes above the labels
      {"x>=0", "y>=0", "x+y>=2"},          // open, the polygon cut to the window
  };
  for (const double ratio : {2.0, 3.0, 1.5}) {
    for (const auto& exercise : exercises) {
      SCOPED_TRACE("ratio " + std::to_string(ratio) + ", " + exercise.back());
      const std::vector<DrawnPrimitive> one = drawn(1, exercise);
      const std::vector<DrawnPrimitive> scaled = drawn(ratio, exercise);
      // The loop pairs primitives by index, so both pictures must have the same number.
      ASSERT_EQ(scaled.size(), one.size());
      for (std::size_t i = 0; i < one.size(); ++i) {
        DrawnPrimitive expected = one[i];
        for (PixelPoint& p : expected.points) p = {times(ratio, p.x), times(ratio, p.y)};
        // The descriptions of polygons and texts show no pen width, so theirs is left alone.
        if (expected.kind != PrimitiveKind::Polygon && expected.kind != PrimitiveKind::Text) {
          expected.pen.width = times(ratio, expected.pen.width);
        }
        // The 16/6 font becomes 32/12 at ratio 2 and 24/9 at 1.5.
        expected.font.height = times(ratio, expected.font.height);
        expected.font.averageWidth = times(ratio, expected.font.averageWidth);
        EXPECT_EQ(Describe(scaled[i]), Describe(expected));
      }
    }
  }
}

// Not-a-number compares false with everything, so it needs its own row beside 0.5. From 1 up a
// ratio is kept as it is, fractions included, until kMaxPixelScale caps it.
TEST(DevicePixelRatio, BelowOneOrNotANumberDrawsTheOneToOnePicture) {
  for (const double ratio : {0.5, 1.0, std::nan("")}) {
    EXPECT_EQ(GraphDeviceRatio(ratio), 1.0);
  }
  EXPECT_EQ(GraphDeviceRatio(2.25), 2.25);
  EXPECT_EQ(GraphDeviceRatio(100), kMaxPixelScale);
}

}  // namespace
}  // namespace grafopt
