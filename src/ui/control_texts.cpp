/*
 * Moves text between a dialog's controls and callers that work in Windows-1252 bytes. Reading
 * finds the control, takes the text its widget type offers, cuts it to a number of characters and
 * only then converts it; setting runs the other way through the same chain of widget types. The
 * number readers parse what GetItemText returns.
 */
#include "ui/control_texts.h"

#include <optional>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "numtext/number_fields.h"
#include "qttext/text_boundary.h"
#include "ui/control_ids.h"
#include "ui/dialog_widgets.h"

namespace grafopt::ui {
namespace {

// The first `max` characters (code points) of a text.
QString FirstCharacters(const QString& text, int max) {
  // A text never has more code points than UTF-16 units, so one this short needs no counting.
  if (text.size() <= max) return text;
  int units = 0;
  for (int count = 0; count < max && units < text.size(); ++count) {
    // A surrogate pair counts as one character and is never split: for "a", an emoji and "b" (4
    // units) with max 2, units goes 1, then 3. A high surrogate at the very end counts as one
    // unit.
    units += (text.at(units).isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
  }
  return text.left(units);
}

std::string ToBytesOrMarks(const QString& text) {
  if (std::optional<std::string> bytes = ToCp1252(text)) return *std::move(bytes);
  std::string marked;
  // Goes by code points, so a character stored as a surrogate pair yields one "?" and not two.
  for (char32_t c : text.toUcs4()) {
    std::optional<std::string> one = ToCp1252(QString::fromUcs4(&c, 1));
    marked += one ? *one : std::string("?");
  }
  return marked;
}

QString WidgetText(QWidget* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
    QString text = plain->toPlainText();
    // Done before the caller's cut, so each line break counts as two characters: "ab", a break and
    // "cd" make 6.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
  }
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* group = qobject_cast<GroupFrame*>(control)) return group->Caption();
  if (qobject_cast<QListWidget*>(control) != nullptr) return {};
  return control->windowTitle();
}

}  // namespace

std::string ControlTextBytes(const QString& text, int max) {
  return ToBytesOrMarks(FirstCharacters(text, max));
}

std::string GetItemText(QWidget* dialog, int id) { return GetItemText(dialog, id, kItemTextMax); }

std::string GetItemText(QWidget* dialog, int id, int max) {
  QWidget* control = ItemHandle(dialog, id);
  if (control == nullptr) return {};
  // Each character becomes one byte or one "?", so the result holds at most `max` bytes.
  return ToBytesOrMarks(FirstCharacters(WidgetText(control), max));
}

void SetItemText(QWidget* dialog, int id, std::string_view text) {
  QWidget* control = ItemHandle(dialog, id);
  if (control == nullptr) return;
  QString shown = FromCp1252(text);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(shown);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
    // The reverse of the replacement in WidgetText, so a text that is read and set again keeps its
    // line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain->setPlainText(shown);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    // Takes effect only in an editable combo box; the choice among the items is not what is set
    // here.
    combo->setEditText(shown);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(shown);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(shown);
  } else if (auto* group = qobject_cast<GroupFrame*>(control)) {
    group->SetCaption(shown);
  } else {
    control->setWindowTitle(shown);
  }
}

void SetItemFont(QWidget* dialog, int id, const QFont& font) {
  if (QWidget* control = ItemHandle(dialog, id)) control->setFont(font);
}

std::int32_t ReadIntegerField(QWidget* dialog, int id, bool& error) {
  // The qualified name is needed: unqualified, the function of the same name in this namespace
  // would hide the parser.
  return grafopt::ReadIntegerField(GetItemText(dialog, id), error);
}

double ReadRealField(QWidget* dialog, int id, bool& error) {
  return grafopt::ReadRealField(GetItemText(dialog, id), error);
}

}  // namespace grafopt::ui
