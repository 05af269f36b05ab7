// grafopt-solve: Grafopt's Solve from the command line (see cli_options.h).

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_commands.h"
#include "cli/cli_options.h"
#include "fileio/file_failure.h"

int main(int argc, char** argv) {
  using namespace grafopt::cli;
  // Leaves out the program's own name. The views point into argv, which lasts as long as main.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << UsageText() << "Try grafopt-solve --help.\n";
    return kExitUsage;
  }
  const CliParseResult parsed = ParseCliArguments(args);
  if (!parsed.ok) {
    std::cerr << "grafopt-solve: " << parsed.error << '\n' << UsageText();
    return kExitUsage;
  }
  const int status = RunCli(parsed.options, std::cout, std::cerr);
  // Cleared so that a cause read after the flush is not left over from an earlier call; while it
  // stays 0, the message gives no reason.
  errno = 0;
  std::cout.flush();
  if (!std::cout) {
    // The result lines did not all arrive: never report that as a success.
    const std::string what = "Cannot write";
    const std::string where = "the standard output";
    std::cerr << grafopt::messages::kRunTimeErrorCaption << '\n'
              << (errno != 0
                      ? grafopt::RunTimeErrorText(what, where, std::string(std::strerror(errno)))
                      : what + " " + where)
              << '\n';
    // A failure status from RunCli is kept: 0 becomes 1, but 2 would stay 2.
    return status == 0 ? 1 : status;
  }
  return status;
}
