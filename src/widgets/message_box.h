#pragma once
// The one real message box of Grafopt and Tools: modal over its parent,
// with a caption, a plain text (a "<" is never markup), an exclamation icon
// or none, and the buttons OK, Yes/No or Yes/No/Cancel. Each program keeps
// its own seam in front of it, which tests replace with a responder
// (ui/message_boxes.h, toolseditor/editor_dialogs.h).

#include <functional>

#include <QString>

#include "base/message.h"

class QMessageBox;
class QWidget;

namespace grafopt {

// How a program's boxes look and take the keyboard.
struct MessageBoxLook {
  // Applied to the box before it shows (colours); none when empty.
  std::function<void(QMessageBox&)> style;
  // Yes is the default button of a question (Enter answers Yes).
  bool yesIsDefault = false;
  // The buttons stay auto-default, so that Enter presses the one with the
  // focus; off, no button becomes default by taking the focus.
  bool autoDefaultButtons = false;
};

// Shows the box and returns the button it was closed with; a box closed
// with Esc or its close button answers Ok, No or Cancel (the last button of
// its kind).
MessageAnswer ShowMessageBox(QWidget* parent, const QString& caption, const QString& text,
                             MessageButtons buttons, bool exclamation,
                             const MessageBoxLook& look = {});

}  // namespace grafopt
