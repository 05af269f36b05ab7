// ParseCliArguments over any argument list (the input split at NUL bytes):
// never crashes, gives a reason for every refusal, and every accepted
// command line keeps the rules of the combinations.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "cli/cli_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace grafopt::cli;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  for (std::size_t start = 0; start <= input.size();) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    args.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  const CliParseResult r = ParseCliArguments(args);
  if (!r.ok) {
    if (r.error.empty()) std::abort();
    return 0;
  }
  const CliOptions& o = r.options;
  if (o.command == Command::Help) return 0;
  if (o.pngScale < 1 || o.pngScale > 8) std::abort();
  // The scale is for a picture; leaving out the line of Z for a picture or a handout.
  if (o.pngPath.empty() && o.svgPath.empty() &&
      (o.pngScale != 1 || (!o.showObjectiveLine && o.pdfPath.empty()))) {
    std::abort();
  }
  if (o.canonicalGiven && o.listGiven) std::abort();
  if (o.command == Command::Canonical &&
      (!o.pngPath.empty() || !o.svgPath.empty() || !o.pdfPath.empty() || !o.reportPath.empty() ||
       o.codeGiven)) {
    std::abort();
  }
  // A handout of every record takes nothing but the store and what the pages show.
  if (IsStoreHandout(o)) {
    if (!o.constraints.empty() || !o.pngPath.empty() || !o.svgPath.empty() ||
        !o.reportPath.empty() || o.codeGiven || o.titleGiven || !o.statementPath.empty() ||
        o.json) {
      std::abort();
    }
    return 0;
  }
  const bool fromStore = o.command == Command::List || o.recordGiven;
  if (fromStore == o.storePath.empty()) std::abort();
  if (o.command == Command::List && (o.recordGiven || !o.constraints.empty())) std::abort();
  if (o.recordGiven && !o.constraints.empty()) std::abort();
  // A title or statement is for a report (--report FILE or Prbls/<code>.prb) or a handout.
  if (o.reportPath.empty() && !o.codeGiven && o.pdfPath.empty() &&
      (o.titleGiven || !o.statementPath.empty())) {
    std::abort();
  }
  if (o.code < 0 || o.code > 65535 || (!o.codeGiven && o.code != 0)) std::abort();
  if (o.explain && o.command != Command::Solve) std::abort();
  return 0;
}
