#pragma once
// The exercise on screen: its constraints and objective, and every table a
// Solve derives from them. One instance lives for the whole run of a program
// and is shared by the solver, the graph, the store and the dialog. Tables
// are 1-based: entry 0 of every array is unused.

#include <array>
#include <cstdint>
#include <limits>

namespace grafopt {

inline constexpr int kMaxConstraints = 10;
inline constexpr int kMaxVertexes = 20;

enum class Relation : std::uint8_t { LessOrEqual = 0, GreaterOrEqual = 1 };

// Texts of the relations, indexed by their code.
inline constexpr const char* kRelationTexts[2] = {"<=", ">="};

// a·x + b·y (relation) c; a and b are never both 0.
struct Constraint {
  double a = 0;
  double b = 0;
  Relation relation = Relation::LessOrEqual;
  double c = 0;
};

// The line dy·x − dx·y + k = 0 through (x0, y0); (dx, dy) is never (0, 0).
struct ConstraintLine {
  double x0 = 0;
  double y0 = 0;
  double dx = 0;
  double dy = 0;
  double k = 0;
};

// What a kept line and its search rows were built from: a, b, c and the
// relation of its constraint (the line depends on the numbers only, the
// side test on the relation too). Not numbers while nothing is kept, so
// that no constraint matches an empty slot.
struct LineSource {
  double a = std::numeric_limits<double>::quiet_NaN();
  double b = std::numeric_limits<double>::quiet_NaN();
  double c = std::numeric_limits<double>::quiet_NaN();
  Relation relation = Relation::LessOrEqual;
};

// The side test of every kept line, laid out for the region search
// (region_fast.cpp): constraint i's test is lane i − 1 of each array, in
// the one form
//   f = ux·x + uy·y − (slope·(x − x0) + y0) < t,
// the sign of a ">=" test and of the line's direction taken into ux, uy,
// slope and y0. The lane behind the last constraint is a test that always
// passes (RebuildLines writes it), for the searches that run two lanes at
// a time.
struct SideRows {
  alignas(16) double ux[kMaxConstraints]{};
  alignas(16) double uy[kMaxConstraints]{};
  alignas(16) double slope[kMaxConstraints]{};
  alignas(16) double x0[kMaxConstraints]{};
  alignas(16) double y0[kMaxConstraints]{};
};

// Pairs of constraint slots i < j, both up to kMaxConstraints.
inline constexpr int kLinePairs = kMaxConstraints * (kMaxConstraints - 1) / 2;

// The place of the pair of slots i < j in LinePairs: the pairs in the
// order of the region search, (1, 2) to (1, 10), then (2, 3) and on.
[[nodiscard]] constexpr int LinePairPlace(int i, int j) {
  return (i - 1) * (2 * kMaxConstraints - i) / 2 + (j - i - 1);
}

// dx, dy and k of the two lines of every pair of slots i < j (line i's,
// then line j's) at LinePairPlace(i, j), kept with the lines for the
// region search's intersections four pairs at a time; a slot behind the
// last constraint keeps its last line. Three places more for the last
// four.
struct LinePairs {
  alignas(32) double dx1[kLinePairs + 3]{};
  alignas(32) double dy1[kLinePairs + 3]{};
  alignas(32) double k1[kLinePairs + 3]{};
  alignas(32) double dx2[kLinePairs + 3]{};
  alignas(32) double dy2[kLinePairs + 3]{};
  alignas(32) double k2[kLinePairs + 3]{};
};

// Where a kept line meets the axes: x where it meets y = 0, y where it
// meets x = 0, each not a number where the two do not meet in a finite
// point (parallel lines, or a meeting beyond the double range).
struct alignas(16) AxisIntercepts {
  double x = 0;
  double y = 0;
};

struct Point {
  double x = 0;
  double y = 0;
};

// The two constraint lines (1-based, line1 < line2) whose intersection is a vertex.
struct VertexOrigin {
  std::uint16_t line1 = 0;
  std::uint16_t line2 = 0;
};

// The data window of the graph.
struct PlotBounds {
  double xMax = 0;
  double yMax = 0;
  double xMin = 0;
  double yMin = 0;
};

struct ProblemModel {
  std::uint8_t constraintCount = 0;
  std::array<Constraint, kMaxConstraints + 1> constraints{};
  double objectiveA = 0;
  double objectiveB = 0;
  bool objectiveDefined = false;
  // lines[i] is the line of constraint i's canonical text, kept with the
  // constraint: built once where the constraint is made from a text
  // (KeepConstraint) and moved with it (RemoveConstraint). lineSources[i]
  // holds the numbers and relation it was built from, so RebuildLines
  // builds again only the line of a constraint that was set without its
  // line. The region search's side rows, line pairs and intercepts of the
  // line are kept with it in the same way (KeepSearchRows), so a Solve
  // does not build them again.
  std::array<ConstraintLine, kMaxConstraints + 1> lines{};
  std::array<LineSource, kMaxConstraints + 1> lineSources{};
  SideRows sideRows{};
  LinePairs linePairs{};
  std::array<AxisIntercepts, kMaxConstraints + 1> intercepts{};
  // The lines of the texts "y=0" and "x=0", bit for bit as the parser builds
  // them (SetAxisLines rebuilds them by parsing).
  ConstraintLine axisXLine{0.0, 0.0, -1.0, 0.0, -0.0};
  ConstraintLine axisYLine{0.0, 0.0, -0.0, 1.0, -0.0};
  std::uint8_t vertexCount = 0;
  std::array<Point, kMaxVertexes + 1> vertexes{};
  std::array<VertexOrigin, kMaxVertexes + 1> vertexOrigins{};
  std::array<std::uint8_t, kMaxConstraints + 1> vertexesOnLine{};
  // Z for every stored vertex (twenty slots, so no vertex is ever left without one).
  std::array<double, kMaxVertexes + 1> zValues{};
  double maxZ = 0;
  double minZ = 0;
  std::uint8_t maxIndex = 0;
  std::uint8_t minIndex = 0;
  bool regionClosed = false;
  bool showObjectiveLine = true;
  bool solved = false;
  PlotBounds plotBounds{};
};

// The steps of the single-vertex edge probe, in the order they are tried.
inline constexpr Point kProbeSteps[4] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

// The letter of vertex k (1-based): "A" for 1, "B" for 2, ...
[[nodiscard]] constexpr char VertexLetter(int k) { return static_cast<char>(64 + k); }

// Sets the constraint list of a new exercise: x >= 0 and y >= 0, in that
// order, with their lines.
void SetDefaultConstraints(ProblemModel& model);

// sideRows lane i − 1, the pairs of slot i in linePairs and intercepts[i]
// := those of constraint i and its line model.lines[i] (the intercepts
// with the model's axis lines, which are always the parsed "y=0" and
// "x=0"). Defined with the region search (region_fast.cpp).
// Requires: 1 <= i <= kMaxConstraints.
void KeepSearchRows(ProblemModel& model, int i);
// Lane `lane` of sideRows := a test that every point passes.
void SetPassingSideRow(SideRows& rows, int lane);

// The data window before the first Solve, for a plot whose width is `aspect`
// times its height: x from −1 to 1, y from −1 to 1/aspect. Constraint lines
// entered then widen it (ExtendBoundsByIntercepts); a Solve sets its own.
[[nodiscard]] constexpr PlotBounds InitialPlotBounds(double aspect) {
  return {.xMax = 1, .yMax = 1 / aspect, .xMin = -1, .yMin = -1};
}

}  // namespace grafopt
