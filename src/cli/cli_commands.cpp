#include "cli/cli_commands.h"

#include <filesystem>
#include <ostream>

#include "cli/cli_json.h"
#include "cli/cli_pictures.h"
#include "cli/cli_text.h"
#include "core/messages.h"
#include "numtext/real_format.h"
#include "session/exercise_session.h"
#include "store/exercise_file.h"
#include "store/exercise_texts.h"
#include "store/store_messages.h"

namespace grafopt::cli {
namespace {

// A message box's refusal: its Windows-1252 caption and text; the command stops.
int Refuse(CliReport& report, std::string_view caption, std::string_view text) {
  report.messages.push_back({ReportedKind::Refusal, std::string(caption), std::string(text)});
  return kExitRefused;
}

// Told on the way (Windows-1252 caption and text); the command goes on.
void Warn(CliReport& report, std::string_view caption, std::string_view text) {
  report.messages.push_back({ReportedKind::Warning, std::string(caption), std::string(text)});
}

// A message whose caption and text are bytes as given (a text names a file
// by the bytes it was given).
void TellAsGiven(CliReport& report, ReportedKind kind, std::string_view caption,
                 std::string_view text) {
  report.messages.push_back({kind, std::string(caption), std::string(text), true});
}

// A run-time error or a file that failed.
int TellRunTimeError(CliReport& report, std::string_view caption, std::string_view text) {
  TellAsGiven(report, ReportedKind::RunTimeError, caption, text);
  return kExitRefused;
}

// A run-time error of the store: its caption and text as they are (the text
// names a file by the bytes it was given).
int TellStoreRunTimeError(CliReport& report, const Result& r) {
  return TellRunTimeError(report, r.message.caption, r.message.text);
}

// A file named on the command line that could not be opened or created
// (which the dialog skips silently): the reason the result carries.
int TellSkippedFailure(CliReport& report, const Result& r) {
  const Message m = FailureMessage(r.failure);
  return TellRunTimeError(report, m.caption, m.text);
}

// A store result that is not Done, told; the exit status, or kExitOk.
int TellStoreFailure(CliReport& report, const Result& r) {
  if (r.status == Status::RunTimeError) return TellStoreRunTimeError(report, r);
  if (r.status == Status::Refused) return Refuse(report, r.message.caption, r.message.text);
  return kExitOk;
}

int RunList(const CliOptions& options, CliReport& report) {
  ExerciseStore store;
  store.path = options.storePath;
  const Result r =
      WalkExerciseRecords(store, [&report](std::uint32_t n, const ExerciseRecord& record) {
        report.records.push_back({n, record.code, RecordTitle(record)});
      });
  if (!r.Ok()) return TellStoreFailure(report, r);
  // A warning (records beyond those listed); the text names the store by
  // the bytes it was given.
  if (!r.message.Empty()) {
    TellAsGiven(report, ReportedKind::Warning, r.message.caption, r.message.text);
  }
  return kExitOk;
}

// The session's files: the store of --store, and "Prbls" beside it (for
// typed texts, in the current directory, as Grafopt has it).
SessionFiles FilesOf(const CliOptions& options) {
  SessionFiles files;
  if (!options.storePath.empty()) {
    files.storePath = options.storePath;
    files.textsFolder = std::filesystem::path(options.storePath).parent_path().string();
  }
  return files;
}

// The constraint texts into the session as the constraint editor takes
// typed texts; kExitOk, or the status after telling the refusal.
int TakeConstraints(const CliOptions& options, ExerciseSession& session, CliReport& report) {
  const Result r = session.SetConstraintTexts(options.constraints);
  return r.Ok() ? kExitOk : Refuse(report, r.message.caption, r.message.text);
}

int RunCanonical(const CliOptions& options, CliReport& report) {
  ExerciseSession session;
  if (const int status = TakeConstraints(options, session, report); status != kExitOk) {
    return status;
  }
  report.canonical = session.ConstraintListTexts();
  return kExitOk;
}

// Loads record N as choosing it in the dialog does (the session's
// SelectExercise); kExitOk, or the status after telling why. A record
// that could be read only in part is reported and solved as read.
int LoadRecord(const CliOptions& options, ExerciseSession& session, CliReport& report) {
  const Result r = session.SelectExercise(options.recordNumber);
  if (r.status == Status::Skipped) {
    return Refuse(report, messages::kNoSuchRecordCaption,
                  "Record " + options.recordText + " is not in the store (it holds " +
                      std::to_string(session.RecordCount()) + ")");
  }
  if (r.status == Status::RunTimeError) return TellStoreRunTimeError(report, r);
  if (!r.Ok()) return TellStoreFailure(report, r);
  if (!r.message.Empty()) Warn(report, r.message.caption, r.message.text);
  return kExitOk;
}

// "Prbls/<name>" in the folder of the session's text files.
std::string InTextsFolder(const ExerciseSession& session, const std::string& name) {
  const std::string& folder = session.Files().textsFolder;
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// --code C, as typing C into the code field: the code of the exercise, and
// its statement from Prbls/C.enu (empty when that file is missing) unless
// --statement-file names the statement.
int TakeCode(const CliOptions& options, ExerciseSession& session, CliReport& report) {
  session.SetCodeText(IntToText(options.code));
  if (!options.statementPath.empty()) return kExitOk;
  std::string statement;
  const Result s = LoadStatementFile(session.Files().textsFolder, options.code, statement);
  if (s.status == Status::RunTimeError) return TellStoreRunTimeError(report, s);
  session.SetStatementText(statement);
  return kExitOk;
}

// The report's file: --report FILE, else Prbls/C.prb for --code C, else none.
std::string ReportPathOf(const CliOptions& options, const ExerciseSession& session) {
  if (!options.reportPath.empty() || !options.codeGiven) return options.reportPath;
  return InTextsFolder(session, SolvedFileName(options.code));
}

// The report of the solved exercise to its file. Unlike the dialog,
// which skips a report it cannot create, the command line says so: the file
// was asked for by name.
int WriteReport(const CliOptions& options, const ExerciseSession& session, const std::string& path,
                CliReport& report) {
  const std::string title = options.titleGiven ? options.title : session.Texts().title;
  std::string statement = session.Texts().statement;
  if (!options.statementPath.empty()) {
    statement.clear();
    const Result s = LoadStatementText(options.statementPath, statement);
    if (s.status == Status::Skipped) return TellSkippedFailure(report, s);
    if (!s.Ok()) return TellStoreFailure(report, s);
  }
  const Result r = session.WriteSolvedExerciseTo(path, title, statement);
  if (r.status == Status::Skipped) return TellSkippedFailure(report, r);
  return r.Ok() ? kExitOk : TellStoreFailure(report, r);
}

int RunSolve(const CliOptions& options, CliReport& report) {
  ExerciseSession session(FilesOf(options));
  if (options.recordGiven) {
    if (const int status = LoadRecord(options, session, report); status != kExitOk) return status;
  } else {
    if (const int status = TakeConstraints(options, session, report); status != kExitOk) {
      return status;
    }
    session.SetObjectiveTexts(options.objectiveA, options.objectiveB);
  }
  if (options.codeGiven) {
    if (const int status = TakeCode(options, session, report); status != kExitOk) return status;
  }
  const Result solved = session.Solve(options.showObjectiveLine);
  report.solveRan = true;
  report.solved = solved.Ok();
  report.refusal = solved.reason;
  report.model = session.Model();
  report.resultLines = session.ResultLines();
  report.resultMarks = session.ResultMarks();
  if (!solved.Ok()) {
    const int status = Refuse(report, solved.message.caption, solved.message.text);
    report.messagesBeforeResults = report.messages.size();
    return status;
  }
  report.messagesBeforeResults = report.messages.size();
  const std::string reportPath = ReportPathOf(options, session);
  if (!reportPath.empty()) {
    if (const int status = WriteReport(options, session, reportPath, report); status != kExitOk) {
      return status;
    }
  }
  if (const std::string error = WriteSolvedPictures(options, session); !error.empty()) {
    return TellRunTimeError(report, messages::kRunTimeErrorCaption, error);
  }
  return kExitOk;
}

}  // namespace

int RunCli(const CliOptions& options, std::ostream& out, std::ostream& err) {
  if (options.command == Command::Help) {
    out << HelpText();
    return kExitOk;
  }
  CliReport report;
  const int status = RunCommand(options, report);
  if (options.json) {
    out << JsonDocument(options, report, status);
  } else {
    PrintReport(options, report, out, err);
  }
  return status;
}

int RunCommand(const CliOptions& options, CliReport& report) {
  switch (options.command) {
    case Command::Canonical:
      return RunCanonical(options, report);
    case Command::Solve:
      if (IsStoreHandout(options)) return RunStoreHandout(options, report);
      return RunSolve(options, report);
    case Command::List:
      return RunList(options, report);
    case Command::Help:
      break;
  }
  return kExitUsage;
}

}  // namespace grafopt::cli
