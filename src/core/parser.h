#pragma once
// Constraint texts such as "2x+3y<=12" to boundary lines and stored
// constraints, and stored constraints back to their canonical text. Every
// constraint line is the line of the constraint's canonical text: built
// once where the constraint is made from a text and kept with it in the
// model, so a Solve reads the kept lines instead of parsing again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/problem_model.h"

namespace grafopt {

// An optional sign, digits with an optional point, an optional exponent,
// leading blanks allowed, nothing else. Any other text (the empty text and a
// lone sign included) reads as 0. A number that does not fit a double gives
// std::nullopt: it is not a number, and the text holding it is refused.
// Short numbers (at most 15 digits, no exponent) are read by
// ShortNumberValue (number_shortcut.h) from the digits the scan gathers,
// all others by std::from_chars: the same value as ReadNumberPlain.
[[nodiscard]] std::optional<double> ReadNumber(std::string_view text);
// ReadNumber with every number read by std::from_chars: the reference.
[[nodiscard]] std::optional<double> ReadNumberPlain(std::string_view text);

// Parses a constraint text into its boundary line (normalized). False when
// both coefficients read as 0, when a number does not fit a double, or when
// the line's point would not be finite (c / b beyond the double range).
[[nodiscard]] bool ParseConstraintLine(std::string_view text, ConstraintLine& line);

// Parses a typed text into a stored constraint: a, b and c of its line
// (c exactly as typed when the line is not reduced to lowest terms, so a
// right-hand side such as 1000003 is never changed by a division and its
// product); on false `constraint` is unchanged. Also false for the rare text whose canonical form
// would not parse back (numbers at the very ends of the double range), so every stored constraint
// can be rebuilt from its canonical text.
[[nodiscard]] bool ConstraintFromText(std::string_view text, Constraint& constraint);
// The same, also giving the line of the constraint's canonical text (the
// line to keep with it: KeepConstraint); on false neither is changed.
[[nodiscard]] bool ConstraintFromText(std::string_view text, Constraint& constraint,
                                      ConstraintLine& line);

// True when every character of a typed text is read as a part of one
// constraint (blanks aside, upper and lower case alike): an optional x term,
// then an optional y term (after an x term it starts with its sign), at
// least one of them, each coefficient a number, a lone sign or nothing;
// then "<=", ">=" or "=" and a number. The constraint editor takes only
// such texts; ConstraintFromText reads any text, as the store needs.
// "2x+3y<=12", "-x+y>=-2", "x+y=4" are whole; "2x+3" (no relation),
// "x+y<=" (nothing after it), "y<=4Forged", "y+x<=3", "2*x+y<=4" and
// "2x+3y<6" are not.
[[nodiscard]] bool IsWholeConstraintText(std::string_view text);

// Sets k := dx·y0 − dy·x0, then reduces an all-integer line to lowest terms;
// the point (x0, y0) is kept. A line whose whole numbers do not fit 32 bits
// signed is left unreduced.
void NormalizeLine(ConstraintLine& line);

// Greatest common divisor of |m| and |n|, >= 0; Gcd(0, n) = |n|. The one
// result that does not fit 32 bits (2^31, from INT32_MIN with 0 or with
// itself) is given as 0.
[[nodiscard]] std::int32_t Gcd(std::int32_t m, std::int32_t n);

// "2x+3y", "x-y", "3y": the text of a·x + b·y, without blanks.
[[nodiscard]] std::string LinearExpressionText(double a, double b);

// The canonical text of a constraint, such as "2x+3y<=12".
[[nodiscard]] std::string ConstraintText(const Constraint& constraint);
// The longest canonical text, with room to spare.
inline constexpr std::size_t kConstraintTextMaxSize = 80;
// Writes ConstraintText(constraint) at `at`, which has room for
// kConstraintTextMaxSize characters, and returns its end. No allocation.
char* PutConstraintText(char* at, const Constraint& constraint);

// The line of ConstraintText(constraint), read back by ParseConstraintLine:
// the reference every kept line equals bit for bit. False where the text
// does not parse (never for a constraint from ConstraintFromText).
[[nodiscard]] bool CanonicalTextLine(const Constraint& constraint, ConstraintLine& line);

// The line to keep with a constraint: CanonicalTextLine, with whole numbers
// taken by WholeConstraintLine (the same bits without the text). A
// constraint whose text does not parse (only one set without
// ConstraintFromText) gets the line of its own numbers.
[[nodiscard]] ConstraintLine LineOfConstraint(const Constraint& constraint);

// Sets model.axisXLine and model.axisYLine to the lines of "y=0" and "x=0".
void SetAxisLines(ProblemModel& model);

// Constraint i := `constraint`, with `line` (its LineOfConstraint, as
// ConstraintFromText gives it) kept as model.lines[i]. The count is the
// caller's. Requires: 1 <= i <= kMaxConstraints.
void KeepConstraint(ProblemModel& model, int i, const Constraint& constraint,
                    const ConstraintLine& line);

// Removes constraint k with its kept line; the later ones move up.
// Requires: 1 <= k <= constraintCount.
void RemoveConstraint(ProblemModel& model, int k);

// True when model.lines[i] is kept for the numbers (compared bit for bit)
// and the relation constraint i holds now, so RebuildLines leaves it.
[[nodiscard]] bool LineIsKept(const ProblemModel& model, int i);

// Entry i of model.lines := LineOfConstraint(constraint i), for
// i = 1..constraintCount: a kept line stays, any other is built and kept
// with its search rows (KeepSearchRows); the side row behind the last
// constraint is made one that always passes.
void RebuildLines(ProblemModel& model);

}  // namespace grafopt
