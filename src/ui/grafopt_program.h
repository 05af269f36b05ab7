#pragma once
// The program Grafopt once its application stands: the dialog PRINCIPAL
// with its commands, run until it ends.

#include "session/exercise_session.h"

namespace grafopt::ui {

// What RunGrafopt does once the dialog has ended.
enum class AfterDialog {
  Return,      // the dialog and its widgets are freed, the status returned
  EndProcess,  // the process ends at once with the status: nothing is left
               // open or unwritten then, and freeing a full store's titles
               // and every widget one by one would only make the end slow
};

// Runs the dialog with the store and text files of `files` and gives the
// program's exit status: 0 when the dialog ends (Esc, closing it, "&Exit");
// 1 when the store cannot be read at start (after the run-time error box).
// Requires a QApplication.
[[nodiscard]] int RunGrafopt(SessionFiles files = {}, AfterDialog after = AfterDialog::Return);

}  // namespace grafopt::ui
