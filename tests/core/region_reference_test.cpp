// FindVertexes against a plain, line-by-line rendering of the region search
// (side tests through SatisfiesAll, neighbours tested pair by pair as the
// walk goes) on many generated exercises: the tables must agree bit for bit.

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/geometry.h"
#include "core/parser.h"
#include "core/region.h"

namespace grafopt {
namespace {

bool Neighbours(const ProblemModel& m, int i, int j) {
  return !IsStrictlyInside(m, Midpoint(m.vertexes[i], m.vertexes[j]));
}

// Returns false where more than twenty points qualify.
bool PlainFindVertexes(ProblemModel& m) {
  const int n = m.constraintCount;
  for (int i = 1; i <= n; ++i) {
    EXPECT_TRUE(ParseConstraintLine(ConstraintText(m.constraints[i]), m.lines[i]));
  }
  m.plotBounds = {11, 8, -2, -2};
  m.maxZ = -1e30;
  m.minZ = 1e30;
  ExtendBoundsByIntercepts(m);
  m.vertexCount = 0;
  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      Point p;
      if (!IntersectLines(m.lines[i], m.lines[j], p) || !IsFeasible(m, p)) continue;
      bool known = false;
      for (int k = 1; k <= m.vertexCount; ++k) known = known || SamePoint(m.vertexes[k], p);
      if (known) continue;
      if (m.vertexCount == kMaxVertexes) return false;
      ++m.vertexesOnLine[i];
      ++m.vertexesOnLine[j];
      m.vertexes[++m.vertexCount] = p;
      m.vertexOrigins[m.vertexCount] = {static_cast<std::uint16_t>(i),
                                        static_cast<std::uint16_t>(j)};
    }
  }
  if (m.vertexCount == 0) return true;
  m.maxIndex = m.minIndex = 0;
  const int v = m.vertexCount;
  m.regionClosed = true;
  for (int i = 1; i <= v; ++i) {
    int count = 0;
    for (int j = 1; j <= v; ++j) count += j != i && Neighbours(m, i, j);
    if (count == 1) {
      SwapVertexes(m, i, 1);
      m.regionClosed = false;
      break;
    }
  }
  for (int i = 1; i <= v; ++i) {
    for (int j = i + 1; j <= v; ++j) {
      if (Neighbours(m, i, j)) {
        if (j > i + 1) SwapVertexes(m, j, i + 1);
        break;
      }
    }
    EvaluateVertex(m, i);
  }
  if (v < 3) m.regionClosed = false;
  PlotBounds& b = m.plotBounds;
  b.xMax *= 1.2;
  b.yMax *= 1.2;
  b.xMin *= 1.2;
  b.yMin *= 1.2;
  const double w = b.xMax - b.xMin;
  const double h = b.yMax - b.yMin;
  b.xMax += w / 10;
  b.xMin -= w / 10;
  b.yMax += h / 8;
  b.yMin -= h / 8;
  return true;
}

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

struct Generator {
  std::uint32_t seed;
  std::vector<double> coefficients;
  std::vector<double> rights;
  int exercises;
};

struct Kinds {
  int found = 0, open = 0, closed = 0;
};

