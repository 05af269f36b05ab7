#pragma once
// The exercise on screen and the rules of the dialog's commands, as values.
//
// The session holds what the dialog shows: the ProblemModel (constraints,
// objective and what the last Solve derived), the texts of the edits, the
// title list of the store, the stored exercise on screen (CurrentRecord),
// the constraint picked for editing, the result lines and the snapshot of
// the last Solve that the graph draws from. Every command returns a Result
// or a value and never shows or prints anything: the dialog shows the
// Message of a Result in a message box, grafopt-solve prints it.
//
// A command that needs the user's answer is split in two: the session gives
// the question (SaveQuestion, DeleteQuestion) and the command takes the
// answer. The dialog keeps its widgets in step by reading the session after
// each command (Texts, TitleList, ConstraintListTexts, ResultLines,
// ObjectiveText, Model, ComputeControlStates, PlanSaves); it never writes the
// model itself.
//
// Texts are Windows-1252 bytes, as everywhere inside.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/message.h"
#include "core/problem_model.h"
#include "core/solve.h"
#include "core/solved_exercise.h"
#include "fileio/file_ops.h"
#include "store/exercise_file.h"
#include "store/record_layout.h"

namespace grafopt {

// Where the session's files are: the store, and the folder that holds
// "Prbls" ("" is the current directory, as the program uses it).
struct SessionFiles {
  std::string storePath = kExerciseStoreFile;
  std::string textsFolder;
  FileOps* fileOps = &SystemFileOps();
};

// The texts of the dialog's edits as the session last set or was told them.
struct ExerciseTexts {
  std::string code;        // id::kCode
  std::string constraint;  // id::kConstraintEdit, the constraint being typed
  std::string a;           // id::kCoefficientA
  std::string b;           // id::kCoefficientB
  std::string title;       // the editable field of id::kTitles
  std::string statement;   // id::kStatement
  friend bool operator==(const ExerciseTexts&, const ExerciseTexts&) = default;
};

// The parts of the exercise on screen that differ from what was last
// stored or loaded (or from the new exercise as it was proposed).
struct UnsavedParts {
  bool title = false;
  bool code = false;
  bool constraints = false;
  bool a = false;
  bool b = false;
  bool statement = false;
  [[nodiscard]] bool Any() const { return title || code || constraints || a || b || statement; }
  friend bool operator==(const UnsavedParts&, const UnsavedParts&) = default;
};

// The highest code an exercise can have.
inline constexpr std::uint16_t kHighestExerciseCode = record_layout::kMaxCode;

class ExerciseSession {
 public:
  // A new exercise with the default constraints; the store is not read
  // until Start.
  explicit ExerciseSession(SessionFiles files = {});

  // The dialog's start: the store is counted and its titles listed, then a
  // new exercise is proposed (NewExercise). A store that cannot be read
  // comes back as a run-time error, with an empty title list.
  Result Start();

