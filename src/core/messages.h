#pragma once
// The caption and text of every message the problem core hands back to the
// dialog (or to grafopt-solve), in one place.

namespace grafopt::messages {

inline constexpr const char* kIncorrectExpression = "Incorrect expression";  // text: the typed text
inline constexpr const char* kCaseCaption = " Case ?";
inline constexpr const char* kNotEnoughConstraints = "Not enough constraints";
inline constexpr const char* kObjectiveCaption = "Objective function (Z) not defined";
inline constexpr const char* kObjectiveText = "A and B should be introduced";
inline constexpr const char* kNoRegionCaption = "There is not region";
inline constexpr const char* kNoRegionText = "N vertexes = 0";
// The constraint list holds at most ten constraints; an eleventh is refused.
inline constexpr const char* kTooManyConstraintsCaption = "Too many constraints";
inline constexpr const char* kTooManyConstraintsText = "An exercise holds at most 10 constraints";
// More intersection points qualify as vertexes than the twenty the tables hold.
inline constexpr const char* kTooManyVertexesCaption = "Too many vertexes";
inline constexpr const char* kTooManyVertexesText =
    "More than 20 vertexes were found; remove nearly repeated constraints";

// Z or a vertex coordinate overflowed the doubles: nothing is marked or saved from it.
inline constexpr const char* kNotFiniteCaption = "Numbers out of range";
inline constexpr const char* kNotFiniteText =
    "Z or a vertex coordinate is beyond the range of real numbers (about 1.8E308); use "
    "smaller numbers";

}  // namespace grafopt::messages
