/*
 * Puts the editor's message box and open-file dialog behind replaceable functions. Each
 * replacement lives in a function-local static that starts empty; while it is empty, the real
 * dialog is shown. A replacement stays in force for the whole process until it is set again or
 * cleared with nullptr.
 */
#include "toolseditor/editor_dialogs.h"

#include <utility>

#include <QFileDialog>

#include "widgets/message_box.h"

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
  // The replacement gets the message alone, without the parent.
  if (Responder()) return Responder()(message);
  return ShowMessageBox(parent, message.caption, message.text, message.buttons, message.exclamation,
                        {.style = {}, .yesIsDefault = true, .autoDefaultButtons = true});
}

void SetEditorMessageResponder(EditorMessageResponder responder) {
  Responder() = std::move(responder);
}

std::optional<QString> ChooseFileToOpen(QWidget* parent, const QString& caption) {
  if (Chooser()) return Chooser()();
  const QString path = QFileDialog::getOpenFileName(parent, caption);
  // Qt returns a null string on Cancel, which isEmpty() also catches.
  if (path.isEmpty()) return std::nullopt;
  return path;
}

void SetOpenFileChooser(OpenFileChooser chooser) { Chooser() = std::move(chooser); }

}  // namespace grafopt::toolseditor
