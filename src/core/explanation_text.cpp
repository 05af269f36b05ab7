/*
 * Turns a computed explanation into readable text by appending to one string: the status of each
 * optimum picks its wording, and the model supplies constraint texts, vertex points and Z values.
 * Nothing is decided anew here; the flags in the explanation choose which sentences appear. The
 * pieces are joined in Windows-1252 and converted to UTF-8 once, when the whole text is complete,
 * while result lines are converted separately before they are joined to it.
 */
#include "core/explanation_text.h"

#include <cmath>

#include "core/geometry.h"
#include "core/parser.h"
#include "numtext/cp1252.h"
#include "numtext/printable_text.h"
#include "numtext/real_format.h"

namespace grafopt {
namespace {

// Infinite ends of ranges are spelled out here, before RealToText sees them. Six significant
// digits are kept, so 3333333 shows as 3.33333E6.
std::string Number(double v) {
  if (std::isinf(v)) return v > 0 ? "+inf" : "-inf";
  return RealToText(v, 6);
}

// An interval with low above high is empty and has no ends to print; low equal to high is still a
// single value, as in "[4, 4]".
std::string IntervalText(const Interval& r) {
  if (r.low > r.high) return "nowhere";
  return (r.lowClosed ? "[" : "(") + Number(r.low) + ", " + Number(r.high) +
         (r.highClosed ? "]" : ")");
}

// "10 for c in [80, 120]"; at a degenerate vertex both sides, each named:
// "2 for c in [3, 4] (c lowered), 0 for c in [4, +inf) (c raised)"; and a
// side on which the region empties at once is said to be so.
std::string PriceText(const ShadowPrice& p) {
  // Where the sides differ, `price` and `rhsRange` repeat the raised side alone, so both sides are
  // read directly instead.
  if (p.twoSided) {
    return Number(p.lowered.price) + " for c in " + IntervalText(p.lowered.range) +
           " (c lowered), " + Number(p.raised.price) + " for c in " + IntervalText(p.raised.range) +
           " (c raised)";
  }
  std::string text = Number(p.price) + " for c in " + IntervalText(p.rhsRange);
  // A missing side means the region empties as soon as c passes its current value, so the printed
  // range stops at c there.
  if (!p.lowered.exists) text += "; below " + Number(p.rhs) + " there is no region";
  if (!p.raised.exists) text += "; above " + Number(p.rhs) + " there is no region";
  return text;
}

std::string PairText(double x, double y) { return "(" + Number(x) + "," + Number(y) + ")"; }

// "[3] x+y<=4": the constraint's number and its canonical text.
std::string ConstraintName(const ProblemModel& model, int i) {
  return "[" + std::to_string(i) + "] " + ConstraintText(model.constraints[i]);
}

std::string VertexName(const ProblemModel& model, int k) {
  return std::string(1, VertexLetter(k)) + " " + PointText(model.vertexes[k]);
}

// "a, b and c".
std::string ListText(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The last item gets " and " and the ones between get a comma, so two items read "a and b"; a
    // single item gets no separator.
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

// Writes from the general to the detailed and stops early for a vertex that is optimal only within
// tolerance, because its ranges and prices are not filled in.
void AppendOptimal(std::string& t, const ProblemModel& model, const OptimumExplanation& e,
                   bool maximum) {
  const int k = e.vertex;
  t += maximum ? "Max." : "Min.";
  t += " at " + VertexName(model, k) + ", Z= " + RealToText(model.zValues[k], 3) + "\n";

  std::string binding;
  for (int i = 0; i < e.bindingCount; ++i) {
    if (i > 0) binding += ", ";
    binding += ConstraintName(model, e.binding[static_cast<std::size_t>(i)]);
  }
  t += "  binding: " + binding + "\n";

  const Multiplier& m1 = e.multipliers[0];
  const Multiplier& m2 = e.multipliers[1];
  const CanonicalConstraint c1 = CanonicalOf(model, m1.constraint);
  const CanonicalConstraint c2 = CanonicalOf(model, m2.constraint);
  const std::string pair =
      "[" + std::to_string(m1.constraint) + "] and [" + std::to_string(m2.constraint) + "]";
  // Minimizing Z is maximizing -Z, so for the minimum the gradient is negated before it is split
  // over the outward normals.
  const double sign = maximum ? 1 : -1;
  // Adding 0.0 turns the negative zero that -1 times 0 gives into a plain zero.
  const std::string gradient =
      std::string(maximum ? "(A,B)" : "-(A,B)") + " = " +
      PairText(sign * model.objectiveA + 0.0, sign * model.objectiveB + 0.0);
  // With A=3, B=2 and the lines x+y<=4 and x<=2 binding, this gives 2*(1,1) + 1*(1,0), which is
  // (3,2).
  const std::string combination = Number(m1.value) + "*" + PairText(c1.nx, c1.ny) + " + " +
                                  Number(m2.value) + "*" + PairText(c2.nx, c2.ny);
  // Tested before `exact`, which is false in this case too; the more specific reason has to win.
  if (e.outside != 0) {
    t += "  optimal within tolerance only: " + std::string(1, VertexLetter(k)) + " lies outside " +
         ConstraintName(model, e.outside) + " by less than the Solve's tolerance of 0.01\n";
    return;
  }
  if (!e.exact) {
    t += "  not exactly optimal: " + gradient + " = " + combination + ", the outward normals of " +
         pair + ", has a negative multiplier; the Solve keeps " + std::string(1, VertexLetter(k)) +
         " within its tolerance\n";
    return;
  }
  t += "  why: " + gradient + " = " + combination + ", the outward normals of " + pair +
       " with multipliers >= 0\n";
  // The segment comes from the Solve's marks and `optimalAlong` from the exact test, so either can
  // be set without the other.
  if (e.segmentEnd != 0) {
    t += "  Z is the same along the segment " + std::string(1, VertexLetter(k)) + " - " +
         std::string(1, VertexLetter(e.segmentEnd));
    if (e.optimalAlong != 0) t += ", on " + ConstraintName(model, e.optimalAlong);
    t += "\n";
  } else if (e.optimalAlong != 0) {
    t += "  Z is the same along the line of " + ConstraintName(model, e.optimalAlong) +
         ": the edge there is optimal too\n";
  }
  if (e.bindingCount > 2) {
    t += "  degenerate: " + std::to_string(e.bindingCount) + " constraints pass through " +
         std::string(1, VertexLetter(k)) +
         "; where raising and lowering c change Z at different rates, both are given\n";
  }
  t += "  stays optimal for A in " + IntervalText(e.rangeA) + " (B = " + Number(model.objectiveB) +
       "), for B in " + IntervalText(e.rangeB) + " (A = " + Number(model.objectiveA) + ")\n";
  t += "  shadow prices, per unit of the right-hand side c:\n";
  // Prices are indexed by constraint number, so slot 0 stays unused; constraints that do not bind
  // are listed too, with price 0.
  for (int i = 1; i <= model.constraintCount; ++i) {
    t += "    " + ConstraintName(model, i) + ": " +
         PriceText(e.prices[static_cast<std::size_t>(i)]) + "\n";
  }
}

void AppendOptimum(std::string& t, const ProblemModel& model, const OptimumExplanation& e,
                   bool maximum) {
  switch (e.status) {
    case OptimumStatus::Optimal:
      AppendOptimal(t, model, e, maximum);
      return;
    case OptimumStatus::Unbounded:
      t += std::string(maximum ? "Max.: none, Z grows" : "Min.: none, Z falls") +
           " without bound from " + PointText(e.rayPoint) + " along " +
           PairText(e.rayDirection.x, e.rayDirection.y) + "\n";
      return;
    case OptimumStatus::NotMarked:
      t += maximum ? "Max.: none marked\n" : "Min.: none marked\n";
      return;
  }
}

}  // namespace

std::string ExplanationText(const ProblemModel& model, const Explanation& e) {
  std::string t = "\n";
  AppendOptimum(t, model, e.maximum, true);
  AppendOptimum(t, model, e.minimum, false);
  // Converted once over the whole text; converting a piece earlier would encode its non-ASCII
  // characters twice.
  return Cp1252ToUtf8(t);
}

std::string NoRegionText(const ProblemModel& model, const Explanation& e) {
  if (e.infeasibleCount == 0) {
    // Helly: half-planes with no common point have two or three without one.
    return "\nNo vertex: the constraints can hold together (no two or three of them exclude each "
           "other), but the Solve found no vertex of their region\n";
  }
  std::vector<std::string> names;
  for (int i = 0; i < e.infeasibleCount; ++i) {
    names.push_back(ConstraintName(model, e.infeasible[static_cast<std::size_t>(i)]));
  }
  return Cp1252ToUtf8("\nNo region: " + ListText(names) + " cannot hold together\n");
}

std::string SolveExplanationText(const ProblemModel& model, const SolveMarks& marks) {
  Explanation e;
  ExplainSolve(model, marks, e);
  return ExplanationText(model, e);
}

// Only the reason NoRegion leads to an explanation, and ExplainNoRegion then relies on the lines
// in the model being rebuilt already.
std::string RefusalExplanationText(const ProblemModel& model, RefusalReason reason) {
  if (reason != RefusalReason::NoRegion) return {};
  Explanation e;
  ExplainNoRegion(model, e);
  return NoRegionText(model, e);
}

std::string ExplainedSolveText(const ProblemModel& model, std::span<const std::string> resultLines,
                               const SolveMarks& marks, RefusalReason refusal) {
  // On a refusal neither the result lines nor the marks are read.
  if (refusal != RefusalReason::None) return RefusalExplanationText(model, refusal);
  std::string text;
  for (const std::string& line : resultLines) text += PrintableUtf8(line) + '\n';
  return text + SolveExplanationText(model, marks);
}

}  // namespace grafopt
