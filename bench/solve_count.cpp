// grafopt_solve_count: one whole Solve of a named exercise, with callgrind
// counting only that Solve (its client requests switch the count on and
// off around it). bench/solve_instructions.sh runs it under valgrind; run
// alone it only checks the result lines.
//
// Usage: grafopt_solve_count EXERCISE reused|new
//   reused: SolveInto an outcome that earlier Solves filled (no allocation);
//   new:    Solve into a new outcome, its allocations and release included.

#include <valgrind/callgrind.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/solve.h"
#include "solve_cases.h"

namespace {

using namespace grafopt_bench;

void Check(const Exercise& e, const std::vector<std::string>& lines) {
  if (lines != std::vector<std::string>(e.expectedLines.begin(), e.expectedLines.end())) {
    Fail(e.name, "result lines differ");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: grafopt_solve_count EXERCISE reused|new\n");
    return 2;
  }
  const Exercise& e = ExerciseNamed(argv[1]);
  const std::string mode = argv[2];
  grafopt::ProblemModel model = ModelOf(e);
  grafopt::SolveOutcome out;
  // Warm: the outcome's buffers exist and the code has run once.
  for (int i = 0; i < 3; ++i) grafopt::SolveInto(model, e.textA, e.textB, out);
  Check(e, out.lines);
  if (mode == "reused") {
    CALLGRIND_TOGGLE_COLLECT;
    grafopt::SolveInto(model, e.textA, e.textB, out);
    CALLGRIND_TOGGLE_COLLECT;
    Check(e, out.lines);
  } else if (mode == "new") {
    std::vector<std::string> lines;
    CALLGRIND_TOGGLE_COLLECT;
    {
      grafopt::SolveOutcome fresh = grafopt::Solve(model, e.textA, e.textB);
      lines.swap(fresh.lines);
    }
    CALLGRIND_TOGGLE_COLLECT;
    Check(e, lines);
  } else {
    std::fprintf(stderr, "grafopt_solve_count: mode must be reused or new\n");
    return 2;
  }
  return 0;
}