  // ---- What is on screen.
  // The model is changed only by the commands below; the graph draws it.
  [[nodiscard]] const ProblemModel& Model() const { return model_; }
  [[nodiscard]] const ExerciseTexts& Texts() const { return texts_; }
  // The lines of id::kConstraintList: the canonical text of each constraint, in order.
  [[nodiscard]] std::vector<std::string> ConstraintListTexts() const;
  // The objective as id::kObjectiveGroup shows it: " Z = " + the expression of A
  // and B + " ".
  [[nodiscard]] std::string ObjectiveText() const;
  // The title list of id::kTitles, item p (from 1) for record p, which is
  // item p - 1 of the compact list (all titles in one buffer).
  [[nodiscard]] const ExerciseTitles& TitleList() const { return titles_; }
  // The lines of the result list id::kResultList (line k for vertex k) of the last Solve,
  // emptied when the exercise is cleared.
  [[nodiscard]] const std::vector<std::string>& ResultLines() const { return solveOutcome_.lines; }
  // The marks those lines show, as the Solve decided them.
  [[nodiscard]] const SolveMarks& ResultMarks() const { return solveOutcome_.marks; }
  // 1-based number of the stored exercise on screen; 0: not a stored one.
  [[nodiscard]] std::uint16_t CurrentRecord() const { return currentRecord_; }
  // 1-based constraint picked for replacing; 0: "ok" appends.
  [[nodiscard]] std::uint8_t SelectedConstraint() const { return selectedConstraint_; }
  // The highest code in the store (0 for an empty or missing store).
  [[nodiscard]] std::uint16_t HighestCode() const { return store_.highestCode; }
  // Whole records in the store at its last operation.
  [[nodiscard]] std::uint16_t RecordCount() const { return store_.recordCount; }
  // id::kNewExercise and id::kDeleteRecord enabled, id::kNewIcon shown: set by the commands.
  [[nodiscard]] bool RecordButtonsEnabled() const { return recordButtonsEnabled_; }
  [[nodiscard]] bool NewIconVisible() const { return newIconVisible_; }
  // What the last successful Solve found, for the graph's region fill
  // (DrawExercise with this snapshot).
  [[nodiscard]] const SolvedExercise& LastSolve() const { return lastSolve_; }
  [[nodiscard]] const SessionFiles& Files() const { return files_; }

  // ---- The graph's settings.
  // The data window of a graph whose height over width is `aspect`, before
  // any constraint widened it (InitialPlotBounds).
  void SetGraphAspect(double aspect);
  // Whether the solved graph shows the line of constant Z (id::kShowObjective;
  // every Solve sets it again).
  void SetShowObjectiveLine(bool show);

  // ---- The edits, as the user types into them. Setting A or B reads the
  // objective again (objectiveDefined follows both texts at every change).
  void SetCodeText(std::string_view text);
  void SetConstraintText(std::string_view text);
  void SetObjectiveTexts(std::string_view a, std::string_view b);
  void SetObjectiveA(std::string_view a);
  void SetObjectiveB(std::string_view b);
  void SetTitleText(std::string_view text);
  void SetStatementText(std::string_view text);

  // ---- The constraint editor.
  // "ok" (and Enter in id::kConstraintEdit): the text of id::kConstraintEdit appended as a new
  // constraint, or replacing the picked one. Skipped for an empty text;
  // Refused with "Incorrect expression" (text: the typed text) for a text
  // that does not parse, and with "Too many constraints" when ten are
  // listed and none is picked: nothing changes then. Done: id::kConstraintEdit emptied,
  // no pick, the constraint's line kept with it and the data window widened
  // by the lines' axis intercepts (the caller then draws the lines with refit).
  Result AcceptConstraint();
  // "new": id::kConstraintEdit emptied, no pick.
  void StartNewConstraint();
  // A pick in id::kConstraintList (1-based, 0 for none): id::kConstraintEdit gets the item's text.
  void PickConstraint(int position);
  // "eliminate": the picked constraint removed, the later ones moving up;
  // id::kConstraintEdit emptied, no pick, each kept line moving with its constraint.
  // Skipped when nothing is picked.
  Result DeleteConstraint();
  // The constraint list replaced by `texts`, taken in order as typed into
  // id::kConstraintEdit (an empty text is refused too). Refused, changing nothing, for
  // more than ten texts or at the first that does not parse.
  Result SetConstraintTexts(std::span<const std::string> texts);

