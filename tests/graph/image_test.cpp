// Pixels of the real picture: the drawing rules of the image surface, the
// solved exercise as the dialog shows it, text with a substitute face, and
// the enlarged picture.

#include "graph/image_surface.h"

#include <algorithm>
#include <cstdlib>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include "graph/exercise_drawing.h"
#include "graph/graph_picture.h"
#include "graph_test_support.h"

namespace grafopt {
namespace {

using testing::SolveWith;

QRgb ToRgb(ColourRef c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
QRgb White() { return qRgb(255, 255, 255) & 0xFFFFFF; }
QRgb Colour(ColourRef c) { return ToRgb(c) & 0xFFFFFF; }

TEST(ImageSurface, LineLeavesOutItsLastPixel) {
  ImageSurface surface(20, 20);
  surface.Line({1, 1}, {5, 1}, kBlackPen);
  surface.Line({1, 3}, {1, 8}, kBlackPen);
  surface.Line({10, 10}, {10, 10}, kBlackPen);  // length 0: nothing
  const QImage& image = surface.Image();
  for (int x = 1; x <= 4; ++x) EXPECT_EQ(At(image, x, 1), 0u) << x;
  EXPECT_EQ(At(image, 5, 1), White());
  EXPECT_EQ(At(image, 1, 7), 0u);
  EXPECT_EQ(At(image, 1, 8), White());
  EXPECT_EQ(At(image, 10, 10), White());
}

TEST(ImageSurface, LineInAnyDirectionPaintsItsFirstPixelNotItsLast) {
  // The graph draws the y axis and the vertical lines upwards and the y
  // ticks leftwards: the pixel left out is still the one they end at.
  struct Row {
    const char* name;
    PixelPoint from, to;
  };
  const Row rows[] = {
      {"rightwards", {2, 5}, {9, 5}},     {"leftwards", {9, 5}, {2, 5}},
      {"downwards", {5, 2}, {5, 9}},      {"upwards", {5, 9}, {5, 2}},
      {"up and left", {9, 7}, {2, 3}},    {"down and right", {2, 3}, {9, 7}},
      {"steep, upwards", {4, 9}, {6, 1}}, {"diagonal, up and left", {8, 8}, {2, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ImageSurface surface(12, 12);
    surface.Line(row.from, row.to, kBlackPen);
    const QImage& image = surface.Image();
    EXPECT_EQ(At(image, row.from.x, row.from.y), 0u);
    EXPECT_EQ(At(image, row.to.x, row.to.y), White());
    int painted = 0;
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 12; ++x) painted += At(image, x, y) == 0u ? 1 : 0;
    }
    EXPECT_EQ(painted, std::max(std::abs(row.to.x - row.from.x), std::abs(row.to.y - row.from.y)));
  }
}

TEST(ImageSurface, DotOfRadiusTwoIsFourPixelsAcross) {
  ImageSurface surface(20, 20);
  surface.Ellipse({8, 8, 12, 12}, kRedPen, kBackgroundColour);
  const QImage& image = surface.Image();
  int columns = 0;
  for (int x = 0; x < 20; ++x) {
    bool painted = false;
    for (int y = 0; y < 20; ++y) painted = painted || At(image, x, y) != White();
    columns += painted ? 1 : 0;
    if (painted) {
      EXPECT_GE(x, 8);
      EXPECT_LE(x, 11);
    }
  }
  EXPECT_EQ(columns, 4);
  // A red ring around a light-yellow centre, without the square's corners.
  EXPECT_EQ(At(image, 8, 10), Colour(kRedPen.colour));
  EXPECT_EQ(At(image, 10, 8), Colour(kRedPen.colour));
  EXPECT_EQ(At(image, 10, 10), Colour(kBackgroundColour));
  EXPECT_EQ(At(image, 9, 9), Colour(kBackgroundColour));
  EXPECT_EQ(At(image, 8, 8), White());
  EXPECT_EQ(At(image, 11, 11), White());
  EXPECT_EQ(At(image, 12, 10), White());
  EXPECT_EQ(At(image, 10, 12), White());
}

TEST(ImageSurface, PolygonsFillEvenOddInEitherDirection) {
  const PixelPoint clockwise[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
  const PixelPoint counter[] = {{2, 2}, {2, 12}, {12, 12}, {12, 2}};
  ImageSurface a(16, 16);
  ImageSurface b(16, 16);
  a.Polygon(clockwise, kRegionColour);
  b.Polygon(counter, kRegionColour);
  EXPECT_EQ(a.Image(), b.Image());
  // Pixels whose centres lie inside: columns and rows 2 to 11.
  EXPECT_EQ(At(a.Image(), 2, 2), Colour(kRegionColour));
  EXPECT_EQ(At(a.Image(), 11, 11), Colour(kRegionColour));
  EXPECT_EQ(At(a.Image(), 12, 5), White());
  EXPECT_EQ(At(a.Image(), 5, 12), White());

  // A pentagram: the doubly covered centre stays empty, the points fill.
  const PixelPoint star[] = {{50, 5}, {79, 95}, {2, 39}, {98, 39}, {21, 95}};
  ImageSurface s(100, 100);
  s.Polygon(star, kRegionColour);
  EXPECT_EQ(At(s.Image(), 50, 55), White());
  EXPECT_EQ(At(s.Image(), 50, 20), Colour(kRegionColour));
}

// Dark pixels of a picture inside and outside a box.
struct Ink {
  int inside = 0;
  int outside = 0;
};
Ink InkAround(const QImage& image, int left, int top, int right, int bottom) {
  Ink ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) > 128) continue;
      const bool in = x >= left && x < right && y >= top && y < bottom;
      (in ? ink.inside : ink.outside) += 1;
    }
  }
  return ink;
}

