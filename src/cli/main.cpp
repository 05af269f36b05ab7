// grafopt-solve: Grafopt's Solve from the command line (see cli_options.h).

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_commands.h"
#include "cli/cli_options.h"

int main(int argc, char** argv) {
  using namespace grafopt::cli;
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
  errno = 0;
  std::cout.flush();
  if (!std::cout) {
    // The result lines did not all arrive: never report that as a success.
    std::cerr << "Run-time error\nCannot write the standard output"
              << (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string()) << '\n';
    return status == 0 ? 1 : status;
  }
  return status;
}
