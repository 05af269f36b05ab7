#include "ui/exercise_list.h"

#include <optional>
#include <string>

#include "graph/exercise_drawing.h"
#include "ui/dialog_toolkit.h"
#include "ui/message_boxes.h"
#include "ui/principal_dialog.h"
#include "ui/principal_layout.h"

namespace grafopt::ui {
namespace {

// id::kTitles follows the title list after the store took a record:
// one item more at the end, or the item of the record replaced; the item of
// the record on screen selected.
void ShowSavedTitle(PrincipalDialog& dialog) {
  const ExerciseSession& session = dialog.Session();
  const auto& titles = session.TitleList();
  const int record = session.CurrentRecord();
  if (record < 1 || record > static_cast<int>(titles.Size())) return;
  const std::string_view title = titles.Title(static_cast<std::size_t>(record - 1));
  const int items = ComboCount(&dialog, id::kTitles);
  if (record > items) {
    ComboAdd(&dialog, id::kTitles, title);
  } else {
    ComboReplace(&dialog, id::kTitles, record, title);
  }
  ComboSelect(&dialog, id::kTitles, record);
}

// After a save of the record: the list on success, then what it reports.
void ShowRecordSave(PrincipalDialog& dialog, const Result& r) {
  if (r.Ok()) ShowSavedTitle(dialog);
  ShowResult(r, AfterRunTimeError::GoOn);
}

}  // namespace

void SelectExercise(PrincipalDialog& dialog, int position) {
  ExerciseSession& session = dialog.Session();
  const Result r = session.SelectExercise(position < 0 ? 0 : position);
  dialog.ShowSession();
  ShowEmptyGraph(dialog.Graph());
  dialog.ShowGraph();
  ShowResult(r, AfterRunTimeError::GoOn);
}

void KeepTitleChoice(PrincipalDialog& dialog) {
  const ExerciseSession& session = dialog.Session();
  ComboSelect(&dialog, id::kTitles, session.CurrentRecord());
  SetItemText(&dialog, id::kTitles, session.Texts().title);
}

void SaveExercise(PrincipalDialog& dialog) {
  ShowRecordSave(dialog, dialog.Session().SaveExercise());
}

void SaveAsNewExercise(PrincipalDialog& dialog) {
  ShowRecordSave(dialog, dialog.Session().SaveAsNewExercise());
}

std::optional<Result> AskSaveExercise(PrincipalDialog& dialog) {
  ExerciseSession& session = dialog.Session();
  MessageAnswer answer = MessageAnswer::No;
  if (const std::optional<Message> question = session.SaveQuestion()) {
    answer = ShowMessage(*question);
  }
  if (answer == MessageAnswer::Cancel) return std::nullopt;
  Result r = session.AskSaveExercise(answer);
  if (r.Ok()) ShowSavedTitle(dialog);
  return r;
}

void DeleteExercise(PrincipalDialog& dialog) {
  ExerciseSession& session = dialog.Session();
  const std::optional<Message> question = session.DeleteQuestion();
  if (!question) return;
  const Result r = session.DeleteExercise(ShowMessage(*question));
  if (r.status == Status::Skipped) return;
  if (session.CurrentRecord() == 0) {
    // The record is gone: the list read again, the statement emptied.
    dialog.ShowSession(true);
    ShowEmptyGraph(dialog.Graph());
    dialog.ShowGraph();
  }
  ShowResult(r, AfterRunTimeError::GoOn);
}

void SaveStatementFile(PrincipalDialog& dialog) {
  ShowResult(dialog.Session().SaveStatementFile(), AfterRunTimeError::GoOn);
}

void SaveSolvedExercise(PrincipalDialog& dialog) {
  ShowResult(dialog.Session().SaveSolvedExercise(), AfterRunTimeError::GoOn);
}

}  // namespace grafopt::ui
