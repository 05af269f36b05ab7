#include "ui/grafopt_program.h"

#include <QEventLoop>

#include "ui/commands.h"
#include "ui/message_boxes.h"
#include "ui/principal_dialog.h"

namespace grafopt::ui {

int RunGrafopt(SessionFiles files) {
  PrincipalDialog dialog(std::move(files));
  InstallCommands(dialog);
  if (dialog.StartResult().status == Status::RunTimeError) {
    ShowResult(dialog.StartResult(), AfterRunTimeError::EndProgram);
    return 1;
  }
  QEventLoop loop;
  QObject::connect(&dialog, &QDialog::finished, &loop, [&loop] { loop.exit(0); });
  dialog.show();
  if (!dialog.StartResult().message.Empty())
    ShowResult(dialog.StartResult(), AfterRunTimeError::EndProgram);
  // The loop also ends when the application quits (the session ends).
  if (dialog.isVisible()) loop.exec();
  return 0;
}

}  // namespace grafopt::ui
