/*
 * Builds a modal message box on the stack, runs it and turns the way it was closed into a
 * MessageAnswer. The buttons are set before the default button and the auto-default flags, because
 * both work on buttons that already exist. The answer is found in two steps: first from the
 * standard button that was clicked, then, when that decides nothing, from the button set the
 * caller asked for.
 */
#include "widgets/message_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace grafopt {

MessageAnswer ShowMessageBox(QWidget* parent, const QString& caption, const QString& text,
                             MessageButtons buttons, bool exclamation, const MessageBoxLook& look) {
  QMessageBox box(exclamation ? QMessageBox::Warning : QMessageBox::NoIcon, caption, text,
                  QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  // The callback runs before the buttons are added, so box.buttons() is still empty for it.
  if (look.style) look.style(box);
  switch (buttons) {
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
  if (look.yesIsDefault && buttons != MessageButtons::Ok) box.setDefaultButton(QMessageBox::Yes);
  if (!look.autoDefaultButtons) {
    // A QPushButton inside a dialog starts out auto-default, so the flag has to be cleared button
    // by button.
    for (QAbstractButton* button : box.buttons()) {
      if (auto* push = qobject_cast<QPushButton*>(button); push != nullptr) {
        push->setAutoDefault(false);
      }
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
    // A click on OK comes here too; the second switch turns it into MessageAnswer::Ok.
    default:
      break;
  }
  // Closed without a button (the window's close button): the escape answer.
  switch (buttons) {
    case MessageButtons::Ok:
      return MessageAnswer::Ok;
    case MessageButtons::YesNo:
      return MessageAnswer::No;
    case MessageButtons::YesNoCancel:
      return MessageAnswer::Cancel;
  }
  // Reached only when buttons is none of the three cases above.
  return MessageAnswer::Ok;
}

}  // namespace grafopt
