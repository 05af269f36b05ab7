#pragma once
// The explanation of a Solve (explain.h) as short readable text: what
// grafopt-solve --explain prints after the result lines and what the
// dialog's explanation window shows. Numbers are written as the result list
// writes them (RealToText), constraints by their number and canonical text.

#include <span>
#include <string>

#include "base/message.h"
#include "core/explain.h"
#include "core/problem_model.h"
#include "core/solve.h"

namespace grafopt {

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

// What grafopt-solve --explain prints on standard output for a Solve: one
// that succeeded, its result lines (Windows-1252, as the result list holds
// them; escaped as the command line prints them), then its explanation;
// one that found no region, the explanation of why; any other refusal, "".
// UTF-8. The dialog's explanation window shows this text.
[[nodiscard]] std::string ExplainedSolveText(const ProblemModel& model,
                                             std::span<const std::string> resultLines,
                                             const SolveMarks& marks, RefusalReason refusal);

}  // namespace grafopt
