/*
 * Pins how a typed constraint becomes a line, a Constraint and a canonical text, and how that text
 * reads back. Tables cover the accepted and refused spellings; texts drawn with fixed seeds, so
 * that a failure repeats, cover odd mixtures. Number reading, Gcd and NormalizeLine, on which
 * reduction to lowest terms rests, are checked on their own. The last tests build the lines of a
 * ProblemModel and compare them with what parsing the canonical text gives, in places down to the
 * sign of a zero.
 */
#include "core/parser.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace grafopt {
namespace {

// A typed text with the line and canonical text it must give. The line is listed as x0, y0, dx,
// dy, k: a point on it, the direction (-b, a), and k = dx * y0 - dy * x0, which comes to -c. For
// 2x+3y<=12 that is the point (0, 4), the direction (-3, 2) and k = -3 * 4 - 2 * 0 = -12.
struct ParseRow {
  const char* name;
  const char* typed;
  ConstraintLine line;
  const char* canonical;
};

TEST(ConstraintFromText, TypedTextsGiveTheirLineAndCanonicalText) {
  // Reduction needs a divisor common to both coefficients and the right-hand side: 10, 20 and 35
  // share 5 and become 2, 4 and 7, where it stops because 7 is odd. Several rows pin lenient
  // readings, in which a part of the text is dropped without the parse failing.
  const ParseRow rows[] = {
      {"plain", "2x+3y<=12", {0, 4, -3, 2, -12}, "2x+3y<=12"},
      {"x axis side", "x>=0", {0, 0, 0, 1, 0}, "x>=0"},
      {"y axis side", "y>=0", {0, 0, -1, 0, 0}, "y>=0"},
      {"lowest terms", "2x+4y<=8", {0, 2, -2, 1, -4}, "x+2y<=4"},
      {"vertical reduced with Gcd(0,n)", "4x<=6", {1.5, 0, 0, 2, -3}, "2x<=3"},
      {"greater or equal reduced", "6x+4y>=24", {0, 6, -2, 3, -12}, "3x+2y>=12"},
      {"negative coefficient and rhs", "x-y>=-2", {0, 2, 1, 1, 2}, "x-y>=-2"},
      {"decimals stay", "0.5x+1.5y<=3", {0, 2, -1.5, 0.5, -3}, "0.5x+1.5y<=3"},
      {"upper case and blanks", "X + Y <= 5", {0, 5, -1, 1, -5}, "x+y<=5"},
      {"leading plus", "+x+y<=4", {0, 4, -1, 1, -4}, "x+y<=4"},
      {"equals alone is >=", "x+y=4", {0, 4, -1, 1, -4}, "x+y>=4"},
      {"y before x loses x", "y+x<=3", {0, 3, -1, 0, -3}, "y<=3"},
      {"star reads as 0", "2*x+y<=4", {0, 4, -1, 0, -4}, "y<=4"},
      {"strict less has rhs 0", "2x+3y<6", {0, 0, -3, 2, 0}, "2x+3y<=0"},
      {"common divisor of all three", "10x+20y<=35", {0, 1.75, -4, 2, -7}, "2x+4y<=7"},
      {"odd rhs stays", "2x+4y<=7", {0, 1.75, -4, 2, -7}, "2x+4y<=7"},
      {"signs kept", "-2x-4y>=-8", {0, 2, 2, -1, 4}, "-x-2y>=-4"},
      {"no operator", "x+y", {0, 0, -1, 1, 0}, "x+y>=0"},
      {"exponent coefficient", "1.5E3x+y<=2", {0, 2, -1, 1500, -2}, "1500x+y<=2"},
      {"small coefficient", "5E-2x+y<=2", {0, 2, -1, 0.05, -2}, "5E-2x+y<=2"},
      {"largest 32-bit whole numbers reduce", "2147483647x<=2147483647", {1, 0, 0, 1, -1}, "x<=1"},
      {"largest 32-bit whole numbers reduce, negative",
       "-2147483647x-2147483647y>=2147483647",
       {0, -1, 1, -1, -1},
       "-x-y>=1"},
      {"rhs kept as typed beside a decimal coefficient",
       "x+1.1y<=1000003",
       {0, 1000003 / 1.1, -1.1, 1, -1000003},
       "x+1.1y<=1000003"},
      {"canonical rounds coefficients",
       "2x+3.33333y<=10",
       {0, 10 / 3.33333, -3.33333, 2, -10},
       "2x+3.33y<=10"},
  };
  for (const ParseRow& row : rows) {
    SCOPED_TRACE(row.name);
    ConstraintLine line;
    ASSERT_TRUE(ParseConstraintLine(row.typed, line));
    // The comparison allows a few units in the last place, for quotients such as 10 / 3.33333, and
    // takes 0 and -0 as equal, so the sign of a zero is not pinned here.
    EXPECT_DOUBLE_EQ(line.x0, row.line.x0);
    EXPECT_DOUBLE_EQ(line.y0, row.line.y0);
    EXPECT_DOUBLE_EQ(line.dx, row.line.dx);
    EXPECT_DOUBLE_EQ(line.dy, row.line.dy);
    EXPECT_DOUBLE_EQ(line.k, row.line.k);
    Constraint c;
    ASSERT_TRUE(ConstraintFromText(row.typed, c));
    EXPECT_EQ(ConstraintText(c), row.canonical);
  }
}

TEST(ConstraintFromText, CanonicalTextsReadBackToThemselves) {
  // A right-hand side beyond six digits beside a decimal coefficient: were
  // it divided by the coefficient and multiplied back, it would miss itself
  // in the last bit and be written with six digits, losing its seventh.
  for (const char* typed : {"x+1.1y<=1000003", "1.4x>=3333333", "1.1x<=1000410", "2x+3y<=12"}) {
    SCOPED_TRACE(typed);
    Constraint c;
    ASSERT_TRUE(ConstraintFromText(typed, c));
    const std::string canonical = ConstraintText(c);
    // These texts are already canonical, so a single read and write must give back the typed text,
    // all seven digits of 1000003 included.
    EXPECT_EQ(canonical, typed);
    Constraint again;
    ASSERT_TRUE(ConstraintFromText(canonical, again));
    EXPECT_EQ(ConstraintText(again), canonical);
  }
}

TEST(ConstraintFromText, RejectedTextsLeaveTheConstraintUnchanged) {
  // In the last row each number fits a double, but the point does not: y0 would be 1e300 / 1e-300
  // = 1e600.
  const struct {
    const char* name;
    const char* typed;
  } rows[] = {
      {"y term with coefficient before x", "2y+3x<=6"},
      {"both coefficients zero", "0x+0y<=3"},
      {"no variable", "3<=4"},
      {"empty", ""},
      {"coefficient beyond a double", "1e999x+y<=2"},
      {"negative coefficient beyond a double", "x-1e999y<=2"},
      {"right-hand side beyond a double", "x+y<=1e999"},
      {"point beyond a double", "1e-300y<=1e300"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Only the return value is checked for the line; what a failed parse leaves in it is not
    // pinned.
    ConstraintLine line{1, 2, 3, 4, 5};
    EXPECT_FALSE(ParseConstraintLine(row.typed, line));
    // The fields are filled beforehand so that a write made before the rejection would show.
    Constraint c{7, 8, Relation::GreaterOrEqual, 9};
    EXPECT_FALSE(ConstraintFromText(row.typed, c));
    EXPECT_EQ(c.a, 7);
    EXPECT_EQ(c.b, 8);
    EXPECT_EQ(c.relation, Relation::GreaterOrEqual);
    EXPECT_EQ(c.c, 9);
  }
}

TEST(ConstraintFromText, RelationComesFromALessSignAnywhere) {
  // The same object takes all three texts, so each parse has to overwrite the relation: it goes
  // from <= to >= and back.
  Constraint c;
  ASSERT_TRUE(ConstraintFromText("x+y<=4", c));
  EXPECT_EQ(c.relation, Relation::LessOrEqual);
  ASSERT_TRUE(ConstraintFromText("x+y>=4", c));
  EXPECT_EQ(c.relation, Relation::GreaterOrEqual);
  ASSERT_TRUE(ConstraintFromText("x+y=<4", c));  // no "<=", but a "<"
  EXPECT_EQ(c.relation, Relation::LessOrEqual);
}

TEST(ConstraintFromText, AnyTextGivesAUsableConstraintOrNone) {
  // Texts made of the keypad's characters and a few others, in any order:
  // an accepted one always has a finite line with a direction, and its
  // canonical text parses again to a line of its own.
  const char alphabet[] = "xyXY+-.eE0123456789<>= *,9e99";
  std::mt19937 random(1222);
  int accepted = 0;
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    const int length = 1 + static_cast<int>(random() % 14);
    // The index stops one short of sizeof, which counts the terminating zero. The repeated 9 and e
    // in the alphabet make large exponents more likely.
    for (int i = 0; i < length; ++i) text += alphabet[random() % (sizeof alphabet - 1)];
    SCOPED_TRACE(text);
    Constraint c;
    if (!ConstraintFromText(text, c)) continue;
    ++accepted;
    ASSERT_TRUE(c.a != 0 || c.b != 0);
    ASSERT_TRUE(std::isfinite(c.a) && std::isfinite(c.b) && std::isfinite(c.c));
    ConstraintLine line;
    // The second line is asked to be usable, not equal to the first, because the canonical text
    // rounds coefficients: 3.33333 is written as 3.33.
    ASSERT_TRUE(ParseConstraintLine(ConstraintText(c), line));
    ASSERT_TRUE(line.dx != 0 || line.dy != 0);
    ASSERT_TRUE(std::isfinite(line.x0) && std::isfinite(line.y0) && std::isfinite(line.k));
  }
  // Without this the loop would also pass if nearly every text were refused.
  EXPECT_GT(accepted, 1000);
}

// This check is stricter than the parser. Texts such as "x+y=<4", "2*x+y<=4", "y+x<=3" and "x+y"
// parse in the tests above, yet are broken here, because a part is skipped or the relation is
// missing.
TEST(IsWholeConstraintText, EveryCharacterIsReadAsAPartOfTheConstraint) {
  const struct {
    const char* name;
    const char* typed;
  } whole[] = {
      {"plain", "2x+3y<=12"},
      {"signs", "-x-y>=-2"},
      {"x alone", "x>=0"},
      {"y alone", "y<=4"},
      {"equals alone", "x+y=4"},
      {"blanks and case", " 2 X + Y <= 5 "},
      {"exponents", "1.5E3x-2e-2y<=1E+3"},
      {"leading plus", "+x+0.5y>=.5"},
  };
  for (const auto& row : whole) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(IsWholeConstraintText(row.typed));
  }
  const struct {
    const char* name;
    const char* typed;
  } broken[] = {
      {"no relation", "2x+3"},
      {"no relation, no number", "x+y"},
      {"nothing after the relation", "x+y<="},
      {"characters left after the number", "y<=4Forged"},
      {"a second relation", "x<=4<=5"},
      {"a variable on the right", "x<=y"},
      {"strict less", "2x+3y<6"},
      {"reversed operator", "x+y=<4"},
      {"y before x", "y+x<=3"},
      {"a star", "2*x+y<=4"},
      {"no sign between the terms", "2x3y<=5"},
      {"no term", "5<=3"},
      {"nothing before the relation", "<=4"},
      {"exponent without digits", "2Ex<=1"},
      {"empty", ""},
  };
  for (const auto& row : broken) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(IsWholeConstraintText(row.typed));
  }
}

