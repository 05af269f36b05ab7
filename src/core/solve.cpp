#include "core/solve.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "core/geometry.h"
#include "core/messages.h"
#include "core/recession.h"
#include "core/region.h"
#include "core/two_lanes.h"
#include "numtext/number_fields.h"
#include "numtext/real_format.h"
#include "numtext/three_digit_text.h"

namespace grafopt {
namespace {

void Refuse(SolveOutcome& out, RefusalReason reason, const char* caption, const char* text) {
  out.ok = false;
  out.reason = reason;
  out.refusal.caption = caption;
  out.refusal.text = text;
}

// Writes the text of a mark at `at`; returns the end. At most 24 characters.
char* PutMark(char* at, MarkKind kind, int vertex) {
  switch (kind) {
    case MarkKind::Max:
      return std::copy_n("  <- Max.", 9, at);
    case MarkKind::MaxSegment:
      at = std::copy_n("  <- Max. (Segment", 18, at);
      *at++ = VertexLetter(vertex - 1);
      at = std::copy_n(" - ", 3, at);
      *at++ = VertexLetter(vertex);
      *at++ = ')';
      return at;
    case MarkKind::Min:
      return std::copy_n("  <- Min.", 9, at);
    case MarkKind::SingleMax:
      return std::copy_n("  <- Max", 8, at);
    case MarkKind::SingleMin:
      return std::copy_n("  <- Min", 8, at);
  }
  return at;
}

// The single-vertex edge probe: a step along the first edge of vertex 1,
// the first feasible one of the probe steps (the last one when none is).
// True when Z grows along it, so the vertex is a minimum.
bool EdgeProbeFindsMinimum(const ProblemModel& model) {
  const ConstraintLine& edge = model.lines[model.vertexOrigins[1].line1];
  const Point& v = model.vertexes[1];
  Point p;
  for (const Point& step : kProbeSteps) {
    if (edge.dx == 0) {
      p = Point{v.x, v.y + step.y};
    } else {
      p.x = v.x + step.x;
      p.y = edge.dy == 0 ? v.y : YAtX(edge, p.x);
    }
    if (IsFeasible(model, p)) break;
  }
  const double zp = model.objectiveA * p.x + model.objectiveB * p.y;
  return zp > model.zValues[1];
}

using two_lanes::LaneBits;
using two_lanes::LoadPair;
using two_lanes::Mask;
using two_lanes::Pair;

// Every vertex and its Z are finite numbers (Z overflows for coefficients
// near the end of the double range). v - v is 0 for a finite v and NaN for
// an infinity or a NaN, so the sum of them all is 0 exactly when every one
// is finite.
bool AllFinite(const ProblemModel& model) {
  const int n = model.vertexCount;
  Pair sum = {0, 0};
  int k = 1;
  for (; k < n; k += 2) {
    const Pair a = LoadPair(&model.vertexes[k].x);
    const Pair b = LoadPair(&model.vertexes[k + 1].x);
    const Pair z = LoadPair(&model.zValues[k]);
    sum += (a - a) + (b - b) + (z - z);
  }
  if (k == n) {
    const Pair a = LoadPair(&model.vertexes[k].x);
    const double z = model.zValues[k];
    sum += (a - a) + (z - z);
  }
  return sum[0] + sum[1] == 0;
}

// PassesSide(model, p, i, true) for the two points (x[0], y[0]) and
// (x[1], y[1]): bit 0 set when the first passes, bit 1 for the second.
inline unsigned PassStrictSides(const ProblemModel& model, Pair x, Pair y, int i) {
  const ConstraintLine& line = model.lines[i];
  const Constraint& c = model.constraints[i];
  Pair d;
  Relation relation;
  if (line.dx == 0) {
    d = x - line.x0;
    relation = EffectiveRelation(c.relation, c.a);
  } else {
    d = y - ((line.dy / line.dx) * (x - line.x0) + line.y0);
    relation = EffectiveRelation(c.relation, c.b);
  }
  if (relation == Relation::LessOrEqual) return LaneBits(d < kStrictSide);
  return LaneBits(d > -kStrictSide);
}

// Calls f(kind) for each mark of line k, in the order they stand on it.
template <typename F>
[[gnu::always_inline]] inline void ForEachMark(const SolveMarks& marks, int k, F f) {
  if (k == marks.max) f(MarkKind::Max);
  if (k == marks.segmentEnd) f(MarkKind::MaxSegment);
  if (k == marks.min) f(MarkKind::Min);
  if (k == 1 && marks.singleMax) f(MarkKind::SingleMax);
  if (k == 1 && marks.singleMin) f(MarkKind::SingleMin);
}

}  // namespace

LineMarks MarksOfLine(const SolveMarks& marks, int k) {
  LineMarks line;
  ForEachMark(marks, k, [&line](MarkKind kind) {
    line.kinds[static_cast<std::size_t>(line.count++)] = kind;
  });
  return line;
}

std::string MarkText(MarkKind kind, int vertex) {
  char buf[32];
  return std::string(buf, PutMark(buf, kind, vertex));
}

bool ReadObjective(ProblemModel& model, std::string_view textA, std::string_view textB) {
  bool error = false;
  model.objectiveA = ReadRealField(textA, error);
  if (error) return false;
  model.objectiveB = ReadRealField(textB, error);
  if (error) return false;
  return model.objectiveA * model.objectiveB != 0;
}

bool IsOptimalVertex(const ProblemModel& model, int k) {
  // Both probes at once: lane 0 one unit right of the vertex, lane 1 one
  // unit left (v.x + -1 is v.x - 1 exactly). A lane stays set while its
  // probe is strictly inside every constraint tested so far. The two
  // constraints whose lines meet at k go first: a probe beside an optimal
  // vertex mostly lies outside one of them, and the answer does not depend
  // on the order of the tests.
  const Point& v = model.vertexes[k];
  const Pair x = v.x + Pair{1, -1};
  const Pair y = (model.zValues[k] - model.objectiveA * x) / model.objectiveB;
  const VertexOrigin& o = model.vertexOrigins[k];
  const int n = model.constraintCount;
  unsigned inside = 3;
  for (const int line : {o.line1, o.line2}) {
    // 1 <= line <= n, in one unsigned comparison.
    if (static_cast<unsigned>(line - 1) < static_cast<unsigned>(n) &&
        (inside &= PassStrictSides(model, x, y, line)) == 0) {
      return true;
    }
  }
  for (int i = 1; i <= n; ++i) {
    if (i != o.line1 && i != o.line2 && (inside &= PassStrictSides(model, x, y, i)) == 0) {
      return true;
    }
  }
  return inside == 0;
}

void SolveInto(ProblemModel& model, std::string_view textA, std::string_view textB,
               SolveOutcome& out) {
  model.objectiveDefined = ReadObjective(model, textA, textB);
  if (!model.objectiveDefined) {
    Refuse(out, RefusalReason::ObjectiveNotDefined, messages::kObjectiveCaption,
           messages::kObjectiveText);
    return;
  }
  switch (FindVertexes(model)) {
    case FindVertexesResult::Found:
      break;
    case FindVertexesResult::NoRegion:
      Refuse(out, RefusalReason::NoRegion, messages::kNoRegionCaption, messages::kNoRegionText);
      return;
    case FindVertexesResult::TooManyVertexes:
      Refuse(out, RefusalReason::TooManyVertexes, messages::kTooManyVertexesCaption,
             messages::kTooManyVertexesText);
      return;
  }

  const int n = model.vertexCount;
  if (!AllFinite(model)) {
    // The tables no longer hold a solved exercise: nothing may be drawn,
    // marked or reported from them.
    model.solved = false;
    Refuse(out, RefusalReason::NotFinite, messages::kNotFiniteCaption, messages::kNotFiniteText);
    return;
  }
  // The probes can pass where Z is unbounded; no mark may then claim an
  // optimum. A closed walk whose edges enclose the region needs no search:
  // three of its edges mostly prove it, and every edge in turn where they
  // do not (four sides mostly need all four, so they skip the three).
  std::optional<ObjectiveUnboundedness> unbounded;
  auto unboundedness = [&]() -> const ObjectiveUnboundedness& {
    if (!unbounded) {
      unbounded = model.regionClosed &&
                          ((n != 4 && WalkEdgesEncloseRegion(model)) || WalkEdgesTurnOneWay(model))
                      ? ObjectiveUnboundedness{}
                      : FindObjectiveUnboundedness(model);
    }
    return *unbounded;
  };

  // The marks, decided before the lines are written from them.
  SolveMarks marks;
  if (n >= 2) {
    const int maxIndex = model.maxIndex;
    const int minIndex = model.minIndex;
    if (IsOptimalVertex(model, maxIndex) && !unboundedness().above) marks.max = maxIndex;
    if (maxIndex < n && model.zValues[maxIndex + 1] == model.maxZ && !unboundedness().above) {
      marks.segmentEnd = maxIndex + 1;
    }
    if (IsOptimalVertex(model, minIndex) && !unboundedness().below) marks.min = minIndex;
  } else if (IsOptimalVertex(model, 1)) {
    // Where Z runs off on one side only, the vertex is the optimum of the
    // other side; the edge probe can miss that when Z is constant along the
    // probed edge or the region has no width. Only a region bounded both
    // ways (a single point) is left to the probe.
    const ObjectiveUnboundedness& u = unboundedness();
    if (u.above != u.below) {
      marks.singleMin = u.above;
      marks.singleMax = u.below;
    } else if (!u.above) {
      const bool minimum = EdgeProbeFindsMinimum(model);
      marks.singleMin = minimum;
      marks.singleMax = !minimum;
    }
  }

  // Each line is written whole into a buffer and stored with one copy;
  // resizing keeps the buffers of the lines already there.
  out.lines.resize(static_cast<std::size_t>(n));
  // Bit k set for the lines that can carry a mark (vertexes are at most 20).
  const std::uint32_t markedLines = (std::uint32_t{1} << marks.max) |
                                    (std::uint32_t{1} << marks.segmentEnd) |
                                    (std::uint32_t{1} << marks.min) | 2u;
  std::string* line = out.lines.data();
  for (int k = 1; k <= n; ++k, ++line) {
    char buf[160];
    char* at = buf;
    // "A) (": the letter and three characters, in one 32-bit store (the
    // letter's code, 64 + k, taken from k as a number).
    if constexpr (std::endian::native == std::endian::little) {
      static_assert(VertexLetter(kMaxVertexes) == 64 + kMaxVertexes);
      const std::uint32_t head = 0x28202940u + static_cast<std::uint32_t>(k);
      std::memcpy(at, &head, 4);
      at += 4;
    } else {
      *at++ = VertexLetter(k);
      at = std::copy_n(") (", 3, at);
    }
    at = PutRealText3(at, model.vertexes[k].x);
    *at++ = ',';
    at = PutRealText3(at, model.vertexes[k].y);
    at = std::copy_n(")    Z= ", 8, at);
    at = PutRealText3(at, model.zValues[k]);
    // Most lines carry no mark: only the marked vertexes and the first
    // (which holds the marks of a single vertex) look them up.
    if ((markedLines >> k) & 1) {
      ForEachMark(marks, k, [&at, k](MarkKind kind) { at = PutMark(at, kind, k); });
    }
    // A line of the same length as the one it replaces (a repeated Solve)
    // is overwritten in place.
    const auto length = static_cast<std::size_t>(at - buf);
    if (line->size() != length) line->resize(length);
    char* to = line->data();
    if (length >= 16 && length <= 32) {
      // Most lines: two 16-byte copies that overlap, without a call.
      std::memcpy(to, buf, 16);
      std::memcpy(to + length - 16, buf + length - 16, 16);
    } else {
      std::memcpy(to, buf, length);
    }
  }

  model.solved = true;
  out.ok = true;
  out.reason = RefusalReason::None;
  out.marks = marks;
}

SolveOutcome Solve(ProblemModel& model, std::string_view textA, std::string_view textB) {
  SolveOutcome out;
  SolveInto(model, textA, textB, out);
  return out;
}

}  // namespace grafopt
