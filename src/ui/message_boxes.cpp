/*
 * Shows messages and run-time errors, and ends the program when an error demands it. ShowResult
 * turns a failure into a message, ShowMessage passes it to an installed responder or a real box,
 * and EndProgram calls an installed replacement or ends the process. The three replaceable
 * functions live in function-local statics.
 */
#include "ui/message_boxes.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include <QApplication>
#include <QMessageBox>

#include "fileio/file_failure.h"
#include "qttext/text_boundary.h"
#include "ui/dialog_colours.h"
#include "widgets/message_box.h"

namespace grafopt::ui {
namespace {

// Returns a reference, so the setter assigns the same object that ShowMessage tests; while it is
// empty, the real box is used.
std::function<MessageAnswer(const Message&)>& Responder() {
  static std::function<MessageAnswer(const Message&)> responder;
  return responder;
}

std::function<void(int)>& ProgramEnd() {
  static std::function<void(int)> end;
  return end;
}

std::function<void()>& BeforeMessage() {
  static std::function<void()> hook;
  return hook;
}

// A message's text with its CR LF line breaks as the label shows them.
QString DisplayText(std::string_view text) {
  QString shown = FromCp1252(text);
  // "a\r\nb" becomes "a\nb"; a lone line feed stays as it is.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

MessageAnswer ShowRealBox(const Message& message) {
  return ShowMessageBox(QApplication::activeWindow(), DisplayText(message.caption),
                        DisplayText(message.text), message.buttons, message.exclamation,
                        {.style = [](QMessageBox& box) { ApplyMessageBoxColours(box); }});
}

}  // namespace

MessageAnswer ShowMessage(const Message& message) {
  // An empty message counts as answered with Ok, and neither the hook nor the responder runs.
  if (message.Empty()) return MessageAnswer::Ok;
  if (BeforeMessage()) BeforeMessage()();
  if (Responder()) return Responder()(message);
  return ShowRealBox(message);
}

void SetMessageResponder(std::function<MessageAnswer(const Message&)> responder) {
  Responder() = std::move(responder);
}

void SetBeforeMessageHook(std::function<void()> hook) { BeforeMessage() = std::move(hook); }

Message RunTimeErrorMessage(const FileFailure& failure) {
  // A reason that Windows-1252 cannot hold leaves what failed and where.
  std::string shown =
      ToCp1252(FailureText(failure)).value_or(failure.operation + " " + failure.path);
  return {messages::kRunTimeErrorCaption, std::move(shown), MessageButtons::Ok, true};
}

void ShowResult(const Result& result, AfterRunTimeError after) {
  // For every other status `after` has no effect: a message is shown if there is one, and the
  // program goes on.
  if (result.status != Status::RunTimeError) {
    if (!result.message.Empty()) (void)ShowMessage(result.message);
    return;
  }
  // Written before the box, which waits for an answer.
  if (after == AfterRunTimeError::EndProgram) {
    // The reason also goes to standard error, in case no box can be seen.
    const QByteArray text = FailureText(result.failure).toUtf8();
    std::fprintf(stderr, "Grafopt: run-time error: %s\n", text.constData());
  }
  (void)ShowMessage(RunTimeErrorMessage(result.failure));
  if (after == AfterRunTimeError::EndProgram) EndProgram(1);
}

void EndProgram(int status) {
  if (ProgramEnd()) {
    // If the replacement returns, so does EndProgram, and its caller continues.
    ProgramEnd()(status);
    return;
  }
  // _Exit runs no destructors or atexit handlers and need not flush streams, so buffered output is
  // written out first.
  std::fflush(nullptr);
  std::_Exit(status);
}

void SetProgramEnd(std::function<void(int)> end) { ProgramEnd() = std::move(end); }

}  // namespace grafopt::ui
