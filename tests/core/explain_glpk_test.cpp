// The explanation against an independent peer: GLPK's sensitivity analysis
// (glpsol --ranges) of the same exercises, written as CPLEX LP files with the
// numbers the Solve used. On generated exercises (fixed seed, so every run
// checks the same ones) the optimal Z, the shadow price of every
// constraint, the right-hand-side interval of every binding one and the
// ranges of A and B must agree within the tolerance of GLPK's printed
// figures (five decimals).
//
// Skipped, and counted as such: degenerate optima, where GLPK's ranges
// depend on the basis it happened to stop in (more than two constraints
// through the vertex, a multiplier of exactly 0 - a segment or ray of
// optima -, a non-binding constraint within 1e-6 of the vertex), and
// exercises whose Z has no marked optimum.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/explain.h"
#include "core/parser.h"
#include "core/solve.h"

extern char** environ;

namespace grafopt {
namespace {

// GLPK prints five decimals.
bool Near(double ours, double theirs) {
  if (std::isinf(ours) || std::isinf(theirs)) return ours == theirs;
  return std::fabs(ours - theirs) <= 2e-5 + 2e-5 * std::fabs(ours);
}

double ReadFigure(const std::string& token) {
  if (token == ".") return 0;
  if (token == "+Inf") return INFINITY;
  if (token == "-Inf") return -INFINITY;
  return std::strtod(token.c_str(), nullptr);
}

// One row or column of the report: the tokens of its two lines.
struct ReportEntry {
  std::string status;  // BS, NL, NU, ...
  std::vector<std::string> first;
  std::vector<std::string> second;
};

struct RangesReport {
  double objective = NAN;
  std::map<std::string, ReportEntry> entries;  // by row or column name
};

std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  return tokens;
}

RangesReport ReadRangesReport(const std::string& path) {
  RangesReport report;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (const std::size_t z = line.find("Objective:"); z != std::string::npos) {
      report.objective = std::strtod(line.c_str() + line.find('=') + 1, nullptr);
      continue;
    }
    const std::vector<std::string> t = Tokens(line);
    if (t.size() < 9 || t[0].find_first_not_of("0123456789") != std::string::npos) continue;
    ReportEntry entry{t[2], t, {}};
    while (std::getline(in, line) && Tokens(line).empty()) {
    }
    entry.second = Tokens(line);
    report.entries[t[1]] = entry;
  }
  return report;
}

int RunProgram(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Term(double c, const char* v, bool first) {
  if (c == 0) return "";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s%.17g %s", c < 0 ? " - " : (first ? " " : " + "), std::fabs(c),
                v);
  return buf;
}

// The exercise as the Solve saw it: the lines' canonical numbers, x and y free.
std::string LpText(const ProblemModel& model, bool maximize) {
  std::string lp = maximize ? "Maximize\n z:" : "Minimize\n z:";
  lp += Term(model.objectiveA, "x", true) + Term(model.objectiveB, "y", false) + "\nSubject To\n";
  for (int i = 1; i <= model.constraintCount; ++i) {
    const CanonicalConstraint c = CanonicalOf(model, i);
    char rhs[64];
    std::snprintf(rhs, sizeof rhs, "%.17g", c.c);
    lp += " c" + std::to_string(i) + ":" + Term(c.a, "x", true) + Term(c.b, "y", c.a == 0) +
          (model.constraints[i].relation == Relation::LessOrEqual ? " <= " : " >= ") + rhs + "\n";
  }
  lp += "Bounds\n x free\n y free\nEnd\n";
  return lp;
}

// Small whole numbers from a fixed stream (std::mt19937's output is fixed by
// the standard; the distributions of the library are not).
struct Numbers {
  std::mt19937 engine{20261222};
  int From(int low, int high) {
    return low + static_cast<int>(engine() % static_cast<std::uint32_t>(high - low + 1));
  }
};

std::string Number(int v) { return std::to_string(v); }

// A region around a point P with slack on every side: a box of four sides
// and two to five random half-planes that keep P inside.
std::vector<std::string> GenerateConstraints(Numbers& n) {
  const int px = n.From(-5, 5), py = n.From(-5, 5);
  std::vector<std::string> texts = {
      "x>=" + Number(px - n.From(1, 9)), "x<=" + Number(px + n.From(1, 9)),
      "y>=" + Number(py - n.From(1, 9)), "y<=" + Number(py + n.From(1, 9))};
  const int extra = n.From(2, 5);
  for (int i = 0; i < extra; ++i) {
    int a = 0, b = 0;
    while (a == 0 || b == 0) {
      a = n.From(-9, 9);
      b = n.From(-9, 9);
    }
    const int at = a * px + b * py;
    const bool less = n.From(0, 1) == 0;
    const int c = less ? at + n.From(1, 12) : at - n.From(1, 12);
    texts.push_back(Number(a) + "x" + (b > 0 ? "+" : "") + Number(b) + "y" + (less ? "<=" : ">=") +
                    Number(c));
  }
  return texts;
}