TEST(IsWholeConstraintText, EveryCanonicalTextIsWhole) {
  // The editor takes back every text the list shows (a pick puts it in the edit).
  const char alphabet[] = "xyXY+-.eE0123456789<>= 9e99";
  std::mt19937 random(1223);
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    const int length = 1 + static_cast<int>(random() % 14);
    for (int i = 0; i < length; ++i) text += alphabet[random() % (sizeof alphabet - 1)];
    Constraint c;
    if (!ConstraintFromText(text, c)) continue;
    // The canonical text is checked, not the typed one: "y+x<=3" is not whole itself, but it is
    // stored and shown as "y<=3".
    ASSERT_TRUE(IsWholeConstraintText(ConstraintText(c))) << text << " -> " << ConstraintText(c);
  }
}

TEST(ReadNumber, NumbersAndNonNumbers) {
  // Text that is no number still yields a value, 0, so a caller cannot tell "2x" from "0" by the
  // result. Blanks are skipped in front but not behind, which makes "2 " read as 0.
  const struct {
    const char* name;
    const char* text;
    double value;
  } rows[] = {
      {"integer", "12", 12},
      {"leading blanks and sign", "  -2.5", -2.5},
      {"plus sign", "+3", 3},
      {"exponent", "1e3", 1000},
      {"negative exponent", "1.5E-2", 0.015},
      {"signed exponent", "2E+2", 200},
      {"no integer digits", ".5", 0.5},
      {"no fraction digits", "5.", 5},
      {"empty", "", 0},
      {"lone plus", "+", 0},
      {"lone minus", "-", 0},
      {"lone point", ".", 0},
      {"exponent without digits", "1e", 0},
      {"trailing blank", "2 ", 0},
      {"trailing letter", "2x", 0},
      {"two points", "1.2.3", 0},
      {"double sign", "--3", 0},
      {"comma", "1,5", 0},
      {"infinity word", "inf", 0},
      {"hexadecimal", "0x10", 0},
      {"fifteen digits", "123456789012345", 123456789012345.0},
      {"digits beyond a double's precision", "12345678901234567891", 12345678901234567891.0},
      {"leading zeros", "007", 7},
      {"underflow reads as 0", "1e-400", 0},
      {"zero with huge exponent", "0e999999", 0},
      {"leading zeros before underflow", "0000.0001e-330", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::optional<double> v = ReadNumber(row.text);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, row.value);
  }
}

