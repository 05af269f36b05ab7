// The explanation against an independent peer: GLPK's sensitivity analysis
// (glpsol --ranges) of the same exercises, written as CPLEX LP files with the
// numbers the Solve used. On generated exercises (fixed seed, so every run
// checks the same ones) the optimal Z, the shadow price of every
// constraint, the right-hand-side interval of every binding one and the
// ranges of A and B must agree within the tolerance of GLPK's printed
// figures (five decimals).
//
// Degenerate optima (more than two constraints through the vertex, a
// multiplier of exactly 0 - a segment or ray of optima -, a non-binding
// constraint within 1e-6 of the vertex), where GLPK's figures are those of
// the basis it happened to stop in, are compared side by side where that
// basis is at the same vertex: GLPK's price lies between the two sides of
// ours, where its basis stays feasible while c moves its price is that
// side's and its interval lies inside ours, and its ranges of A and B lie
// inside ours. A second set of exercises cuts a corner of the box with a
// line through it, so such optima are common. Skipped, and counted as such:
// exercises whose Z has no marked optimum, and degenerate ones where GLPK
// stops at another vertex.
//
// The marks themselves are compared on the regions where the unit probes and
// the edge probe are weakest: one vertex with Z constant along one of its
// two edges, and regions of zero width (a ray or a segment on a line that
// two constraints pin from both sides). Where GLPK finds an optimum, that
// side's mark must stand on a vertex with GLPK's Z; where it finds Z
// unbounded, no mark may claim that side.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

constexpr double kInfinity = INFINITY;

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

// The same, with a line through one corner of the box that keeps the box's
// middle inside: where the corner stays a vertex, three lines meet there.
std::vector<std::string> GenerateCornerCut(Numbers& n) {
  std::vector<std::string> texts = GenerateConstraints(n);
  auto bound = [&texts](int i) { return std::stoi(texts[static_cast<std::size_t>(i)].substr(3)); };
  const int cx = bound(n.From(0, 1)), cy = bound(2 + n.From(0, 1));
  const int px = (bound(0) + bound(1)) / 2, py = (bound(2) + bound(3)) / 2;
  for (;;) {
    const int a = n.From(-9, 9), b = n.From(-9, 9);
    if (a == 0 || b == 0) continue;
    const int c = a * cx + b * cy;
    const int at = a * px + b * py;
    if (at == c) continue;
    texts.push_back(Number(a) + "x" + (b > 0 ? "+" : "") + Number(b) + "y" +
                    (at < c ? "<=" : ">=") + Number(c));
    return texts;
  }
}

