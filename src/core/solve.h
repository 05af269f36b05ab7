#pragma once
// Solve: the objective from the two edit texts, the region's vertexes, and
// the lettered result lines with their max/min marks, as the result list
// shows them. Refusals come back as the caption and text of a message box.

#include <string>
#include <string_view>
#include <vector>

#include "base/message.h"
#include "core/problem_model.h"

namespace grafopt {

struct SolveOutcome {
  bool ok = false;
  Message refusal;                 // when !ok
  std::vector<std::string> lines;  // when ok: the result list, line k for vertex k
};

// Reads A and B from the texts of the two objective edits into the model;
// returns the new value of objectiveDefined (the caller stores it). B is
// not read when A is invalid.
[[nodiscard]] bool ReadObjective(ProblemModel& model, std::string_view textA,
                                 std::string_view textB);

// True when neither unit probe along the line of constant Z through vertex k
// lies strictly inside the region. Solve adds the exact unboundedness check.
[[nodiscard]] bool IsOptimalVertex(const ProblemModel& model, int k);

// The whole Solve (without the dialog's focus and drawing): the objective
// from the texts of edits 120 and 121, the vertexes, the result lines with
// their marks. On success sets `solved`; `showObjectiveLine` is the
// caller's. A refusal leaves `solved` as it was, except that a Solve whose
// Z or a vertex coordinate is not finite is refused and clears it. No max mark (the segment
// mark and the single vertex's "<- Max" included) is given where Z is
// unbounded above on the region, and no min mark where it is unbounded
// below, even when the unit probes pass.
[[nodiscard]] SolveOutcome Solve(ProblemModel& model, std::string_view textA,
                                 std::string_view textB);

// Solve into an outcome that is reused from call to call: its line buffers
// are kept, so a repeated Solve allocates nothing once they are large enough.
// On a refusal `out.lines` is left as it was.
void SolveInto(ProblemModel& model, std::string_view textA, std::string_view textB,
               SolveOutcome& out);

}  // namespace grafopt