TEST(ImageSurface, TextHangsFromItsTopLeftCornerWithASubstituteFace) {
  struct Row {
    const char* name;
    const char* face;
  };
  const Row rows[] = {{"the graph's face, or its substitute", kGraphTextFace},
                      {"a face that is surely missing", "No Such Face 42"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TextFont font{row.face, 16, 6};
    const QFont qfont = MatchTextFont(font);
    EXPECT_LE(QFontMetrics(qfont).height(), 16);
    EXPECT_NEAR(QFontMetricsF(qfont).averageCharWidth(), 6, 1.0);
    ImageSurface surface(100, 60);
    surface.Text({30, 20}, "10 Ag", font, kTextColour);
    // Five characters of about 6 pixels, 16 pixels high, below and to the
    // right of the corner.
    const Ink ink = InkAround(surface.Image(), 30, 20, 30 + 5 * 9, 36);
    EXPECT_GT(ink.inside, 20);
    EXPECT_EQ(ink.outside, 0);
  }
}

class SolvedPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    SolveWith(model, {"x>=0", "y>=0", "x+y<=4", "x<=3"});
    // The dialog: set up, empty graph, Solve, drawing.
    InitGraph(view, surface, kGraphAreaWidth, kGraphAreaHeight);
    ShowEmptyGraph(view);
    DrawExercise(view, model, SnapshotOfSolve(model));
  }
  ProblemModel model;
  ImageSurface surface{kGraphAreaWidth, kGraphAreaHeight};
  GraphView view;
};

