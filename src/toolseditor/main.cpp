// Tools: the editor of the Tools menu's list "Tools.rel". Started by Grafopt
// as "Tools Engl" (or Cat, Esp); without a word, "Lng.txt" decides.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QStringList>

#include "toolseditor/ftools.h"

namespace {

// Until the application stands, Qt's messages are held back: a platform
// that cannot start (no display) ends the program with one line, where Qt
// would abort with several.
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
  std::fprintf(stderr, "Tools: cannot open a window: %s\n", reason.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(StartupMessages);
  QApplication app(argc, argv);
  qInstallMessageHandler(nullptr);
  gHeldBack.clear();
  const QStringList words = QCoreApplication::arguments().mid(1);
  grafopt::toolseditor::FTools form(words.join(QLatin1Char(' ')));
  if (grafopt::toolseditor::ReportStartFailure(form)) return 1;
  form.show();
  return QApplication::exec();
}
