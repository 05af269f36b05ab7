#pragma once
// The captions and texts of the questions and messages of the exercise
// session, in one place.

namespace grafopt::messages {

// The save icon's question while a stored exercise is on screen.
inline constexpr const char* kSaveSameRecordCaption = "Save at the same record?";
inline constexpr const char* kSaveSameRecordText = "[No] => at new record, [Cancel] = not save";
// The question of "supr"; text: the title of the exercise.
inline constexpr const char* kConfirmEliminationCaption = "Confirm elimination  ";
// A save with an empty code field while every code is taken.
inline constexpr const char* kNoFreeCodeCaption = "No free code";
inline constexpr const char* kNoFreeCodeText =
    "Every code from 1 to 65535 is taken. Type a code for this exercise. Nothing was saved.";

}  // namespace grafopt::messages
