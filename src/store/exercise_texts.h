#pragma once
// The two text files of an exercise, in the folder "Prbls" beside the
// store and named after its code: the statement ("Prbls/7.enu"), written
// and read back, and the solved-exercise report ("Prbls/7.prb"), written
// only. Both are CP1252 with CR LF line ends. The folder "Prbls" is never
// created: when it is missing a save is skipped without a message. A save
// replaces the file whole: a failure leaves the old file as it was.
//
// `folder` is the folder that holds "Prbls" ("" for the current directory,
// which is what the program uses); messages show the path as the program
// names it, "Prbls/7.enu".

#include <cstdint>
#include <string>
#include <string_view>

#include "base/message.h"
#include "core/problem_model.h"
#include "fileio/file_ops.h"
#include "store/text_files.h"

namespace grafopt {

inline constexpr const char* kExerciseTextsFolder = "Prbls";
// A statement file is read up to this many bytes; the rest is ignored.
inline constexpr std::size_t kStatementReadMax = 1024;

// "Prbls/" + IntToText(code) + ".enu" and ".prb".
[[nodiscard]] std::string StatementFileName(std::int32_t code);
[[nodiscard]] std::string SolvedFileName(std::int32_t code);

// Writes `statement` unchanged, then CR LF; an empty statement writes nothing.
[[nodiscard]] Result WriteStatementText(TextFile& file, std::string_view statement);

// Writes the statement file of `code`: Done with "Statement saved" and the
// path; Skipped when the file cannot be created (its failure tells why); Refused for a code outside
// 0..65535, which cannot name a file.
[[nodiscard]] Result SaveStatementFile(const std::string& folder, std::int32_t code,
                                       std::string_view statement, FileOps& ops = SystemFileOps());

// Reads a statement text file at `path` as LoadStatementFile does. Skipped
// when it cannot be opened (its failure then tells why).
[[nodiscard]] Result LoadStatementText(const std::string& path, std::string& statement,
                                       FileOps& ops = SystemFileOps());

// Reads the statement file of `code` into `statement`: exactly the text
// WriteStatementText wrote, so a statement survives any number of saves
// and reloads. The line end after the last line (CR LF, or LF alone) is
// the writer's and is dropped; the other line ends stay as they are. Then
// the first 1024 bytes, up to a NUL byte (a file with a NUL keeps its line
// end). Skipped, leaving `statement` as it is, when the file cannot be
// opened.
[[nodiscard]] Result LoadStatementFile(const std::string& folder, std::int32_t code,
                                       std::string& statement, FileOps& ops = SystemFileOps());

// The report of a solved exercise, line by line, CR LF after every line:
// title (first 40 bytes), statement, constraints, objective, vertexes with
// Z, maximum and minimum. Requires: model.solved and 1 <= maxIndex,
// minIndex <= vertexCount.
[[nodiscard]] std::string SolvedExerciseText(std::string_view title, std::string_view statement,
                                             const ProblemModel& model);

// Writes SolvedExerciseText to `path`. Done without a message; Skipped when
// the file cannot be created (its failure then tells why); Refused when the model is not solved.
[[nodiscard]] Result WriteSolvedExercise(const std::string& path, std::string_view title,
                                         std::string_view statement, const ProblemModel& model,
                                         FileOps& ops = SystemFileOps());

// Writes the report of `code` to SolvedFileName(code): Done with "Exercise
// saved" and 10 blanks, the path, 12 blanks; Skipped, Refused as above (and
// for a code outside 0..65535).
[[nodiscard]] Result SaveSolvedExercise(const std::string& folder, std::int32_t code,
                                        std::string_view title, std::string_view statement,
                                        const ProblemModel& model, FileOps& ops = SystemFileOps());

}  // namespace grafopt
