#include "cli/cli_commands.h"

#include <filesystem>
#include <ostream>

#include "cli/cli_explain.h"
#include "cli/cli_json.h"
#include "cli/picture_loader.h"
#include "core/messages.h"
#include "core/parser.h"
#include "core/solve.h"
#include "numtext/cp1252.h"
#include "numtext/printable_text.h"
#include "numtext/real_format.h"
#include "session/exercise_session.h"
#include "store/exercise_file.h"
#include "store/exercise_texts.h"
#include "store/store_messages.h"

namespace grafopt::cli {
namespace {

// A text of the exercise as one line of UTF-8: its control characters
// escaped (a stored title or constraint text can hold any byte), so one
// text is one line and never reaches the terminal as an escape sequence.
std::string TerminalText(std::string_view cp1252Text) { return PrintableUtf8(cp1252Text); }

// Set while RunCommand collects what it tells into a report (--json)
// instead of printing it.
thread_local CliReport* tReport = nullptr;

void PrintLine(std::ostream& out, std::string_view cp1252Text) {
  out << TerminalText(cp1252Text) << '\n';
}

// A message text: its own line breaks (CR LF, as the dialog shows them)
// end its lines; every line is escaped like any other text.
void PrintMessageText(std::ostream& out, std::string_view cp1252Text) {
  for (;;) {
    const std::size_t end = cp1252Text.find("\r\n");
    PrintLine(out, cp1252Text.substr(0, end));
    if (end == std::string_view::npos) return;
    cp1252Text.remove_prefix(end + 2);
  }
}

// A message whose caption and text are printed as they are (a text names a
// file by the bytes it was given).
void TellAsIs(std::ostream& err, ReportedKind kind, std::string_view caption,
              std::string_view text) {
  if (tReport != nullptr) {
    tReport->messages.push_back({kind, std::string(caption), std::string(text)});
  } else {
    err << caption << '\n' << text << '\n';
  }
}

// A run-time error or a file that failed.
int TellRunTimeError(std::ostream& err, std::string_view caption, std::string_view text) {
  TellAsIs(err, ReportedKind::RunTimeError, caption, text);
  return kExitRefused;
}

// Told on the way; the command goes on.
void PrintWarning(std::ostream& err, std::string_view caption, std::string_view text) {
  if (tReport != nullptr) {
    tReport->messages.push_back({ReportedKind::Warning, Cp1252ToUtf8(caption), Cp1252ToUtf8(text)});
  } else {
    PrintLine(err, caption);
    PrintMessageText(err, text);
  }
}

// The solved graph as a PNG file (--png), by the picture module.
int WritePng(const CliOptions& options, const ProblemModel& model, std::ostream& err) {
  std::string error;
  const PictureModule* module = LoadPictureModule(error);
  char reason[1024] = "";
  if (module != nullptr && module->writePng(&model, options.showObjectiveLine, options.pngScale,
                                            options.pngPath.c_str(), reason, sizeof reason)) {
    return kExitOk;
  }
  return TellRunTimeError(err, messages::kRunTimeErrorCaption,
                          module == nullptr ? std::string_view(error) : std::string_view(reason));
}

// A run-time error of the store: its caption and text as they are (the text
// names a file by the bytes it was given).
int PrintRunTimeError(std::ostream& err, const Result& r) {
  return TellRunTimeError(err, r.message.caption, r.message.text);
}

// A file named on the command line that could not be opened or created
// (which the dialog skips silently): the reason the result carries.
int PrintSkippedFailure(std::ostream& err, const Result& r) {
  const Message m = FailureMessage(r.failure);
  return TellRunTimeError(err, m.caption, m.text);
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
        if (tReport != nullptr) {
          tReport->records.push_back({n, record.code, Cp1252ToUtf8(RecordTitle(record))});
          return;
        }
        out << n << '\t' << record.code << '\t' << TerminalText(RecordTitle(record)) << '\n';
      });
  if (!r.Ok()) return PrintStoreFailure(err, r);
  // A warning (records beyond those listed); the text names the store by
  // the bytes it was given.
  if (!r.message.Empty()) TellAsIs(err, ReportedKind::Warning, r.message.caption, r.message.text);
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
// typed texts; kExitOk, or the status after printing the refusal.
int TakeConstraints(const CliOptions& options, ExerciseSession& session, std::ostream& err) {
  const Result r = session.SetConstraintTexts(options.constraints);
  return r.Ok() ? kExitOk : PrintRefusal(err, r.message.caption, r.message.text);
}

int RunCanonical(const CliOptions& options, std::ostream& out, std::ostream& err) {
  ExerciseSession session;
  if (const int status = TakeConstraints(options, session, err); status != kExitOk) return status;
  const ProblemModel& model = session.Model();
  for (int i = 1; i <= model.constraintCount; ++i) {
    if (tReport != nullptr) {
      tReport->canonical.push_back(Cp1252ToUtf8(ConstraintText(model.constraints[i])));
    } else {
      PrintLine(out, ConstraintText(model.constraints[i]));
    }
  }
  return kExitOk;
}

// Loads record N as choosing it in the dialog does (the session's
// SelectExercise); kExitOk, or the status after printing why. A record
// that could be read only in part is reported and solved as read.
int LoadRecord(const CliOptions& options, ExerciseSession& session, std::ostream& err) {
  const Result r = session.SelectExercise(options.recordNumber);
  if (r.status == Status::Skipped) {
    return PrintRefusal(err, messages::kNoSuchRecordCaption,
                        "Record " + options.recordText + " is not in the store (it holds " +
                            std::to_string(session.RecordCount()) + ")");
  }
  if (r.status == Status::RunTimeError) return PrintRunTimeError(err, r);
  if (!r.Ok()) return PrintStoreFailure(err, r);
  if (!r.message.Empty()) PrintWarning(err, r.message.caption, r.message.text);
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
int TakeCode(const CliOptions& options, ExerciseSession& session, std::ostream& err) {
  session.SetCodeText(IntToText(options.code));
  if (!options.statementPath.empty()) return kExitOk;
  std::string statement;
  const Result s = LoadStatementFile(session.Files().textsFolder, options.code, statement);
  if (s.status == Status::RunTimeError) return PrintRunTimeError(err, s);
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
                std::ostream& err) {
  const std::string title = options.titleGiven ? options.title : session.Texts().title;
  std::string statement = session.Texts().statement;
  if (!options.statementPath.empty()) {
    statement.clear();
    const Result s = LoadStatementText(options.statementPath, statement);
    if (s.status == Status::Skipped) return PrintSkippedFailure(err, s);
    if (!s.Ok()) return PrintStoreFailure(err, s);
  }
  const Result r = session.WriteSolvedExerciseTo(path, title, statement);
  if (r.status == Status::Skipped) return PrintSkippedFailure(err, r);
  return r.Ok() ? kExitOk : PrintStoreFailure(err, r);
}

int RunSolve(const CliOptions& options, std::ostream& out, std::ostream& err) {
  ExerciseSession session(FilesOf(options));
  if (options.recordGiven) {
    if (const int status = LoadRecord(options, session, err); status != kExitOk) return status;
  } else {
    if (const int status = TakeConstraints(options, session, err); status != kExitOk) {
      return status;
    }
    session.SetObjectiveTexts(options.objectiveA, options.objectiveB);
  }
  if (options.codeGiven) {
    if (const int status = TakeCode(options, session, err); status != kExitOk) return status;
  }
  const Result solved = session.Solve(options.showObjectiveLine);
  if (tReport != nullptr) {
    tReport->solveRan = true;
    tReport->solved = solved.Ok();
    tReport->refusal = solved.reason;
    tReport->model = session.Model();
    tReport->resultLines = session.ResultLines();
    tReport->resultMarks = session.ResultMarks();
  }
  if (!solved.Ok()) {
    const int status = PrintRefusal(err, solved.message.caption, solved.message.text);
    if (options.explain && tReport == nullptr) {
      PrintRefusalExplanation(out, session.Model(), solved.reason);
    }
    return status;
  }
  if (tReport == nullptr) {
    for (const std::string& line : session.ResultLines()) PrintLine(out, line);
    if (options.explain) PrintExplanation(out, session.Model(), session.ResultMarks());
  }
  const std::string reportPath = ReportPathOf(options, session);
  if (!reportPath.empty()) {
    out.flush();
    if (const int status = WriteReport(options, session, reportPath, err); status != kExitOk) {
      return status;
    }
  }
  if (!options.pngPath.empty()) return WritePng(options, session.Model(), err);
  return kExitOk;
}

}  // namespace

int PrintRefusal(std::ostream& err, std::string_view caption, std::string_view text) {
  if (tReport != nullptr) {
    tReport->messages.push_back({ReportedKind::Refusal, Cp1252ToUtf8(caption), Cp1252ToUtf8(text)});
    return kExitRefused;
  }
  PrintLine(err, caption);
  PrintMessageText(err, text);
  return kExitRefused;
}

int RunCli(const CliOptions& options, std::ostream& out, std::ostream& err) {
  if (options.json) return RunJson(options, out, err);
  return RunCommand(options, out, err, nullptr);
}

int RunCommand(const CliOptions& options, std::ostream& out, std::ostream& err, CliReport* report) {
  struct ReportScope {
    explicit ReportScope(CliReport* r) : saved(tReport) { tReport = r; }
    ~ReportScope() { tReport = saved; }
    CliReport* saved;
  } scope(report);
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
