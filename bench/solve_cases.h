#pragma once
// The exercises the solve benchmarks run, with the result lines a Solve
// must give (and, for the decagon, every number bit for bit), shared by
// grafopt_solve_bench and grafopt_solve_count.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/parser.h"
#include "core/problem_model.h"

namespace grafopt_bench {

using grafopt::ProblemModel;

// One vertex of the decagon as Solve must leave it, bit for bit.
struct ExpectedVertex {
  const char* line;
  double x;
  double y;
  double z;
  int line1;
  int line2;
};

// GLPK's verdict when maximising (or minimising) Z on the exercise.
enum class LpVerdict { Optimal, Unbounded };

struct Exercise {
  const char* name;
  std::vector<const char*> constraints;
  const char* textA;
  const char* textB;
  std::vector<const char*> expectedLines;
  LpVerdict maxVerdict;
};

// Ten tangents of a circle of radius about 4 around (5, 5), one every 36
// degrees or so, with small integer normals: each holds one edge.
inline const std::vector<const char*> kDecagon = {
    "x>=1",       "x<=9",      "4x+3y<=55", "x+3y<=33", "-x+3y<=23",
    "-4x+3y<=15", "4x+3y>=15", "x+3y>=7",   "x-3y<=3",  "4x-3y<=25",
};

// The decagon with decimal coefficients and right-hand sides (one to three
// significant digits behind the point), each constraint still holding an edge.
inline const std::vector<const char*> kDecimalDecagon = {
    "x>=1.2",           "x<=8.9",          "0.4x+0.3y<=5.55", "0.1x+0.3y<=3.35", "-0.1x+0.3y<=2.25",
    "-0.4x+0.3y<=1.45", "0.4x+0.3y>=1.55", "0.1x+0.3y>=0.75", "0.1x-0.3y<=0.35", "0.4x-0.3y<=2.45",
};

inline const ExpectedVertex kDecagonVertexes[] = {
    {"A) (1,6.33)    Z= 15.7", 0x1p+0, 0x1.9555555555555p+2, 0x1.f555555555555p+3, 1, 6},
    {"B) (1,3.67)    Z= 10.3  <- Min.", 0x1p+0, 0x1.d555555555555p+1, 0x1.4aaaaaaaaaaaap+3, 1, 7},
    {"C) (2.67,1.44)    Z= 10.9", 0x1.5555555555555p+1, 0x1.71c71c71c71c7p+0, 0x1.5c71c71c71c72p+3,
     7, 8},
    {"D) (5,0.667)    Z= 16.3", 0x1.4p+2, 0x1.5555555555555p-1, 0x1.0555555555555p+4, 8, 9},
    {"E) (7.33,1.44)    Z= 24.9", 0x1.d555555555555p+2, 0x1.71c71c71c71c7p+0, 0x1.8e38e38e38e39p+4,
     9, 10},
    {"F) (9,3.67)    Z= 34.3", 0x1.2p+3, 0x1.d555555555555p+1, 0x1.12aaaaaaaaaabp+5, 2, 10},
    {"G) (9,6.33)    Z= 39.7  <- Max.", 0x1.2p+3, 0x1.9555555555555p+2, 0x1.3d55555555555p+5, 2, 3},
    {"H) (7.33,8.56)    Z= 39.1", 0x1.d555555555555p+2, 0x1.11c71c71c71c7p+3, 0x1.38e38e38e38e4p+5,
     3, 4},
    {"I) (5,9.33)    Z= 33.7", 0x1.4p+2, 0x1.2aaaaaaaaaaabp+3, 0x1.0d55555555556p+5, 4, 5},
    {"J) (2.67,8.56)    Z= 25.1", 0x1.5555555555555p+1, 0x1.11c71c71c71c7p+3, 0x1.91c71c71c71c7p+4,
     5, 6},
};
// xMax, yMax, xMin, yMin after the Solve of the decagon.
inline const grafopt::PlotBounds kDecagonBounds{0x1.728f5c28f5c29p+5, 0x1.9ffffffffffffp+4,
                                                -0x1.128f5c28f5c29p+5, -0x1.cp+3};

inline std::vector<const char*> DecagonLines() {
  std::vector<const char*> lines;
  for (const ExpectedVertex& v : kDecagonVertexes) lines.push_back(v.line);
  return lines;
}

inline const std::vector<Exercise>& Exercises() {
  static const std::vector<Exercise> exercises = {
      {"FourSides",
       {"x>=0", "y>=0", "x+y<=4", "x<=3"},
       "2",
       "1",
       {"A) (0,0)    Z= 0  <- Min.", "B) (0,4)    Z= 4", "C) (3,1)    Z= 7  <- Max.",
        "D) (3,0)    Z= 6"},
       LpVerdict::Optimal},
      {"OpenChain",
       {"x>=0", "y>=0", "x+y>=2"},
       "1",
       "2",
       {"A) (0,2)    Z= 4", "B) (2,0)    Z= 2  <- Min."},
       LpVerdict::Unbounded},
      {"OneVertex", {"x>=0", "y>=0"}, "1", "1", {"A) (0,0)    Z= 0  <- Min"}, LpVerdict::Unbounded},
      // Tangent polygons of the circle of radius about 4 around (5, 5), for
      // the growth of the cost with the number of constraints (3, 5, 10).
      {"Triangle",
       {"y>=1", "7x+4y<=87", "-7x+4y<=17"},
       "3",
       "2",
       {"A) (11.9,1)    Z= 37.6", "B) (-1.86,1)    Z= -3.57  <- Min.",
        "C) (5,13)    Z= 41  <- Max."},
       LpVerdict::Optimal},
      {"Pentagon",
       {"y<=9", "-3x+y<=3", "3x+4y>=15", "3x-4y<=15", "3x+y<=33"},
       "3",
       "2",
       {"A) (2,9)    Z= 24", "B) (8,9)    Z= 42  <- Max.", "C) (9.8,3.6)    Z= 36.6",
        "D) (5,0)    Z= 15", "E) (0.2,3.6)    Z= 7.8  <- Min."},
       LpVerdict::Optimal},
      {"Decagon", kDecagon, "3", "2", DecagonLines(), LpVerdict::Optimal},
      // The same polygons with decimal coefficients and right-hand sides:
      // no line reduces to whole numbers, and every number's text has a
      // point.
      {"DecimalTriangle",
       {"y>=1.5", "0.7x+0.4y<=8.75", "-0.7x+0.4y<=1.75"},
       "3",
       "2",
       {"A) (11.6,1.5)    Z= 37.9", "B) (-1.64,1.5)    Z= -1.93  <- Min.",
        "C) (5,13.1)    Z= 41.3  <- Max."},
       LpVerdict::Optimal},
      {"DecimalPentagon",
       {"y<=9.5", "-0.3x+0.1y<=0.35", "0.3x+0.4y>=1.55", "0.3x-0.4y<=1.45", "0.3x+0.1y<=3.35"},
       "3",
       "2",
       {"A) (2,9.5)    Z= 25", "B) (8,9.5)    Z= 43  <- Max.", "C) (9.9,3.8)    Z= 37.3",
        "D) (5,0.125)    Z= 15.3", "E) (0.1,3.8)    Z= 7.9  <- Min."},
       LpVerdict::Optimal},
      {"DecimalDecagon",
       kDecimalDecagon,
       "3",
       "2",
       {"A) (1.2,6.43)    Z= 16.5", "B) (1.2,3.57)    Z= 10.7  <- Min.",
        "C) (2.67,1.61)    Z= 11.2", "D) (5.5,0.667)    Z= 17.8", "E) (7,1.17)    Z= 23.3",
        "F) (8.9,3.7)    Z= 34.1", "G) (8.9,6.63)    Z= 40  <- Max.", "H) (7.33,8.72)    Z= 39.4",
        "I) (5.5,9.33)    Z= 35.2", "J) (2.67,8.39)    Z= 24.8"},
       LpVerdict::Optimal},
  };
  return exercises;
}

[[noreturn]] inline void Fail(const std::string& exercise, const std::string& what) {
  std::fprintf(stderr, "grafopt_solve_bench: %s: %s\n", exercise.c_str(), what.c_str());
  std::abort();
}

inline bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The model as the constraint editor leaves it: every constraint taken
// from its typed text, with its line kept beside it where the tree keeps
// lines (an older revision, built beside for a comparison, has no
// core/whole_line.h and builds every line in the Solve).
inline ProblemModel ModelOf(const Exercise& exercise) {
  ProblemModel model;
  int i = 0;
  for (const char* text : exercise.constraints) {
    ++i;
#if __has_include("core/whole_line.h")
    grafopt::Constraint constraint;
    grafopt::ConstraintLine line;
    const bool taken = grafopt::ConstraintFromText(text, constraint, line);
    if (taken) grafopt::KeepConstraint(model, i, constraint, line);
#else
    const bool taken = grafopt::ConstraintFromText(text, model.constraints[i]);
#endif
    if (!taken) Fail(exercise.name, std::string("constraint refused: ") + text);
  }
  model.constraintCount = static_cast<std::uint8_t>(i);
  return model;
}

// The exercise called `name`; aborts when there is none.
inline const Exercise& ExerciseNamed(const std::string& name) {
  for (const Exercise& e : Exercises()) {
    if (name == e.name) return e;
  }
  Fail(name, "no such exercise");
}

}  // namespace grafopt_bench
