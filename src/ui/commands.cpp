#include "ui/commands.h"

#include <thread>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>

#include "graph/exercise_drawing.h"
#include "ui/constraint_editor.h"
#include "ui/dialog_toolkit.h"
#include "ui/exercise_list.h"
#include "ui/message_boxes.h"
#include "ui/new_exercise.h"
#include "ui/objective.h"
#include "ui/principal_dialog.h"
#include "ui/principal_layout.h"

namespace grafopt::ui {
namespace {

bool IsChecked(PrincipalDialog& dialog, int id) {
  auto* box = qobject_cast<QAbstractButton*>(dialog.Control(id));
  return box != nullptr && box->isChecked();
}

// "Solve": the result lines in id::kResultList, the focus on the graph and the
// solved exercise drawn. A refusal empties the list and the graph (what
// they showed belonged to an earlier problem), then says why.
void SolveExercise(PrincipalDialog& dialog) {
  ExerciseSession& session = dialog.Session();
  const Result r = session.Solve(IsChecked(dialog, id::kShowObjective));
  dialog.ShowSession();
  if (r.Ok()) {
    if (QWidget* graph = dialog.Control(id::kGraph)) graph->setFocus(Qt::OtherFocusReason);
    DrawExercise(dialog.Graph(), session.Model(), session.LastSolve());
  } else {
    ShowEmptyGraph(dialog.Graph());
  }
  dialog.ShowGraph();
  ShowMessage(r.message);
  PaintObjectiveText(dialog);
}

// The icon pair id::kSaveIcon / id::kSavingIcon, shown at once (the pause
// below processes no paints).
void ShowSaveIcon(PrincipalDialog& dialog, bool saving) {
  QWidget* idle = dialog.Control(id::kSaveIcon);
  QWidget* busy = dialog.Control(id::kSavingIcon);
  if (idle == nullptr || busy == nullptr) return;
  idle->setVisible(!saving);
  busy->setVisible(saving);
  (saving ? busy : idle)->repaint();
}

// id::kConstraintEdit and the code field are read when a command needs them; the other
// texts follow their controls' changes.
void ReadEdits(PrincipalDialog& dialog) {
  ExerciseSession& session = dialog.Session();
  session.SetCodeText(GetItemText(&dialog, id::kCode));
  session.SetConstraintText(GetItemText(&dialog, id::kConstraintEdit));
}

}  // namespace

void InstallCommands(PrincipalDialog& dialog) {
  SetUpConstraintEdit(dialog);
  // An editable QComboBox chooses the item whose text equals the typed one
  // when its field loses the focus, as if the user had picked it: that
  // would load the record over the exercise being typed. Only a pick in
  // the list chooses.
  if (auto* titles = qobject_cast<QComboBox*>(dialog.Control(id::kTitles))) {
    if (QLineEdit* field = titles->lineEdit()) {
      QObject::disconnect(field, SIGNAL(editingFinished()), titles, nullptr);
    }
  }
  dialog.SetCommandHandler(
      [&dialog](int id, int notification) { return RunCommand(dialog, id, notification); });
  dialog.SetMouseDownHandler([&dialog](QPoint point) {
    if (ControlIdAtPoint(&dialog, point) == id::kSaveIcon) (void)ClickSaveIcon(dialog);
  });
  dialog.SetRepaintHandlers(nullptr, [&dialog] { PaintObjectiveText(dialog); });
  // The save icon and Solve from the keyboard.
  auto* save = new QShortcut(QKeySequence::Save, &dialog);
  QObject::connect(save, &QShortcut::activated, &dialog,
                   [&dialog] { (void)ClickSaveIcon(dialog); });
  for (const QKeySequence& keys : PrincipalDialog::SolveShortcuts()) {
    auto* solve = new QShortcut(keys, &dialog);
    QObject::connect(solve, &QShortcut::activated, &dialog,
                     [&dialog] { dialog.Command(id::kSolve, 0); });
  }
}

bool RunCommand(PrincipalDialog& dialog, int id, int notification) {
  // A command run while another one is running (the program setting
  // id::kCoefficientA and id::kCoefficientB) must not read the other edits:
  // they may not hold their new texts yet.
  if (dialog.CommandDepth() == 1 && id != id::kCoefficientA && id != id::kCoefficientB) {
    ReadEdits(dialog);
  }
  if (id >= id::kKeypadFirst && id <= id::kKeypadLast) {
    InsertKeypadText(dialog, id);
    return true;
  }
  switch (id) {
    case id::kTitles:
      if (notification == kSelectionChanged) {
        // The combo box shows the choice already: take it back when the
        // user stays with the exercise on screen.
        const int position = ComboCurrent(&dialog, id::kTitles);
        if (MayLeaveExercise(dialog)) {
          SelectExercise(dialog, position);
        } else {
          KeepTitleChoice(dialog);
        }
      }
      return true;
    case id::kConstraintList:
      if (notification == kSelectionChanged) PickConstraint(dialog);
      return true;
    case id::kNewExercise:
      if (MayLeaveExercise(dialog)) NewExercise(dialog);
      return true;
    case id::kEnd:
      if (MayLeaveExercise(dialog)) dialog.EndDialog(0);
      return true;
    case id::kEnter:
      if (QApplication::focusWidget() == dialog.Control(id::kConstraintEdit)) {
        AcceptConstraint(dialog);
      }
      return true;
    case id::kOk:
      AcceptConstraint(dialog);
      return true;
    case id::kNewConstraint:
      StartNewConstraint(dialog);
      return true;
    case id::kEliminate:
      DeleteConstraint(dialog);
      return true;
    case id::kSolve:
      SolveExercise(dialog);
      return true;
    case id::kSaveSolvedText:
      SaveSolvedExercise(dialog);
      return true;
    case id::kCoefficientA:
    case id::kCoefficientB:
      if (notification == kTextChanged) ObjectiveTextChanged(dialog, id);
      return true;
    case id::kSaveAsNewRecord:
      SaveAsNewExercise(dialog);
      return true;
    case id::kSaveAsSameRecord:
      SaveExercise(dialog);
      return true;
    case id::kDeleteRecord:
      DeleteExercise(dialog);
      return true;
    default:
      return false;
  }
}

namespace {

// The saves of the save icon as the plan says, in their order; true when
// each one that ran was done.
bool RunSaves(PrincipalDialog& dialog, const SavePlan& plan) {
  ExerciseSession& session = dialog.Session();
  if (!plan.solvedReport && !plan.record && !plan.statement) return true;
  if (const std::optional<Message> refusal = session.SaveIconRefusal()) {
    ShowMessage(*refusal);
    return false;
  }
  bool done = true;
  if (plan.solvedReport) {
    const Result r = session.SaveSolvedExercise();
    done = r.Ok();
    ShowResult(r, AfterRunTimeError::GoOn);
  }
  std::optional<Result> record;
  if (plan.record) {
    record = AskSaveExercise(dialog);
    if (!record) return false;  // cancelled: not the statement either
    done = done && record->Ok();
  }
  std::optional<Result> statement;
  if (plan.statement) {
    statement = session.SaveStatementFile();
    done = done && statement->Ok();
  }
  if (record) {
    for (const Result& r : ExerciseSession::RecordAndStatementResults(*record, statement)) {
      ShowResult(r, AfterRunTimeError::GoOn);
    }
  } else if (statement) {
    ShowResult(*statement, AfterRunTimeError::GoOn);
  }
  return done;
}

}  // namespace

bool ClickSaveIcon(PrincipalDialog& dialog) {
  ShowSaveIcon(dialog, true);
  // The pause takes no input: the thread sleeps, and what the user does
  // meanwhile waits in the queue.
  std::this_thread::sleep_for(kSavePause);
  ReadEdits(dialog);
  dialog.RefreshControlStates();
  const SavePlan plan = PlanSaves(ComputeControlStates(dialog.Session()),
                                  {.solvedReport = IsChecked(dialog, id::kSaveSolved),
                                   .layingOut = IsChecked(dialog, id::kSaveLayingOut),
                                   .statement = IsChecked(dialog, id::kSaveStatement)});
  const bool done = RunSaves(dialog, plan);
  ShowSaveIcon(dialog, false);
  return done;
}

bool MayLeaveExercise(PrincipalDialog& dialog) {
  ExerciseSession& session = dialog.Session();
  ReadEdits(dialog);
  dialog.RefreshControlStates();
  const std::optional<Message> question = session.UnsavedQuestion();
  if (!question) return true;
  switch (ShowMessage(*question)) {
    case MessageAnswer::No:
      return true;
    case MessageAnswer::Yes: {
      const bool done = ClickSaveIcon(dialog);
      if (!session.Unsaved().Any()) return true;
      // A save that was refused or failed has said why.
      if (done) {
        if (const std::optional<Message> still = session.StillUnsavedMessage()) ShowMessage(*still);
      }
      return false;
    }
    default:
      return false;
  }
}

}  // namespace grafopt::ui
