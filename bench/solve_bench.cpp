// Speed of the problem core: a whole Solve (vertexes, walk order, marks and
// result texts) of small exercises and of a ten-sided region, RealToText
// alone, and GLPK's simplex building and solving the same problems in the
// same program, so that the two can be compared side by side.
//
// Before timing, every exercise is solved once and its results are checked
// against the expected ones: the result lines for all of them, and for the
// decagon every vertex, origin, Z value and the data window to the last bit.
// GLPK's maximum and minimum must agree with the largest and smallest Z
// (to rounding; a note is printed when they differ in the last bits), and
// where GLPK finds Z unbounded above no line may carry a max mark. A
// mismatch aborts, so a faster Solve cannot change a result unnoticed.
//
// Run: grafopt_solve_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// At the end it prints GLPK's time over Solve's for the decagon (maximising
// is the direction the goal is measured in; minimising is shown beside it).

#include <benchmark/benchmark.h>
#include <glpk.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/parser.h"
#include "core/problem_model.h"
#include "core/solve.h"
#include "numtext/real_format.h"

namespace {

using grafopt::ProblemModel;

// One vertex of the decagon as Solve must leave it, bit for bit.
struct ExpectedVertex {
  const char* line;
  double x;
  double y;
  double z;
  int line1;
  int line2;
};

// GLPK's verdict when maximising (or minimising) Z on the exercise.
enum class LpVerdict { Optimal, Unbounded };

struct Exercise {
  const char* name;
  std::vector<const char*> constraints;
  const char* textA;
  const char* textB;
  std::vector<const char*> expectedLines;
  LpVerdict maxVerdict;
};

// Ten tangents of a circle of radius about 4 around (5, 5), one every 36
// degrees or so, with small integer normals: each holds one edge.
const std::vector<const char*> kDecagon = {
    "x>=1",       "x<=9",      "4x+3y<=55", "x+3y<=33", "-x+3y<=23",
    "-4x+3y<=15", "4x+3y>=15", "x+3y>=7",   "x-3y<=3",  "4x-3y<=25",
};

const ExpectedVertex kDecagonVertexes[] = {
    {"A) (1,6.33)    Z= 15.7", 0x1p+0, 0x1.9555555555555p+2, 0x1.f555555555555p+3, 1, 6},
    {"B) (1,3.67)    Z= 10.3  <- Min.", 0x1p+0, 0x1.d555555555555p+1, 0x1.4aaaaaaaaaaaap+3, 1, 7},
    {"C) (2.67,1.44)    Z= 10.9", 0x1.5555555555555p+1, 0x1.71c71c71c71c7p+0, 0x1.5c71c71c71c72p+3,
     7, 8},
    {"D) (5,0.667)    Z= 16.3", 0x1.4p+2, 0x1.5555555555555p-1, 0x1.0555555555555p+4, 8, 9},
    {"E) (7.33,1.44)    Z= 24.9", 0x1.d555555555555p+2, 0x1.71c71c71c71c7p+0, 0x1.8e38e38e38e39p+4,
     9, 10},
    {"F) (9,3.67)    Z= 34.3", 0x1.2p+3, 0x1.d555555555555p+1, 0x1.12aaaaaaaaaabp+5, 2, 10},
    {"G) (9,6.33)    Z= 39.7  <- Max.", 0x1.2p+3, 0x1.9555555555555p+2, 0x1.3d55555555555p+5, 2, 3},
    {"H) (7.33,8.56)    Z= 39.1", 0x1.d555555555555p+2, 0x1.11c71c71c71c7p+3, 0x1.38e38e38e38e4p+5,
     3, 4},
    {"I) (5,9.33)    Z= 33.7", 0x1.4p+2, 0x1.2aaaaaaaaaaabp+3, 0x1.0d55555555556p+5, 4, 5},
    {"J) (2.67,8.56)    Z= 25.1", 0x1.5555555555555p+1, 0x1.11c71c71c71c7p+3, 0x1.91c71c71c71c7p+4,
     5, 6},
};
// xMax, yMax, xMin, yMin after the Solve of the decagon.
const grafopt::PlotBounds kDecagonBounds{0x1.728f5c28f5c29p+5, 0x1.9ffffffffffffp+4,
                                         -0x1.128f5c28f5c29p+5, -0x1.cp+3};

std::vector<const char*> DecagonLines() {
  std::vector<const char*> lines;
  for (const ExpectedVertex& v : kDecagonVertexes) lines.push_back(v.line);
  return lines;
}

const std::vector<Exercise>& Exercises() {
  static const std::vector<Exercise> exercises = {
      {"FourSides",
       {"x>=0", "y>=0", "x+y<=4", "x<=3"},
       "2",
       "1",
       {"A) (0,0)    Z= 0  <- Min.", "B) (0,4)    Z= 4", "C) (3,1)    Z= 7  <- Max.",
        "D) (3,0)    Z= 6"},
       LpVerdict::Optimal},
      {"OpenChain",
       {"x>=0", "y>=0", "x+y>=2"},
       "1",
       "2",
       {"A) (0,2)    Z= 4", "B) (2,0)    Z= 2  <- Min."},
       LpVerdict::Unbounded},
      {"OneVertex", {"x>=0", "y>=0"}, "1", "1", {"A) (0,0)    Z= 0  <- Min"}, LpVerdict::Unbounded},
      {"Decagon", kDecagon, "3", "2", DecagonLines(), LpVerdict::Optimal},
  };
  return exercises;
}

[[noreturn]] void Fail(const std::string& exercise, const std::string& what) {
  std::fprintf(stderr, "grafopt_solve_bench: %s: %s\n", exercise.c_str(), what.c_str());
  std::abort();
}

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The model as the constraint editor leaves it: every constraint taken
// from its typed text.
ProblemModel ModelOf(const Exercise& exercise) {
  ProblemModel model;
  int i = 0;
  for (const char* text : exercise.constraints) {
    ++i;
    if (!grafopt::ConstraintFromText(text, model.constraints[i])) {
      Fail(exercise.name, std::string("constraint refused: ") + text);
    }
  }
  model.constraintCount = static_cast<std::uint8_t>(i);
  return model;
}

// ---------------------------------------------------------------- GLPK

struct LpResult {
  LpVerdict verdict;
  double z;
};

// Builds the exercise as an LP (x and y free, one row per constraint) and
// optimises Z = A x + B y in the given direction (GLP_MAX or GLP_MIN).
LpResult GlpkOptimum(const ProblemModel& model, int direction) {
  glp_prob* lp = glp_create_prob();
  glp_set_obj_dir(lp, direction);
  const int rows = model.constraintCount;
  glp_add_rows(lp, rows);
  glp_add_cols(lp, 2);
  glp_set_col_bnds(lp, 1, GLP_FR, 0.0, 0.0);
  glp_set_col_bnds(lp, 2, GLP_FR, 0.0, 0.0);
  glp_set_obj_coef(lp, 1, model.objectiveA);
  glp_set_obj_coef(lp, 2, model.objectiveB);

  int ia[1 + 2 * grafopt::kMaxConstraints];
  int ja[1 + 2 * grafopt::kMaxConstraints];
  double ar[1 + 2 * grafopt::kMaxConstraints];
  int count = 0;
  for (int i = 1; i <= rows; ++i) {
    const grafopt::Constraint& c = model.constraints[static_cast<std::size_t>(i)];
    const int type = c.relation == grafopt::Relation::LessOrEqual ? GLP_UP : GLP_LO;
    glp_set_row_bnds(lp, i, type, c.c, c.c);
    if (c.a != 0) {
      ++count;
      ia[count] = i;
      ja[count] = 1;
      ar[count] = c.a;
    }
    if (c.b != 0) {
      ++count;
      ia[count] = i;
      ja[count] = 2;
      ar[count] = c.b;
    }
  }
  glp_load_matrix(lp, count, ia, ja, ar);

  glp_smcp parm;
  glp_init_smcp(&parm);
  parm.msg_lev = GLP_MSG_OFF;
  parm.presolve = GLP_OFF;
  const int rc = glp_simplex(lp, &parm);
  const int status = glp_get_status(lp);
  LpResult result{LpVerdict::Optimal, glp_get_obj_val(lp)};
  glp_delete_prob(lp);
  if (rc != 0) {
    std::fprintf(stderr, "grafopt_solve_bench: glp_simplex failed (%d)\n", rc);
    std::abort();
  }
  if (status == GLP_UNBND) {
    result.verdict = LpVerdict::Unbounded;
  } else if (status != GLP_OPT) {
    std::fprintf(stderr, "grafopt_solve_bench: GLPK status %d\n", status);
    std::abort();
  }
  return result;
}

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
  if (std::string_view(exercise.name) == "Decagon") CheckDecagonBits(model);