// Why an optimum is degenerate (its figures depend on GLPK's basis), or
// nullptr when it is not.
const char* Degeneracy(const ProblemModel& model, const OptimumExplanation& e) {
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

// theirs <= ours, within GLPK's printed figures.
bool NotAbove(double theirs, double ours) { return theirs <= ours || Near(ours, theirs); }

// A degenerate optimum against GLPK's basis at the same vertex.
void ExpectWithinOurs(const ProblemModel& model, const OptimumExplanation& e,
                      const RangesReport& report) {
  for (int i = 1; i <= model.constraintCount; ++i) {
    SCOPED_TRACE("constraint " + std::to_string(i));
    const ReportEntry& row = report.entries.at("c" + std::to_string(i));
    const ShadowPrice& p = e.prices[static_cast<std::size_t>(i)];
    const double marginal = ReadFigure(row.second[0]);
    double least = kInfinity, most = -kInfinity;
    for (const PriceSide* side : {&p.lowered, &p.raised}) {
      if (!side->exists) continue;
      least = std::min(least, side->price);
      most = std::max(most, side->price);
    }
    EXPECT_TRUE(NotAbove(least, marginal) && NotAbove(marginal, most))
        << marginal << " not within [" << least << ", " << most << "]";
    if (row.status == "BS") continue;
    // GLPK's basis stays feasible while c moves within its activity range:
    // over that stretch its price is the rate of that side of ours.
    const double low = ReadFigure(row.first[6]);
    const double high = ReadFigure(row.second[2]);
    if (high > p.rhs && !Near(p.rhs, high)) {
      ASSERT_TRUE(p.raised.exists);
      EXPECT_TRUE(Near(p.raised.price, marginal)) << p.raised.price << " vs " << marginal;
      EXPECT_TRUE(NotAbove(high, p.raised.range.high)) << high << " vs " << p.raised.range.high;
    }
    if (low < p.rhs && !Near(p.rhs, low)) {
      ASSERT_TRUE(p.lowered.exists);
      EXPECT_TRUE(Near(p.lowered.price, marginal)) << p.lowered.price << " vs " << marginal;
      EXPECT_TRUE(NotAbove(p.lowered.range.low, low)) << low << " vs " << p.lowered.range.low;
    }
  }
  for (const auto& [range, column] : {std::pair{&e.rangeA, "x"}, {&e.rangeB, "y"}}) {
    SCOPED_TRACE(column);
    const ReportEntry& entry = report.entries.at(column);
    EXPECT_TRUE(NotAbove(range->low, ReadFigure(entry.first[7])));
    EXPECT_TRUE(NotAbove(ReadFigure(entry.second[3]), range->high));
  }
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
  int compared = 0, comparedDegenerate = 0;
  std::map<std::string, int> skipped;
  for (int exercise = 0; exercise < 360; ++exercise) {
    ProblemModel model;
    const bool cornerCut = exercise >= 120;
    for (const std::string& text :
         cornerCut ? GenerateCornerCut(numbers) : GenerateConstraints(numbers)) {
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
    if (cornerCut && out.reason == RefusalReason::NoRegion) {
      ++skipped["the corner's line leaves no region"];
      continue;
    }
    ASSERT_TRUE(out.ok) << out.refusal.caption;
    Explanation explanation;
    ExplainSolve(model, out.marks, explanation);
    for (const bool maximize : {true, false}) {
      const OptimumExplanation& e = maximize ? explanation.maximum : explanation.minimum;
      if (e.status != OptimumStatus::Optimal) {
        ++skipped["no marked optimum"];
        continue;
      }
      if (!e.exact) {
        ++skipped["optimal within tolerance only"];
        continue;
      }
      SCOPED_TRACE(std::string(maximize ? "max" : "min") + " of exercise " +
                   std::to_string(exercise) + ":\n" + LpText(model, maximize));
      std::ofstream(lpPath, std::ios::trunc) << LpText(model, maximize);
      ASSERT_EQ(RunProgram({GRAFOPT_GLPSOL_PATH, "--lp", lpPath, "--ranges", rangesPath}), 0);
      const RangesReport report = ReadRangesReport(rangesPath);
      EXPECT_TRUE(Near(model.zValues[e.vertex], report.objective))
          << model.zValues[e.vertex] << " vs " << report.objective;
      if (Degeneracy(model, e) != nullptr) {
        const Point& v = model.vertexes[e.vertex];
        if (!Near(v.x, ReadFigure(report.entries.at("x").first[3])) ||
            !Near(v.y, ReadFigure(report.entries.at("y").first[3]))) {
          ++skipped["degenerate, GLPK at another vertex"];
          continue;
        }
        ++comparedDegenerate;
        ExpectWithinOurs(model, e, report);
        continue;
      }
      ++compared;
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
  std::string summary = "compared " + std::to_string(compared) + " optima and " +
                        std::to_string(comparedDegenerate) + " degenerate ones; skipped:";
  for (const auto& [why, count] : skipped) summary += " " + why + " " + std::to_string(count) + ";";
  std::printf("%s\n", summary.c_str());
  // The generator must keep producing comparable optima, or this test would
  // quietly compare nothing.
  EXPECT_GE(compared, 120) << summary;
  EXPECT_GE(comparedDegenerate, 30) << summary;
}

// A multiple of 1/10^places as its decimal text, e.g. (-2669, 2) "-26.69".
std::string Decimal(long long value, int places) {
  long long unit = 1;
  for (int i = 0; i < places; ++i) unit *= 10;
  const long long whole = (value < 0 ? -value : value) / unit;
  const long long part = (value < 0 ? -value : value) % unit;
  std::string text = (value < 0 ? "-" : "") + std::to_string(whole);
  if (part != 0) {
    std::string digits = std::to_string(part);
    digits.insert(0, static_cast<std::size_t>(places) - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text;
}

// a x + b y (relation) c, the coefficients in tenths, c in hundredths.
std::string ConstraintText(long long a, long long b, bool less, long long c) {
  std::string text;
  if (a != 0) text += Decimal(a, 1) + "x";
  if (b != 0) text += (a != 0 && b > 0 ? "+" : "") + Decimal(b, 1) + "y";
  return text + (less ? "<=" : ">=") + Decimal(c, 2);
}

struct MarkExercise {
  std::vector<std::string> constraints;
  std::string a, b;
};

int NonZero(Numbers& n, int low, int high) {
  int v = 0;
  while (v == 0) v = n.From(low, high);
  return v;
}

// Two edges through a whole point, in tenths, Z a multiple of one edge's
// coefficients: Z is constant along that edge.
MarkExercise OneVertexAlongAnEdge(Numbers& n) {
  const int px = n.From(-5, 5), py = n.From(-5, 5);
  long long a1 = 0, b1 = 0, a2 = 0, b2 = 0;
  while (a1 * b2 == a2 * b1) {
    a1 = NonZero(n, -60, 60);
    b1 = NonZero(n, -60, 60);
    a2 = n.From(-60, 60);
    b2 = n.From(-60, 60);
  }
  MarkExercise e;
  e.constraints = {ConstraintText(a1, b1, n.From(0, 1) == 0, 10 * (a1 * px + b1 * py)),
                   ConstraintText(a2, b2, n.From(0, 1) == 0, 10 * (a2 * px + b2 * py))};
  if (n.From(0, 1) == 0) std::swap(e.constraints[0], e.constraints[1]);
  const int m = NonZero(n, -3, 3);
  e.a = Decimal(m * a1, 1);
  e.b = Decimal(m * b1, 1);
  return e;
}

// A line held from both sides (the second time scaled), cut by one or two
// constraints into a ray or a segment; any Z.
MarkExercise ZeroWidth(Numbers& n) {
  const int px = n.From(-5, 5), py = n.From(-5, 5);
  long long a = 0, b = 0;
  while (a == 0 && b == 0) {
    a = n.From(-40, 40);
    b = n.From(-40, 40);
    if (n.From(0, 2) == 0) (n.From(0, 1) == 0 ? a : b) = 0;
  }
  const long long k = n.From(1, 3);
  MarkExercise e;
  e.constraints = {ConstraintText(a, b, true, 10 * (a * px + b * py)),
                   ConstraintText(k * a, k * b, false, 10 * k * (a * px + b * py))};
  // The line runs along (b, -a) in tenths; a cut with normal u keeps the
  // side where u·(b, -a) grows (from P) or falls (from P + s·(b, -a)).
  const int cuts = n.From(1, 2);
  for (int cut = 0; cut < cuts; ++cut) {
    long long ux = 0, uy = 0;
    while (ux * b - uy * a == 0) {
      ux = n.From(-60, 60);
      uy = n.From(-60, 60);
    }
    if (ux * b - uy * a < 0) {
      ux = -ux;
      uy = -uy;
    }
    if (cut == 0) {
      e.constraints.push_back(ConstraintText(ux, uy, false, 10 * (ux * px + uy * py)));
    } else {
      const long long s = n.From(1, 3);
      // u·(P + s·(b, -a)), in hundredths.
      const long long at = 10 * (ux * px + uy * py) + 10 * s * (ux * b - uy * a);
      e.constraints.push_back(ConstraintText(ux, uy, true, at));
    }
  }
  e.a = Decimal(NonZero(n, -50, 50), 1);
  e.b = Decimal(NonZero(n, -50, 50), 1);
  return e;
}

struct GlpkOptimum {
  std::string status;  // OPTIMAL, UNBOUNDED, ...
  double objective = NAN;
};

GlpkOptimum ReadSolution(const std::string& path) {
  GlpkOptimum result;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> t = Tokens(line);
    if (t.size() >= 2 && t[0] == "Status:") result.status = t[1];
    if (t.size() >= 4 && t[0] == "Objective:")
      result.objective = std::strtod(t[3].c_str(), nullptr);
  }
  return result;
}

TEST(MarksAgainstGlpk, OneVertexAndZeroWidthRegions) {
  Numbers numbers;
  const std::string dir = ::testing::TempDir();
  const std::string lpPath = dir + "grafopt_marks_" + std::to_string(getpid()) + ".lp";
  const std::string outPath = dir + "grafopt_marks_" + std::to_string(getpid()) + ".txt";
  std::map<std::string, int> seen;
  for (int exercise = 0; exercise < 360; ++exercise) {
    const bool alongEdge = exercise % 2 == 0;
    const MarkExercise generated = alongEdge ? OneVertexAlongAnEdge(numbers) : ZeroWidth(numbers);
    ProblemModel model;
    std::string texts;
    for (const std::string& text : generated.constraints) {
      Constraint c;
      ASSERT_TRUE(ConstraintFromText(text, c)) << text;
      model.constraints[++model.constraintCount] = c;
      texts += " \"" + text + "\"";
    }
    const SolveOutcome out = Solve(model, generated.a, generated.b);
    SCOPED_TRACE("exercise " + std::to_string(exercise) + ": -a " + generated.a + " -b " +
                 generated.b + " --" + texts);
    ASSERT_TRUE(out.ok) << out.refusal.caption;
    if (alongEdge) {
      ASSERT_EQ(model.vertexCount, 1);
    }
    const SolveMarks& marks = out.marks;
    for (const bool maximize : {true, false}) {
      std::ofstream(lpPath, std::ios::trunc) << LpText(model, maximize);
      ASSERT_EQ(RunProgram({GRAFOPT_GLPSOL_PATH, "--nopresol", "--lp", lpPath, "-o", outPath}), 0);
      const GlpkOptimum glpk = ReadSolution(outPath);
      int marked = maximize ? (marks.max != 0 ? marks.max : marks.segmentEnd) : marks.min;
      if (maximize ? marks.singleMax : marks.singleMin) marked = 1;
      const char* side = maximize ? "max" : "min";
      if (glpk.status == "OPTIMAL") {
        if (marked == 0) {
          ADD_FAILURE() << side << ": no mark, GLPK finds " << glpk.objective;
          continue;
        }
        EXPECT_TRUE(Near(model.zValues[marked], glpk.objective))
            << side << ": " << model.zValues[marked] << " vs " << glpk.objective;
      } else {
        EXPECT_EQ(glpk.status, "UNBOUNDED") << side;
        EXPECT_EQ(marked, 0) << side << ": marked where GLPK finds Z unbounded";
      }
      ++seen[std::string(side) + " " + glpk.status];
    }
  }
  std::remove(lpPath.c_str());
  std::remove(outPath.c_str());
  std::string summary = "compared:";
  for (const auto& [what, count] : seen) summary += " " + what + " " + std::to_string(count) + ";";
  std::printf("%s\n", summary.c_str());
  // Both kinds of answer must keep turning up on both sides.
  for (const char* what : {"max OPTIMAL", "max UNBOUNDED", "min OPTIMAL", "min UNBOUNDED"}) {
    EXPECT_GE(seen[what], 40) << summary;
  }
}

}  // namespace
}  // namespace grafopt
