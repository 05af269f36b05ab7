// Speed of the problem core: a whole Solve (vertexes, walk order, marks and
// result texts) of small exercises, of tangent polygons of 3, 5 and 10
// sides with whole and with decimal numbers, RealToText alone, and GLPK's simplex on the same
// problems in the same program, so that the two are compared side by side.
//
// What each side computes: a Solve gives every vertex of the region in
// boundary order, Z at each, both extremes with their marks (only where Z is
// bounded) and the result texts. GLPK gives one optimum value. Three GLPK
// pairings are timed:
//   GlpkNewcomer: as a newcomer calls it: the problem built, solved with the
//     default (primal) simplex and deleted in every iteration;
//   GlpkBest: GLPK at its best for one optimum: the problem object built
//     once and reused, under the simplex options (primal or dual, pricing,
//     ratio test) measured fastest on that exercise before the benchmarks
//     run, only glp_simplex timed (the basis is set back to the standard one
//     outside the timing);
//   GlpkBothExtremes: GLPK giving the extremes a Solve gives: the reused
//     object (under the same fastest options) maximised, then minimised
//     warm-started from that basis, only the two glp_simplex calls timed.
//
// Before timing, every exercise is solved once and its results are checked
// against the expected ones: the result lines for all of them, and for the
// decagon every vertex, origin, Z value and the data window to the last bit.
// GLPK's maximum and minimum (in every pairing) must agree with the largest
// and smallest Z (to rounding; a note is printed when they differ in the
// last bits), and where GLPK finds Z unbounded above no line may carry a max
// mark. A mismatch aborts, so a faster Solve cannot change a result unnoticed.
//
// Run: grafopt_solve_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// At the end it prints, from the same run, GLPK's time over ours for the
// whole-number and the decimal decagon in each pairing, and the Solve times
// of the tangent polygons of 3, 5 and 10 constraints, whole and decimal.
// bench/solve_instructions.sh gives the instruction counts (callgrind).

#include <benchmark/benchmark.h>
#include <glpk.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/problem_model.h"
#include "core/solve.h"
#include "glpk_lp.h"
#include "numtext/real_format.h"
#include "solve_cases.h"

namespace {

using namespace grafopt_bench;
using grafopt::ProblemModel;

// ---------------------------------------------------------------- GLPK

// The newcomer's call: build, primal simplex, read, delete.
LpResult GlpkOptimum(const ProblemModel& model, int direction) {
  glp_prob* lp = BuildLp(model, direction);
  const glp_smcp parm = SimplexParameters(GLP_PRIMAL);
  const int rc = glp_simplex(lp, &parm);
  const LpResult result = ResultOf(lp, rc);
  glp_delete_prob(lp);
  return result;
}

// A problem object built once and solved again and again from the
// standard basis, as a program that keeps it would.
class ReusedLp {
 public:
  explicit ReusedLp(const ProblemModel& model, glp_smcp parm = SimplexParameters(GLP_DUALP))
      : lp_(BuildLp(model, GLP_MAX)), dual_(parm) {}
  ~ReusedLp() { glp_delete_prob(lp_); }
  ReusedLp(const ReusedLp&) = delete;
  ReusedLp& operator=(const ReusedLp&) = delete;

  // Back to the basis a fresh problem starts from (not timed).
  void Reset(int direction) {
    glp_std_basis(lp_);
    glp_set_obj_dir(lp_, direction);
  }
  // One dual simplex from the current basis.
  LpResult Optimise() { return ResultOf(lp_, glp_simplex(lp_, &dual_)); }
  // The other direction, warm-started from the current basis.
  LpResult OptimiseAgain(int direction) {
    glp_set_obj_dir(lp_, direction);
    return Optimise();
  }