Kinds ExpectAgreement(const Generator& g) {
  std::mt19937 random(g.seed);
  Kinds kinds;
  auto pick = [&](const std::vector<double>& from) { return from[random() % from.size()]; };
  for (int exercise = 0; exercise < g.exercises; ++exercise) {
    ProblemModel model;
    const int n = 2 + static_cast<int>(random() % 9);
    if (random() % 2 == 0) SetDefaultConstraints(model);
    while (model.constraintCount < n) {
      Constraint c;
      c.a = pick(g.coefficients);
      c.b = pick(g.coefficients);
      if (c.a == 0 && c.b == 0) continue;
      c.c = pick(g.rights);
      c.relation = random() % 2 == 0 ? Relation::LessOrEqual : Relation::GreaterOrEqual;
      model.constraints[++model.constraintCount] = c;
    }
    model.objectiveA = pick(g.coefficients) + 0.125;
    model.objectiveB = pick(g.coefficients) - 0.0625;
    ProblemModel plain = model;
    const bool plainFits = PlainFindVertexes(plain);
    const FindVertexesResult result = FindVertexes(model);
    SCOPED_TRACE(exercise);
    if (!plainFits) {
      EXPECT_EQ(result, FindVertexesResult::TooManyVertexes);
      continue;
    }
    EXPECT_EQ(model.vertexCount, plain.vertexCount);
    if (model.vertexCount != plain.vertexCount) return kinds;
    if (model.vertexCount == 0) {
      EXPECT_EQ(result, FindVertexesResult::NoRegion);
      continue;
    }
    ++kinds.found;
    (model.regionClosed ? kinds.closed : kinds.open) += 1;
    for (int k = 1; k <= model.vertexCount; ++k) {
      EXPECT_EQ(Bits(model.vertexes[k].x), Bits(plain.vertexes[k].x));
      EXPECT_EQ(Bits(model.vertexes[k].y), Bits(plain.vertexes[k].y));
      EXPECT_EQ(model.vertexOrigins[k].line1, plain.vertexOrigins[k].line1);
      EXPECT_EQ(model.vertexOrigins[k].line2, plain.vertexOrigins[k].line2);
      EXPECT_EQ(Bits(model.zValues[k]), Bits(plain.zValues[k]));
    }
    for (int i = 1; i <= model.constraintCount; ++i) {
      EXPECT_EQ(model.vertexesOnLine[i], plain.vertexesOnLine[i]);
    }
    EXPECT_EQ(model.regionClosed, plain.regionClosed);
    EXPECT_EQ(model.maxIndex, plain.maxIndex);
    EXPECT_EQ(model.minIndex, plain.minIndex);
    EXPECT_EQ(Bits(model.plotBounds.xMax), Bits(plain.plotBounds.xMax));
    EXPECT_EQ(Bits(model.plotBounds.yMax), Bits(plain.plotBounds.yMax));
    EXPECT_EQ(Bits(model.plotBounds.xMin), Bits(plain.plotBounds.xMin));
    EXPECT_EQ(Bits(model.plotBounds.yMin), Bits(plain.plotBounds.yMin));
  }
  return kinds;
}

TEST(FindVertexes, AgreesBitForBitWithThePlainSearch) {
  const Kinds kinds =
      ExpectAgreement({20261222,
                       {-3, -2, -1, -0.5, 0, 0, 0.25, 0.5, 1, 1, 1.5, 2, 3, 0.333, 7.1},
                       {-6, -2, -1, 0, 0, 1, 2, 3.5, 4, 6, 10, 12.25, 0.1},
                       3000});
  // The generator must reach every kind of region.
  EXPECT_GT(kinds.found, 500);
  EXPECT_GT(kinds.open, 100);
  EXPECT_GT(kinds.closed, 100);
}

// Where the side tests decide by a hair: regions and strips about as wide
// as the tolerances, lines of very different sizes, and numbers large
// enough for rounding to matter, so that midpoints fall on both sides of
// the strict limit and the tests that the walk leaves out are put to proof.
TEST(FindVertexes, AgreesWithThePlainSearchAtTheTolerances) {
  // Lines of a unit grid moved by amounts about the tolerances (0.001
  // strict, 0.01 tolerant, and their sums), so that vertexes lie just
  // inside other constraints and midpoints fall on both sides of the
  // strict limit: the midpoint tests that the walk leaves out are put to
  // proof.
  const Kinds near =
      ExpectAgreement({7,
                       {-1, 1, 1, 2, -2, 0, 0.5},
                       {0, 0, 1, 2, -1, 1.0009, 1.001, 1.0011, 2.0009, -0.0009, 0.0005, 1.0059,
                        1.006, 1.0061, 1.0119, 1.012, 1.0121, 0.0119, 2.012},
                       20000});
  EXPECT_GT(near.found, 5000);
  EXPECT_GT(near.closed, 1000);
  // Lines of very different sizes and numbers large enough for rounding to
  // matter.
  const Kinds sizes =
      ExpectAgreement({11,
                       {-1, 1, 2, 0, 1000, -1000, 0.001, -0.001, 1e-6, 1e9, -3e12, 0.5},
                       {0, 0, 0.0005, 0.001, 0.0011, 0.012, 1, 1e6, -1e6, 3e12},
                       5000});
  EXPECT_GT(sizes.found, 1000);
}

}  // namespace
}  // namespace grafopt
