/*
 * Renders a solved exercise without a dialog by running DrawExercise on different surfaces: an
 * image, an SVG generator or a caller's painter. Each path sets up a fresh GraphView and copies
 * the model to set its objective-line switch, then draws. The two file writers encode into memory
 * first and hand the finished bytes to ReplaceFile, so an encoding error leaves the target alone.
 * GuiApplicationScope supplies the QGuiApplication that drawing text needs.
 */
#include "graph/graph_picture.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QSvgGenerator>

#include "fileio/file_failure.h"
#include "fileio/replace_file.h"
#include "graph/exercise_drawing.h"
#include "graph/graph_view.h"
#include "graph/image_surface.h"
#include "graph/painter_surface.h"

namespace grafopt {

QImage DrawSolvedPicture(const ProblemModel& model, const SolvedExercise& lastSolve,
                         bool showObjectiveLine, int pixelScale, double devicePixelRatio) {
  const int k = std::clamp(pixelScale, 1, kMaxPixelScale);
  const double ratio = GraphDeviceRatio(devicePixelRatio);
  // The image is sized in device pixels while the view keeps area pixels and the ratio; both round
  // through DevicePixels, so the area's far corner lands on the image's edge.
  ImageSurface surface(DevicePixels(kGraphAreaWidth * k, ratio),
                       DevicePixels(kGraphAreaHeight * k, ratio));
  GraphView view;
  InitGraph(view, surface, kGraphAreaWidth * k, kGraphAreaHeight * k, k, ratio);
  ProblemModel solved = model;
  solved.showObjectiveLine = showObjectiveLine;
  DrawExercise(view, solved, lastSolve);
  return surface.Image();
}

Result WriteSolvedPicturePng(const ProblemModel& model, const SolvedExercise& lastSolve,
                             bool showObjectiveLine, int pixelScale, const std::string& path,
                             FileOps& ops) {
  const QImage image = DrawSolvedPicture(model, lastSolve, showObjectiveLine, pixelScale);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // In memory only a lack of memory stops the encoder.
  if (!image.save(&buffer, "PNG")) {
    return RunTimeErrorResult("Cannot encode the picture for", path, ENOMEM);
  }
  return ReplaceFile(path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())),
                     ops);
}

namespace {

// The drawing of the solved exercise on `surface`, an area K times larger.
void DrawSolvedOn(GraphSurface& surface, const ProblemModel& model, const SolvedExercise& lastSolve,
                  bool showObjectiveLine, int k) {
  GraphView view;
  InitGraph(view, surface, kGraphAreaWidth * k, kGraphAreaHeight * k, k);
  ProblemModel solved = model;
  solved.showObjectiveLine = showObjectiveLine;
  DrawExercise(view, solved, lastSolve);
}

}  // namespace

void PaintSolvedPicture(QPainter& painter, const ProblemModel& model,
                        const SolvedExercise& lastSolve, bool showObjectiveLine) {
  painter.save();
  PainterSurface surface(painter, QRect(0, 0, kGraphAreaWidth, kGraphAreaHeight));
  DrawSolvedOn(surface, model, lastSolve, showObjectiveLine, 1);
  painter.restore();
}

Result WriteSolvedPictureSvg(const ProblemModel& model, const SolvedExercise& lastSolve,
                             bool showObjectiveLine, int pixelScale, const std::string& path,
                             FileOps& ops) {
  // Clamped here because k also sizes the SVG; InitGraph applies the same limits, so drawing and
  // canvas agree.
  const int k = std::clamp(pixelScale, 1, kMaxPixelScale);
  QByteArray svg;
  QBuffer buffer(&svg);
  buffer.open(QIODevice::WriteOnly);
  {
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(kGraphAreaWidth * k, kGraphAreaHeight * k));
    generator.setViewBox(QRect(0, 0, kGraphAreaWidth * k, kGraphAreaHeight * k));
    // One pixel of the picture is one CSS pixel.
    generator.setResolution(96);
    generator.setTitle(QStringLiteral("Grafopt graph"));
    // Declared after the generator, so it is destroyed first at the block's end; this ends the
    // painting and lets the generator complete the SVG in the buffer before svg is read.
    QPainter painter;
    if (!painter.begin(&generator)) {
      return RunTimeErrorResult("Cannot encode the picture for", path, ENOMEM);
    }
    PainterSurface surface(painter, QRect(0, 0, kGraphAreaWidth * k, kGraphAreaHeight * k));
    DrawSolvedOn(surface, model, lastSolve, showObjectiveLine, k);
  }
  return ReplaceFile(path, std::string_view(svg.constData(), static_cast<std::size_t>(svg.size())),
                     ops);
}

GuiApplicationScope::GuiApplicationScope() {
  // An application that already runs is used as it is: app_ stays null and the destructor ends
  // nothing.
  if (QGuiApplication::instance() != nullptr) return;
  // The application keeps references to the arguments for its whole life
  // and takes out those it uses: a fresh copy for each one.
  argc_ = 3;
  // The pointers lead into args_, so those strings must stay in place while the application lives;
  // the null closes the list.
  argv_ = {args_[0].data(), args_[1].data(), args_[2].data(), nullptr};
  // Start-up notes of the platform (such as a missing runtime folder) are
  // not for the user of a command-line program; errors still are.
  static QtMessageHandler previous = nullptr;
  // The lambda must convert to a plain function pointer and so can capture nothing, which is why
  // the former handler sits in a static.
  previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) previous(type, context, text);
      });
  app_ = std::make_unique<QGuiApplication>(argc_, argv_.data());
  // Puts the former handler back, so the filter covers the start-up alone.
  qInstallMessageHandler(previous);
}

// Members go in reverse order of declaration, so app_ ends before the argument arrays it refers
// to.
GuiApplicationScope::~GuiApplicationScope() = default;

}  // namespace grafopt
