// grafopt_glpk_count: one glp_simplex of GLPK at its best for one optimum
// (the problem object built once and reused, from the standard basis,
// maximising) on a named exercise under one of GLPK's option sets, with
// callgrind counting only that call (its client requests switch the count
// on and off around it). bench/solve_instructions.sh runs it under valgrind
// for every option set and takes the fewest; run alone it only checks that
// GLPK's maximum is the Solve's.
//
// Usage: grafopt_glpk_count EXERCISE OPTIONS   (OPTIONS: 0 .. count - 1 of glpk_lp.h)
//        grafopt_glpk_count --options          (their count and names)

#include <valgrind/callgrind.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "core/solve.h"
#include "glpk_lp.h"
#include "solve_cases.h"

using namespace grafopt_bench;

int main(int argc, char** argv) {
  constexpr int kSets = static_cast<int>(std::size(kLpOptions));
  if (argc == 2 && std::string(argv[1]) == "--options") {
    for (int s = 0; s < kSets; ++s) std::printf("%d\t%s\n", s, kLpOptions[s].name);
    return 0;
  }
  const int set = argc == 3 ? std::atoi(argv[2]) : -1;
  if (set < 0 || set >= kSets) {
    std::fprintf(stderr, "usage: grafopt_glpk_count EXERCISE OPTIONS | --options\n");
    return 2;
  }
  glp_term_out(GLP_OFF);
  const Exercise& e = ExerciseNamed(argv[1]);
  grafopt::ProblemModel model = ModelOf(e);
  grafopt::SolveOutcome out;
  grafopt::SolveInto(model, e.textA, e.textB, out);
  if (!out.ok) Fail(e.name, "the Solve refused the exercise");
  glp_prob* lp = BuildLp(model, GLP_MAX);
  const glp_smcp parm = ParametersOf(kLpOptions[set]);
  // Warm: the object's work areas exist and the code has run once.
  for (int i = 0; i < 3; ++i) {
    glp_std_basis(lp);
    (void)ResultOf(lp, glp_simplex(lp, &parm));
  }
  glp_std_basis(lp);
  CALLGRIND_TOGGLE_COLLECT;
  const int rc = glp_simplex(lp, &parm);
  CALLGRIND_TOGGLE_COLLECT;
  const LpResult r = ResultOf(lp, rc);
  if (r.verdict != LpVerdict::Optimal ||
      std::fabs(r.z - model.maxZ) > 1e-9 * std::fmax(1.0, std::fabs(model.maxZ))) {
    Fail(e.name, std::string("GLPK's maximum is not the Solve's under ") + kLpOptions[set].name);
  }
  glp_delete_prob(lp);
  return 0;
}
