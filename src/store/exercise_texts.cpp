/*
 * Writes and reads back the statement of an exercise, and writes the report of its solved model.
 * Saving or loading by code checks the code's range before a path is built from it. Writing runs
 * through OpenTextForWriting, WriteText and CloseText, with AbandonText taking the place of
 * CloseText after a failed write, so that a partial text is not committed. The report is composed
 * whole in memory before its file is opened, and only for a model that ReportableModel accepts.
 */
#include "store/exercise_texts.h"

#include <algorithm>

#include "core/geometry.h"
#include "core/parser.h"
#include "numtext/real_format.h"
#include "store/record_layout.h"
#include "store/store_messages.h"

namespace grafopt {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool CodeFits(std::int32_t code) { return code >= 0 && code <= record_layout::kMaxCode; }

Result CodeRefusal(const char* notSaved) {
  return RefusedResult({messages::kCodeOutOfRangeCaption,
                        std::string(messages::kCodeOutOfRangeReason) + " " + notSaved});
}

// Joins without doubling the slash: "data" and "data/" both give "data/Prbls/7.enu", and an empty
// folder leaves the name relative to the current directory.
std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string NamedFile(std::int32_t code, const char* extension) {
  return std::string(kExerciseTextsFolder) + "/" + IntToText(code) + extension;
}

// SolvedExerciseText and OptimumLine index the 1-based vertexes and zValues with these numbers
// unchecked, so they must pass here first. The limit on vertexCount also bounds maxIndex and
// minIndex.
bool ReportableModel(const ProblemModel& m) {
  return m.solved && m.vertexCount >= 1 && m.vertexCount <= kMaxVertexes && m.maxIndex >= 1 &&
         m.maxIndex <= m.vertexCount && m.minIndex >= 1 && m.minIndex <= m.vertexCount;
}

// "Max: " or "mín: " and the optimum at vertex k: a segment when the next
// vertex has exactly the same Z, else the vertex itself.
std::string OptimumLine(const ProblemModel& m, int k, std::string_view head,
                        std::string_view joint) {
  std::string line(head);
  // The equality is exact, with no tolerance. The test on k keeps k + 1 on a counted vertex: for k
  // = 4 of 4 the vertex itself is printed and zValues[5] is not read.
  if (k < m.vertexCount && m.zValues[k + 1] == m.zValues[k]) {
    line += "segment";
    line += VertexLetter(k);
    line += joint;
    line += VertexLetter(k + 1);
  } else {
    line += VertexLetter(k);
    line += ") ";
    line += PointText(m.vertexes[k]);
  }
  line += ";   Z = ";
  line += RealToText(m.zValues[k], 3);
  return line;
}

Result WriteWhole(TextFile& file, std::string_view text) {
  Result r = WriteText(file, text);
  if (!r.Ok()) {
    // CloseText would commit the replacement, so a failed write has to abandon it instead.
    AbandonText(file);
    return r;
  }
  return CloseText(file);
}

}  // namespace

std::string StatementFileName(std::int32_t code) { return NamedFile(code, ".enu"); }
std::string SolvedFileName(std::int32_t code) { return NamedFile(code, ".prb"); }

Result WriteStatementText(TextFile& file, std::string_view statement) {
  if (statement.empty()) return DoneResult();
  std::string text(statement);
  text += kLineEnd;
  return WriteText(file, text);
}

Result SaveStatementFile(const std::string& folder, std::int32_t code, std::string_view statement,
                         FileOps& ops) {
  if (!CodeFits(code)) return CodeRefusal(messages::kStatementNotSaved);
  const std::string name = StatementFileName(code);
  TextFile file;
  file.fileOps = &ops;
  Result r = OpenTextForWriting(file, InFolder(folder, name));
  if (!r.Ok()) return r;
  r = WriteStatementText(file, statement);
  if (!r.Ok()) {
    AbandonText(file);
    return r;
  }
  r = CloseText(file);
  if (!r.Ok()) return r;
  // The message carries the name without the folder, although the file was written at the joined
  // path.
  return DoneResult({messages::kStatementSavedCaption, name});
}

