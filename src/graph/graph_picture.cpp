#include "graph/graph_picture.h"

#include <algorithm>

#include <QGuiApplication>
#include <QSaveFile>

#include "graph/exercise_drawing.h"
#include "graph/graph_view.h"
#include "graph/image_surface.h"

namespace grafopt {

QImage DrawSolvedPicture(const ProblemModel& model, bool showObjectiveLine, int pixelScale) {
  const int k = std::clamp(pixelScale, 1, kMaxPixelScale);
  ImageSurface surface(kGraphAreaWidth * k, kGraphAreaHeight * k);
  GraphView view;
  InitGraph(view, surface, kGraphAreaWidth * k, kGraphAreaHeight * k, k);
  ProblemModel solved = model;
  solved.showObjectiveLine = showObjectiveLine;
  DrawSolvedExercise(view, solved);
  return surface.Image();
}

bool WriteSolvedPicturePng(const ProblemModel& model, bool showObjectiveLine, int pixelScale,
                           const std::string& path, std::string& error) {
  const QImage image = DrawSolvedPicture(model, showObjectiveLine, pixelScale);
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) {
    error = "cannot write " + path + ": " + file.errorString().toStdString();
    return false;
  }
  if (!image.save(&file, "PNG")) {
    file.cancelWriting();
    error = "cannot write " + path + ": the PNG encoder failed";
    return false;
  }
  if (!file.commit()) {
    error = "cannot write " + path + ": " + file.errorString().toStdString();
    return false;
  }
  return true;
}

GuiApplicationScope::GuiApplicationScope() {
  if (QGuiApplication::instance() != nullptr) return;
  // The application keeps references to the arguments for its whole life
  // and takes out those it uses: a fresh copy for each one.
  argc_ = 3;
  argv_ = {args_[0].data(), args_[1].data(), args_[2].data(), nullptr};
  // Start-up notes of the platform (such as a missing runtime folder) are
  // not for the user of a command-line program; errors still are.
  static QtMessageHandler previous = nullptr;
  previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) previous(type, context, text);
      });
  app_ = std::make_unique<QGuiApplication>(argc_, argv_.data());
  qInstallMessageHandler(previous);
}

GuiApplicationScope::~GuiApplicationScope() = default;

}  // namespace grafopt