TEST_F(SolvedPicture, ColoursWhereTheyBelong) {
  const QImage& image = surface.Image();
  ASSERT_EQ(image.size(), QSize(318, 216));
  // The black border, all round, also where the lines drawn upwards (the
  // y axis, x = 0, x = 3) end at its top row.
  for (const auto& [x, y] :
       {std::pair{0, 0}, {317, 0}, {0, 215}, {317, 215}, {160, 0}, {0, 100}, {67, 0}, {118, 0}}) {
    EXPECT_EQ(At(image, x, y), 0u) << x << "," << y;
  }
  // Background inside the frame, away from everything drawn.
  EXPECT_EQ(At(image, 290, 20), Colour(kBackgroundColour));
  EXPECT_EQ(At(image, 1, 1), Colour(kBackgroundColour));
  // The region at (1.5, 2): column 67 + 25, row 158 - 29.
  EXPECT_EQ(At(image, 92, 129), Colour(kRegionColour));
  // The y axis below the line x = 0 (which starts at y = -1): grey; the x
  // axis lies under the blue line y = 0.
  EXPECT_EQ(At(image, 67, 205), Colour(kAxisColour));
  EXPECT_EQ(At(image, 20, 158), Colour(kBluePen.colour));
  // The vertical constraint line x = 3 above the region: blue.
  EXPECT_EQ(At(image, 118, 50), Colour(kBluePen.colour));
  // The red ring of vertex C at (118, 144), light yellow inside.
  EXPECT_EQ(At(image, 116, 144), Colour(kRedPen.colour));
  // The thick line Z = 0 through the origin, between (26,135) and (108,181).
  EXPECT_EQ(At(image, 47, 147), Colour(kObjectiveColour));
  // Black text right of and below its corner: the x label "10" at (219, 161)
  // and the letter of vertex B at (71, 90); nothing black just above them.
  const auto black = [&](int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) n += At(image, x, y) == 0u ? 1 : 0;
    }
    return n;
  };
  EXPECT_GT(black(219, 161, 219 + 14, 161 + 16), 10);
  EXPECT_EQ(black(215, 150, 240, 161), 0);
  EXPECT_GT(black(71, 90, 71 + 9, 90 + 16), 5);
  EXPECT_EQ(black(71, 80, 85, 90), 0);
}

TEST_F(SolvedPicture, PngPictureIsTheDialogsPicture) {
  const QImage picture = DrawSolvedPicture(model, SnapshotOfSolve(model), true, 1);
  EXPECT_EQ(picture, surface.Image());
  EXPECT_NE(DrawSolvedPicture(model, SnapshotOfSolve(model), false, 1), surface.Image());
}

TEST_F(SolvedPicture, EnlargedPictureScalesAreaAndPens) {
  const QImage big = DrawSolvedPicture(model, SnapshotOfSolve(model), true, 3);
  ASSERT_EQ(big.size(), QSize(3 * 318, 3 * 216));
  // A border three pixels wide, then the background.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(At(big, 480, i), 0u) << i;
  EXPECT_EQ(At(big, 3 * 290, 3), Colour(kBackgroundColour));
  EXPECT_EQ(At(big, 3 * 92, 3 * 129), Colour(kRegionColour));
  // The x = 3 line is three pixels wide.
  int blue = 0;
  for (int x = 3 * 118 - 5; x <= 3 * 118 + 5; ++x) {
    blue += At(big, x, 3 * 50) == Colour(kBluePen.colour) ? 1 : 0;
  }
  EXPECT_EQ(blue, 3);
}

TEST(SolvedPictureFile, WritesAPngOrSaysWhyNot) {
  ProblemModel model;
  SolveWith(model, {"x>=0", "y>=0", "x+y>=2"});
  const std::string path = ::testing::TempDir() + "graph_picture_test.png";
  const Result written = WriteSolvedPicturePng(model, SnapshotOfSolve(model), true, 2, path);
  ASSERT_TRUE(written.Ok()) << written.message.text;
  QImage read;
  ASSERT_TRUE(read.load(QString::fromStdString(path)));
  EXPECT_EQ(read.size(), QSize(636, 432));
  std::remove(path.c_str());

  const Result r =
      WriteSolvedPicturePng(model, SnapshotOfSolve(model), true, 1, "/nonexistent-folder/x.png");
  EXPECT_EQ(r.status, Status::RunTimeError);
  EXPECT_EQ(r.message.text, "Cannot create /nonexistent-folder/x.png: No such file or directory");
}

}  // namespace
}  // namespace grafopt
