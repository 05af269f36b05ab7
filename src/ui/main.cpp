// Grafopt: the graphical method of linear programming in one dialog.
// Starts the dialog PRINCIPAL and ends, with status 0, when it ends.

#include <QApplication>
#include <QStyleFactory>

#include "qttext/startup_messages.h"
#include "ui/grafopt_program.h"

int main(int argc, char* argv[]) {
  grafopt::HoldStartupMessages("Grafopt");
  QApplication application(argc, argv);
  grafopt::ReleaseStartupMessages();
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // The installed desktop entry, so that the desktop shows its name and icon
  // for the window.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.grafopt.Grafopt"));

  return grafopt::ui::RunGrafopt({}, grafopt::ui::AfterDialog::EndProcess);
}
