// FindVertexes against FindVertexesPlain, the reference (side tests through
// SatisfiesAll, neighbours tested pair by pair as the walk goes), on many
// generated exercises: the tables must agree bit for bit, with the side
// tests in two-lane (SSE2) and in four-lane (AVX2) vectors alike.

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/parser.h"
#include "core/region.h"

namespace grafopt {
namespace {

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

Kinds ExpectAgreement(const Generator& g, SideTestVectors vectors) {
  std::mt19937 random(g.seed);
  Kinds kinds;
  auto pick = [&](const std::vector<double>& from) { return from[random() % from.size()]; };
  auto add = [&](ProblemModel& model, int n) {
    while (model.constraintCount < n) {
      Constraint c;
      c.a = pick(g.coefficients);
      c.b = pick(g.coefficients);
      if (c.a == 0 && c.b == 0) continue;
      c.c = pick(g.rights);
      c.relation = random() % 2 == 0 ? Relation::LessOrEqual : Relation::GreaterOrEqual;
      model.constraints[++model.constraintCount] = c;
    }
  };
  for (int exercise = 0; exercise < g.exercises; ++exercise) {
    ProblemModel model;
    // Every other model held ten constraints before, whose kept lines and
    // rows stay behind the new ones: no search may read them.
    if (exercise % 2 == 1) {
      add(model, kMaxConstraints);
      RebuildLines(model);
      model.constraintCount = 0;
    }
    const int n = 2 + static_cast<int>(random() % 9);
    if (random() % 2 == 0) SetDefaultConstraints(model);
    add(model, n);
    model.objectiveA = pick(g.coefficients) + 0.125;
    model.objectiveB = pick(g.coefficients) - 0.0625;
    ProblemModel plain = model;
    const FindVertexesResult plainResult = FindVertexesPlain(plain);
    const FindVertexesResult result = FindVertexesWith(model, vectors);
    SCOPED_TRACE(exercise);
    EXPECT_EQ(result, plainResult);
    EXPECT_EQ(model.vertexCount, plain.vertexCount);
    for (int i = 1; i <= model.constraintCount; ++i) {
      EXPECT_EQ(model.vertexesOnLine[i], plain.vertexesOnLine[i]);
    }
    EXPECT_EQ(Bits(model.plotBounds.xMax), Bits(plain.plotBounds.xMax));
    EXPECT_EQ(Bits(model.plotBounds.yMax), Bits(plain.plotBounds.yMax));
    EXPECT_EQ(Bits(model.plotBounds.xMin), Bits(plain.plotBounds.xMin));
    EXPECT_EQ(Bits(model.plotBounds.yMin), Bits(plain.plotBounds.yMin));
    if (result != FindVertexesResult::Found || model.vertexCount != plain.vertexCount) continue;
    ++kinds.found;
    (model.regionClosed ? kinds.closed : kinds.open) += 1;
    for (int k = 1; k <= model.vertexCount; ++k) {
      EXPECT_EQ(Bits(model.vertexes[k].x), Bits(plain.vertexes[k].x));
      EXPECT_EQ(Bits(model.vertexes[k].y), Bits(plain.vertexes[k].y));
      EXPECT_EQ(model.vertexOrigins[k].line1, plain.vertexOrigins[k].line1);
      EXPECT_EQ(model.vertexOrigins[k].line2, plain.vertexOrigins[k].line2);
      EXPECT_EQ(Bits(model.zValues[k]), Bits(plain.zValues[k]));
    }
    EXPECT_EQ(model.regionClosed, plain.regionClosed);
    EXPECT_EQ(model.maxIndex, plain.maxIndex);
    EXPECT_EQ(model.minIndex, plain.minIndex);
  }
  return kinds;
}

class FindVertexesWithVectors : public testing::TestWithParam<SideTestVectors> {
 protected:
  void SetUp() override {
    if (GetParam() == SideTestVectors::Avx2 && !CpuHasAvx2()) {
      GTEST_SKIP() << "this CPU has no AVX2: only the two-lane side tests run here";
    }
  }
};

TEST_P(FindVertexesWithVectors, AgreesBitForBitWithThePlainSearch) {
  const Kinds kinds =
      ExpectAgreement({20261222,
                       {-3, -2, -1, -0.5, 0, 0, 0.25, 0.5, 1, 1, 1.5, 2, 3, 0.333, 7.1},
                       {-6, -2, -1, 0, 0, 1, 2, 3.5, 4, 6, 10, 12.25, 0.1},
                       3000},
                      GetParam());
  // The generator must reach every kind of region.
  EXPECT_GT(kinds.found, 500);
  EXPECT_GT(kinds.open, 100);
  EXPECT_GT(kinds.closed, 100);
}

// Where the side tests decide by a hair: regions and strips about as wide
// as the tolerances, lines of very different sizes, and numbers large
// enough for rounding to matter, so that midpoints fall on both sides of
// the strict limit and the tests that the walk leaves out are put to proof.
TEST_P(FindVertexesWithVectors, AgreesWithThePlainSearchAtTheTolerances) {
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
                       20000},
                      GetParam());
  EXPECT_GT(near.found, 5000);
  EXPECT_GT(near.closed, 1000);
  // Lines of very different sizes and numbers large enough for rounding to
  // matter.
  const Kinds sizes =
      ExpectAgreement({11,
                       {-1, 1, 2, 0, 1000, -1000, 0.001, -0.001, 1e-6, 1e9, -3e12, 0.5},
                       {0, 0, 0.0005, 0.001, 0.0011, 0.012, 1, 1e6, -1e6, 3e12},
                       5000},
                      GetParam());
  EXPECT_GT(sizes.found, 1000);
  // Numbers near the ends of the double range: intercepts and meeting
  // points beyond it, which neither search may take into the window or the
  // vertexes.
  const Kinds ends =
      ExpectAgreement({13,
                       {1, -1, 0, 2.1e222, -2.1e222, 1e300, -1e300, 1e-300, 4.9e-324},
                       {0, 1, -1, 1e308, -1e308, 1.7e308, 1e-300},
                       3000},
                      GetParam());
  EXPECT_GT(ends.found, 300);
}

INSTANTIATE_TEST_SUITE_P(SideTests, FindVertexesWithVectors,
                         testing::Values(SideTestVectors::Sse2, SideTestVectors::Avx2),
                         [](const testing::TestParamInfo<SideTestVectors>& info) {
                           return info.param == SideTestVectors::Avx2 ? "Avx2" : "Sse2";
                         });

}  // namespace
}  // namespace grafopt
