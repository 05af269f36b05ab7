#include "session/exercise_session.h"

#include <algorithm>

#include "core/messages.h"
#include "core/parser.h"
#include "core/region.h"
#include "numtext/number_fields.h"
#include "numtext/real_format.h"
#include "numtext/text_helpers.h"
#include "session/session_messages.h"
#include "store/exercise_record.h"
#include "store/exercise_texts.h"

namespace grafopt {

ExerciseSession::ExerciseSession(SessionFiles files) : files_(std::move(files)) {
  store_.path = files_.storePath;
  store_.fileOps = files_.fileOps;
  SetDefaultConstraints(model_);
  SetAxisLines(model_);
}

Result ExerciseSession::Start() {
  titles_.clear();
  Result r = OpenExerciseStore(store_);
  if (r.Ok() && store_.recordCount > 0) {
    r = ListExercises(store_, titles_);
    if (!r.Ok()) titles_.clear();
  }
  NewExercise();
  SetAxisLines(model_);
  return r;
}

// ---- What is on screen.

std::vector<std::string> ExerciseSession::ConstraintListTexts() const {
  std::vector<std::string> texts;
  texts.reserve(model_.constraintCount);
  for (int i = 1; i <= model_.constraintCount; ++i) {
    texts.push_back(ConstraintText(model_.constraints[static_cast<std::size_t>(i)]));
  }
  return texts;
}

std::string ExerciseSession::ObjectiveText() const {
  return " Z = " + LinearExpressionText(model_.objectiveA, model_.objectiveB) + " ";
}

// ---- The graph's settings.

void ExerciseSession::SetGraphAspect(double aspect) {
  model_.plotBounds = InitialPlotBounds(aspect);
}

void ExerciseSession::SetShowObjectiveLine(bool show) { model_.showObjectiveLine = show; }

// ---- The edits.

void ExerciseSession::ReadObjectiveTexts() {
  model_.objectiveDefined = ReadObjective(model_, texts_.a, texts_.b);
}

void ExerciseSession::SetCodeText(std::string_view text) { texts_.code = text; }
void ExerciseSession::SetConstraintText(std::string_view text) { texts_.constraint = text; }
void ExerciseSession::SetTitleText(std::string_view text) { texts_.title = text; }
void ExerciseSession::SetStatementText(std::string_view text) { texts_.statement = text; }

void ExerciseSession::SetObjectiveTexts(std::string_view a, std::string_view b) {
  texts_.a = a;
  texts_.b = b;
  ReadObjectiveTexts();
}
void ExerciseSession::SetObjectiveA(std::string_view a) { SetObjectiveTexts(a, texts_.b); }
void ExerciseSession::SetObjectiveB(std::string_view b) { SetObjectiveTexts(texts_.a, b); }

// ---- The constraint editor.

Result ExerciseSession::AcceptConstraint() {
  if (texts_.constraint.empty()) return SkippedResult();
  Constraint c;
  ConstraintLine line;
  if (!ConstraintFromText(texts_.constraint, c, line)) {
    return RefusedResult({messages::kIncorrectExpression, texts_.constraint});
  }
  if (selectedConstraint_ == 0) {
    if (model_.constraintCount >= kMaxConstraints) {
      return RefusedResult(
          {messages::kTooManyConstraintsCaption, messages::kTooManyConstraintsText});
    }
    KeepConstraint(model_, ++model_.constraintCount, c, line);
  } else {
    KeepConstraint(model_, selectedConstraint_, c, line);
  }
  StartNewConstraint();
  ExtendBoundsByIntercepts(model_);
  return DoneResult();
}

void ExerciseSession::StartNewConstraint() {
  texts_.constraint.clear();
  selectedConstraint_ = 0;
}

void ExerciseSession::PickConstraint(int position) {
  if (position < 1 || position > model_.constraintCount) {
    StartNewConstraint();
    return;
  }
  selectedConstraint_ = static_cast<std::uint8_t>(position);
  texts_.constraint = ConstraintText(model_.constraints[position]);
}

Result ExerciseSession::DeleteConstraint() {
  const int k = selectedConstraint_;
  if (k == 0 || k > model_.constraintCount) return SkippedResult();
  RemoveConstraint(model_, k);
  StartNewConstraint();
  return DoneResult();
}

Result ExerciseSession::SetConstraintTexts(std::span<const std::string> texts) {
  if (texts.size() > static_cast<std::size_t>(kMaxConstraints)) {
    return RefusedResult({messages::kTooManyConstraintsCaption, messages::kTooManyConstraintsText});
  }
  std::array<Constraint, kMaxConstraints + 1> taken{};
  std::array<ConstraintLine, kMaxConstraints + 1> lines{};
  int n = 0;
  for (const std::string& text : texts) {
    ++n;
    if (!ConstraintFromText(text, taken[n], lines[n])) {
      return RefusedResult({messages::kIncorrectExpression, text});
    }
  }
  model_.constraintCount = static_cast<std::uint8_t>(n);
  for (int i = 1; i <= n; ++i) KeepConstraint(model_, i, taken[i], lines[i]);
  StartNewConstraint();
  return DoneResult();
}

// ---- Solve.

Result ExerciseSession::Solve(bool showObjectiveLine) {
  if (model_.constraintCount < 2) {
    return RefusedResult({messages::kCaseCaption, messages::kNotEnoughConstraints},
                         RefusalReason::NotEnoughConstraints);
  }
  SolveInto(model_, texts_.a, texts_.b, solveOutcome_);
  if (!solveOutcome_.ok) return RefusedResult(solveOutcome_.refusal, solveOutcome_.reason);
  model_.showObjectiveLine = showObjectiveLine;
  lastSolve_ = SnapshotOfSolve(model_);
  return DoneResult();
}

// ---- The store.

Result ExerciseSession::SelectExercise(std::uint32_t position) {
  ClearExercise();
  const Result r = ReadExerciseRecord(store_, position);
  if (!r.Ok()) {
    // No such record (the store changed meanwhile) or a failed read: the
    // cleared exercise stays, as one that is not stored.
    recordButtonsEnabled_ = false;
    newIconVisible_ = true;
    return r;
  }
  currentRecord_ = static_cast<std::uint16_t>(position);
  recordButtonsEnabled_ = true;
  newIconVisible_ = false;
  const ExerciseRecord& record = store_.recordBuffer;
  const RecordDamage damage = ExerciseFromRecord(record, model_);
  texts_.code = IntToText(record.code);
  texts_.a = RealToLabelText(model_.objectiveA, 6);
  texts_.b = RealToLabelText(model_.objectiveB, 6);
  ReadObjectiveTexts();
  texts_.title = position <= titles_.size() ? titles_[position - 1].title : RecordTitle(record);
  const Result s =
      LoadStatementFile(files_.textsFolder, record.code, texts_.statement, *files_.fileOps);
  if (s.status == Status::RunTimeError) return s;
  if (damage.Any()) return DoneResult(DamagedRecordMessage(damage, record));
  return DoneResult();
}

std::int32_t ExerciseSession::CodeFieldValue() const {
  bool error = false;
  const std::int32_t code = ReadIntegerField(texts_.code, error);
  return error ? 0 : code;
}

std::optional<Message> ExerciseSession::CodeRefusal() const {
  if (!TrimText(texts_.code).empty() || ProposedCode()) return std::nullopt;
  return Message{messages::kNoFreeCodeCaption, messages::kNoFreeCodeText};
}

Result ExerciseSession::SaveAt(std::uint32_t record) {
  if (auto refusal = CodeRefusal()) return RefusedResult(*refusal);
  const std::int32_t code = CodeFieldValue();
  ReadObjectiveTexts();
  const std::uint32_t n = record == 0 ? std::uint32_t{store_.recordCount} + 1 : record;
  Result r = WriteExerciseRecord(store_, n, model_, texts_.title, code);
  if (!r.Ok()) return r;
  // The store took the record: now the title list follows.
  ListedExercise item{static_cast<std::uint16_t>(code), texts_.title};
  if (n > titles_.size()) {
    titles_.push_back(std::move(item));
  } else {
    titles_[n - 1] = std::move(item);
  }
  currentRecord_ = static_cast<std::uint16_t>(n);
  recordButtonsEnabled_ = true;
  newIconVisible_ = false;
  return r;
}

Result ExerciseSession::SaveExercise() { return SaveAt(currentRecord_); }

Result ExerciseSession::SaveAsNewExercise() { return SaveAt(0); }

std::optional<Message> ExerciseSession::SaveQuestion() const {
  if (currentRecord_ == 0) return std::nullopt;
  return Message{messages::kSaveSameRecordCaption, messages::kSaveSameRecordText,
                 MessageButtons::YesNoCancel, true};
}

Result ExerciseSession::AskSaveExercise(MessageAnswer answer) {
  if (currentRecord_ == 0) answer = MessageAnswer::No;
  switch (answer) {
    case MessageAnswer::Yes:
      return SaveAt(currentRecord_);
    case MessageAnswer::No:
      return SaveAt(0);
    default:
      return SkippedResult();
  }
}

std::optional<Message> ExerciseSession::DeleteQuestion() const {
  if (currentRecord_ == 0) return std::nullopt;
  return Message{messages::kConfirmEliminationCaption, texts_.title, MessageButtons::YesNo, true};
}

Result ExerciseSession::DeleteExercise(MessageAnswer answer) {
  if (answer != MessageAnswer::Yes || currentRecord_ == 0) return SkippedResult();
  Result r = DeleteExerciseRecord(store_, currentRecord_);
  if (!r.Ok()) return r;
  std::vector<ListedExercise> list;
  r = ListExercises(store_, list);
  titles_ = std::move(list);
  texts_.title.clear();
  texts_.statement.clear();
  recordButtonsEnabled_ = false;
  newIconVisible_ = true;
  currentRecord_ = 0;
  // A store too long to list was said so at the start: the delete does not
  // say it again.
  if (r.Ok()) return DoneResult();
  return r;
}

Result ExerciseSession::SaveStatementFile() {
  if (auto refusal = CodeRefusal()) return RefusedResult(*refusal);
  return grafopt::SaveStatementFile(files_.textsFolder, CodeFieldValue(), texts_.statement,
                                    *files_.fileOps);
}

ProblemModel ExerciseSession::ModelOfLastSolve() const {
  ProblemModel model = model_;
  if (model.solved && lastSolve_.valid) {
    model.constraintCount = lastSolve_.constraintCount;
    model.constraints = lastSolve_.constraints;
    model.objectiveA = lastSolve_.objectiveA;
    model.objectiveB = lastSolve_.objectiveB;
  }
  return model;
}

Result ExerciseSession::SaveSolvedExercise() {
  if (auto refusal = CodeRefusal()) return RefusedResult(*refusal);
  return grafopt::SaveSolvedExercise(files_.textsFolder, CodeFieldValue(), texts_.title,
                                     texts_.statement, ModelOfLastSolve(), *files_.fileOps);
}

Result ExerciseSession::WriteSolvedExerciseTo(const std::string& path, std::string_view title,
                                              std::string_view statement) const {
  return WriteSolvedExercise(path, title, statement, ModelOfLastSolve(), *files_.fileOps);
}

// ---- New and clear.

std::optional<std::uint16_t> ExerciseSession::ProposedCode() const {
  if (store_.highestCode < kHighestExerciseCode) {
    return static_cast<std::uint16_t>(store_.highestCode + 1);
  }
  std::vector<bool> taken(std::size_t{kHighestExerciseCode} + 1, false);
  for (const ListedExercise& item : titles_) taken[item.code] = true;
  for (std::uint32_t code = 1; code <= kHighestExerciseCode; ++code) {
    if (!taken[code]) return static_cast<std::uint16_t>(code);
  }
  return std::nullopt;
}

void ExerciseSession::NewExercise() {
  newIconVisible_ = true;
  const std::optional<std::uint16_t> code = ProposedCode();
  texts_.code = code ? IntToText(*code) : std::string();
  texts_.title.clear();
  ClearExercise();
}

void ExerciseSession::ClearExercise() {
  SetDefaultConstraints(model_);
  texts_.statement.clear();
  SetObjectiveTexts("", "");
  solveOutcome_.lines.clear();
  solveOutcome_.marks = {};
  currentRecord_ = 0;
  model_.solved = false;
  recordButtonsEnabled_ = false;
  // The constraint list is filled again, so no item of it stays picked.
  selectedConstraint_ = 0;
}

}  // namespace grafopt
