// The shape that fills the feasible region in the data window.

#include "core/region_fill.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/geometry.h"
#include "core/parser.h"
#include "core/region.h"
#include "core/solve.h"

namespace grafopt {
namespace {

ProblemModel Solved(std::initializer_list<const char*> constraints) {
  ProblemModel model;
  EXPECT_TRUE(ParseConstraintLine("y=0", model.axisXLine));
  EXPECT_TRUE(ParseConstraintLine("x=0", model.axisYLine));
  for (const char* text : constraints) {
    EXPECT_TRUE(ConstraintFromText(text, model.constraints[++model.constraintCount])) << text;
  }
  const SolveOutcome outcome = Solve(model, "1", "1");
  EXPECT_TRUE(outcome.ok) << outcome.refusal.text;
  return model;
}

// The same points in any order and from any start.
bool SamePointSet(std::vector<Point> got, const std::vector<Point>& want) {
  if (got.size() != want.size()) return false;
  for (const Point& w : want) {
    const auto it = std::find_if(got.begin(), got.end(), [&](const Point& g) {
      return std::fabs(g.x - w.x) < 1e-9 && std::fabs(g.y - w.y) < 1e-9;
    });
    if (it == got.end()) return false;
    got.erase(it);
  }
  return true;
}

TEST(RegionPolygon, ClosedRegionIsItsVertexChain) {
  const ProblemModel m = Solved({"x>=0", "y>=0", "x+y<=4", "x<=3"});
  const RegionFill fill = RegionPolygon(m);
  EXPECT_FALSE(fill.insideWindow);
  ASSERT_EQ(fill.points.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(SamePoint(fill.points[i], m.vertexes[i + 1])) << i;
}

TEST(RegionPolygon, OpenRegionIsTheChainWithItsRaysPointForPoint) {
  ProblemModel m = Solved({"x>=0", "y>=0", "x+y>=2"});
  const PlotBounds& b = m.plotBounds;
  const std::vector<Point> expected = {{0, b.yMax}, {0, 2}, {2, 0}, {b.xMax, 0}, {b.xMax, b.yMax}};
  const RegionFill fill = RegionPolygon(m);
  EXPECT_FALSE(fill.insideWindow);
  ASSERT_EQ(fill.points.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(fill.points[i].x, expected[i].x);
    EXPECT_DOUBLE_EQ(fill.points[i].y, expected[i].y);
  }
  // Accepting a constraint clears vertexesOnLine; the rays follow from the
  // vertex origins, so the fill stays.
  ExtendBoundsByIntercepts(m);
  EXPECT_TRUE(SamePointSet(RegionPolygon(m).points, expected));
}

// Each way a ray enters the chain polygon, point for point in the order the
// polygon is drawn: the rays at the first and the last vertex, upwards or
// downwards, along a horizontal line with the first feasible window corner,
// and the single vertex with its two rays.
TEST(RegionPolygon, RaysOfTheChainPolygonPointForPoint) {
  struct Row {
    const char* name;
    std::initializer_list<const char*> constraints;
    std::vector<Point> (*points)(const PlotBounds&);
  };
  const Row rows[] = {
      {"horizontal ray at the first vertex: its corner, then its end",
       {"y>=0", "x>=0", "x+y>=2"},
       [](const PlotBounds& b) {
         return std::vector<Point>{{b.xMax, b.yMax}, {b.xMax, 0}, {2, 0}, {0, 2}, {0, b.yMax}};
       }},
      {"ray downwards, horizontal ray to the corner below",
       {"x>=0", "y<=0", "x-y>=2"},
       [](const PlotBounds& b) {
         return std::vector<Point>{{0, b.yMin}, {0, -2}, {2, 0}, {b.xMax, 0}, {b.xMax, b.yMin}};
       }},
      {"horizontal ray to the left at the first vertex: the top left corner",
       {"y>=1", "x-y<=-1", "x<=3"},
       [](const PlotBounds& b) {
         return std::vector<Point>{{b.xMin, b.yMax}, {b.xMin, 1}, {0, 1}, {3, 4}, {3, b.yMax}};
       }},
      {"one vertex: its ray, then its horizontal ray and the last corner",
       {"y>=0", "x<=0"},
       [](const PlotBounds& b) {
         return std::vector<Point>{{0, b.yMax}, {0, 0}, {b.xMin, 0}, {b.xMin, b.yMax}};
       }},
      {"one vertex, two rays upwards",
       {"-x+y>=0", "x+y>=0"},
       [](const PlotBounds& b) {
         return std::vector<Point>{{b.yMax, b.yMax}, {0, 0}, {-b.yMax, b.yMax}};
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProblemModel m = Solved(row.constraints);
    const RegionFill fill = RegionPolygon(m);
    EXPECT_FALSE(fill.insideWindow);
    const std::vector<Point> want = row.points(m.plotBounds);
    ASSERT_EQ(fill.points.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_DOUBLE_EQ(fill.points[i].x, want[i].x);
      EXPECT_DOUBLE_EQ(fill.points[i].y, want[i].y);
    }
  }
}

// Regions the chain polygon does not fit are filled with the exact part of
// the region inside the window.
TEST(RegionPolygon, RegionsOutsideThePolygonRulesAreClippedToTheWindow) {
  struct Row {
    const char* name;
    std::initializer_list<const char*> constraints;
    // The expected corners, from the window (xMin, yMin, xMax, yMax).
    std::vector<Point> (*corners)(const PlotBounds&);
  };
  const Row rows[] = {
      {"half-strip: both ends leave along horizontal lines",
       {"x>=0", "y>=1", "y<=3"},
       [](const PlotBounds& b) {
         return std::vector<Point>{{0, 1}, {b.xMax, 1}, {b.xMax, 3}, {0, 3}};
       }},
      {"one vertex, two rays not horizontal: the chain polygon would cut off the right side",
       {"x>=0", "x+y>=2"},
       [](const PlotBounds& b) {
         return std::vector<Point>{
             {0, 2}, {0, b.yMax}, {b.xMax, b.yMax}, {b.xMax, b.yMin}, {2 - b.yMin, b.yMin}};
       }},
      {"horizontal ray rightwards, region below: the first feasible corner is the wrong one",
       {"-x+y<=5", "y<=1.5"},
       [](const PlotBounds& b) {
         return std::vector<Point>{
             {-3.5, 1.5}, {b.xMin, b.xMin + 5}, {b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, 1.5}};
       }},
      {"one vertex, a ray's end far right of the window: the closing side cuts the bottom "
       "right corner off",
       {"x-10y>=0", "7x+25y>=0"},
       [](const PlotBounds& b) {
         return std::vector<Point>{
             {0, 0}, {-b.yMin * 25 / 7, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.xMax / 10}};
       }},
      {"wedge opening left: no window corner is feasible",
       {"y<=2", "-x+y>=1"},
       [](const PlotBounds& b) {
         return std::vector<Point>{{b.xMin, b.xMin + 1}, {b.xMin, 2}, {1, 2}};
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProblemModel m = Solved(row.constraints);
    const RegionFill fill = RegionPolygon(m);
    EXPECT_TRUE(fill.insideWindow);
    EXPECT_TRUE(SamePointSet(fill.points, row.corners(m.plotBounds)));
  }
}

TEST(RegionPolygon, FillLiesOnTheLinesOfTheSolve) {
  // 1.0049x+y>=100 reads back as 1x+y>=100 (coefficients keep three
  // digits): the Solve's lines and vertexes, and so the fill, lie on
  // x + y = 100, not on the typed line.
  struct Row {
    const char* name;
    std::initializer_list<const char*> constraints;
    bool insideWindow;
    std::vector<Point> (*corners)(const PlotBounds&);
  };
  const Row rows[] = {
      {"open region: the chain polygon",
       {"x>=0", "y>=0", "1.0049x+y>=100"},
       false,
       [](const PlotBounds& b) {
         return std::vector<Point>{{0, b.yMax}, {0, 100}, {100, 0}, {b.xMax, 0}, {b.xMax, b.yMax}};
       }},
      {"half-strip: the window clipped by the lines",
       {"y>=10", "y<=30", "1.0049x+y>=100"},
       true,
       [](const PlotBounds& b) {
         return std::vector<Point>{{90, 10}, {b.xMax, 10}, {b.xMax, 30}, {70, 30}};
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProblemModel m = Solved(row.constraints);
    const RegionFill fill = RegionPolygon(m);
    EXPECT_EQ(fill.insideWindow, row.insideWindow);
    EXPECT_TRUE(SamePointSet(fill.points, row.corners(m.plotBounds)));
  }
}

TEST(RegionPolygon, MoreThanTwentyPolygonPointsFillTheClippedRegion) {
  // Twenty nearly equal vertexes of x >= 0, y >= 0 in an open chain whose
  // first vertex has a ray: the polygon would need 21 points.
  ProblemModel model;
  ASSERT_TRUE(ConstraintFromText("x>=0", model.constraints[1]));
  ASSERT_TRUE(ConstraintFromText("y>=0", model.constraints[2]));
  model.constraintCount = 2;
  RebuildLines(model);
  model.vertexCount = kMaxVertexes;
  for (int i = 1; i <= kMaxVertexes; ++i) {
    model.vertexes[i] = {(i - 1) * 1e-9, 0};
    model.vertexOrigins[i] = i == 1 ? VertexOrigin{1, 2} : VertexOrigin{2, 2};
  }
  model.regionClosed = false;
  model.plotBounds = {12, 8, -2, -2};
  const RegionFill fill = RegionPolygon(model);
  EXPECT_TRUE(fill.insideWindow);
  EXPECT_TRUE(SamePointSet(fill.points, {{0, 0}, {12, 0}, {12, 8}, {0, 8}}));
}

TEST(RegionInsideWindow, NothingWhenTheRegionMissesTheWindow) {
  ProblemModel model;
  for (const char* text : {"x>=100", "y>=0"}) {
    ASSERT_TRUE(ConstraintFromText(text, model.constraints[++model.constraintCount]));
  }
  RebuildLines(model);
  model.plotBounds = {12, 8, -2, -2};
  EXPECT_TRUE(RegionInsideWindow(model).empty());
  model.plotBounds.xMax = 120;
  EXPECT_TRUE(SamePointSet(RegionInsideWindow(model), {{100, 0}, {120, 0}, {120, 8}, {100, 8}}));
}

TEST(RegionPolygon, NoVertexesNoFill) {
  ProblemModel model;
  model.plotBounds = {12, 8, -2, -2};
  EXPECT_TRUE(RegionPolygon(model).points.empty());
}

TEST(PolygonArea, EitherOrientationAndNotConvex) {
  const std::vector<Point> square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  EXPECT_EQ(PolygonArea(square), 4);
  EXPECT_EQ(PolygonArea({square.rbegin(), square.rend()}), 4);
  EXPECT_EQ(PolygonArea({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}), 3);  // an L
  EXPECT_EQ(PolygonArea({{0, 0}, {1, 1}}), 0);
}

TEST(ClipToWindow, KeepsThePartInsideWithTheCrossingPoints) {
  const PlotBounds window{2, 2, 0, 0};
  // A triangle over the right edge; an L whose notch the window cuts.
  EXPECT_TRUE(SamePointSet(ClipToWindow({{1, 0}, {3, 0}, {1, 2}}, window),
                           {{1, 0}, {2, 0}, {2, 1}, {1, 2}}));
  EXPECT_EQ(PolygonArea(ClipToWindow({{-1, -1}, {3, -1}, {3, 1}, {1, 1}, {1, 3}, {-1, 3}}, window)),
            3);
  EXPECT_TRUE(ClipToWindow({{5, 5}, {6, 5}, {6, 6}}, window).empty());
}

}  // namespace
}  // namespace grafopt
