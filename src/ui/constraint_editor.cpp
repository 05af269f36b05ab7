/*
 * Carries text between the constraint edit, the constraint list and the session. A command passes
 * the typed text or the pick to the session, lets it decide, then writes the session's state back
 * to the controls. No constraint is kept here, so after a change the list is rebuilt whole from
 * the session.
 */
#include "ui/constraint_editor.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "graph/exercise_drawing.h"
#include "ui/dialog_toolkit.h"
#include "ui/message_boxes.h"
#include "ui/principal_dialog.h"
#include "ui/principal_layout.h"

namespace grafopt::ui {
namespace {

QLineEdit* ConstraintEdit(PrincipalDialog& dialog) {
  return qobject_cast<QLineEdit*>(dialog.Control(id::kConstraintEdit));
}

// id::kConstraintEdit empty, nothing picked, the focus in the edit.
void ShowNewConstraint(PrincipalDialog& dialog) {
  // The text comes from the session, so callers must have changed the session first; otherwise the
  // old text would reappear.
  SetItemText(&dialog, id::kConstraintEdit, dialog.Session().Texts().constraint);
  ListSelect(&dialog, id::kConstraintList, 0);
  if (QWidget* edit = dialog.Control(id::kConstraintEdit)) edit->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void SetUpConstraintEdit(PrincipalDialog& dialog) {
  if (QLineEdit* edit = ConstraintEdit(dialog)) edit->setMaxLength(kConstraintTextMax);
}

void InsertKeypadText(PrincipalDialog& dialog, int id) {
  QLineEdit* edit = ConstraintEdit(dialog);
  auto* key = qobject_cast<QAbstractButton*>(dialog.Control(id));
  // The cast yields null for a missing control and for one that is no button, so such an id
  // inserts nothing.
  if (edit == nullptr || key == nullptr) return;
  // The edit kept its caret and selection when the key took the focus.
  edit->insert(key->text().left(2));
}

void AcceptConstraint(PrincipalDialog& dialog) {
  ExerciseSession& session = dialog.Session();
  // RunCommand reads the edits only at command depth 1, so the text is read again here.
  session.SetConstraintText(GetItemText(&dialog, id::kConstraintEdit));
  const Result r = session.AcceptConstraint();
  if (r.status == Status::Skipped) return;
  if (!r.Ok()) {
    // The edit, the list and the pick stay as they were.
    ShowMessage(r.message);
    return;
  }
  ShowNewConstraint(dialog);
  FillConstraintList(dialog);
  DrawConstraintLines(dialog.Graph(), session.Model(), true);
  dialog.ShowGraph();
}

void StartNewConstraint(PrincipalDialog& dialog) {
  dialog.Session().StartNewConstraint();
  ShowNewConstraint(dialog);
}

void DeleteConstraint(PrincipalDialog& dialog) {
  ExerciseSession& session = dialog.Session();
  // Unlike in AcceptConstraint, a refusal ends without a message.
  if (!session.DeleteConstraint().Ok()) return;
  SetItemText(&dialog, id::kConstraintEdit, session.Texts().constraint);
  FillConstraintList(dialog);
}

void PickConstraint(PrincipalDialog& dialog) {
  ExerciseSession& session = dialog.Session();
  // The pick must reach the session before its constraint text is read back.
  session.PickConstraint(ListCurrent(&dialog, id::kConstraintList));
  SetItemText(&dialog, id::kConstraintEdit, session.Texts().constraint);
}

void FillConstraintList(PrincipalDialog& dialog) {
  ListReset(&dialog, id::kConstraintList);
  for (const std::string& text : dialog.Session().ConstraintListTexts()) {
    ListAdd(&dialog, id::kConstraintList, text);
  }
}

}  // namespace grafopt::ui
