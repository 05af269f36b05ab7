#include "ui/message_boxes.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "qttext/text_boundary.h"
#include "ui/dialog_colours.h"

namespace grafopt::ui {
namespace {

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
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

MessageAnswer ShowRealBox(const Message& message) {
  QMessageBox box(message.exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                  DisplayText(message.caption), DisplayText(message.text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  ApplyMessageBoxColours(box);
  switch (message.buttons) {
    case MessageButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      box.setEscapeButton(QMessageBox::Ok);
      break;
    case MessageButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setEscapeButton(QMessageBox::No);
      break;
    case MessageButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
  }
  for (QAbstractButton* button : box.buttons()) {
    if (auto* push = qobject_cast<QPushButton*>(button); push != nullptr) {
      push->setAutoDefault(false);
    }
  }
  box.exec();
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    default:
      break;
  }
  // Closed without a button (the window's close button): the escape answer.
  switch (message.buttons) {
    case MessageButtons::Ok:
      return MessageAnswer::Ok;
    case MessageButtons::YesNo:
      return MessageAnswer::No;
    case MessageButtons::YesNoCancel:
      return MessageAnswer::Cancel;
  }
  return MessageAnswer::Ok;
}

}  // namespace

MessageAnswer ShowMessage(const Message& message) {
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
  const std::string shown =
      ToCp1252(FailureText(failure)).value_or(failure.operation + " " + failure.path);
  return {"Run-time error", shown, MessageButtons::Ok, true};
}

void ShowRunTimeError(const FileFailure& failure) {
  const QByteArray text = FailureText(failure).toUtf8();
  // The reason also goes to standard error, in case no box can be seen.
  std::fprintf(stderr, "Grafopt: run-time error: %s\n", text.constData());
  (void)ShowMessage(RunTimeErrorMessage(failure));
  EndProgram(1);
}

void ShowResult(const Result& result) {
  switch (result.status) {
    case Status::Done:
    case Status::Refused:
      if (!result.message.Empty()) (void)ShowMessage(result.message);
      break;
    case Status::Skipped:
      break;
    case Status::RunTimeError:
      ShowRunTimeError(result.failure);
      break;
  }
}

void EndProgram(int status) {
  if (ProgramEnd()) {
    ProgramEnd()(status);
    return;
  }
  std::fflush(nullptr);
  std::_Exit(status);
}

void SetProgramEnd(std::function<void(int)> end) { ProgramEnd() = std::move(end); }

void MessageOk(std::string_view caption, std::string_view text) {
  (void)ShowMessage({std::string(caption), std::string(text), MessageButtons::Ok, false});
}

MessageAnswer AskYesNo(std::string_view caption, std::string_view text, bool exclamation) {
  return ShowMessage({std::string(caption), std::string(text), MessageButtons::YesNo, exclamation});
}

MessageAnswer AskYesNoCancel(std::string_view caption, std::string_view text, bool exclamation) {
  return ShowMessage(
      {std::string(caption), std::string(text), MessageButtons::YesNoCancel, exclamation});
}

}  // namespace grafopt::ui
