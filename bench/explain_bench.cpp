// Speed of the explanation: why the decagon's marked vertexes are optimal,
// their ranges of A and B and the shadow prices of all ten constraints (both
// sides of each, with their whole intervals), after a Solve; and the Solve
// itself, so the two are seen side by side.
// The goal: the explanation costs nothing beside the Solve (under 5 us).
//
// Before timing, the explanation is checked (the maximum at G on lines 2
// and 3, the minimum at B on lines 1 and 7, every price's interval
// containing its right-hand side); a mismatch aborts.
//
// Run: grafopt_explain_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/explain.h"
#include "core/parser.h"
#include "core/problem_model.h"
#include "core/solve.h"

namespace {

using grafopt::Explanation;
using grafopt::OptimumExplanation;
using grafopt::ProblemModel;

// Ten tangents of a circle around (5, 5), one edge each (as in the Solve bench).
const char* const kDecagon[] = {
    "x>=1",       "x<=9",      "4x+3y<=55", "x+3y<=33", "-x+3y<=23",
    "-4x+3y<=15", "4x+3y>=15", "x+3y>=7",   "x-3y<=3",  "4x-3y<=25",
};

ProblemModel DecagonModel() {
  ProblemModel model;
  for (const char* text : kDecagon) {
    if (!grafopt::ConstraintFromText(text, model.constraints[++model.constraintCount])) {
      std::fprintf(stderr, "grafopt_explain_bench: constraint refused: %s\n", text);
      std::abort();
    }
  }
  return model;
}

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "grafopt_explain_bench: decagon: %s\n", what);
  std::abort();
}

void CheckOptimum(const ProblemModel& model, const OptimumExplanation& e, int vertex, int line1,
                  int line2) {
  Check(e.status == grafopt::OptimumStatus::Optimal && e.exact, "optimum not explained");
  Check(e.vertex == vertex, "wrong vertex");
  Check(e.bindingCount == 2 && e.binding[0] == line1 && e.binding[1] == line2, "wrong binding");
  for (int i = 1; i <= model.constraintCount; ++i) {
    const grafopt::ShadowPrice& p = e.prices[static_cast<std::size_t>(i)];
    Check(p.rhsRange.low <= p.rhs && p.rhs <= p.rhsRange.high, "price interval misses its rhs");
  }
}

struct Solved {
  ProblemModel model;
  grafopt::SolveOutcome outcome;
};

Solved SolvedDecagon() {
  Solved s{DecagonModel(), {}};
  s.outcome = grafopt::Solve(s.model, "3", "2");
  Check(s.outcome.ok, "Solve refused");
  Explanation e;
  grafopt::ExplainSolve(s.model, s.outcome.marks, e);
  CheckOptimum(s.model, e.maximum, 7, 2, 3);  // G (9,6.33)
  CheckOptimum(s.model, e.minimum, 2, 1, 7);  // B (1,3.67)
  return s;
}

// The explanation alone, of a model the Solve has just left.
void BM_ExplainDecagon(benchmark::State& state) {
  const Solved s = SolvedDecagon();
  Explanation e;
  for (auto _ : state) {
    grafopt::ExplainSolve(s.model, s.outcome.marks, e);
    benchmark::DoNotOptimize(e);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ExplainDecagon);

// The Solve it follows, reusing its outcome (as the Solve bench's reused case).
void BM_SolveDecagon(benchmark::State& state) {
  Solved s = SolvedDecagon();
  for (auto _ : state) {
    grafopt::SolveInto(s.model, "3", "2", s.outcome);
    benchmark::DoNotOptimize(s.outcome);
  }
}
BENCHMARK(BM_SolveDecagon);

// Solve and explain, as grafopt-solve --explain runs them.
void BM_SolveAndExplainDecagon(benchmark::State& state) {
  Solved s = SolvedDecagon();
  Explanation e;
  for (auto _ : state) {
    grafopt::SolveInto(s.model, "3", "2", s.outcome);
    grafopt::ExplainSolve(s.model, s.outcome.marks, e);
    benchmark::DoNotOptimize(e);
  }
}
BENCHMARK(BM_SolveAndExplainDecagon);

}  // namespace

BENCHMARK_MAIN();
