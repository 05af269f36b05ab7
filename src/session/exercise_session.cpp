/*
 * Keeps one exercise in memory, as edit texts and a parsed model, and moves it between the edits,
 * the solver, the record store and the text files. A and B go into the model as they are typed,
 * constraints only once they are accepted. Changes are found by comparison: snapshots taken at a
 * Solve show whether its outcome still fits the exercise, and copies taken at a load or save show
 * what is unsaved. Start has to run before a stored exercise is picked, because it opens the store
 * and lists the titles.
 */
#include "session/exercise_session.h"

#include <algorithm>
#include <cerrno>

#include "core/explanation_text.h"
#include "core/messages.h"
#include "core/parser.h"
#include "core/region.h"
#include "fileio/file_failure.h"
#include "numtext/number_fields.h"
#include "numtext/real_format.h"
#include "numtext/text_helpers.h"
#include "session/session_messages.h"
#include "store/exercise_record.h"
#include "store/exercise_texts.h"
#include "store/store_messages.h"

namespace grafopt {
namespace {

// "the title, the constraints, A": the parts, in the dialog's order.
std::string PartsText(const UnsavedParts& u) {
  std::string text;
  auto add = [&text](bool part, const char* name) {
    if (!part) return;
    // The separator depends on the text gathered so far, so a part left out leaves no stray comma:
    // code and B give "the code, B".
    if (!text.empty()) text += ", ";
    text += name;
  };
  add(u.title, "the title");
  add(u.code, "the code");
  add(u.statement, "the statement");
  add(u.constraints, "the constraints");
  add(u.a, "A");
  add(u.b, "B");
  return text;
}

// Why a text file could not be written, in the user's words.
std::string NotWrittenReason(int errorNumber) {
  // A file about to be written need not exist yet, so these two errors point at the folder on the
  // way to it, not at the file.
  if (errorNumber == ENOENT || errorNumber == ENOTDIR) return messages::kTextsFolderMissing;
  return FileErrorText(errorNumber) + ".";
}

}  // namespace

// The store takes its path and file operations from files_, because the parameter has been moved
// from by then. fileOps is a plain pointer that the session never deletes, so its target has to
// outlive the session.
ExerciseSession::ExerciseSession(SessionFiles files) : files_(std::move(files)) {
  store_.path = files_.storePath;
  store_.fileOps = files_.fileOps;
  SetDefaultConstraints(model_);
  SetAxisLines(model_);
}

Result ExerciseSession::Start() {
  titles_.Clear();
  Result r = OpenExerciseStore(store_);
  if (r.Ok() && store_.recordCount > 0) {
    r = ListExerciseTitles(store_, titles_);
    if (!r.Ok()) titles_.Clear();
  }
  // Runs after a failed open or listing too, so there is an exercise to work on in each case. It
  // has to follow the store calls, because ProposedCode uses the highest code and the listed
  // titles.
  NewExercise();
  SetAxisLines(model_);
  return r;
}

// ---- What is on screen.

std::vector<std::string> ExerciseSession::ConstraintListTexts() const {
  std::vector<std::string> texts;
  texts.reserve(model_.constraintCount);
  // Constraints are numbered from 1, so slot 0 is passed over and the last one sits at
  // constraintCount itself.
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
// The other coefficient is passed back as it stands, because the objective is read from both texts
// together.
void ExerciseSession::SetObjectiveA(std::string_view a) { SetObjectiveTexts(a, texts_.b); }
void ExerciseSession::SetObjectiveB(std::string_view b) { SetObjectiveTexts(texts_.a, b); }

// ---- The constraint editor.

Result ExerciseSession::AcceptConstraint() {
  if (texts_.constraint.empty()) return SkippedResult();
  // Parsed into locals first, so a refused text leaves the model, the pick and the typed text as
  // they were.
  Constraint c;
  ConstraintLine line;
  if (!IsWholeConstraintText(texts_.constraint) ||
      !ConstraintFromText(texts_.constraint, c, line)) {
    return RefusedResult({messages::kIncorrectExpression, texts_.constraint});
  }
  // The limit matters only when appending; with a full list a picked constraint can still be
  // replaced. Appending raises the count first: with 2 listed, it becomes 3 and the new constraint
  // goes into slot 3.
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
  // A position outside the list counts as no pick, and it empties the edit as well.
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
  // The pick has to go, since its number now means another constraint: after removing 2 of 3, slot
  // 2 holds the former third, and "ok" would replace that one.
  StartNewConstraint();
  return DoneResult();
}

Result ExerciseSession::SetConstraintTexts(std::span<const std::string> texts) {
  if (texts.size() > static_cast<std::size_t>(kMaxConstraints)) {
    return RefusedResult({messages::kTooManyConstraintsCaption, messages::kTooManyConstraintsText});
  }
  // The texts are all parsed into these arrays before the model is touched, so a bad third text
  // does not leave the first two in place. The size check above keeps n inside the arrays.
  std::array<Constraint, kMaxConstraints + 1> taken{};
  std::array<ConstraintLine, kMaxConstraints + 1> lines{};
  int n = 0;
  for (const std::string& text : texts) {
    ++n;
    if (!IsWholeConstraintText(text) || !ConstraintFromText(text, taken[n], lines[n])) {
      return RefusedResult({messages::kIncorrectExpression, text});
    }
  }
  // An empty span gets here with n = 0 and leaves the model without constraints.
  model_.constraintCount = static_cast<std::uint8_t>(n);
  for (int i = 1; i <= n; ++i) KeepConstraint(model_, i, taken[i], lines[i]);
  StartNewConstraint();
  return DoneResult();
}

// ---- Solve.

Result ExerciseSession::Solve(bool showObjectiveLine) {
  Result refusal;
  if (model_.constraintCount < 2) {
    refusal = RefusedResult({messages::kCaseCaption, messages::kNotEnoughConstraints},
                            RefusalReason::NotEnoughConstraints);
  } else {
    SolveInto(model_, texts_.a, texts_.b, solveOutcome_);
    if (solveOutcome_.ok) {
      model_.showObjectiveLine = showObjectiveLine;
      // Replaced only on success. After a refusal the older snapshot stays, and the cleared
      // model_.solved keeps the functions here from comparing with it or reporting from it.
      lastSolve_ = SnapshotOfSolve(model_);
      lastRefusal_ = RefusalReason::None;
      return DoneResult();
    }
    refusal = RefusedResult(solveOutcome_.refusal, solveOutcome_.reason);
  }
  lastRefusal_ = refusal.reason;
  // Lets LastSolveExplainable see whether the constraints or the objective changed after the
  // refusal.
  refusedSolve_ = SnapshotOfSolve(model_);
  // The results on screen belonged to an earlier problem.
  solveOutcome_.lines.clear();
  model_.solved = false;
  return refusal;
}

std::string ExerciseSession::LastSolveExplanation() const {
  std::string text =
      ExplainedSolveText(model_, solveOutcome_.lines, solveOutcome_.marks, lastRefusal_);
  // Two leading newlines before "A" leave "A". When there is nothing but newlines, or no text, the
  // search gives npos and erase empties the whole string.
  text.erase(0, text.find_first_not_of('\n'));
  return text;
}

bool ExerciseSession::LastSolveExplainable() const {
  if (model_.solved) return SolveIsCurrent(lastSolve_, model_);
  // Without a solved model, only a NoRegion refusal that left no vertexes can be explained; other
  // refusals, and an exercise not yet solved, end here.
  if (lastRefusal_ != RefusalReason::NoRegion || model_.vertexCount != 0) return false;
  // Nothing changed since: the same constraints and objective.
  return SameProblem(refusedSolve_, model_);
}

bool ExerciseSession::ResultsOutOfDate() const {
  // Edits set no flag; the comparison with the snapshot runs at each call, so new code that
  // changes the model has nothing to update here.
  return model_.solved && !solveOutcome_.lines.empty() && !SolveIsCurrent(lastSolve_, model_);
}

// ---- The store.

Result ExerciseSession::SelectExercise(std::uint32_t position) {
  // Cleared before the read, so a failure cannot leave the former exercise on screen under its old
  // record number.
  ClearExercise();
  const Result r = ReadExerciseRecord(store_, position);
  if (!r.Ok()) {
    // No such record (the store changed meanwhile) or a failed read: the
    // cleared exercise stays, as one that is not stored.
    recordButtonsEnabled_ = false;
    newIconVisible_ = true;
    MarkAllSaved();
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
  // Sets objectiveDefined from the texts just filled in, the same way as for typed ones.
  ReadObjectiveTexts();
  // Positions count from 1 and the list from 0, so record 3 has title 2. The record's own title
  // serves when the list is shorter, as after a failed listing at the start.
  texts_.title =
      position <= titles_.Size() ? std::string(titles_.Title(position - 1)) : RecordTitle(record);
  const Result s =
      LoadStatementFile(files_.textsFolder, record.code, texts_.statement, *files_.fileOps);
  // What was loaded is what is stored.
  MarkAllSaved();
  // A run-time error from the statement file takes precedence over the damage message, since one
  // Result is returned. The record stays loaded and counts as saved either way.
  if (s.status == Status::RunTimeError) return s;
  if (damage.Any()) return DoneResult(DamagedRecordMessage(damage, record));
  return DoneResult();
}

std::int32_t ExerciseSession::CodeFieldValue() const {
  bool error = false;
  const std::int32_t code = ReadIntegerField(texts_.code, error);
  // Text that cannot be read as an integer counts as 0. The range is not checked here;
  // SaveIconRefusal does that.
  return error ? 0 : code;
}

std::optional<Message> ExerciseSession::CodeRefusal() const {
  // Only a blank field can be refused here. The || stops at a filled one, so the search for a free
  // code is skipped then.
  if (!TrimText(texts_.code).empty() || ProposedCode()) return std::nullopt;
  return Message{messages::kNoFreeCodeCaption, messages::kNoFreeCodeText};
}

Result ExerciseSession::SaveAt(std::uint32_t record) {
  if (auto refusal = CodeRefusal()) return RefusedResult(*refusal);
  const std::int32_t code = CodeFieldValue();
  ReadObjectiveTexts();
  // 0 stands for appending: with 4 records stored, n is 5. The sum is made in 32 bits, so 65535
  // records give 65536 and not 0.
  const std::uint32_t n = record == 0 ? std::uint32_t{store_.recordCount} + 1 : record;
  Result r = WriteExerciseRecord(store_, n, model_, texts_.title, code);
  // On failure the title list, the current record and the saved copies stay untouched, so the
  // changes still count as unsaved.
  if (!r.Ok()) return r;
  // The store took the record: now the title list follows.
  const auto listedCode = static_cast<std::uint16_t>(code);
  // An appended record lies past the listed titles and is added at the end; a record saved over
  // replaces item n - 1, so record 2 replaces item 1.
  if (n > titles_.Size()) {
    titles_.Add(listedCode, texts_.title);
  } else {
    titles_.Set(n - 1, listedCode, texts_.title);
  }
  currentRecord_ = static_cast<std::uint16_t>(n);
  recordButtonsEnabled_ = true;
  newIconVisible_ = false;
  // Only the record's parts are marked, because the statement goes to a file of its own and stays
  // unsaved until that is written.
  MarkRecordSaved();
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
  // Without a stored exercise there is no record to overwrite, so even Yes or Cancel is taken as
  // No and the exercise is appended.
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
  ExerciseTitles list;
  r = ListExerciseTitles(store_, list);
  // Taken over even when the listing failed, because the old list still holds the deleted title
  // and would no longer match the records.
  titles_ = std::move(list);
  // Emptied before MarkAllSaved, so that the empty title does not show up as an unsaved change.
  texts_.title.clear();
  texts_.statement.clear();
  // The user chose to drop the record: what stays on screen is his to keep
  // or leave, as it stands now.
  MarkAllSaved();
  recordButtonsEnabled_ = false;
  newIconVisible_ = true;
  currentRecord_ = 0;
  // A store too long to list was said so at the start: the delete does not
  // say it again.
  if (r.Ok()) return DoneResult();
  return r;
}

Result ExerciseSession::SaidIfNotWritten(Result r, const char* caption) {
  // Only a skipped save that carries an error number is a failed write; a skip with number 0
  // passes through without a message.
  if (r.status != Status::Skipped || r.failure.errorNumber == 0) return r;
  return RefusedResult({caption, r.failure.path + messages::kNotWrittenText +
                                     NotWrittenReason(r.failure.errorNumber)});
}

Result ExerciseSession::SaveStatementFile() {
  if (auto refusal = CodeRefusal()) return RefusedResult(*refusal);
  const std::int32_t code = CodeFieldValue();
  // The namespace is needed: inside the class the plain name finds the member function, which
  // takes no arguments, and the call would not compile.
  Result r =
      grafopt::SaveStatementFile(files_.textsFolder, code, texts_.statement, *files_.fileOps);
  if (r.Ok()) MarkStatementSaved();
  // Has to be set before SaidIfNotWritten, which puts this path into its message.
  if (r.status == Status::Skipped) r.failure.path = StatementFileName(code);
  return SaidIfNotWritten(std::move(r), messages::kStatementNotWrittenCaption);
}

ProblemModel ExerciseSession::ModelOfLastSolve() const {
  // Works on a copy, so the exercise on screen keeps its later edits. Solved with 3 constraints
  // and then given a fourth, it is reported with the 3. An unsolved model is returned unchanged.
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
  const std::int32_t code = CodeFieldValue();
  // Title and statement are those on screen now, while constraints and objective are those of the
  // last Solve.
  Result r = grafopt::SaveSolvedExercise(files_.textsFolder, code, texts_.title, texts_.statement,
                                         ModelOfLastSolve(), *files_.fileOps);
  if (r.status == Status::Skipped) r.failure.path = SolvedFileName(code);
  return SaidIfNotWritten(std::move(r), messages::kReportNotWrittenCaption);
}

std::optional<Message> ExerciseSession::SaveIconRefusal() const {
  if (auto refusal = CodeRefusal()) return refusal;
  const std::int32_t code = CodeFieldValue();
  // Both ends are allowed: 0 and the highest code pass, while -1 and one above the highest are
  // refused.
  if (code >= 0 && code <= kHighestExerciseCode) return std::nullopt;
  return Message{messages::kCodeOutOfRangeCaption,
                 std::string(messages::kCodeOutOfRangeReason) + " " + messages::kNothingSaved};
}

std::vector<Result> ExerciseSession::RecordAndStatementResults(Result record,
                                                               std::optional<Result> statement) {
  if (!statement) return {std::move(record)};
  if (record.status == Status::Refused && statement->Ok()) {
    record.message.text += messages::kStatementStillSaved;
    record.message.text += statement->message.text;
    return {std::move(record)};
  }
  // Both saves check the code field by CodeRefusal, so a blank field with no free code refuses
  // them with the same message.
  if (statement->status == record.status && statement->message == record.message) {
    return {std::move(record)};
  }
  return {std::move(record), *std::move(statement)};
}

// The caller names the file, so the code field plays no part, and a failed write comes back as it
// is, without SaidIfNotWritten.
Result ExerciseSession::WriteSolvedExerciseTo(const std::string& path, std::string_view title,
                                              std::string_view statement) const {
  return WriteSolvedExercise(path, title, statement, ModelOfLastSolve(), *files_.fileOps);
}

// ---- New and clear.

std::optional<std::uint16_t> ExerciseSession::ProposedCode() const {
  // Gaps are left alone while there is room above: codes 1 and 5 give 6, not 2.
  if (store_.highestCode < kHighestExerciseCode) {
    return static_cast<std::uint16_t>(store_.highestCode + 1);
  }
  // Indexed by the code itself, hence one place more than the highest code. With 1, 2, 4 and the
  // highest code taken, the search gives 3.
  std::vector<bool> taken(std::size_t{kHighestExerciseCode} + 1, false);
  for (std::size_t i = 0; i < titles_.Size(); ++i) taken[titles_.Code(i)] = true;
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
  // Comes last, so that the proposed code and the cleared fields are the state later edits are
  // compared with.
  MarkAllSaved();
}

// Leaves the saved copies alone, so a caller that wants the cleared exercise to count as unchanged
// calls MarkAllSaved afterwards, as NewExercise and SelectExercise do.
void ExerciseSession::ClearExercise() {
  SetDefaultConstraints(model_);
  texts_.statement.clear();
  SetObjectiveTexts("", "");
  solveOutcome_.lines.clear();
  solveOutcome_.marks = {};
  // A NoRegion left over from the exercise before would let LastSolveExplainable compare the new
  // one with that earlier problem.
  lastRefusal_ = RefusalReason::None;
  currentRecord_ = 0;
  model_.solved = false;
  recordButtonsEnabled_ = false;
  // The constraint list is filled again, so no item of it stays picked.
  selectedConstraint_ = 0;
}

// ---- Unsaved work.

void ExerciseSession::MarkRecordSaved() {
  savedRecord_.title = texts_.title;
  savedRecord_.code = texts_.code;
  savedRecord_.a = texts_.a;
  savedRecord_.b = texts_.b;
  savedRecord_.constraintCount = model_.constraintCount;
  savedRecord_.constraints = model_.constraints;
}

void ExerciseSession::MarkStatementSaved() { savedStatement_ = texts_.statement; }

void ExerciseSession::MarkAllSaved() {
  MarkRecordSaved();
  MarkStatementSaved();
}

UnsavedParts ExerciseSession::Unsaved() const {
  UnsavedParts u;
  u.title = texts_.title != savedRecord_.title;
  u.code = texts_.code != savedRecord_.code;
  // A and B are compared as typed, so "2" and "2.0" differ.
  u.a = texts_.a != savedRecord_.a;
  u.b = texts_.b != savedRecord_.b;
  u.constraints = model_.constraintCount != savedRecord_.constraintCount;
  // Runs only when the counts agree, and stops at the first difference. Constraints are compared
  // slot by slot, so the same ones in another order may count as changed.
  for (int i = 1; !u.constraints && i <= model_.constraintCount && i <= kMaxConstraints; ++i) {
    u.constraints = !SameConstraint(model_.constraints[i], savedRecord_.constraints[i]);
  }
  // The plain comparison comes first and settles the usual case; WithCrLf then keeps a difference
  // in line endings alone from counting as a change.
  u.statement = !texts_.statement.empty() && texts_.statement != savedStatement_ &&
                WithCrLf(texts_.statement) != WithCrLf(savedStatement_);
  return u;
}

std::optional<Message> ExerciseSession::UnsavedQuestion() const {
  const UnsavedParts u = Unsaved();
  if (!u.Any()) return std::nullopt;
  return Message{messages::kUnsavedCaption,
                 messages::kUnsavedTextStart + PartsText(u) + messages::kUnsavedTextEnd,
                 MessageButtons::YesNoCancel, true};
}

std::optional<Message> ExerciseSession::StillUnsavedMessage() const {
  // Compared afresh, so a part saved since UnsavedQuestion is no longer named.
  const UnsavedParts u = Unsaved();
  if (!u.Any()) return std::nullopt;
  return Message{messages::kStillUnsavedCaption,
                 messages::kStillUnsavedTextStart + PartsText(u) + messages::kStillUnsavedTextEnd,
                 MessageButtons::Ok, true};
}

}  // namespace grafopt
