// grafopt-solve --png and --svg end to end: the picture it writes is the
// dialog's picture after the same Solve, pixel for pixel, and the SVG the
// same primitives as shapes.

#include <unistd.h>

#include <string>
#include <vector>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "core/parser.h"
#include "core/solve.h"
#include "graph/exercise_drawing.h"
#include "graph/graph_picture.h"
#include "graph/graph_view.h"
#include "graph/image_surface.h"
#include "graph/recording_surface.h"
#include "run_process.h"

namespace grafopt {
namespace {

using testing::RunSolveProgram;
using Args = std::vector<std::string>;

// The region has the corners (0,0), (0,4), (3,1) and (3,0); the tests below rely on (3,0) being
// printed as vertex D.
const Args kSquare = {"x>=0", "y>=0", "x+y<=4", "x<=3"};

std::string TempPng(const char* name) { return ::testing::TempDir() + name; }

// The constraints go after the options. BadOptionsAreBadUsage uses the same helper the other way
// round, to put the options under test last.
Args With(Args options, const Args& constraints) {
  options.insert(options.end(), constraints.begin(), constraints.end());
  return options;
}

// What the graph id::kGraph shows after the dialog solved these constraints.
QImage DialogPicture(const Args& constraints, const char* a, const char* b, bool objectiveLine) {
  // Declared first so that it is destroyed last, after the surface and the view.
  const GuiApplicationScope gui;
  ProblemModel model;
  // The X axis is the line y=0 and the Y axis the line x=0, so the texts look swapped but are not.
  EXPECT_TRUE(ParseConstraintLine("y=0", model.axisXLine));
  EXPECT_TRUE(ParseConstraintLine("x=0", model.axisYLine));
  for (const std::string& text : constraints) {
    // The count is raised before it is used as an index: the first constraint goes to
    // constraints[1], and the count is also the index of the last one.
    EXPECT_TRUE(ConstraintFromText(text, model.constraints[++model.constraintCount]));
  }
  ImageSurface surface(kGraphAreaWidth, kGraphAreaHeight);
  GraphView view;
  InitGraph(view, surface, kGraphAreaWidth, kGraphAreaHeight);
  // Reads view.aspect, so it has to follow InitGraph.
  model.plotBounds = InitialPlotBounds(view.aspect);
  ShowEmptyGraph(view);
  EXPECT_TRUE(Solve(model, a, b).ok);
  // Set after Solve and before the drawing, so the picture follows the caller's choice whatever
  // Solve does with the model.
  model.showObjectiveLine = objectiveLine;
  DrawExercise(view, model, SnapshotOfSolve(model));
  // ReadPng converts to the same format; QImage's comparison would otherwise fail on a different
  // pixel format even where the colours agree.
  return surface.Image().convertToFormat(QImage::Format_RGB32);
}

// A failed load is recorded but does not stop the test: the image is then null, and the size
// checks of the callers fail too.
QImage ReadPng(const std::string& path) {
  QImage image;
  EXPECT_TRUE(image.load(QString::fromStdString(path), "PNG")) << path;
  return image.convertToFormat(QImage::Format_RGB32);
}

// Only the pixel's alpha byte is masked off, so the caller must pass a colour with its top byte
// clear; a plain qRgb() value has 0xFF there and would match nothing.
int CountColour(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == colour;
  }
  return n;
}

TEST(GrafoptSolvePng, WritesTheDialogsPicturePixelForPixel) {
  struct Row {
    const char* name;
    Args options;
    Args constraints;
    bool objectiveLine;
  };
  // Each row's options must begin with -a, value, -b, value as four separate arguments, because
  // the expected picture takes A and B from options[1] and options[3]. The last row gives --scale
  // 1 and must still match the unscaled picture.
  const Row rows[] = {
      {"closed region, Z lines", {"-a", "2", "-b", "3"}, kSquare, true},
      {"closed region, no Z lines", {"-a", "2", "-b", "3", "--no-objective-line"}, kSquare, false},
      {"open region", {"-a", "1", "-b", "1", "--scale", "1"}, {"x>=0", "y>=0", "x+y>=2"}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = TempPng("png_cli_test_same.png");
    Args options = row.options;
    // Appended at the end, which leaves the positions of A and B as they were.
    options.insert(options.end(), {"--png", path});
    const testing::ProcessResult r = RunSolveProgram(With(options, row.constraints));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("A) "), std::string::npos);  // the result lines still come first
    const QImage written = ReadPng(path);
    EXPECT_EQ(written.size(), QSize(318, 216));
    EXPECT_TRUE(written == DialogPicture(row.constraints, row.options[1].c_str(),
                                         row.options[3].c_str(), row.objectiveLine));
    // Equality alone would also hold if both pictures ignored the objective line setting, so the
    // line's colour is counted as well.
    const int magenta = CountColour(written, qRgb(241, 43, 183) & 0xFFFFFF);
    if (row.objectiveLine) {
      EXPECT_GT(magenta, 0);
    } else {
      EXPECT_EQ(magenta, 0);
    }
    // The rows share one file name; removing it keeps a later row from reading this row's picture.
    unlink(path.c_str());
  }
}

TEST(GrafoptSolvePng, ScaleEnlargesThePicture) {
  const std::string path = TempPng("png_cli_test_scale.png");
  const testing::ProcessResult r =
      RunSolveProgram(With({"-a", "2", "-b", "3", "--scale=8", "--png", path}, kSquare));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const QImage big = ReadPng(path);
  // That is 2544 by 1728 pixels.
  EXPECT_EQ(big.size(), QSize(8 * 318, 8 * 216));
  // The border is eight pixels wide.
  EXPECT_EQ(big.pixel(1000, 7) & 0xFFFFFF, 0u);
  // Row 7 is the last of the border rows 0 to 7, and row 8 the first inside it, already in the
  // background colour. Together the two pixels catch a border that is too thin or too thick.
  EXPECT_EQ(big.pixel(8 * 290, 8) & 0xFFFFFF, qRgb(255, 255, 224) & 0xFFFFFF);
  unlink(path.c_str());
}

TEST(GrafoptSolvePng, BadOptionsAreBadUsage) {
  // 0 and 9 lie just outside the accepted scales, as 1 and 8 are used with success above; "22" has
  // a valid first digit but is too large. The rows without --png show that --scale and
  // --no-objective-line are refused when no picture is asked for.
  const Args bad[] = {
      {"--png"},
      {"--png="},
      {"--scale", "0", "--png", "a.png"},
      {"--scale", "9", "--png", "a.png"},
      {"--scale", "x", "--png", "a.png"},
      {"--scale", "22", "--png", "a.png"},
      {"--scale", "3"},
      {"--no-objective-line"},
      {"--no-objective-line=1", "--png", "a.png"},
  };
  for (const Args& options : bad) {
    SCOPED_TRACE(options[0] + (options.size() > 1 ? " " + options[1] : ""));
    // Last, so that a missing value is not taken from what follows.
    const testing::ProcessResult r =
        RunSolveProgram(With(With({"-a", "1", "-b", "1"}, kSquare), options));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("usage: grafopt-solve"), std::string::npos) << r.err;
    // Nothing on standard output means the options were refused before any result line was
    // printed.
    EXPECT_EQ(r.out, "");
  }
}

