#pragma once
// grafopt-solve --explain: the explanation of a Solve as short readable
// text, after the result lines. Numbers are written as the result list
// writes them (RealToText), constraints by their number and canonical text.

#include <iosfwd>
#include <string>

#include "base/message.h"
#include "core/explain.h"
#include "core/problem_model.h"
#include "core/solve.h"

namespace grafopt::cli {

// The explanation of a successful Solve, UTF-8, each line ending in "\n";
// it starts with an empty line that parts it from the result lines.
[[nodiscard]] std::string ExplanationText(const ProblemModel& model, const Explanation& e);

// The explanation of a Solve that found no region: which constraints
// cannot hold together. Same form.
[[nodiscard]] std::string NoRegionText(const ProblemModel& model, const Explanation& e);

// The explanation of a Solve as --explain prints it: a successful Solve
// from its marks, or a refused one from the refusal's reason (only a Solve
// that found no region has an explanation; other refusals give "").
[[nodiscard]] std::string SolveExplanationText(const ProblemModel& model, const SolveMarks& marks);
[[nodiscard]] std::string RefusalExplanationText(const ProblemModel& model, RefusalReason reason);

// Explains and prints: a successful Solve from its marks, or a refused one
// from the refusal's reason (only a Solve that found no region has an
// explanation; other refusals print nothing).
void PrintExplanation(std::ostream& out, const ProblemModel& model, const SolveMarks& marks);
void PrintRefusalExplanation(std::ostream& out, const ProblemModel& model, RefusalReason reason);

}  // namespace grafopt::cli