  const LpResult max = GlpkOptimum(model, GLP_MAX);
  if (max.verdict != exercise.maxVerdict) Fail(exercise.name, "GLPK verdict differs");
  if (max.verdict == LpVerdict::Optimal) {
    if (!HasMark(outcome.lines, "  <- Max.")) Fail(exercise.name, "bounded but no max mark");
    CheckSameOptimum(exercise.name, "max", model.maxZ, max.z);
    const LpResult min = GlpkOptimum(model, GLP_MIN);
    if (min.verdict != LpVerdict::Optimal) Fail(exercise.name, "GLPK min not optimal");
    CheckSameOptimum(exercise.name, "min", model.minZ, min.z);
  } else if (HasMark(outcome.lines, "  <- Max.") || HasMark(outcome.lines, "  <- Max")) {
    Fail(exercise.name, "max marked on a region where Z grows without bound");
  }
}

// ---------------------------------------------------------------- benchmarks

// The whole Solve of an exercise whose constraints are already stored.
void BM_Solve(benchmark::State& state, const Exercise* exercise) {
  ProblemModel model = ModelOf(*exercise);
  for (auto _ : state) {
    grafopt::SolveOutcome outcome = grafopt::Solve(model, exercise->textA, exercise->textB);
    benchmark::DoNotOptimize(outcome);
    benchmark::ClobberMemory();
  }
}