TEST(GrafoptSolvePng, NothingIsWrittenWhenTheSolveIsRefused) {
  const std::string path = TempPng("png_cli_test_refused.png");
  // A file left by an earlier run would make the last check fail, so it is removed first. The
  // solve is refused because a single constraint is not enough.
  unlink(path.c_str());
  const testing::ProcessResult r = RunSolveProgram({"-a", "1", "-b", "1", "--png", path, "x>=0"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(access(path.c_str(), F_OK), -1);
}

TEST(GrafoptSolvePng, AnUnwritableFileIsReportedNotHidden) {
  // The folder must not exist: the expected message ends with the system's text for that error.
  const std::string path = TempPng("no-such-folder/graph.png");
  const testing::ProcessResult r =
      RunSolveProgram(With({"-a", "2", "-b", "3", "--png", path}, kSquare));
  EXPECT_EQ(r.exitCode, 1);
  // The vertex lines are still printed, so a failed picture does not cost the user the result.
  EXPECT_NE(r.out.find("D) (3,0)"), std::string::npos);
  EXPECT_EQ(r.err, "Run-time error\nCannot create " + path + ": No such file or directory\n");
}

// What the graph draws after the dialog solved these constraints, on an
// area K times larger.
std::vector<DrawnPrimitive> DialogPrimitives(const Args& constraints, const char* a, const char* b,
                                             int k) {
  ProblemModel model;
  EXPECT_TRUE(ParseConstraintLine("y=0", model.axisXLine));
  EXPECT_TRUE(ParseConstraintLine("x=0", model.axisYLine));
  for (const std::string& text : constraints) {
    EXPECT_TRUE(ConstraintFromText(text, model.constraints[++model.constraintCount]));
  }
  RecordingSurface surface;
  GraphView view;
  // Both the area and the scale factor are multiplied by k, to match what --scale k draws. The
  // surface records primitives, so no image is compared here.
  InitGraph(view, surface, kGraphAreaWidth * k, kGraphAreaHeight * k, k);
  model.plotBounds = InitialPlotBounds(view.aspect);
  EXPECT_TRUE(Solve(model, a, b).ok);
  DrawExercise(view, model, SnapshotOfSolve(model));
  return surface.primitives;
}

// The points of an SVG path's data "M33,189 L33,77 ... L33,189" (the last
// point, which closes it, left out).
std::vector<PixelPoint> PathPoints(const QString& data) {
  std::vector<PixelPoint> points;
  for (QString step : data.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    // After the letter is removed, a step without a comma, such as a closing Z, splits into one
    // part and is skipped.
    step.remove(0, 1);  // M or L
    const QStringList xy = step.split(QLatin1Char(','));
    if (xy.size() == 2) points.push_back({xy[0].toInt(), xy[1].toInt()});
  }
  // "M33,189 L33,77 L33,189" gives (33,189) and (33,77), the form in which a recorded polygon
  // lists its points. The size test keeps a path of one point from becoming empty.
  if (points.size() > 1 && points.front() == points.back()) points.pop_back();
  return points;
}

TEST(GrafoptSolveSvg, IsTheSameDrawingAsVectorShapes) {
  const std::string path = TempPng("png_cli_test.svg");
  const testing::ProcessResult r =
      RunSolveProgram(With({"-a", "2", "-b", "3", "--scale", "2", "--svg", path}, kSquare));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("A) "), std::string::npos);

  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader svg(&file);
  std::vector<QString> fills;  // of the groups open around the element
  std::vector<std::vector<PixelPoint>> region;
  std::vector<std::string> texts;
  QSize size;
  while (!svg.atEnd()) {
    svg.readNext();
    if (svg.isStartElement()) {
      const QXmlStreamAttributes at = svg.attributes();
      if (svg.name() == u"svg") {
        const QStringList box =
            at.value(QStringLiteral("viewBox")).toString().split(QLatin1Char(' '));
        // The viewBox holds x, y, width and height; a malformed one leaves the size invalid and
        // fails the check below.
        if (box.size() == 4) size = QSize(box[2].toInt(), box[3].toInt());
      }
      if (svg.name() == u"g") {
        // Every group pushes one entry, its own fill or the one inherited from the group around
        // it, so that each closing tag can pop exactly one.
        fills.push_back(at.hasAttribute(QStringLiteral("fill"))
                            ? at.value(QStringLiteral("fill")).toString()
                        : fills.empty() ? QString()
                                        : fills.back());
      }
      // The region is recognised by its fill colour, which stands on the enclosing group and not
      // on the path.
      if (svg.name() == u"path" && !fills.empty() && fills.back() == u"#78f097") {
        region.push_back(PathPoints(at.value(QStringLiteral("d")).toString()));
      }
      if (svg.name() == u"text") texts.push_back(svg.readElementText().toStdString());
    } else if (svg.isEndElement() && svg.name() == u"g" && !fills.empty()) {
      fills.pop_back();
    }
  }
  // The loop also ends on malformed XML, so this check must come before the collected shapes are
  // trusted.
  ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
  EXPECT_EQ(size, QSize(2 * 318, 2 * 216));

  const std::vector<DrawnPrimitive> drawn = DialogPrimitives(kSquare, "2", "3", 2);
  std::vector<std::vector<PixelPoint>> polygons;
  std::vector<std::string> drawnTexts;
  for (const DrawnPrimitive& d : drawn) {
    if (d.kind == PrimitiveKind::Polygon) polygons.push_back(d.points);
    if (d.kind == PrimitiveKind::Text) drawnTexts.push_back(d.text);
  }
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(region, polygons);
  // Compared in order, so the texts must be written in the sequence in which they are drawn.
  EXPECT_EQ(texts, drawnTexts);
  unlink(path.c_str());
}

}  // namespace
}  // namespace grafopt
