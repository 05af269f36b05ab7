// The Solve with its marks over any exercise: the input's lines are the
// texts of A and B, then up to ten constraint texts (a text the editor
// would refuse is left out). Never crashes; on success there is one result
// line per vertex, every mark stands on a vertex whose Z is the extreme one
// among the vertexes, and no max (min) mark is given where Z is unbounded
// above (below) on the region; the explanation of it never crashes and
// each side of a price starts at the constraint's c.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/explain.h"
#include "core/parser.h"
#include "core/problem_model.h"
#include "core/recession.h"
#include "core/solve.h"

namespace {

bool Has(const std::string& line, std::string_view part) {
  return line.find(part) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace grafopt;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view texts[2 + kMaxConstraints];
  int count = 0;
  for (std::size_t start = 0; start <= input.size() && count < 2 + kMaxConstraints;) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    texts[count++] = input.substr(start, end - start);
    start = end + 1;
  }
  ProblemModel model;
  SetAxisLines(model);
  for (int i = 2; i < count; ++i) {
    Constraint c;
    if (ConstraintFromText(texts[i], c)) model.constraints[++model.constraintCount] = c;
  }
  if (model.constraintCount == 0) return 0;
  const SolveOutcome out = Solve(model, count > 0 ? texts[0] : "", count > 1 ? texts[1] : "");
  if (!out.ok) {
    if (out.refusal.caption.empty() || out.reason == RefusalReason::None) std::abort();
    if (out.reason == RefusalReason::NoRegion) {
      Explanation e;
      ExplainNoRegion(model, e);
    }
    return 0;
  }
  const int n = model.vertexCount;
  if (n < 1 || n > kMaxVertexes || out.lines.size() != static_cast<std::size_t>(n)) std::abort();
  double highest = model.zValues[1], lowest = model.zValues[1];
  for (int k = 1; k <= n; ++k) {
    if (!std::isfinite(model.zValues[k])) std::abort();
    highest = std::max(highest, model.zValues[k]);
    lowest = std::min(lowest, model.zValues[k]);
  }
  const ObjectiveUnboundedness unbounded = FindObjectiveUnboundedness(model);
  for (int k = 1; k <= n; ++k) {
    const std::string& line = out.lines[static_cast<std::size_t>(k - 1)];
    if (line.empty() || line[0] != VertexLetter(k)) std::abort();
    const bool max = Has(line, "<- Max");
    const bool min = Has(line, "<- Min");
    if (max && (model.zValues[k] != highest || unbounded.above)) std::abort();
    if (min && (model.zValues[k] != lowest || unbounded.below)) std::abort();
    // A segment of maxima joins this vertex and the one before it.
    if (Has(line, "(Segment") && (k < 2 || model.zValues[k - 1] != highest)) std::abort();
  }
  // The explanation: each side of a price starts at the constraint's c,
  // raising c always leaves a region for a "<=" and lowering it for a ">=",
  // and a price given for two sides has both.
  Explanation e;
  ExplainSolve(model, out.marks, e);
  for (const OptimumExplanation* o : {&e.maximum, &e.minimum}) {
    if (o->status != OptimumStatus::Optimal || !o->exact) continue;
    for (int i = 1; i <= model.constraintCount; ++i) {
      const ShadowPrice& p = o->prices[static_cast<std::size_t>(i)];
      if (p.raised.exists && !(p.raised.range.low == p.rhs && p.rhs <= p.raised.range.high)) {
        std::abort();
      }
      if (p.lowered.exists && !(p.lowered.range.high == p.rhs && p.lowered.range.low <= p.rhs)) {
        std::abort();
      }
      const bool less = model.constraints[i].relation == Relation::LessOrEqual;
      if (!(less ? p.raised.exists : p.lowered.exists)) std::abort();
      if (p.twoSided && !(p.raised.exists && p.lowered.exists)) std::abort();
    }
  }
  return 0;
}
