#pragma once
// The fast way to a constraint's line when its numbers are whole: the same
// bits as CanonicalTextLine (parser.h), the reference, without writing and
// reading the text. tests/core/whole_line_test.cpp holds the two together.

#include "core/problem_model.h"

namespace grafopt {

// The line of a constraint whose a, b and c are whole numbers of magnitude
// below 2^31: such numbers are written as integers and read back exactly, so
// the canonical text would give these very numbers (a negative zero reads
// back as +0). False, leaving `line` as it was, for any other constraint and
// for a and b both 0.
[[nodiscard]] bool WholeConstraintLine(const Constraint& constraint, ConstraintLine& line);

}  // namespace grafopt
