/*
 * Checks the sign, -1, 0 or 1, of sums of products and of 3x3 determinants when each double counts
 * as the decimal typed for it, not as its binary value. The table test passes each row's terms,
 * made of a sign, a factor count and the factors, together with their number. The determinant test
 * takes three lines as rows, where 0 means that they meet in one point.
 */
#include "core/exact_decimal.h"

#include <vector>

#include <gtest/gtest.h>

namespace grafopt {
namespace {

// Sums whose sign the doubles alone get wrong or cannot tell, over the
// whole range of the doubles.
TEST(ExactDecimalSumSign, DecidesOnTheDecimalsAsTyped) {
  struct Row {
    const char* name;
    std::vector<DecimalTerm> terms;
    int sign;
  };
  const Row rows[] = {
      {"0.1 * 3 - 0.3 is 0, though the doubles give 5.6E-17",
       {{1, 2, {0.1, 3}}, {-1, 1, {0.3}}},
       0},
      {"2.82 * 7.5957... : 2.82 * 357 - 21.42 * 47 is 0",
       {{1, 2, {2.82, 357}}, {-1, 2, {21.42, 47}}},
       0},
      {"a last digit of 17 decides", {{1, 1, {0.30000000000000004}}, {-1, 1, {0.3}}}, 1},
      {"products that overflow the doubles", {{1, 3, {1e300, 1e300, 1e-300}}, {-1, 1, {1e300}}}, 0},
      {"products that underflow them", {{1, 2, {5e-324, 3}}, {-1, 1, {1.5e-323}}}, 0},
      {"the largest and the smallest together: 8.9884656743115785E-16 against 8.98846567431158E-16",
       {{1, 2, {1.7976931348623157e308, 5e-324}}, {-1, 2, {8.98846567431158e307, 1e-323}}},
       -1},
      {"four factors, eight terms, whole numbers",
       {{1, 4, {3, 5, 7, 11}},
        {-1, 4, {1, 1, 1, 1155}},
        {1, 4, {2, 2, 2, 2}},
        {-1, 4, {4, 4, 1, 1}},
        {1, 1, {1}},
        {-1, 1, {1}},
        {1, 2, {1e6, 1e6}},
        {-1, 1, {1e12}}},
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ExactDecimalSumSign(row.terms.data(), static_cast<int>(row.terms.size())), row.sign);
  }
}

TEST(ExactDecimalDet3Sign, ThreeLinesThroughOnePoint) {
  // 2.82x = 21.42, x - 6y = 3, -9x + 7y = -63 meet at (357/47, 31/94).
  EXPECT_EQ(ExactDecimalDet3Sign({{{2.82, 0, 21.42}, {1, -6, 3}, {-9, 7, -63}}}), 0);
  // Raising 21.42 by 0.01 adds 0.01 * (1*7 - (-6)*(-9)) = -0.47 to a determinant of 0, so the sign
  // turns negative.
  EXPECT_EQ(ExactDecimalDet3Sign({{{2.82, 0, 21.43}, {1, -6, 3}, {-9, 7, -63}}}), -1);
  // 1*(1*3 - 1*1) + 1*(0*1 - 1*1) = 2 - 1 = 1.
  EXPECT_EQ(ExactDecimalDet3Sign({{{1, 0, 1}, {0, 1, 1}, {1, 1, 3}}}), 1);
}

}  // namespace
}  // namespace grafopt
