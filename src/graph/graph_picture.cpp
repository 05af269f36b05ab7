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
  ProblemModel solved = model;
  // The dialog sets the graph up before any Solve; the Solve then sets the
  // data window, which InitGraph must not replace here.
  InitGraph(view, surface, kGraphAreaWidth * k, kGraphAreaHeight * k, solved, k);
  solved.plotBounds = model.plotBounds;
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

void EnsureGuiApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  static int argc = 3;
  static char arg0[] = "grafopt";
  static char arg1[] = "-platform";
  static char arg2[] = "offscreen";
  static char* argv[] = {arg0, arg1, arg2, nullptr};
  // Start-up notes of the platform (such as a missing runtime folder) are
  // not for the user of a command-line program.
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString&) {});
  // Kept for the whole run; reachable, so never reported as a leak.
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
  qInstallMessageHandler(previous);
}

}  // namespace grafopt