// Why an optimum is left to the hand cases, or nullptr when it is compared.
const char* Degeneracy(const ProblemModel& model, const OptimumExplanation& e) {
  if (e.status != OptimumStatus::Optimal) return "no marked optimum";
  if (!e.exact) return "optimal within tolerance only";
  if (e.bindingCount > 2) return "more than two constraints through the vertex";
  if (e.multipliers[0].value == 0 || e.multipliers[1].value == 0) return "segment or ray of optima";
  const Point& v = model.vertexes[e.vertex];
  for (int i = 1; i <= model.constraintCount; ++i) {
    if (i == e.binding[0] || i == e.binding[1]) continue;
    const CanonicalConstraint c = CanonicalOf(model, i);
    if (std::fabs(c.a * v.x + c.b * v.y - c.c) < 1e-6) return "a constraint nearly through it";
  }
  return nullptr;
}

void ExpectRange(const Interval& ours, const ReportEntry& column, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_TRUE(Near(ours.low, ReadFigure(column.first[7]))) << ours.low << " vs " << column.first[7];
  EXPECT_TRUE(Near(ours.high, ReadFigure(column.second[3])))
      << ours.high << " vs " << column.second[3];
}

TEST(ExplainAgainstGlpk, OptimaPricesAndRangesAgree) {
  Numbers numbers;
  const std::string dir = ::testing::TempDir();
  const std::string lpPath = dir + "grafopt_explain_" + std::to_string(getpid()) + ".lp";
  const std::string rangesPath = dir + "grafopt_explain_" + std::to_string(getpid()) + ".txt";
  int compared = 0;
  std::map<std::string, int> skipped;
  for (int exercise = 0; exercise < 120; ++exercise) {
    ProblemModel model;
    for (const std::string& text : GenerateConstraints(numbers)) {
      Constraint c;
      ASSERT_TRUE(ConstraintFromText(text, c)) << text;
      model.constraints[++model.constraintCount] = c;
    }
    int a = 0, b = 0;
    while (a == 0 || b == 0) {
      a = numbers.From(-9, 9);
      b = numbers.From(-9, 9);
    }
    const SolveOutcome out = Solve(model, Number(a), Number(b));
    ASSERT_TRUE(out.ok) << out.refusal.caption;
    Explanation explanation;
    ExplainSolve(model, out.marks, explanation);
    for (const bool maximize : {true, false}) {
      const OptimumExplanation& e = maximize ? explanation.maximum : explanation.minimum;
      if (const char* why = Degeneracy(model, e)) {
        ++skipped[why];
        continue;
      }
      SCOPED_TRACE(std::string(maximize ? "max" : "min") + " of exercise " +
                   std::to_string(exercise) + ":\n" + LpText(model, maximize));
      std::ofstream(lpPath, std::ios::trunc) << LpText(model, maximize);
      ASSERT_EQ(RunProgram({GRAFOPT_GLPSOL_PATH, "--lp", lpPath, "--ranges", rangesPath}), 0);
      const RangesReport report = ReadRangesReport(rangesPath);
      ++compared;
      EXPECT_TRUE(Near(model.zValues[e.vertex], report.objective))
          << model.zValues[e.vertex] << " vs " << report.objective;
      for (int i = 1; i <= model.constraintCount; ++i) {
        SCOPED_TRACE("constraint " + std::to_string(i));
        const ReportEntry& row = report.entries.at("c" + std::to_string(i));
        const ShadowPrice& p = e.prices[static_cast<std::size_t>(i)];
        EXPECT_TRUE(Near(p.price, ReadFigure(row.second[0]))) << p.price << " vs " << row.second[0];
        const bool binding = i == e.binding[0] || i == e.binding[1];
        EXPECT_EQ(row.status != "BS", binding) << row.status;
        if (!binding) continue;
        // A binding row is non-basic: its activity range is the interval of
        // its right-hand side over which the basis stays feasible.
        EXPECT_TRUE(Near(p.rhsRange.low, ReadFigure(row.first[6])))
            << p.rhsRange.low << " vs " << row.first[6];
        EXPECT_TRUE(Near(p.rhsRange.high, ReadFigure(row.second[2])))
            << p.rhsRange.high << " vs " << row.second[2];
      }
      ExpectRange(e.rangeA, report.entries.at("x"), "A");
      ExpectRange(e.rangeB, report.entries.at("y"), "B");
    }
  }
  std::remove(lpPath.c_str());
  std::remove(rangesPath.c_str());
  std::string summary = "compared " + std::to_string(compared) + " optima; skipped:";
  for (const auto& [why, count] : skipped) summary += " " + why + " " + std::to_string(count) + ";";
  std::printf("%s\n", summary.c_str());
  // The generator must keep producing comparable optima, or this test would
  // quietly compare nothing.
  EXPECT_GE(compared, 120) << summary;
}

}  // namespace
}  // namespace grafopt
