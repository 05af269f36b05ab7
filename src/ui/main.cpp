// Grafopt: the graphical method of linear programming in one dialog.
// Starts the dialog PRINCIPAL and ends, with status 0, when it ends.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QStyleFactory>

#include "ui/grafopt_program.h"

namespace {

// Until the application stands, Qt's messages are held back: a platform
// that cannot start (no display) ends the program with one line.
std::string gHeldBack;

void StartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    if (gHeldBack.empty()) gHeldBack = message.toStdString();
    return;
  }
  std::string reason = gHeldBack.empty() ? message.section('\n', 0, 0).toStdString() : gHeldBack;
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    reason = "no display (DISPLAY is not set)";
  }
  std::fprintf(stderr, "Grafopt: cannot open a window: %s\n", reason.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char* argv[]) {
  qInstallMessageHandler(StartupMessages);
  QApplication application(argc, argv);
  qInstallMessageHandler(nullptr);
  gHeldBack.clear();
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

  return grafopt::ui::RunGrafopt();
}
