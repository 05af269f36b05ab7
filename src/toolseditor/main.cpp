// Tools: the editor of the Tools menu's list "Tools.rel". Started by Grafopt
// as "Tools Engl" (or Cat, Esp); without a word, "Lng.txt" decides.

#include <QApplication>
#include <QStringList>

#include "qttext/startup_messages.h"
#include "toolseditor/ftools.h"

int main(int argc, char** argv) {
  grafopt::HoldStartupMessages("Tools");
  QApplication app(argc, argv);
  grafopt::ReleaseStartupMessages();
  const QStringList words = QCoreApplication::arguments().mid(1);
  grafopt::toolseditor::FTools form(words.join(QLatin1Char(' ')));
  if (grafopt::toolseditor::ReportStartFailure(form)) return 1;
  form.show();
  return QApplication::exec();
}
