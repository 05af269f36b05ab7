#pragma once
// Constraint texts such as "2x+3y<=12" to boundary lines and stored
// constraints, and stored constraints back to their canonical text. The
// solver always builds its lines from the canonical texts.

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
[[nodiscard]] std::optional<double> ReadNumber(std::string_view text);

// Parses a constraint text into its boundary line (normalized). False when
// both coefficients read as 0, or a number does not fit a double.
[[nodiscard]] bool ParseConstraintLine(std::string_view text, ConstraintLine& line);

// Parses a typed text into a stored constraint; on false `constraint` is unchanged.
[[nodiscard]] bool ConstraintFromText(std::string_view text, Constraint& constraint);

// Reduces an all-integer line to lowest terms; the point (x0, y0) is kept.
void NormalizeLine(ConstraintLine& line);

// Greatest common divisor of |m| and |n|, >= 0; Gcd(0, n) = |n|.
[[nodiscard]] std::int32_t Gcd(std::int32_t m, std::int32_t n);

// "2x+3y", "x-y", "3y": the text of a·x + b·y, without blanks.
[[nodiscard]] std::string LinearExpressionText(double a, double b);

// The canonical text of a constraint, such as "2x+3y<=12".
[[nodiscard]] std::string ConstraintText(const Constraint& constraint);

// Entry i of model.lines := the line of ConstraintText(constraint i), for
// i = 1..constraintCount.
void RebuildLines(ProblemModel& model);

}  // namespace grafopt
