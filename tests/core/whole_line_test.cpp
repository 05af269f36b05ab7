// The line of a whole-number constraint built without its text against the
// reference, the line read back from the canonical text: the same bits.

#include <bit>
#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "core/parser.h"
#include "core/whole_line.h"

namespace grafopt {
namespace {

// Stricter than ==, which takes 0.0 and -0.0 for equal and a NaN for different from itself.
bool SameBits(double p, double q) {
  return std::bit_cast<std::uint64_t>(p) == std::bit_cast<std::uint64_t>(q);
}

// WholeConstraintLine may decline a constraint, and then nothing is compared. A row passed here
// therefore does not prove that the fast way took it; only a line it did build must match the
// reference in all five fields.
void ExpectSameAsReference(const Constraint& c) {
  ConstraintLine fast, reference;
  const bool took = WholeConstraintLine(c, fast);
  const bool parsed = CanonicalTextLine(c, reference);
  SCOPED_TRACE(ConstraintText(c));
  if (!took) return;  // left to the reference
  ASSERT_TRUE(parsed);
  EXPECT_TRUE(SameBits(fast.x0, reference.x0) && SameBits(fast.y0, reference.y0) &&
              SameBits(fast.dx, reference.dx) && SameBits(fast.dy, reference.dy) &&
              SameBits(fast.k, reference.k));
}

TEST(WholeConstraintLine, EdgesAgreeWithTheReference) {
  constexpr double kBig = 2147483647.0;
  // Negative zeros, coefficients with a common factor, axis-parallel lines, quotients that are not
  // whole and magnitudes up to the largest 32-bit integer.
  const Constraint rows[] = {
      {1, 0, Relation::GreaterOrEqual, 0},      {0, 1, Relation::GreaterOrEqual, 0},
      {-0.0, 1, Relation::LessOrEqual, -0.0},   {4, 6, Relation::LessOrEqual, 10},
      {-4, -6, Relation::LessOrEqual, -10},     {3, 0, Relation::LessOrEqual, 7},
      {0, -9, Relation::GreaterOrEqual, 27},    {kBig, kBig, Relation::LessOrEqual, kBig},
      {-kBig, 1, Relation::LessOrEqual, -kBig}, {65536, 65536, Relation::LessOrEqual, 131072},
      {7, 5, Relation::LessOrEqual, 1000003},
  };
  for (const Constraint& c : rows) ExpectSameAsReference(c);
  // Cases that must be declined: two zero coefficients describe no line, 1.5 is not whole, and
  // -2147483648 has a magnitude one above kBig.
  ConstraintLine line;
  EXPECT_FALSE(WholeConstraintLine({0, 0, Relation::LessOrEqual, 1}, line));
  EXPECT_FALSE(WholeConstraintLine({1.5, 1, Relation::LessOrEqual, 1}, line));
  EXPECT_FALSE(WholeConstraintLine({-2147483648.0, 1, Relation::LessOrEqual, 1}, line));
}

TEST(WholeConstraintLine, GeneratedConstraintsAgreeWithTheReference) {
  // The fixed seed repeats the same constraints on every run.
  std::mt19937_64 rng(11);
  for (int i = 0; i < 100000; ++i) {
    // Small numbers (common factors, magnitude 1) and the whole 32-bit range.
    const int range = i % 2 == 0 ? 21 : 0;
    // Even rounds draw from -10 to 10, as 21 / 2 is 10; odd rounds reinterpret the low 32 bits as
    // a signed number.
    auto number = [&] {
      if (range != 0) return static_cast<double>(static_cast<int>(rng() % range) - range / 2);
      return static_cast<double>(static_cast<std::int32_t>(rng()));
    };
    // Braces evaluate their items from left to right, so the order of the three draws is fixed.
    const Constraint c{number(), number(), Relation::LessOrEqual, number()};
    ExpectSameAsReference(c);
  }
}

}  // namespace
}  // namespace grafopt
