// Tick spacing, tick positions and labels of the axes.

#include "graph/axes.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graph/recording_surface.h"
#include "graph_test_support.h"

namespace grafopt {
namespace {

using testing::Describe;
using testing::OfKind;

// The step is 10 to the power of the number of characters the value has once cut to a whole
// number, with a minus sign counted as one. 14.76 becomes "14", two characters, so 100; -5 also
// has two and gives 100, while -0.5 becomes "0" without a sign and gives 10.
TEST(DecadeStep, TenToTheCharactersOfTheTruncation) {
  struct Row {
    const char* name;
    double v;
    double step;
  };
  const Row rows[] = {
      {"0.8 is \"0\"", 0.8, 10},
      {"1.2", 1.2, 10},
      {"9.99", 9.99, 10},
      {"14.76", 14.76, 100},
      {"123", 123, 1000},
      {"-0.5 is \"0\"", -0.5, 10},
      {"-5 is \"-5\"", -5, 100},
      {"10 exactly", 10, 100},
      {"500000", 500000, 1e6},
      {"-99.9 is \"-99\"", -99.9, 1000},
      {"beyond 32 bits: 12 digits", 123456789012.5, 1e12},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Powers of ten up to 1e12 are exact in a double, so equality needs no tolerance.
    EXPECT_EQ(DecadeStep(row.v), row.step);
  }
}

// The corners stand in the order SetWorldWindow takes them, and all four are doubles filled by
// position, so a swapped pair still compiles.
struct AxesCase {
  const char* name;
  double xMin, yMin, xMax, yMax;
  std::vector<std::string> xLabels;
  std::vector<std::string> yLabels;
};

// The labels drawn, x labels first, and the tick count beside them.
void CheckLabels(const AxesCase& c) {
  SCOPED_TRACE(c.name);
  RecordingSurface surface;
  GraphView view;
  InitGraph(view, surface, kGraphAreaWidth, kGraphAreaHeight);
  SetWorldWindow(view, c.xMin, c.yMin, c.xMax, c.yMax);
  DrawAxesAndLabels(view);
  std::vector<std::string> texts;
  for (const auto& d : OfKind(surface.primitives, PrimitiveKind::Text)) texts.push_back(d.text);
  std::vector<std::string> expected = c.xLabels;
  expected.insert(expected.end(), c.yLabels.begin(), c.yLabels.end());
  // The surface records in drawing order, so this also pins the x labels before the y labels and
  // each axis from low to high.
  EXPECT_EQ(texts, expected);
  // Two axes and one tick per label.
  EXPECT_EQ(OfKind(surface.primitives, PrimitiveKind::Line).size(), 2 + expected.size());
}

// A tick needs room beyond it, not just a place in the window: 10 lies inside an x range up to 12
// yet gets none, while a range up to 14.76 shows it. At the bottom with step 10, -30 - 2 falls
// below -31 and is dropped, but -20 - 2 does not. Zero gets no label on either axis.
TEST(DrawAxesAndLabels, TicksFitTheStrictMargins) {
  const AxesCase cases[] = {
      {"empty graph's window: no tick", -2, -2, 12, 8, {}, {}},
      {"solved window: one tick on each axis", -3.96, -3.9, 14.76, 11.1, {"10"}, {"10"}},
      {"xMax 30: 10 and 20, never 30", -2, -2, 30, 8, {"10", "20"}, {}},
      {"step 100: -300 fails -310 > -300", -300, -5, 250, 8, {"-200", "-100", "100", "200"}, {}},
      {"within about 10: no tick", -9, -9, 9.9, 9.9, {}, {}},
      {"six-digit labels in exponent form",
       -1e6,
       -1e6,
       5e6,
       3e6,
       {"1E6", "2E6", "3E6", "4E6"},
       {"1E6", "2E6"}},
      {"six-digit labels in plain form",
       -1e5,
       -1e5,
       5e5,
       3e5,
       {"100000", "200000", "300000", "400000"},
       {"100000", "200000"}},
      {"y ticks keep two tenths of a step at the bottom",
       -2,
       -31,
       12,
       30,
       {},
       {"-20", "-10", "10", "20"}},
  };
  for (const AxesCase& c : cases) CheckLabels(c);
}

TEST(DrawAxesAndLabels, LabelsHangBelowAndLeftOfTheirTicks) {
  RecordingSurface surface;
  GraphView view;
  InitGraph(view, surface, kGraphAreaWidth, kGraphAreaHeight);
  // Neither colour set here may show: the labels come out black and the axes grey, whatever the
  // view held before.
  view.textColour = Rgb(1, 2, 3);
  view.pen = kRedPen;
  SetWorldWindow(view, -3.96, -3.9, 14.76, 11.1);
  DrawAxesAndLabels(view);
  // The x label starts at (9, -0.17712); the y label at (-16 / scaleX, 11):
  // "14.8", the text of xMax, has four characters.
  EXPECT_EQ(Describe(surface.primitives), (std::vector<std::string>{
                                              "Line (0,158)-(316,158) c8c8c8/1",
                                              "Line (67,214)-(67,0) c8c8c8/1",
                                              "Line (236,156)-(236,160) c8c8c8/1",
                                              "Text (219,161) \"10\" 000000 Trebuchet MS 16/6",
                                              "Line (69,15)-(65,15) c8c8c8/1",
                                              "Text (51,1) \"10\" 000000 Trebuchet MS 16/6",
                                          }));
  // The black pen is left behind, not the red one the view came with.
  EXPECT_EQ(view.pen, kBlackPen);
}

TEST(DrawAxes, AnAxisOutsideTheWindowIsClippedAway) {
  RecordingSurface surface;
  GraphView view;
  InitGraph(view, surface, kGraphAreaWidth, kGraphAreaHeight);
  SetWorldWindow(view, 5, 5, 15, 15);
  DrawAxes(view);
  // Both axes lie outside the area (row 214 + 107, column -158): handed on,
  // and the area's clipping paints none of them.
  ASSERT_EQ(surface.primitives.size(), 2u);
  // The horizontal axis is recorded first, the vertical one second.
  EXPECT_GT(surface.primitives[0].points[0].y, kGraphAreaHeight);
  EXPECT_LT(surface.primitives[1].points[0].x, 0);
}

}  // namespace
}  // namespace grafopt
