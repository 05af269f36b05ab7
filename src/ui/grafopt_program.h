#pragma once
// The program Grafopt once its application stands: the dialog PRINCIPAL
// with its commands, run until it ends.

#include "session/exercise_session.h"

namespace grafopt::ui {

// Runs the dialog with the store and text files of `files` and returns the
// program's exit status: 0 when the dialog ends (Esc, closing it, "&Exit");
// 1 when the store cannot be read at start (after the run-time error box).
// Requires a QApplication.
[[nodiscard]] int RunGrafopt(SessionFiles files = {});

}  // namespace grafopt::ui
