#pragma once
// What a user does to the main dialog in the GUI tests: clicks a control,
// types over what a field holds, adds a constraint through the editor.

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QTest>

#include "ui/control_ids.h"
#include "ui/principal_layout.h"

namespace grafopt::testing {

// Clicks the control, which must be there and enabled.
inline void Click(const ui::ControlHost& dialog, int controlId) {
  QWidget* button = dialog.Control(controlId);
  QVERIFY2(button != nullptr && button->isEnabled(), qPrintable(QString::number(controlId)));
  QTest::mouseClick(button, Qt::LeftButton);
}

// Focuses the field (a line edit, a combo box's edit or the statement),
// selects what it holds and types `text` over it.
inline void TypeInto(const ui::ControlHost& dialog, int controlId, const QString& text) {
  QWidget* w = dialog.Control(controlId);
  QVERIFY2(w != nullptr, qPrintable(QString::number(controlId)));
  if (auto* combo = qobject_cast<QComboBox*>(w)) w = combo->lineEdit();
  w->setFocus(Qt::TabFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) plain->selectAll();
  QTest::keyClick(w, Qt::Key_Delete);
  QTest::keyClicks(w, text);
}

// Types the constraint into the editor's field and accepts it with Ok.
inline void AddConstraint(const ui::ControlHost& dialog, const QString& text) {
  TypeInto(dialog, ui::id::kConstraintEdit, text);
  Click(dialog, ui::id::kOk);
}

}  // namespace grafopt::testing
