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

// The question before the exercise on screen is ended or replaced while it
// has unsaved changes. text: kUnsavedTextStart, the parts, kUnsavedTextEnd.
inline constexpr const char* kUnsavedCaption = "Save the changes?";
inline constexpr const char* kUnsavedTextStart =
    "The exercise on screen has changes that are not saved: ";
inline constexpr const char* kUnsavedTextEnd =
    ".\r\n[Yes] => save them, [No] => do not save, [Cancel] = go back";
// After Yes, when saving left some of them unsaved. text: kStillUnsavedTextStart,
// the parts, kStillUnsavedTextEnd.
inline constexpr const char* kStillUnsavedCaption = "Not saved";
inline constexpr const char* kStillUnsavedTextStart = "Still not saved: ";
inline constexpr const char* kStillUnsavedTextEnd =
    ".\r\nThe exercise is saved with \"Laying out\" ticked (it needs a title, two constraints, "
    "A and B), the statement with \"Statement\" ticked. Answer No to go on without saving.";
// A statement or report the user asked for whose file could not be
// written. text: the file, kNotWrittenText and why.
inline constexpr const char* kStatementNotWrittenCaption = "Statement not saved";
inline constexpr const char* kReportNotWrittenCaption = "Report not saved";
inline constexpr const char* kNotWrittenText = " was not written: ";
inline constexpr const char* kTextsFolderMissing =
    "the folder Prbls is missing. Grafopt never creates it: make it to save statements and "
    "reports.";
// After a refused record save, the statement saved all the same. text:
// the refusal, kStatementStillSaved and the file.
inline constexpr const char* kStatementStillSaved = "\r\nIts statement was saved: ";

}  // namespace grafopt::messages
