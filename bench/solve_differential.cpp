// grafopt_solve_differential: many generated exercises typed into a session
// and solved, then solved again with their first constraint deleted; one
// line per exercise with a digest of everything the two Solves left:
// the outcome (refusal or result lines) and, when solved, every vertex and
// Z bit for bit, their origins, the lines, the data window, the extremes and
// the region's closure. bench/solve_differential.sh builds it against two revisions and
// compares the two outputs line by line.
//
// Usage: grafopt_solve_differential COUNT [FAMILY EXERCISE]
//   Prints COUNT exercises of each family: small whole numbers, three-digit
//   whole numbers, one- and two-decimal numbers, negative right-hand sides
//   and decimals of three to seven digits. FAMILY EXERCISE: that exercise's
//   constraints and result lines also go to standard error.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/parser.h"
#include "core/solve.h"
#include "session/exercise_session.h"

namespace {

using grafopt::ProblemModel;

class Digest {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ = (hash_ ^ p[i]) * 0x100000001B3ULL;
    }
  }
  void Add(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    Add(&bits, sizeof bits);
  }
  void Add(int v) { Add(&v, sizeof v); }
  void Add(const std::string& s) {
    Add(static_cast<int>(s.size()));
    Add(s.data(), s.size());
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

// A number of the family as typed: whole, three-digit, or with decimals.
std::string NumberText(std::mt19937_64& rng, int family, bool allowZero) {
  for (;;) {
    std::string text;
    switch (family) {
      case 0: {  // small whole numbers
        const int v = static_cast<int>(rng() % 19) - 9;
        text = std::to_string(v);
        break;
      }
      case 1: {  // three-digit whole numbers
        const int v = static_cast<int>(rng() % 1999) - 999;
        text = std::to_string(v);
        break;
      }
      case 2: {  // one or two decimals
        const int v = static_cast<int>(rng() % 4001) - 2000;
        const int places = 1 + static_cast<int>(rng() % 2);
        const int scale = places == 1 ? 10 : 100;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s%d.%0*d", v < 0 ? "-" : "", std::abs(v) / scale, places,
                      std::abs(v) % scale);
        text = buf;
        break;
      }
      default: {  // decimals of three significant digits and more
        const double v = (static_cast<double>(rng() % 2000001) - 1000000.0) / 9973.0;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.*g", 3 + static_cast<int>(rng() % 5), v);
        text = buf;
        break;
      }
    }
    if (allowZero || std::strtod(text.c_str(), nullptr) != 0) return text;
  }
}

// A constraint that the point (px, py) satisfies, so that most exercises
// have a region; now and then one that it does not.
std::string ConstraintTextOf(std::mt19937_64& rng, int family, double px, double py) {
  const std::string a = NumberText(rng, family, true);
  const std::string b = NumberText(rng, family, true);
  std::string c = NumberText(rng, family, true);
  // Negative right-hand sides in every family, more often than by chance.
  if (rng() % 3 == 0 && c[0] != '-') c = "-" + c;
  const double at = std::strtod(a.c_str(), nullptr) * px + std::strtod(b.c_str(), nullptr) * py;
  bool less = at <= std::strtod(c.c_str(), nullptr);
  if (rng() % 8 == 0) less = !less;
  std::string text = a + "x";
  text += b[0] == '-' ? b : "+" + b;
  text += "y";
  text += less ? "<=" : ">=";
  return text + c;
}

void AddSolve(Digest& d, const grafopt::ExerciseSession& session, const grafopt::Result& r) {
  const ProblemModel& model = session.Model();
  d.Add(r.Ok() ? 1 : 0);
  d.Add(r.message.caption);
  d.Add(r.message.text);
  if (r.Ok()) {
    for (const std::string& line : session.ResultLines()) d.Add(line);
    for (int k = 1; k <= model.vertexCount; ++k) {
      d.Add(model.vertexes[k].x);
      d.Add(model.vertexes[k].y);
      d.Add(model.zValues[k]);
      d.Add(model.vertexOrigins[k].line1);
      d.Add(model.vertexOrigins[k].line2);
    }
    const grafopt::PlotBounds& pb = model.plotBounds;
    for (const double v : {pb.xMax, pb.yMax, pb.xMin, pb.yMin, model.maxZ, model.minZ}) d.Add(v);
    d.Add(model.maxIndex);
    d.Add(model.minIndex);
    d.Add(model.regionClosed ? 1 : 0);
    // The lines a Solve used (a refused one may not have read them).
    for (int i = 1; i <= model.constraintCount; ++i) {
      const grafopt::ConstraintLine& l = model.lines[i];
      for (const double v : {l.x0, l.y0, l.dx, l.dy, l.k}) d.Add(v);
    }
  }
}

// The exercise whose texts and results go to standard error (family, number).
int shownFamily = -1, shownExercise = -1;

void Show(const grafopt::ExerciseSession& session, const grafopt::Result& r) {
  std::fprintf(stderr, "%s %s: A = %s, B = %s;", r.message.caption.c_str(), r.message.text.c_str(),
               session.Texts().a.c_str(), session.Texts().b.c_str());
  const ProblemModel& m = session.Model();
  for (int i = 1; i <= m.constraintCount; ++i) {
    std::fprintf(stderr, " %s", grafopt::ConstraintText(m.constraints[i]).c_str());
  }
  std::fprintf(stderr, "\n");
  for (const std::string& line : session.ResultLines())
    std::fprintf(stderr, "  %s\n", line.c_str());
}

void Run(int family, int count, std::mt19937_64& rng) {
  for (int e = 0; e < count; ++e) {
    const int wanted = 2 + static_cast<int>(rng() % 9);
    std::vector<std::string> texts;
    Digest d;
    const double px = static_cast<double>(rng() % 21) - 10;
    const double py = static_cast<double>(rng() % 21) - 10;
    for (int i = 0; i < wanted; ++i) {
      const std::string text = ConstraintTextOf(rng, family, px, py);
      grafopt::Constraint c;
      if (grafopt::ConstraintFromText(text, c)) texts.push_back(text);
    }
    grafopt::ExerciseSession session;
    if (!session.SetConstraintTexts(texts).Ok()) std::abort();
    session.SetObjectiveTexts(NumberText(rng, family, false), NumberText(rng, family, false));
    const bool shown = family == shownFamily && e == shownExercise;
    for (int round = 0; round < 2; ++round) {
      if (round == 1) {
        session.PickConstraint(1);
        (void)session.DeleteConstraint();
      }
      const grafopt::Result r = session.Solve();
      AddSolve(d, session, r);
      if (shown) Show(session, r);
    }
    std::printf("%d %d %016llx %d\n", family, e, static_cast<unsigned long long>(d.Value()),
                session.Model().vertexCount);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: grafopt_solve_differential COUNT [FAMILY EXERCISE]\n");
    return 2;
  }
  if (argc == 4) {
    shownFamily = std::atoi(argv[2]);
    shownExercise = std::atoi(argv[3]);
  }
  const int count = std::atoi(argv[1]);
  std::mt19937_64 rng(20261226);
  for (int family = 0; family < 4; ++family) Run(family, count, rng);
  return 0;
}
