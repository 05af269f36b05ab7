// The plot frame: the world window, the mapping and its rounding, and what
// each primitive hands to the surface.

#include "graph/graph_view.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graph/recording_surface.h"
#include "graph_test_support.h"

namespace grafopt {
namespace {

using testing::Describe;

// One pixel of border on each side turns 302 x 202 into 300 x 200, and 300 / 200 gives the aspect
// 1.5. The upper bound 0.6667 is 1 / 1.5; ten times that is 6.67, which the view holds as the
// whole number 7.
TEST(InitGraph, SetsTheAreaAndTheFirstDataWindow) {
  RecordingSurface surface;
  GraphView view;
  ProblemModel model;
  InitGraph(view, surface, 302, 202);  // a plot of 300 x 200
  model.plotBounds = InitialPlotBounds(view.aspect);
  EXPECT_EQ(view.plotWidth, 300);
  EXPECT_EQ(view.plotHeight, 200);
  EXPECT_DOUBLE_EQ(view.aspect, 1.5);
  EXPECT_EQ(model.plotBounds.xMin, -1);
  EXPECT_EQ(model.plotBounds.xMax, 1);
  EXPECT_EQ(model.plotBounds.yMin, -1);
  EXPECT_NEAR(model.plotBounds.yMax, 0.6667, 1e-4);
  EXPECT_EQ(view.viewXMin, -10);
  EXPECT_EQ(view.viewYMax, 7);
  // Setting up must record nothing: drawing starts with the first draw call.
  EXPECT_TRUE(surface.primitives.empty());
}

// The window is 14 units wide and 10 high, so 280 / 14 and 200 / 10 both give 20 pixels per unit.
// A pixel is x * 20 - pixXMin across and pixYMax - y * 20 down, as y grows upwards in the world:
// (10, 5) gives 200 + 40 = 240 and 160 - 100 = 60.
TEST(SetWorldWindow, MapsTheWindowOntoThePlot) {
  RecordingSurface surface;
  GraphView view;
  InitGraph(view, surface, 282, 202);  // W = 280, H = 200
  SetWorldWindow(view, -2, -2, 12, 8);
  EXPECT_DOUBLE_EQ(view.scaleX, 20);
  EXPECT_DOUBLE_EQ(view.scaleY, 20);
  EXPECT_EQ(view.pixXMin, -40);
  EXPECT_EQ(view.pixYMax, 160);
  EXPECT_EQ(MapToPixel(view, 0, 0), (PixelPoint{40, 160}));
  EXPECT_EQ(MapToPixel(view, 10, 5), (PixelPoint{240, 60}));
  EXPECT_EQ(MapToPixel(view, -2, 8), (PixelPoint{0, 0}));
  EXPECT_EQ(MapToPixel(view, 12, -2), (PixelPoint{280, 200}));
}

// The scaled value is rounded before the offset is applied. For x = -0.125 that is -0.5, rounded
// to -1, then 39; adding the offset first would give 39.5 and round to 40. Eighths times 4 are
// exact in binary, so the halves really are halves.
TEST(SetWorldWindow, HalvesRoundAwayFromZero) {
  RecordingSurface surface;
  GraphView view;
  InitGraph(view, surface, 282, 202);
  SetWorldWindow(view, -10, -25, 60, 25);  // 4 pixels per unit on both axes
  // The pixel values below build on these two offsets, so the test stops here if they differ.
  ASSERT_EQ(view.pixXMin, -40);
  ASSERT_EQ(view.pixYMax, 100);
  EXPECT_EQ(MapToPixel(view, 0.125, 0.125).x, 41);  // 0.5 -> 1
  EXPECT_EQ(MapToPixel(view, -0.125, 0).x, 39);     // -0.5 -> -1
  EXPECT_EQ(MapToPixel(view, 0.375, 0.125).x, 42);  // 1.5 -> 2
  EXPECT_EQ(MapToPixel(view, 0, 0.125).y, 99);      // y 0.5 -> 1, one row up
  EXPECT_EQ(MapToPixel(view, 0, -0.125).y, 101);
}

class Primitives : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGraph(view, surface, 282, 202);
    SetWorldWindow(view, -2, -2, 12, 8);  // origin at (40, 160), 20 px per unit
  }
  // Declared before the view that draws into it, so it is destroyed after the view.
  RecordingSurface surface;
  GraphView view;
};

TEST_F(Primitives, SegmentsWithTheCurrentOrAPassingPen) {
  UsePen(view, kBluePen);
  DrawSegment(view, 0, 0, 10, 5);
  DrawSegmentWithPen(view, 0, 0, 1, 1, 4, kObjectiveColour);
  DrawSegmentWithPen(view, 0, 0, 1, 1, 0, kAxisColour);  // width 0 means 1
  // Comes after the two calls with their own pen to show that these leave the current blue pen in
  // force.
  DrawSegment(view, 1, 1, 2, 2);
  EXPECT_EQ(Describe(surface.primitives), (std::vector<std::string>{
                                              "Line (40,160)-(240,60) 0000ff/1",
                                              "Line (40,160)-(60,140) f12bb7/4",
                                              "Line (40,160)-(60,140) c8c8c8/1",
                                              "Line (60,140)-(80,120) 0000ff/1",
                                          }));
  EXPECT_EQ(view.pen, kBluePen);
}

