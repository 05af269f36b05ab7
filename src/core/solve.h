#pragma once
// Solve: the objective from the two edit texts, the region's vertexes, and
// the lettered result lines with their max/min marks, as the result list
// shows them. The marks are decided first, as a small value beside the
// lines, and the lines are written from it; whoever needs the marks (the
// explanation, the JSON) reads that value, never the texts. Refusals come
// back as the caption and text of a message box, with a reason code.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/message.h"
#include "core/problem_model.h"

namespace grafopt {

// One mark of a result line, in the order the Solve appends them.
enum class MarkKind : std::uint8_t {
  Max,         // "  <- Max."
  MaxSegment,  // "  <- Max. (SegmentB - C)": this line and the one before
  Min,         // "  <- Min."
  SingleMax,   // "  <- Max": the optimum at the only vertex
  SingleMin,   // "  <- Min"
};

// The marks of a Solve: which vertex (1-based; 0 for none) carries which.
struct SolveMarks {
  int max = 0;             // "  <- Max."
  int segmentEnd = 0;      // the segment mark, on the line after the largest Z's
  int min = 0;             // "  <- Min."
  bool singleMax = false;  // "  <- Max" on the line of the only vertex
  bool singleMin = false;  // "  <- Min" on it
  friend bool operator==(const SolveMarks&, const SolveMarks&) = default;
};

// The marks of line k, in the order they stand on it.
struct LineMarks {
  std::array<MarkKind, 3> kinds{};
  int count = 0;
};
[[nodiscard]] LineMarks MarksOfLine(const SolveMarks& marks, int k);

// The text of a mark as the result line holds it; for MaxSegment the letters
// of vertexes `vertex` - 1 and `vertex`.
[[nodiscard]] std::string MarkText(MarkKind kind, int vertex);

struct SolveOutcome {
  bool ok = false;
  Message refusal;                             // when !ok
  RefusalReason reason = RefusalReason::None;  // when !ok
  std::vector<std::string> lines;              // when ok: the result list, line k for vertex k
  SolveMarks marks;                            // when ok: the marks the lines show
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
// from the texts of id::kCoefficientA and id::kCoefficientB, the vertexes, the result lines with
// their marks. On success sets `solved`; `showObjectiveLine` is the
// caller's. A refusal leaves `solved` as it was, except that a Solve whose
// Z or a vertex coordinate is not finite is refused and clears it. No max mark (the segment
// mark and the single vertex's "<- Max" included) is given where Z is
// unbounded above on the region, and no min mark where it is unbounded
// below, even when the unit probes pass. A single vertex that passes the
// probes is marked "<- Min" where Z is bounded below only and "<- Max" where
// it is bounded above only; the edge probe decides only on a region where Z
// is bounded both ways (a single point).
[[nodiscard]] SolveOutcome Solve(ProblemModel& model, std::string_view textA,
                                 std::string_view textB);

// Solve into an outcome that is reused from call to call: its line buffers
// are kept, so a repeated Solve allocates nothing once they are large enough.
// On a refusal `out.lines` and `out.marks` are left as they were.
void SolveInto(ProblemModel& model, std::string_view textA, std::string_view textB,
               SolveOutcome& out);

}  // namespace grafopt
