#include "cli/cli_commands.h"

#include <filesystem>
#include <ostream>

#include "core/messages.h"
#include "core/parser.h"
#include "core/solve.h"
#include "numtext/cp1252.h"
#include "numtext/real_format.h"
#include "store/exercise_file.h"
#include "store/exercise_texts.h"
#include "store/store_messages.h"
#ifdef GRAFOPT_CLI_HAS_GRAPH
#include "graph/graph_picture.h"
#endif

namespace grafopt::cli {
namespace {

void PrintLine(std::ostream& out, std::string_view cp1252Text) {
  out << Cp1252ToUtf8(cp1252Text) << '\n';
}

int RunCanonical(const CliOptions& options, std::ostream& out, std::ostream& err) {
  ProblemModel model;
  if (!LoadConstraints(options, model, err)) return kExitRefused;
  for (int i = 1; i <= model.constraintCount; ++i)
    PrintLine(out, ConstraintText(model.constraints[i]));
  return kExitOk;
}

// The solved graph as a PNG file (--png).
int WritePng(const CliOptions& options, const ProblemModel& model, std::ostream& err) {
#ifdef GRAFOPT_CLI_HAS_GRAPH
  const GuiApplicationScope gui;
  std::string error;
  if (!WriteSolvedPicturePng(model, options.showObjectiveLine, options.pngScale, options.pngPath,
                             error)) {
    err << messages::kRunTimeErrorCaption << '\n' << error << '\n';
    return kExitRefused;
  }
  return kExitOk;
#else
  (void)options;
  (void)model;
  err << messages::kRunTimeErrorCaption
      << "\nthis grafopt-solve was built without the graph (Qt): no --png\n";
  return kExitRefused;
#endif
}

// A run-time error of the store: its caption and text as they are (the text
// names a file by the bytes it was given).
int PrintRunTimeError(std::ostream& err, const Result& r) {
  err << r.message.caption << '\n' << r.message.text << '\n';
  return kExitRefused;
}

// A file named on the command line that could not be opened or created
// (which the dialog skips silently): the reason the result carries.
int PrintSkippedFailure(std::ostream& err, const Result& r) {
  const Message m = FailureMessage(r.failure);
  err << m.caption << '\n' << m.text << '\n';
  return kExitRefused;
}

// A store result that is not Done, printed; the exit status, or kExitOk.
int PrintStoreFailure(std::ostream& err, const Result& r) {
  if (r.status == Status::RunTimeError) return PrintRunTimeError(err, r);
  if (r.status == Status::Refused) return PrintRefusal(err, r.message.caption, r.message.text);
  return kExitOk;
}

int RunList(const CliOptions& options, std::ostream& out, std::ostream& err) {
  ExerciseStore store;
  store.path = options.storePath;
  const Result r =
      WalkExerciseRecords(store, [&out](std::uint32_t n, const ExerciseRecord& record) {
        out << n << '\t' << record.code << '\t' << Cp1252ToUtf8(RecordTitle(record)) << '\n';
      });
  return r.Ok() ? kExitOk : PrintStoreFailure(err, r);
}

// The exercise to solve: its constraints, the texts of the objective edits,
// and the title and statement its report shows.
struct Exercise {
  std::string textA;
  std::string textB;
  std::string title;
  std::string statement;
};

// Loads record N into the model as choosing it in the dialog does: the
// constraints through ConstraintFromText, the objective edits set to A and B
// as RealToLabelText(·, 6) shows them, the statement from Prbls beside the
// store. False after printing why.
bool LoadRecord(const CliOptions& options, ProblemModel& model, Exercise& exercise,
                std::ostream& err, int& status) {
  ExerciseStore store;
  store.path = options.storePath;
  const Result r = ReadExerciseRecord(store, options.recordNumber);
  if (r.status == Status::Skipped) {
    status = PrintRefusal(err, messages::kNoSuchRecordCaption,
                          "Record " + options.recordText + " is not in the store (it holds " +
                              std::to_string(store.recordCount) + ")");
    return false;
  }
  if (!r.Ok()) {
    status = PrintStoreFailure(err, r);
    return false;
  }
  const ExerciseRecord& record = store.recordBuffer;
  const RecordDamage damage = ExerciseFromRecord(record, model);
  if (damage.Any()) {
    const Message m = DamagedRecordMessage(damage, record);
    (void)PrintRefusal(err, m.caption, m.text);  // a warning: what could be read is solved
  }
  exercise.textA = RealToLabelText(model.objectiveA, 6);
  exercise.textB = RealToLabelText(model.objectiveB, 6);
  exercise.title = RecordTitle(record);
  const std::string folder = std::filesystem::path(options.storePath).parent_path().string();
  const Result s = LoadStatementFile(folder, record.code, exercise.statement);
  if (s.status == Status::RunTimeError) {
    status = PrintRunTimeError(err, s);
    return false;
  }
  return true;
}

// The report of the solved exercise to --report FILE. Unlike the dialog,
// which skips a report it cannot create, the command line says so: the file
// was asked for by name.
int WriteReport(const CliOptions& options, const ProblemModel& model, Exercise exercise,
                std::ostream& err) {
  if (options.titleGiven) exercise.title = options.title;
  if (!options.statementPath.empty()) {
    exercise.statement.clear();
    const Result s = LoadStatementText(options.statementPath, exercise.statement);
    if (s.status == Status::Skipped) return PrintSkippedFailure(err, s);
    if (!s.Ok()) return PrintStoreFailure(err, s);
  }
  const Result r =
      WriteSolvedExercise(options.reportPath, exercise.title, exercise.statement, model);
  if (r.status == Status::Skipped) return PrintSkippedFailure(err, r);
  return r.Ok() ? kExitOk : PrintStoreFailure(err, r);
}

int RunSolve(const CliOptions& options, std::ostream& out, std::ostream& err) {
  ProblemModel model;
  SetAxisLines(model);
  Exercise exercise{options.objectiveA, options.objectiveB, {}, {}};
  if (options.recordGiven) {
    int status = kExitRefused;
    if (!LoadRecord(options, model, exercise, err, status)) return status;
  } else if (!LoadConstraints(options, model, err)) {
    return kExitRefused;
  }
  if (model.constraintCount < 2) {
    return PrintRefusal(err, messages::kCaseCaption, messages::kNotEnoughConstraints);
  }
  const SolveOutcome outcome = Solve(model, exercise.textA, exercise.textB);
  if (!outcome.ok) return PrintRefusal(err, outcome.refusal.caption, outcome.refusal.text);
  for (const std::string& line : outcome.lines) PrintLine(out, line);
  if (!options.reportPath.empty()) {
    out.flush();
    if (const int status = WriteReport(options, model, exercise, err); status != kExitOk) {
      return status;
    }
  }
  if (!options.pngPath.empty()) return WritePng(options, model, err);
  return kExitOk;
}

}  // namespace

int PrintRefusal(std::ostream& err, std::string_view caption, std::string_view text) {
  PrintLine(err, caption);
  PrintLine(err, text);
  return kExitRefused;
}

bool LoadConstraints(const CliOptions& options, ProblemModel& model, std::ostream& err) {
  if (options.constraints.size() > static_cast<std::size_t>(kMaxConstraints)) {
    PrintRefusal(err, messages::kTooManyConstraintsCaption, messages::kTooManyConstraintsText);
    return false;
  }
  model.constraintCount = 0;
  for (const std::string& text : options.constraints) {
    Constraint c;
    if (!ConstraintFromText(text, c)) {
      PrintRefusal(err, messages::kIncorrectExpression, text);
      return false;
    }
    model.constraints[++model.constraintCount] = c;
  }
  return true;
}

int RunCli(const CliOptions& options, std::ostream& out, std::ostream& err) {
  switch (options.command) {
    case Command::Help:
      out << HelpText();
      return kExitOk;
    case Command::Canonical:
      return RunCanonical(options, out, err);
    case Command::Solve:
      return RunSolve(options, out, err);
    case Command::List:
      return RunList(options, out, err);
  }
  return kExitUsage;
}

}  // namespace grafopt::cli
