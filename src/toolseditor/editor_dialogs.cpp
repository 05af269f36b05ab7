#include "toolseditor/editor_dialogs.h"

#include <utility>

#include <QFileDialog>
#include <QMessageBox>

namespace grafopt::toolseditor {
namespace {

EditorMessageResponder& Responder() {
  static EditorMessageResponder responder;
  return responder;
}

OpenFileChooser& Chooser() {
  static OpenFileChooser chooser;
  return chooser;
}

}  // namespace

MessageAnswer ShowEditorMessage(QWidget* parent, const EditorMessage& message) {
  if (Responder()) return Responder()(message);
  QMessageBox box(message.exclamation ? QMessageBox::Warning : QMessageBox::NoIcon, message.caption,
                  message.text, QMessageBox::NoButton, parent);
  if (message.buttons == MessageButtons::Ok) {
    box.setStandardButtons(QMessageBox::Ok);
  } else {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
  }
  switch (box.exec()) {
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    default:
      // Esc or closing a Yes/No box is a No.
      return message.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
  }
}

void SetEditorMessageResponder(EditorMessageResponder responder) {
  Responder() = std::move(responder);
}

std::optional<QString> ChooseFileToOpen(QWidget* parent, const QString& caption) {
  if (Chooser()) return Chooser()();
  const QString path = QFileDialog::getOpenFileName(parent, caption);
  if (path.isEmpty()) return std::nullopt;
  return path;
}

void SetOpenFileChooser(OpenFileChooser chooser) { Chooser() = std::move(chooser); }

}  // namespace grafopt::toolseditor
