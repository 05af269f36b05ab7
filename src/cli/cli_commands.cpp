#include "cli/cli_commands.h"

#include <ostream>

#include "core/messages.h"
#include "core/parser.h"
#include "core/solve.h"
#include "store/cp1252.h"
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
  if (!WriteSolvedPicturePng(model, options.showObjectiveLine, options.pngScale,
                             options.pngPath, error)) {
    err << "Run-time error\n" << error << '\n';
    return kExitRefused;
  }
  return kExitOk;
#else
  (void)options;
  (void)model;
  err << "Run-time error\nthis grafopt-solve was built without the graph (Qt): no --png\n";
  return kExitRefused;
#endif
}

int RunSolve(const CliOptions& options, std::ostream& out, std::ostream& err) {
  ProblemModel model;
  SetAxisLines(model);
  if (!LoadConstraints(options, model, err)) return kExitRefused;
  if (model.constraintCount < 2) {
    return PrintRefusal(err, messages::kCaseCaption, messages::kNotEnoughConstraints);
  }
  const SolveOutcome outcome = Solve(model, options.objectiveA, options.objectiveB);
  if (!outcome.ok) return PrintRefusal(err, outcome.refusal.caption, outcome.refusal.text);
  for (const std::string& line : outcome.lines) PrintLine(out, line);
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
  RebuildLines(model);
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
  }
  return kExitUsage;
}

}  // namespace grafopt::cli