// The corner (-2, 8) maps to pixel (0, 0), so radius 2 gives a box from -2 to 2. The negative
// corner must reach the surface unchanged; shifting the box inside would put the dot's centre in
// the wrong place.
TEST_F(Primitives, DotOnTheWindowEdgeIsCutNotMoved) {
  view.brush = kBackgroundColour;
  UsePen(view, kRedPen);
  DrawDot(view, -2, 8, 2);
  DrawDot(view, 1, 1, 2);
  EXPECT_EQ(Describe(surface.primitives), (std::vector<std::string>{
                                              "Ellipse (-2,-2)-(2,2) ff0000/1 ffffe0",
                                              "Ellipse (58,138)-(62,142) ff0000/1 ffffe0",
                                          }));
}

TEST_F(Primitives, PolygonAndTextPoints) {
  // World y grows upwards, so the upper two corners come out at the smaller pixel row, 140 instead
  // of 160.
  const Point square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  FillPolygon(view, square, kRegionColour);
  FillPolygon(view, std::span<const Point>(square, 2), kRegionColour);  // too few: nothing
  SetTextFace(view, "Trebuchet MS");
  DrawTextAt(view, 1, 1, "A");
  DrawTextAt(view, 1, 1, "");  // nothing
  EXPECT_EQ(Describe(surface.primitives), (std::vector<std::string>{
                                              "Polygon 78f097 (40,160) (60,160) (60,140) (40,140)",
                                              "Text (60,140) \"A\" 000000 Trebuchet MS 16/6",
                                          }));
}

// Coordinates that are not finite drop the whole segment or polygon, not just the bad vertex. Dots
// and texts whose anchor is finite but far away are dropped too, while far segments and polygons
// are still drawn with limited coordinates.
TEST_F(Primitives, FarAndBrokenGeometryStaysSafe) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  DrawSegment(view, 0, nan, 1, 1);
  DrawSegment(view, 0, 0, inf, 1);
  const Point broken[] = {{0, 0}, {nan, 0}, {1, 1}};
  FillPolygon(view, broken, kRegionColour);
  DrawDot(view, 1e300, 0, 2);
  DrawTextAt(view, -1e300, 0, "far");
  EXPECT_TRUE(surface.primitives.empty());

  // A line far beyond the area keeps its direction across the area.
  DrawSegment(view, -1e12, 0, 1e12, 0);
  const Point huge[] = {{-1e15, -1e15}, {1e15, -1e15}, {0, 1e15}};
  FillPolygon(view, huge, kRegionColour);
  // The checks below index both entries, so a missing primitive must stop the test first.
  ASSERT_EQ(surface.primitives.size(), 2u);
  const auto& line = surface.primitives[0].points;
  EXPECT_EQ(line[0].y, 160);
  EXPECT_EQ(line[1].y, 160);
  EXPECT_LT(line[0].x, -1000);
  EXPECT_GT(line[1].x, 1000);
  // Unlimited, 1e15 units at 20 pixels each would be 2e16, far beyond a 32-bit pixel coordinate.
  for (const PixelPoint& p : surface.primitives[1].points) {
    EXPECT_LT(std::abs(p.x), 20000);
    EXPECT_LT(std::abs(p.y), 20000);
  }
}

// The border doubles as well, so 2 pixels go on each side. The scales are 632 / 14 = 45.14 and 428
// / 10 = 42.8, which puts the origin at (90, 342) after rounding 90.29 and 342.4.
TEST(PixelScale, MultipliesPensDotsFontAndBorder) {
  RecordingSurface surface;
  GraphView view;
  InitGraph(view, surface, 2 * kGraphAreaWidth, 2 * kGraphAreaHeight, 2);
  EXPECT_EQ(view.plotWidth, 632);
  EXPECT_EQ(view.plotHeight, 428);
  SetWorldWindow(view, -2, -2, 12, 8);
  UsePen(view, kRedPen);
  // Radius, pen width and font size are given unscaled: radius 2 becomes 4, so the box runs from
  // 86 to 94, and the width 4 below becomes 8.
  DrawDot(view, 0, 0, 2);
  DrawSegmentWithPen(view, 0, 0, 1, 0, 4, kObjectiveColour);
  SetTextFace(view, "Trebuchet MS");
  DrawTextAt(view, 0, 0, "Z");
  EXPECT_EQ(Describe(surface.primitives), (std::vector<std::string>{
                                              "Ellipse (86,338)-(94,346) ff0000/2 ffffe0",
                                              "Line (90,342)-(135,342) f12bb7/8",
                                              "Text (90,342) \"Z\" 000000 Trebuchet MS 32/12",
                                          }));
}

}  // namespace
}  // namespace grafopt
