#pragma once
// The two standard dialogs of the Tools editor, the message box and the
// open-file dialog, each behind one function that a test can replace.

#include <functional>
#include <optional>

#include <QString>

#include "base/message.h"

class QWidget;

namespace grafopt::toolseditor {

struct EditorMessage {
  QString caption;
  QString text;
  MessageButtons buttons = MessageButtons::Ok;
  bool exclamation = false;
};

// Shows a modal message box over `parent` and returns the button chosen.
MessageAnswer ShowEditorMessage(QWidget* parent, const EditorMessage& message);

// Replaces the message box (tests); nullptr restores it.
using EditorMessageResponder = std::function<MessageAnswer(const EditorMessage&)>;
void SetEditorMessageResponder(EditorMessageResponder responder);

// Shows the open-file dialog; std::nullopt on Cancel or failure.
std::optional<QString> ChooseFileToOpen(QWidget* parent, const QString& caption);

// Replaces the open-file dialog (tests); nullptr restores it.
using OpenFileChooser = std::function<std::optional<QString>()>;
void SetOpenFileChooser(OpenFileChooser chooser);

}  // namespace grafopt::toolseditor
