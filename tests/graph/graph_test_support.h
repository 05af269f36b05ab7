/*
 * Turns recorded primitives into strings that keep their order, so a test can compare a whole
 * drawing with a list of expected texts. The list form of Describe calls the single form for each
 * primitive, which builds on Hex and PointText. SolveWith fills a model the caller owns, storing
 * constraints from index 1 because the count is raised before it is used. Its ASSERT checks return
 * only from SolveWith, so the calling test runs on after a failure.
 */
#pragma once
// Helpers of the graph tests: a solved model from constraint texts, and the
// recorded primitives as short texts ("Line (0,158)-(316,158) 0000ff/1").

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/parser.h"
#include "core/solve.h"
#include "graph/recording_surface.h"

namespace grafopt::testing {

inline std::string Hex(ColourRef c) {
  // Six hex digits and the terminating zero take 7 of the 8 bytes.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c));
  return buf;
}

inline std::string PointText(PixelPoint p) {
  return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

inline std::string Describe(const DrawnPrimitive& d) {
  const auto pen = [&] { return Hex(d.pen.colour) + "/" + std::to_string(d.pen.width); };
  switch (d.kind) {
    case PrimitiveKind::Line:
      return "Line " + PointText(d.points[0]) + "-" + PointText(d.points[1]) + " " + pen();
    case PrimitiveKind::Ellipse:
      return "Ellipse " + PointText(d.points[0]) + "-" + PointText(d.points[1]) + " " + pen() +
             " " + Hex(d.colour);
    case PrimitiveKind::Rectangle:
      return "Rect " + PointText(d.points[0]) + "-" + PointText(d.points[1]) + " " + pen() + " " +
             Hex(d.colour);
    case PrimitiveKind::Polygon: {
      // The fill colour comes before the points because their number varies. The pen is left out,
      // so comparing these texts does not check a polygon's outline.
      std::string s = "Polygon " + Hex(d.colour);
      for (const PixelPoint& p : d.points) s += " " + PointText(p);
      return s;
    }
    case PrimitiveKind::Text:
      return "Text " + PointText(d.points[0]) + " \"" + d.text + "\" " + Hex(d.colour) + " " +
             d.font.face + " " + std::to_string(d.font.height) + "/" +
             std::to_string(d.font.averageWidth);
  }
  // Every case above returns, so this is reached only by a kind the switch does not list.
  return "?";
}

inline std::vector<std::string> Describe(const std::vector<DrawnPrimitive>& list) {
  std::vector<std::string> out;
  for (const DrawnPrimitive& d : list) out.push_back(Describe(d));
  return out;
}

// Copies the matches in drawing order; the result is empty when there are none.
inline std::vector<DrawnPrimitive> OfKind(const std::vector<DrawnPrimitive>& list,
                                          PrimitiveKind kind) {
  std::vector<DrawnPrimitive> out;
  for (const DrawnPrimitive& d : list) {
    if (d.kind == kind) out.push_back(d);
  }
  return out;
}

// Sets the axis lines and the constraints, then Solves with Z = a x + b y.
inline void SolveWith(ProblemModel& model, const std::vector<const char*>& constraints,
                      const char* a = "2", const char* b = "3") {
  ASSERT_TRUE(ParseConstraintLine("y=0", model.axisXLine));
  ASSERT_TRUE(ParseConstraintLine("x=0", model.axisYLine));
  model.constraintCount = 0;
  for (const char* text : constraints) {
    ++model.constraintCount;
    ASSERT_TRUE(ConstraintFromText(text, model.constraints[model.constraintCount])) << text;
  }
  const SolveOutcome outcome = Solve(model, a, b);
  ASSERT_TRUE(outcome.ok) << outcome.refusal.caption << ": " << outcome.refusal.text;
}

}  // namespace grafopt::testing