 private:
  glp_prob* lp_;
  glp_smcp dual_;
};

// ---------------------------------------------------------------- checks

bool HasMark(const std::vector<std::string>& lines, std::string_view mark) {
  for (const std::string& line : lines) {
    if (line.ends_with(mark)) return true;
  }
  return false;
}

// GLPK and our largest (smallest) Z must agree to rounding: the two reach
// the same vertex by different arithmetic.
void CheckSameOptimum(const std::string& name, const char* what, double ours, double glpk) {
  if (std::fabs(ours - glpk) > 1e-12 * std::fmax(1.0, std::fabs(ours))) {
    Fail(name, std::string(what) + ": GLPK " + std::to_string(glpk) + " vs Solve " +
                   std::to_string(ours));
  }
  if (!SameBits(ours, glpk)) {
    std::fprintf(stderr, "note: %s %s: GLPK %a vs Solve %a (equal to rounding, not bit for bit)\n",
                 name.c_str(), what, glpk, ours);
  }
}

void CheckDecagonBits(const ProblemModel& m) {
  const std::string name = "Decagon";
  if (m.vertexCount != 10) Fail(name, "vertexCount " + std::to_string(m.vertexCount));
  if (!m.regionClosed) Fail(name, "region not closed");
  for (int k = 1; k <= 10; ++k) {
    const ExpectedVertex& e = kDecagonVertexes[k - 1];
    const auto i = static_cast<std::size_t>(k);
    const std::string v = std::string("vertex ") + grafopt::VertexLetter(k);
    if (!SameBits(m.vertexes[i].x, e.x) || !SameBits(m.vertexes[i].y, e.y)) {
      Fail(name, v + " point differs");
    }
    if (!SameBits(m.zValues[i], e.z)) Fail(name, v + " Z differs");
    if (m.vertexOrigins[i].line1 != e.line1 || m.vertexOrigins[i].line2 != e.line2) {
      Fail(name, v + " origin differs");
    }
    if (m.vertexesOnLine[i] != 2) Fail(name, "line " + std::to_string(k) + " holds no edge");
  }
  if (m.maxIndex != 7 || m.minIndex != 2) Fail(name, "max/min index differs");
  if (!SameBits(m.maxZ, kDecagonVertexes[6].z) || !SameBits(m.minZ, kDecagonVertexes[1].z)) {
    Fail(name, "maxZ/minZ differs");
  }
  const grafopt::PlotBounds& b = m.plotBounds;
  if (!SameBits(b.xMax, kDecagonBounds.xMax) || !SameBits(b.yMax, kDecagonBounds.yMax) ||
      !SameBits(b.xMin, kDecagonBounds.xMin) || !SameBits(b.yMin, kDecagonBounds.yMin)) {
    Fail(name, "data window differs");
  }
}

void CheckExercise(const Exercise& exercise) {
  ProblemModel model = ModelOf(exercise);
  const grafopt::SolveOutcome outcome = grafopt::Solve(model, exercise.textA, exercise.textB);
  if (!outcome.ok) Fail(exercise.name, "refused: " + outcome.refusal.caption);
  const std::vector<std::string> expected(exercise.expectedLines.begin(),
                                          exercise.expectedLines.end());
  if (outcome.lines != expected) {
    std::string got;
    for (const std::string& line : outcome.lines) got += "\n  " + line;
    Fail(exercise.name, "result lines differ:" + got);
  }
  // A reused outcome gives the very same lines.
  grafopt::SolveOutcome reused;
  for (int i = 0; i < 2; ++i) {
    ProblemModel again = ModelOf(exercise);
    grafopt::SolveInto(again, exercise.textA, exercise.textB, reused);
    if (!reused.ok || reused.lines != expected) Fail(exercise.name, "SolveInto differs");
  }
  if (std::string_view(exercise.name) == "Decagon") CheckDecagonBits(model);

  const LpResult max = GlpkOptimum(model, GLP_MAX);
  if (max.verdict != exercise.maxVerdict) Fail(exercise.name, "GLPK verdict differs");
  if (max.verdict == LpVerdict::Optimal) {
    if (!HasMark(outcome.lines, "  <- Max.")) Fail(exercise.name, "bounded but no max mark");
    CheckSameOptimum(exercise.name, "max", model.maxZ, max.z);
    const LpResult min = GlpkOptimum(model, GLP_MIN);
    if (min.verdict != LpVerdict::Optimal) Fail(exercise.name, "GLPK min not optimal");
    CheckSameOptimum(exercise.name, "min", model.minZ, min.z);
    // The reused object with the dual simplex, and the warm-started minimum.
    ReusedLp lp(model);
    lp.Reset(GLP_MAX);
    const LpResult bestMax = lp.Optimise();
    const LpResult warmMin = lp.OptimiseAgain(GLP_MIN);
    if (bestMax.verdict != LpVerdict::Optimal || warmMin.verdict != LpVerdict::Optimal) {
      Fail(exercise.name, "reused GLPK not optimal");
    }
    CheckSameOptimum(exercise.name, "max (reused, dual)", model.maxZ, bestMax.z);
    CheckSameOptimum(exercise.name, "min (warm-started)", model.minZ, warmMin.z);
  } else if (HasMark(outcome.lines, "  <- Max.") || HasMark(outcome.lines, "  <- Max")) {
    Fail(exercise.name, "max marked on a region where Z grows without bound");
  }
}

using Clock = std::chrono::steady_clock;

// The options under which the reused object's glp_simplex (from the
// standard basis, maximising) is fastest on `exercise`: each set timed as
// the median of 15 rounds of 200 calls, in turns so that the machine's load
// falls on all alike. Every set must find GLPK's own maximum (to rounding).
const LpOptions& FastestLpOptions(const Exercise& exercise) {
  static std::map<std::string, const LpOptions*> chosen;
  if (auto it = chosen.find(exercise.name); it != chosen.end()) return *it->second;
  ProblemModel model = ModelOf(exercise);
  if (!grafopt::ReadObjective(model, exercise.textA, exercise.textB)) {
    Fail(exercise.name, "objective not defined");
  }
  const LpResult reference = GlpkOptimum(model, GLP_MAX);
  constexpr int kSets = static_cast<int>(std::size(kLpOptions));
  std::vector<std::vector<double>> times(kSets);
  for (int round = 0; round < 15; ++round) {
    for (int s = 0; s < kSets; ++s) {
      ReusedLp lp(model, ParametersOf(kLpOptions[s]));
      double total = 0;
      for (int i = 0; i < 200; ++i) {
        lp.Reset(GLP_MAX);
        const auto start = Clock::now();
        const LpResult r = lp.Optimise();
        total += std::chrono::duration<double>(Clock::now() - start).count();
        if (r.verdict != reference.verdict ||
            std::fabs(r.z - reference.z) > 1e-9 * std::max(1.0, std::fabs(reference.z))) {
          Fail(exercise.name, std::string("GLPK's maximum differs under ") + kLpOptions[s].name);
        }
      }
      times[static_cast<std::size_t>(s)].push_back(total / 200);
    }
  }
  int best = 0;
  double bestTime = 0;
  std::printf("GLPK's options on %s (median of 15 rounds of 200 glp_simplex calls):\n",
              exercise.name);
  for (int s = 0; s < kSets; ++s) {
    std::vector<double>& t = times[static_cast<std::size_t>(s)];
    std::sort(t.begin(), t.end());
    const double median = t[t.size() / 2];
    std::printf("  %-40s %7.0f ns\n", kLpOptions[s].name, median * 1e9);
    if (s == 0 || median < bestTime) {
      best = s;
      bestTime = median;
    }
  }
  std::printf("  fastest: %s\n", kLpOptions[best].name);
  chosen[exercise.name] = &kLpOptions[best];
  return kLpOptions[best];
}

// ---------------------------------------------------------------- benchmarks

// The whole Solve of an exercise whose constraints are already stored, into
// an outcome reused from call to call (as the dialog and the session do).
void BM_Solve(benchmark::State& state, const Exercise* exercise) {
  ProblemModel model = ModelOf(*exercise);
  grafopt::SolveOutcome outcome;
  for (auto _ : state) {
    grafopt::SolveInto(model, exercise->textA, exercise->textB, outcome);
    benchmark::DoNotOptimize(outcome);
    benchmark::ClobberMemory();
  }
}

// The same with a new outcome each time (its lines allocated anew).
void BM_SolveNewOutcome(benchmark::State& state, const Exercise* exercise) {
  ProblemModel model = ModelOf(*exercise);
  for (auto _ : state) {
    grafopt::SolveOutcome outcome = grafopt::Solve(model, exercise->textA, exercise->textB);
    benchmark::DoNotOptimize(outcome);
    benchmark::ClobberMemory();
  }
}

// From the typed texts: ConstraintFromText for every constraint, then Solve.
void BM_SolveFromTexts(benchmark::State& state, const Exercise* exercise) {
  grafopt::SolveOutcome outcome;
  for (auto _ : state) {
    ProblemModel model = ModelOf(*exercise);
    grafopt::SolveInto(model, exercise->textA, exercise->textB, outcome);
    benchmark::DoNotOptimize(outcome);
    benchmark::ClobberMemory();
  }
}

ProblemModel ObjectiveModel(const Exercise& exercise) {
  ProblemModel model = ModelOf(exercise);
  if (!grafopt::ReadObjective(model, exercise.textA, exercise.textB)) {
    Fail(exercise.name, "objective not defined");
  }
  return model;
}

// GLPK as a newcomer calls it: create, add rows and columns, load the
// matrix, simplex (presolve off, silent), read the objective, delete.
void BM_GlpkNewcomer(benchmark::State& state, const Exercise* exercise, int direction) {
  const ProblemModel model = ObjectiveModel(*exercise);
  for (auto _ : state) {
    LpResult result = GlpkOptimum(model, direction);
    benchmark::DoNotOptimize(result);
  }
}

// GLPK at its best for one optimum: the reused object under the options
// measured fastest on this exercise (FastestLpOptions); only glp_simplex is
// timed.
void BM_GlpkBest(benchmark::State& state, const Exercise* exercise) {
  ReusedLp lp(ObjectiveModel(*exercise), ParametersOf(FastestLpOptions(*exercise)));
  for (auto _ : state) {
    lp.Reset(GLP_MAX);
    const auto start = Clock::now();
    LpResult result = lp.Optimise();
    const auto end = Clock::now();
    benchmark::DoNotOptimize(result);
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

// GLPK giving both extremes: maximise, then minimise warm-started.
void BM_GlpkBothExtremes(benchmark::State& state, const Exercise* exercise) {
  ReusedLp lp(ObjectiveModel(*exercise), ParametersOf(FastestLpOptions(*exercise)));
  for (auto _ : state) {
    lp.Reset(GLP_MAX);
    const auto start = Clock::now();
    LpResult max = lp.Optimise();
    LpResult min = lp.OptimiseAgain(GLP_MIN);
    const auto end = Clock::now();
    benchmark::DoNotOptimize(max);
    benchmark::DoNotOptimize(min);
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

// A mix of values: integral, plain, exponent notation, carries, exact ties.
const double kRealMix[] = {2,
                           -7,
                           12345678,
                           2.5,
                           1.0 / 3,
                           -1.0 / 3,
                           12.345,
                           1234.5678,
                           0.05,
                           0.0123,
                           9.996,
                           999.7,
                           0.09996,
                           1.005,
                           99.999996,
                           0.0000123,
                           2000000,
                           10000000000.5,
                           6.333333333333333,
                           0.6666666666666666,
                           39.666666666666664,
                           1.4444444444444444,
                           -0.0,
                           1500.5};

// One RealToText call per iteration, cycling through the mix.
void BM_RealToText(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = grafopt::RealToText(kRealMix[i], n);
    benchmark::DoNotOptimize(text);
    if (++i == std::size(kRealMix)) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

// The 30 numbers of the decagon's result lines (20 coordinates, 10 Z values).
void BM_RealToTextDecagonNumbers(benchmark::State& state) {
  for (auto _ : state) {
    for (const ExpectedVertex& v : kDecagonVertexes) {
      std::string x = grafopt::RealToText(v.x, 3);
      std::string y = grafopt::RealToText(v.y, 3);
      std::string z = grafopt::RealToText(v.z, 3);
      benchmark::DoNotOptimize(x);
      benchmark::DoNotOptimize(y);
      benchmark::DoNotOptimize(z);
    }
  }
  state.SetItemsProcessed(state.iterations() * 30);
}

// Prints the results as usual and, at the end, GLPK's time over ours for the
// decagon in every pairing and the growth over the tangent polygons
// (medians when repetitions were run), all from this one run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") medians_[Base(name)] = run.GetAdjustedRealTime();
      } else if (!run.error_occurred) {
        singles_[Base(name)] = run.GetAdjustedRealTime();
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nSame run: GLPK's time over ours (goal: at least 5 against GlpkBest)\n");
    for (const char* polygon : {"Decagon", "DecimalDecagon"}) {
      for (const char* kind : {"Solve/", "SolveNewOutcome/"}) {
        const std::string ours = kind + std::string(polygon);
        const double t = Time(ours);
        if (t <= 0) continue;
        std::printf("  %-30s %6.0f ns\n", ours.c_str(), t);
        for (const char* glpk :
             {"GlpkBest/", "GlpkBothExtremes/", "GlpkNewcomerMax/", "GlpkNewcomerMin/"}) {
          const std::string name = glpk + std::string(polygon);
          const double g = Time(name);
          if (g > 0) std::printf("    %-30s %6.0f ns = %5.2fx\n", name.c_str(), g, g / t);
        }
      }
    }
    std::printf("\nGrowth: Solve of tangent polygons (time per constraint)\n");
    std::printf("  %-12s %-10s %10s %12s %10s\n", "constraints", "numbers", "Solve", "each",
                "over 3");
    for (const char* numbers : {"whole", "decimal"}) {
      const std::string prefix = std::string("Solve/") + (numbers[0] == 'w' ? "" : "Decimal");
      const double three = Time(prefix + "Triangle");
      for (const auto& [polygon, sides] :
           {std::pair{"Triangle", 3}, std::pair{"Pentagon", 5}, std::pair{"Decagon", 10}}) {
        const double t = Time(prefix + polygon);
        if (t <= 0 || three <= 0) continue;
        std::printf("  %-12d %-10s %7.0f ns %9.0f ns %9.2fx\n", sides, numbers, t, t / sides,
                    t / three);
      }
    }
  }

 private:
  // The name without the "/manual_time" that manual timing adds.
  static std::string Base(const std::string& name) {
    const std::string suffix = "/manual_time";
    if (name.ends_with(suffix)) return name.substr(0, name.size() - suffix.size());
    return name;
  }
  double Time(const std::string& name) const {
    if (auto it = medians_.find(name); it != medians_.end()) return it->second;
    if (auto it = singles_.find(name); it != singles_.end()) return it->second;
    return 0;
  }
  std::map<std::string, double> medians_;
  std::map<std::string, double> singles_;
};

}  // namespace

int main(int argc, char** argv) {
  glp_term_out(GLP_OFF);
  for (const Exercise& exercise : Exercises()) CheckExercise(exercise);
  // GLPK's fastest options, measured before the benchmarks run (printed).
  for (const Exercise& exercise : Exercises()) {
    if (exercise.maxVerdict == LpVerdict::Optimal) (void)FastestLpOptions(exercise);
  }

  for (const Exercise& exercise : Exercises()) {
    benchmark::RegisterBenchmark((std::string("Solve/") + exercise.name).c_str(), BM_Solve,
                                 &exercise);
  }
  const Exercise& decagon = ExerciseNamed("Decagon");
  const Exercise& decimalDecagon = ExerciseNamed("DecimalDecagon");
  for (const Exercise* e : {&decagon, &decimalDecagon}) {
    const std::string name = e->name;
    benchmark::RegisterBenchmark(("SolveNewOutcome/" + name).c_str(), BM_SolveNewOutcome, e);
    benchmark::RegisterBenchmark(("SolveFromTexts/" + name).c_str(), BM_SolveFromTexts, e);
  }
  for (const Exercise& exercise : Exercises()) {
    const std::string name = exercise.name;
    benchmark::RegisterBenchmark(("GlpkNewcomerMax/" + name).c_str(), BM_GlpkNewcomer, &exercise,
                                 GLP_MAX);
    if (exercise.maxVerdict != LpVerdict::Optimal) continue;
    benchmark::RegisterBenchmark(("GlpkBest/" + name).c_str(), BM_GlpkBest, &exercise)
        ->UseManualTime();
  }
  for (const Exercise* e : {&decagon, &decimalDecagon}) {
    const std::string name = e->name;
    benchmark::RegisterBenchmark(("GlpkNewcomerMin/" + name).c_str(), BM_GlpkNewcomer, e, GLP_MIN);
    benchmark::RegisterBenchmark(("GlpkBothExtremes/" + name).c_str(), BM_GlpkBothExtremes, e)
        ->UseManualTime();
  }
  benchmark::RegisterBenchmark("RealToText", BM_RealToText)->Arg(3)->Arg(6);
  benchmark::RegisterBenchmark("RealToText/DecagonNumbers", BM_RealToTextDecagonNumbers);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
