#include "ui/grafopt_program.h"

#include <cstdio>
#include <cstdlib>

#include <QEventLoop>

#include "ui/commands.h"
#include "ui/message_boxes.h"
#include "ui/principal_dialog.h"

namespace grafopt::ui {

namespace {

int Finish(int status, AfterDialog after) {
  if (after == AfterDialog::EndProcess) {
    // Every file is closed after its operation; only the standard streams
    // may still hold output.
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}

}  // namespace

int RunGrafopt(SessionFiles files, AfterDialog after) {
  PrincipalDialog dialog(std::move(files));
  InstallCommands(dialog);
  if (dialog.StartResult().status == Status::RunTimeError) {
    ShowResult(dialog.StartResult(), AfterRunTimeError::EndProgram);
    return Finish(1, after);
  }
  QEventLoop loop;
  QObject::connect(&dialog, &QDialog::finished, &loop, [&loop] { loop.exit(0); });
  dialog.show();
  if (!dialog.StartResult().message.Empty())
    ShowResult(dialog.StartResult(), AfterRunTimeError::EndProgram);
  // The loop also ends when the application quits (the session ends).
  if (dialog.isVisible()) loop.exec();
  return Finish(0, after);
}

}  // namespace grafopt::ui
