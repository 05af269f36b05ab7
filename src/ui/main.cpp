// Grafopt: the graphical method of linear programming in one dialog.
// Starts the dialog PRINCIPAL and ends, with status 0, when it ends.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QStyleFactory>

#include "ui/commands.h"
#include "ui/message_boxes.h"
#include "ui/principal_dialog.h"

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

  grafopt::ui::PrincipalDialog dialog;
  grafopt::ui::InstallCommands(dialog);
  if (dialog.StartResult().status == grafopt::Status::RunTimeError) {
    grafopt::ui::ShowResult(dialog.StartResult());
    return 1;
  }
  QObject::connect(&dialog, &QDialog::finished, &application, [] { QApplication::exit(0); });
  dialog.show();
  if (!dialog.StartResult().message.Empty()) grafopt::ui::ShowResult(dialog.StartResult());
  return QApplication::exec() == 0 ? 0 : 1;
}