TEST(ReadNumber, NumbersBeyondADoubleAreNotNumbers) {
  // Overflow is the case that yields no value. The largest double is about 1.797e308, so 1.8e308
  // is just beyond it; 100000e304 is 1e309 although its exponent alone looks harmless; the last
  // exponent does not even fit 64 bits.
  for (const char* text : {"1e999", "-1e999", "1.8e308", "100000e304", "1e99999999999999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ReadNumber(text).has_value());
  }
  // An empty optional compares unequal to a number, so a refusal fails here without being
  // dereferenced.
  EXPECT_EQ(ReadNumber("1.7e308"), 1.7e308);
  EXPECT_TRUE(std::signbit(*ReadNumber("-0")));
}

TEST(Gcd, EuclidOnAbsoluteValues) {
  // For 12 and 18 the remainders run 6, then 0, so the result is 6. The smallest 32-bit integer
  // has no positive counterpart in its type, yet with 6 it must give 2, as 2147483648 mod 6 is 2.
  // A result of 0 is possible, so it must be ruled out before dividing by it.
  const struct {
    std::int32_t m, n, gcd;
  } rows[] = {
      {0, 4, 4},
      {4, 0, 4},
      {12, 18, 6},
      {18, 12, 6},
      {-12, 18, 6},
      {12, -18, 6},
      {7, 13, 1},
      {0, 0, 0},
      {5, 5, 5},
      {2147483647, 2147483647, 2147483647},
      {std::numeric_limits<std::int32_t>::min(), 6, 2},
      {std::numeric_limits<std::int32_t>::min(), 0, 0},  // 2^31 does not fit
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.m) + ", " + std::to_string(row.n));
    EXPECT_EQ(Gcd(row.m, row.n), row.gcd);
  }
}