Result LoadStatementText(const std::string& path, std::string& statement, FileOps& ops) {
  TextFile file;
  file.fileOps = &ops;
  Result r = OpenTextForReading(file, path);
  if (!r.Ok()) return r;
  // Two bytes more than the statement can hold, for the writer's line end,
  // and one to tell whether the file goes on.
  constexpr std::size_t kWholeFileMax = kStatementReadMax + kLineEnd.size();
  std::string text;
  // Asks for 1024 + 2 + 1 = 1027 bytes. Getting all of them shows that the file runs past 1026, so
  // a line end among the last bytes read is not taken for the writer's.
  r = ReadText(file, kWholeFileMax + 1, text);
  if (!r.Ok()) {
    AbandonText(file);
    return r;
  }
  r = CloseText(file);
  if (!r.Ok()) return r;
  const std::size_t nul = text.find('\0');
  if (nul != std::string::npos) {
    // A NUL byte ends the statement.
    text.resize(nul);
  } else if (text.size() <= kWholeFileMax) {
    // The whole file: the line end after its last line is the writer's, not
    // a line of the text.
    if (text.ends_with(kLineEnd)) {
      text.resize(text.size() - kLineEnd.size());
    } else if (text.ends_with('\n')) {
      // Tested after CR LF, which also ends in LF: the other order would leave the CR behind.
      text.pop_back();
    }
  }
  // A 1026-byte file ending in CR LF is already down to 1024 here. One ending in LF alone still
  // has 1025 and loses its last byte.
  if (text.size() > kStatementReadMax) text.resize(kStatementReadMax);
  // Assigned only once the read and the close have succeeded, so a failure leaves the caller's
  // text as it was.
  statement = std::move(text);
  return DoneResult();
}

Result LoadStatementFile(const std::string& folder, std::int32_t code, std::string& statement,
                         FileOps& ops) {
  // A save refuses such a code with a message; a load is skipped and leaves the statement alone.
  if (!CodeFits(code)) return SkippedResult();
  return LoadStatementText(InFolder(folder, StatementFileName(code)), statement, ops);
}

std::string SolvedExerciseText(std::string_view title, std::string_view statement,
                               const ProblemModel& m) {
  std::string out;
  auto line = [&out](std::string_view text) {
    out += text;
    out += kLineEnd;
  };
  line(title.substr(0, std::min<std::size_t>(title.size(), record_layout::kTitleSize)));
  line("");
  if (!statement.empty()) line(statement);
  line("");
  line("Constraints:");
  line("");
  // ReportableModel does not test constraintCount, so the loop's bound is limited here.
  const int constraints = std::min<int>(m.constraintCount, kMaxConstraints);
  for (int i = 1; i <= constraints; ++i) line(ConstraintText(m.constraints[i]));
  line("");
  line("Objective function: Z = " + LinearExpressionText(m.objectiveA, m.objectiveB));
  line("");
  line("Vertexes:");
  line("");
  for (int i = 1; i <= m.vertexCount; ++i) {
    std::string v(1, VertexLetter(i));
    v += ") ";
    v += PointText(m.vertexes[i]);
    v += "    Z= ";
    v += RealToText(m.zValues[i], 3);
    line(v);
  }
  line("");
  line(OptimumLine(m, m.maxIndex, "Max: ", " - "));
  line("");
  // \xED is the accented i in CP1252. The escape stops there because n is not a hexadecimal digit.
  line(OptimumLine(m, m.minIndex, "m\xEDn: ", "-"));
  return out;
}

Result WriteSolvedExercise(const std::string& path, std::string_view title,
                           std::string_view statement, const ProblemModel& model, FileOps& ops) {
  // Tested before the file is opened, so a refusal leaves an earlier report in place.
  if (!ReportableModel(model)) {
    return RefusedResult({messages::kNotSolvedCaption, messages::kNotSolvedText});
  }
  const std::string text = SolvedExerciseText(title, statement, model);
  TextFile file;
  file.fileOps = &ops;
  Result r = OpenTextForWriting(file, path);
  if (!r.Ok()) return r;
  return WriteWhole(file, text);
}

Result SaveSolvedExercise(const std::string& folder, std::int32_t code, std::string_view title,
                          std::string_view statement, const ProblemModel& model, FileOps& ops) {
  if (!CodeFits(code)) return CodeRefusal(messages::kReportNotSaved);
  const std::string name = SolvedFileName(code);
  Result r = WriteSolvedExercise(InFolder(folder, name), title, statement, model, ops);
  if (!r.Ok()) return r;
  return DoneResult(
      {messages::kExerciseSavedCaption, std::string(10, ' ') + name + std::string(12, ' ')});
}

}  // namespace grafopt