// The same from a model fresh from ConstraintFromText in every iteration
// (a copy of the model is part of the time).
void BM_SolveFreshModel(benchmark::State& state, const Exercise* exercise) {
  const ProblemModel fresh = ModelOf(*exercise);
  for (auto _ : state) {
    ProblemModel model = fresh;
    grafopt::SolveOutcome outcome = grafopt::Solve(model, exercise->textA, exercise->textB);
    benchmark::DoNotOptimize(outcome);
    benchmark::ClobberMemory();
  }
}

// From the typed texts: ConstraintFromText for every constraint, then Solve.
void BM_SolveFromTexts(benchmark::State& state, const Exercise* exercise) {
  for (auto _ : state) {
    ProblemModel model = ModelOf(*exercise);
    grafopt::SolveOutcome outcome = grafopt::Solve(model, exercise->textA, exercise->textB);
    benchmark::DoNotOptimize(outcome);
    benchmark::ClobberMemory();
  }
}

// GLPK from nothing to the optimum: create, add rows and columns, load the
// matrix, simplex (presolve off, silent), read the objective, delete.
void BM_Glpk(benchmark::State& state, const Exercise* exercise, int direction) {
  ProblemModel model = ModelOf(*exercise);
  if (!grafopt::ReadObjective(model, exercise->textA, exercise->textB)) {
    Fail(exercise->name, "objective not defined");
  }
  for (auto _ : state) {
    LpResult result = GlpkOptimum(model, direction);
    benchmark::DoNotOptimize(result);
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
// decagon (medians when repetitions were run).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") medians_[name] = run.GetAdjustedRealTime();
      } else if (!run.error_occurred) {
        singles_[name] = run.GetAdjustedRealTime();
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nDecagon: GLPK's time over ours (goal: at least 2 for a whole Solve)\n");
    for (const char* ours : {"Solve/Decagon", "SolveFreshModel/Decagon"}) {
      const double t = Time(ours);
      if (t <= 0) continue;
      std::printf("  %-24s %7.0f ns:", ours, t);
      for (const char* glpk : {"GlpkMax/Decagon", "GlpkMin/Decagon"}) {
        const double g = Time(glpk);
        if (g > 0) std::printf("  %s %.0f ns = %.2fx", glpk, g, g / t);
      }
      std::printf("\n");
    }
  }

 private:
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

  for (const Exercise& exercise : Exercises()) {
    benchmark::RegisterBenchmark((std::string("Solve/") + exercise.name).c_str(), BM_Solve,
                                 &exercise);
  }
  const Exercise& decagon = Exercises().back();
  benchmark::RegisterBenchmark("SolveFreshModel/Decagon", BM_SolveFreshModel, &decagon);
  benchmark::RegisterBenchmark("SolveFromTexts/Decagon", BM_SolveFromTexts, &decagon);
  for (const Exercise& exercise : Exercises()) {
    benchmark::RegisterBenchmark((std::string("GlpkMax/") + exercise.name).c_str(), BM_Glpk,
                                 &exercise, GLP_MAX);
  }
  benchmark::RegisterBenchmark("GlpkMin/Decagon", BM_Glpk, &decagon, GLP_MIN);
  benchmark::RegisterBenchmark("RealToText", BM_RealToText)->Arg(3)->Arg(6);
  benchmark::RegisterBenchmark("RealToText/DecagonNumbers", BM_RealToTextDecagonNumbers);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