  // ---- Solve.
  // "Solve": refused with " Case ?" / "Not enough constraints" below two
  // constraints, then the Solve of the objective texts A and B; a refusal
  // carries the reason code of the Solve. Done: the
  // result lines, solved, showObjectiveLine (id::kShowObjective) and the snapshot
  // of the solve are set. A refusal empties the result lines and clears
  // `solved`: the results of an earlier Solve belong to another problem,
  // and no report of it can be saved under this one.
  Result Solve(bool showObjectiveLine = true);
  // True while result lines are shown whose Solve no longer matches the
  // exercise: a constraint, A or B changed since. They stay visible, marked
  // out of date, until the next Solve.
  [[nodiscard]] bool ResultsOutOfDate() const;
  // True while the last Solve can be explained and the exercise is still
  // the one it solved: a Solve that succeeded (its marks, ResultMarks, are
  // explained), or one that found no region (LastRefusal says so).
  [[nodiscard]] bool LastSolveExplainable() const;
  // The reason of the last Solve's refusal; None after one that succeeded.
  [[nodiscard]] RefusalReason LastRefusal() const { return lastRefusal_; }
  // The explanation of the last Solve as the explanation window shows it:
  // ExplainedSolveText (core/explanation_text.h) of the model, the result
  // lines and their marks or the refusal, without the empty lines it starts
  // with. Only meaningful while LastSolveExplainable().
  [[nodiscard]] std::string LastSolveExplanation() const;

  // ---- The store.
  // A choice in id::kTitles (1-based item): the exercise cleared, then
  // record `position` loaded: constraints and A, B into the model, the
  // edits of code, A and B (RealToLabelText(·, 6)), the title of the item
  // and the statement file of its code. Done (with the "Damaged exercise"
  // message when a record could be read only in part); Skipped, leaving the
  // cleared exercise as not stored, when the store has no such record; a
  // run-time error of the store or the statement file as it came.
  Result SelectExercise(std::uint32_t position);
  // "The same record" (302): the exercise on screen over CurrentRecord, or
  // appended when it is 0. Done with "Case saved"; the title list changes
  // only after the store took the record. A refusal changes nothing.
  Result SaveExercise();
  // "New record" (301): the exercise appended as a new record; a refusal
  // leaves the exercise on screen stored where it was.
  Result SaveAsNewExercise();
  // The save icon's question: "Save at the same record?" (Yes/No/Cancel,
  // exclamation) while a stored exercise is on screen; none otherwise.
  [[nodiscard]] std::optional<Message> SaveQuestion() const;
  // The save icon's record save with the answer to SaveQuestion (No when
  // none was asked): Yes saves over the record, No appends, Cancel saves
  // nothing and comes back Skipped.
  Result AskSaveExercise(MessageAnswer answer);
  // "supr"'s question: "Confirm elimination  " with the title (Yes/No,
  // exclamation) while a stored exercise is on screen; none otherwise, and
  // then there is nothing to delete.
  [[nodiscard]] std::optional<Message> DeleteQuestion() const;
  // "supr" with the answer: on Yes record CurrentRecord removed, the title
  // list read again, the statement and title emptied, the exercise on
  // screen no longer stored (its constraints and objective stay). No, or no
  // stored exercise on screen: Skipped.
  Result DeleteExercise(MessageAnswer answer);
  // The statement file of the code in id::kCode ("Statement saved"). The
  // user asked for it, so a file that cannot be written (Prbls missing or
  // read-only, ...) is Refused with "Statement not saved", naming the file
  // and why; Prbls is never created.
  Result SaveStatementFile();
  // The solved-exercise report of the code in id::kCode ("Exercise saved");
  // Refused with "Report not saved" as above.
  Result SaveSolvedExercise();
  // The save icon's refusal before anything runs: a code field that cannot
  // name the record nor the files ("Code out of range", "No free code"),
  // said once with "Nothing was saved.". nullopt when the saves may run.
  [[nodiscard]] std::optional<Message> SaveIconRefusal() const;
  // What the save icon says after its record save and the statement save
  // that followed it (`statement`: nullopt when it did not run), in order:
  // the same message twice is said once, and a refused record followed by
  // a saved statement is one box that says the exercise was not saved and
  // its statement was.
  [[nodiscard]] static std::vector<Result> RecordAndStatementResults(
      Result record, std::optional<Result> statement);
  // The report of the exercise on screen to `path`, with title and statement
  // as given (grafopt-solve's --report).
  Result WriteSolvedExerciseTo(const std::string& path, std::string_view title,
                               std::string_view statement) const;

