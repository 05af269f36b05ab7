#pragma once
// Every message box of Grafopt goes through ShowMessage: an information box
// with OK, a Yes/No question or a Yes/No/Cancel question, modal, owned by
// the window active at the call (or none). Tests replace the real box with a
// responder that sees each message and answers it.

#include <functional>
#include <string_view>

#include "base/message.h"

namespace grafopt::ui {

// Shows the message and returns the button it was closed with: Ok for an
// OK box; Yes or No for a question; Cancel also when a Yes/No/Cancel box is
// closed with Esc or its close button (a Yes/No box answers No then). The
// caption and text are Windows-1252 bytes, shown as plain text (a "<" in a
// constraint is never markup). An empty message shows nothing and answers
// Ok.
MessageAnswer ShowMessage(const Message& message);

// While set, ShowMessage hands every message to `responder` and returns its
// answer instead of showing a box. nullptr restores the real box.
void SetMessageResponder(std::function<MessageAnswer(const Message&)> responder);

// Runs before each message is shown (the dialog brings its control states up
// to date, as they would be while the box is open). nullptr: nothing.
void SetBeforeMessageHook(std::function<void()> hook);

// What follows a run-time error once its box is closed.
enum class AfterRunTimeError {
  GoOn,        // the dialog's commands: the exercise stays on screen
  EndProgram,  // the start: the reason also on standard error, then EndProgram(1)
};

// Shows what an operation reports: the message of a result when it has one
// (a Skipped result has none), and for a run-time error the box
// RunTimeErrorMessage, followed as `after` says.
void ShowResult(const Result& result, AfterRunTimeError after);
// The box "Run-time error": what failed, on which file, and the system's
// reason in the user's encoding.
[[nodiscard]] Message RunTimeErrorMessage(const FileFailure& failure);

// Ends the program at once with `status`. Tests replace it (nullptr
// restores the real end).
void EndProgram(int status);
void SetProgramEnd(std::function<void(int status)> end);

}  // namespace grafopt::ui