TEST(NormalizeLine, NearlyWholeValuesAreDividedAsTheyAre) {
  // Within 0.000001 of whole numbers: divided by 2, not replaced by integers.
  ConstraintLine line{0, 2, -4.0000004, 2.0000002, 0};
  NormalizeLine(line);
  EXPECT_EQ(line.dx, -4.0000004 / 2);
  EXPECT_EQ(line.dy, 2.0000002 / 2);
  EXPECT_EQ(line.k, (-4.0000004 * 2 - 2.0000002 * 0) / 2);
  // Dividing dx, dy and k by the same number leaves the line where it was, so its point stays.
  EXPECT_EQ(line.y0, 2);
}

TEST(NormalizeLine, NotWholeOrBeyond32BitsStaysUnreduced) {
  // Most rows have an obvious factor of 2 but fail another condition: -4 * 2.125 gives 8.5, which
  // is not whole, and -2 * 3e9 gives a right-hand side of 6e9, beyond 2147483647.
  const struct {
    const char* name;
    ConstraintLine line;
  } rows[] = {
      {"fractional rhs", {0, 8.5 / 4, -4, 2, 0}},
      {"just outside the whole tolerance", {0, 2, -4.000002, 2, 0}},
      {"coefficients beyond 32 bits", {0, 1.5, -6e9, 3e9, 0}},
      {"huge whole numbers", {0, 1, -1e300, 1e300, 0}},
      {"rhs beyond 32 bits", {0, 3e9, -2, 2, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ConstraintLine line = row.line;
    NormalizeLine(line);
    EXPECT_EQ(line.dx, row.line.dx);
    EXPECT_EQ(line.dy, row.line.dy);
    // The rows start with k = 0, so this also shows that k is computed when nothing is divided.
    EXPECT_EQ(line.k, row.line.dx * row.line.y0 - row.line.dy * row.line.x0);
  }
}

TEST(LinearExpressionText, TermsRunTogether) {
  // A coefficient of 1 or -1 leaves just its sign, and a zero coefficient drops its term.
  EXPECT_EQ(LinearExpressionText(2, 3), "2x+3y");
  EXPECT_EQ(LinearExpressionText(1, -1), "x-y");
  EXPECT_EQ(LinearExpressionText(0, 3), "3y");
  EXPECT_EQ(LinearExpressionText(-1, 0), "-x");
  EXPECT_EQ(LinearExpressionText(0.5, -2.5), "0.5x-2.5y");
}

TEST(ConstraintText, RelationAndSixDigitRightHandSide) {
  EXPECT_EQ(ConstraintText({2, 3, Relation::LessOrEqual, 12}), "2x+3y<=12");
  EXPECT_EQ(ConstraintText({0, 1, Relation::GreaterOrEqual, 0}), "y>=0");
  // The right-hand side keeps six significant digits, where coefficients keep three.
  EXPECT_EQ(ConstraintText({1, 1, Relation::LessOrEqual, 1234.5678}), "x+y<=1234.57");
  EXPECT_EQ(ConstraintText({1, 1, Relation::LessOrEqual, 1.0 / 3}), "x+y<=0.333333");
}

TEST(RebuildLines, LinesComeFromTheCanonicalTexts) {
  ProblemModel model;
  model.constraintCount = 2;
  // Constraints and their lines are counted from 1, so the last one sits at constraintCount.
  model.constraints[1] = {2, 3.33333, Relation::LessOrEqual, 10};
  model.constraints[2] = {2, 4, Relation::LessOrEqual, 8};
  RebuildLines(model);
  EXPECT_EQ(model.lines[1].dx, -3.33);  // the text shows 3.33y
  EXPECT_EQ(model.lines[1].y0, 10 / 3.33);
  EXPECT_EQ(model.lines[2].dx, -2);  // x+2y<=4 in lowest terms
  EXPECT_EQ(model.lines[2].dy, 1);
  EXPECT_EQ(model.lines[3].dx, 0);  // entries past the count are not touched
}

TEST(RebuildLines, WholeNumbersGiveTheLineTheirTextGives) {
  // Lines of whole-number constraints are built straight from the numbers;
  // they must be bit for bit what parsing the canonical text gives.
  const auto bits = [](const ConstraintLine& l) {
    return std::vector<std::uint64_t>{
        std::bit_cast<std::uint64_t>(l.x0), std::bit_cast<std::uint64_t>(l.y0),
        std::bit_cast<std::uint64_t>(l.dx), std::bit_cast<std::uint64_t>(l.dy),
        std::bit_cast<std::uint64_t>(l.k)};
  };
  // Picked for signed zeros, the ends of the 32-bit range and a common divisor. The last two hold
  // 1.5 and 2147483648, which are not 32-bit whole numbers, and must agree with the parsed line
  // all the same.
  std::vector<Constraint> cases = {
      {1, 0, Relation::GreaterOrEqual, 0},
      {0, 1, Relation::GreaterOrEqual, -0.0},
      {-0.0, 1, Relation::LessOrEqual, 3},
      {1, -0.0, Relation::LessOrEqual, -0.0},
      {-1, -1, Relation::GreaterOrEqual, -8},
      {10, 20, Relation::LessOrEqual, 35},
      {2147483647, -2147483648.0, Relation::LessOrEqual, 2147483647},
      {3, 7, Relation::LessOrEqual, 1.5},
      {2147483648.0, 1, Relation::LessOrEqual, 4},
  };
  std::mt19937 random(7);
  std::uniform_int_distribution<int> small(-12, 12);
  for (int i = 0; i < 5000; ++i) {
    const double a = small(random), b = small(random);
    if (a == 0 && b == 0) continue;
    cases.push_back({a, b, i % 2 ? Relation::LessOrEqual : Relation::GreaterOrEqual,
                     static_cast<double>(small(random) * small(random))});
  }
  // Whole numbers of every size up to 32 bits, where the constant term of
  // the line is furthest from a whole number before it is reduced.
  std::uniform_int_distribution<std::int32_t> any(std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max());
  for (int i = 0; i < 5000; ++i) {
    // A zero b in every third case brings in vertical lines.
    const double a = any(random), b = i % 3 == 0 ? 0 : any(random);
    // g runs through 1, 2, 4 up to 64. Dividing, truncating and multiplying back gives a multiple
    // of g: 1001 with g = 8 becomes 125 * 8 = 1000. Truncation goes toward zero, so the result
    // stays within 32 bits.
    const double g = 1 << (i % 7);  // common factors, so that lines get reduced
    cases.push_back({std::trunc(a / g) * g, std::trunc(b / g) * g,
                     i % 2 ? Relation::LessOrEqual : Relation::GreaterOrEqual,
                     std::trunc(any(random) / g) * g});
  }
  for (const Constraint& c : cases) {
    // Truncation can turn small draws into 0, and with both coefficients 0 there is no line to
    // compare.
    if (c.a == 0 && c.b == 0) continue;
    SCOPED_TRACE(ConstraintText(c));
    ProblemModel model;
    model.constraintCount = 1;
    model.constraints[1] = c;
    RebuildLines(model);
    ConstraintLine parsed;
    ASSERT_TRUE(ParseConstraintLine(ConstraintText(c), parsed));
    EXPECT_EQ(bits(model.lines[1]), bits(parsed));
  }
}

TEST(SetAxisLines, ModelStartsWithTheParsedAxisLinesBitForBit) {
  ProblemModel fresh;
  ProblemModel parsed;
  // The nines make a field that SetAxisLines fails to write stand out against the fresh model.
  parsed.axisXLine = {9, 9, 9, 9, 9};
  parsed.axisYLine = {9, 9, 9, 9, 9};
  SetAxisLines(parsed);
  for (const auto& [a, b] : {std::pair{fresh.axisXLine, parsed.axisXLine},
                             std::pair{fresh.axisYLine, parsed.axisYLine}}) {
    for (const auto& [u, v] : {std::pair{a.x0, b.x0}, std::pair{a.y0, b.y0}, std::pair{a.dx, b.dx},
                               std::pair{a.dy, b.dy}, std::pair{a.k, b.k}}) {
      EXPECT_EQ(u, v);
      // EXPECT_EQ takes 0 and -0 as equal, so the sign is checked separately.
      EXPECT_EQ(std::signbit(u), std::signbit(v));
    }
  }
}

TEST(ProblemModel, NewExerciseHoldsTheTwoAxisConstraints) {
  ProblemModel model;
  // Starting from 5 shows that the count is set to 2, not added to.
  model.constraintCount = 5;
  SetDefaultConstraints(model);
  ASSERT_EQ(model.constraintCount, 2);
  EXPECT_EQ(ConstraintText(model.constraints[1]), "x>=0");
  EXPECT_EQ(ConstraintText(model.constraints[2]), "y>=0");
  // Vertices are counted from 1, so 10 is the ninth letter after A.
  EXPECT_EQ(VertexLetter(1), 'A');
  EXPECT_EQ(VertexLetter(10), 'J');
}

}  // namespace
}  // namespace grafopt