  // ---- New and clear.
  // "&New": id::kNewIcon shown, the code proposed, the title emptied, then
  // ClearExercise. The proposal is HighestCode + 1; after 65535 the lowest
  // code from 1 that no listed exercise has; when none is free, an empty
  // code, and while none is free a save (record, statement or report) with
  // an empty code field is refused with "No free code", never stored as 0.
  void NewExercise();
  // The default constraints, empty statement, A, B and results, not solved,
  // not a stored record, id::kNewExercise and id::kDeleteRecord disabled. Keeps the code, title,
  // id::kNewIcon and id::kConstraintEdit; no constraint stays picked (id::kConstraintList is filled
  // again, so "ok" appends and "eliminate" does nothing).
  void ClearExercise();
  // The code NewExercise proposes; nullopt when every code is taken.
  [[nodiscard]] std::optional<std::uint16_t> ProposedCode() const;

  // ---- Unsaved work. Compared on demand, never at a keystroke.
  // What differs from the record last stored or loaded (title, code,
  // constraints, A, B) and from the statement last saved or loaded. An
  // emptied statement is no change: an empty statement cannot be saved, and
  // its file keeps the last one.
  [[nodiscard]] UnsavedParts Unsaved() const;
  // The question before the exercise on screen is ended or replaced (Esc,
  // closing the window, Exit, another title, New): "Save the changes?"
  // (Yes/No/Cancel, exclamation) naming what changed; nullopt when nothing
  // changed. Yes: save as the save icon does, No: go on, Cancel: go back.
  [[nodiscard]] std::optional<Message> UnsavedQuestion() const;
  // After Yes had the save icon save and every save it ran succeeded: what
  // is still not saved (a box not ticked or not enabled), as a message;
  // nullopt when nothing is left. The dialog then stays.
  [[nodiscard]] std::optional<Message> StillUnsavedMessage() const;

 private:
  Result SaveAt(std::uint32_t record);
  [[nodiscard]] std::optional<Message> CodeRefusal() const;
  [[nodiscard]] std::int32_t CodeFieldValue() const;
  // The model as the last Solve left it: its constraints and objective even
  // when the exercise on screen changed since (the reports describe that
  // Solve's vertexes and values of Z).
  [[nodiscard]] ProblemModel ModelOfLastSolve() const;
  void ReadObjectiveTexts();
  // The exercise as stored or loaded: now the one on screen.
  void MarkRecordSaved();
  void MarkStatementSaved();
  void MarkAllSaved();
  // A text file the user asked for that could not be written: Refused with
  // `caption` and the file and why; other results as they came.
  static Result SaidIfNotWritten(Result r, const char* caption);

  SessionFiles files_;
  ExerciseStore store_;
  ProblemModel model_;
  ExerciseTexts texts_;
  ExerciseTitles titles_;
  SolveOutcome solveOutcome_;  // its lines are the result lines, kept across refusals
  SolvedExercise lastSolve_;
  RefusalReason lastRefusal_ = RefusalReason::None;
  // The problem of the last refused Solve (its constraints and objective).
  SolvedExercise refusedSolve_;
  std::uint16_t currentRecord_ = 0;
  std::uint8_t selectedConstraint_ = 0;
  // What was last stored or loaded, for Unsaved.
  struct SavedRecord {
    std::string title;
    std::string code;
    std::string a;
    std::string b;
    std::uint8_t constraintCount = 0;
    std::array<Constraint, kMaxConstraints + 1> constraints{};
  };
  SavedRecord savedRecord_;
  std::string savedStatement_;
  bool recordButtonsEnabled_ = false;
  bool newIconVisible_ = true;
};

}  // namespace grafopt
