#pragma once
// The captions and texts of every message the exercise store hands back to
// the dialog (or to grafopt-solve), in one place.

#include "fileio/file_failure.h"  // kRunTimeErrorCaption

namespace grafopt::messages {

inline constexpr const char* kCaseSavedCaption = "Case saved";  // text: title, CR LF, "( code: N )"
inline constexpr const char* kStatementSavedCaption = "Statement saved";  // text: the path
inline constexpr const char* kExerciseSavedCaption =
    "Exercise saved";  // text: 10 blanks, path, 12 blanks

// What a refusal did not save, said after its reason.
inline constexpr const char* kExerciseNotSaved = "The exercise was not saved.";
inline constexpr const char* kStatementNotSaved = "The statement was not saved.";
inline constexpr const char* kReportNotSaved = "The report was not saved.";
inline constexpr const char* kNothingSaved = "Nothing was saved.";

// A code field outside 0..65535 cannot be stored nor name the exercise's
// files. text: this reason, a blank, and what was not saved.
inline constexpr const char* kCodeOutOfRangeCaption = "Code out of range";
inline constexpr const char* kCodeOutOfRangeReason =
    "The code must be a whole number from 0 to 65535.";
// The joined constraint texts do not fit the 255 characters of a record.
inline constexpr const char* kConstraintsTooLongCaption = "Constraints too long";
// text: built by RecordFromExercise
// The store already holds as many records as it can count.
inline constexpr const char* kStoreFullCaption = "Store full";
inline constexpr const char* kStoreFullText =
    "The exercise store holds 65535 exercises, the most it can. The exercise was not saved.";
inline constexpr const char* kNoSuchRecordCaption =
    "No such record";  // text: "Record N is not in the store"
// A report is written only for a solved exercise.
inline constexpr const char* kNotSolvedCaption = "Not solved";
inline constexpr const char* kNotSolvedText = "Solve the exercise before saving its report.";
// The store holds more records than can be listed: text built by
// StoreBeyondListMessage.
inline constexpr const char* kStoreBeyondListCaption = "Exercises not listed";
// A stored record that could be read only in part.
inline constexpr const char* kDamagedRecordCaption =
    "Damaged exercise";  // text: DamagedRecordMessage

}  // namespace grafopt::messages
