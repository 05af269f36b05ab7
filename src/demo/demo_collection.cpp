/*
 * Turns a line-based text of exercise and tool blocks into a collection, and writes such a
 * collection into a folder through an exercise session. Reading stops at the first fault, which
 * yields an error text and no collection. Writing creates the texts folder, starts the session,
 * saves the exercises in the order they were read and the tools last. The first failure ends it,
 * and what was written before stays on disk.
 */
#include "demo/demo_collection.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <set>
#include <span>

#include "numtext/real_format.h"
#include "session/exercise_session.h"
#include "store/exercise_texts.h"
#include "store/record_layout.h"

namespace grafopt {
namespace {

std::string_view TrimmedBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Reads the collection line by line, one block at a time.
class CollectionReader {
 public:
  // Keeps a view of the text and a reference to the error, so both must outlive the reader. The
  // error must be empty at the start, because NextField takes a non-empty one as a fault already
  // reported.
  CollectionReader(std::string_view text, std::string& error) : text_(text), error_(error) {}

  // Runs once per reader, since the collection is moved out at the end. Each pass of the loop
  // takes one opening line, and the block readers consume the rest up to and including "=".
  std::optional<DemoCollection> Read() {
    while (NextLine()) {
      if (Blank()) continue;
      if (line_ == "=") return Fail("\"=\" outside a block");
      std::string_view key, value;
      if (!Split(key, value)) return std::nullopt;
      bool ok = false;
      if (key == "code") {
        ok = ReadExercise(value);
      } else if (key == "tool") {
        ok = ReadTool(value);
      } else {
        return Fail("a block starts with \"code:\" or \"tool:\", not \"" + std::string(key) +
                    ":\"");
      }
      if (!ok) return std::nullopt;
    }
    return std::move(collection_);
  }

 private:
  bool NextLine() {
    if (position_ >= text_.size()) return false;
    // A last line without a newline is still read. After a final newline the position equals the
    // size, so no extra empty line follows.
    std::size_t end = text_.find('\n', position_);
    if (end == std::string_view::npos) end = text_.size();
    line_ = text_.substr(position_, end - position_);
    if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
    position_ = end + 1;
    ++lineNumber_;
    return true;
  }
  // A comment needs its # in the first column. The emptiness test comes first, so front() is never
  // called on an empty line.
  bool Blank() const { return TrimmedBlanks(line_).empty() || line_.front() == '#'; }

  std::nullopt_t Fail(const std::string& what) {
    error_ = "line " + std::to_string(lineNumber_) + ": " + what;
    return std::nullopt;
  }
  // Splits at the first colon, so "title: A: B" gives the value "A: B". The key is not trimmed:
  // "code :" yields "code " with its blank, which matches no known key.
  bool Split(std::string_view& key, std::string_view& value) {
    const std::size_t colon = line_.find(':');
    if (colon == std::string_view::npos || colon == 0) {
      Fail("not a \"key: value\" line");
      return false;
    }
    key = line_.substr(0, colon);
    value = TrimmedBlanks(line_.substr(colon + 1));
    return true;
  }
  // The next line of the block into key and value; false at "=" (the end
  // of the block) or on a fault (error set).
  bool NextField(std::string_view& key, std::string_view& value, bool& fault) {
    fault = false;
    while (NextLine()) {
      if (Blank()) continue;
      // The end mark must be the whole line; with a blank after it, the line goes to Split and
      // fails for want of a colon.
      if (line_ == "=") return false;
      if (!Split(key, value)) break;
      return true;
    }
    // An empty error means the text ran out inside the block. After a failed Split the error is
    // already set and must not be replaced.
    if (error_.empty()) {
      Fail("the block that starts on line " + std::to_string(blockLine_) +
           " is not ended by \"=\"");
    }
    fault = true;
    return false;
  }

  bool ReadExercise(std::string_view codeText) {
    DemoExercise exercise;
    // Taken before any field is read, while the current line is still the "code:" line.
    exercise.sourceLine = blockLine_ = lineNumber_;
    std::int32_t code = -1;
    const auto [end, ec] =
        std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
    // The whole text must be consumed: "12x" parses as 12 but stops at the x and is refused. Empty
    // and overflowing texts come back as an error code.
    if (ec != std::errc() || end != codeText.data() + codeText.size() || code < 0 ||
        code > kHighestExerciseCode) {
      Fail("the code \"" + std::string(codeText) + "\" is not a number from 0 to 65535");
      return false;
    }
    // The set spans the whole collection, so a code repeated in a much later block is found too.
    if (!codes_.insert(code).second) {
      Fail("the code " + std::to_string(code) + " is given twice");
      return false;
    }
    exercise.code = code;
    std::string_view key, value;
    bool fault = false;
    while (NextField(key, value, fault)) {
      if (key == "title") {
        exercise.title = value;
      } else if (key == "a") {
        exercise.a = value;
      } else if (key == "b") {
        exercise.b = value;
      } else if (key == "constraint") {
        exercise.constraints.emplace_back(value);
      } else if (key == "statement") {
        // Repeated statement lines are joined with CR LF: "a", an empty one and "b" give "a", a
        // blank line and "b". A repeated title, a or b replaces the earlier value instead.
        if (!exercise.statement.empty()) exercise.statement += "\r\n";
        exercise.statement += value;
      } else if (key == "result") {
        exercise.resultLines.emplace_back(value);
      } else if (key == "refusal") {
        // Only the first bar splits, so the text may hold more of them. In "Solve | No region" the
        // bar is found at 5 and the text starts at 8.
        const std::size_t bar = value.find(" | ");
        if (bar == std::string_view::npos) {
          Fail("a refusal is its caption and text, split by \" | \"");
          return false;
        }
        exercise.refusal =
            Message{std::string(value.substr(0, bar)), std::string(value.substr(bar + 3))};
      } else {
        Fail("an exercise has no \"" + std::string(key) + ":\"");
        return false;
      }
    }
    // Tested before the checks below, since FailBlock would overwrite the error that NextField has
    // set.
    if (fault) return false;
    if (exercise.title.empty()) return FailBlock("has no title");
    if (exercise.title.size() > record_layout::kTitleSize) {
      return FailBlock("has a title longer than the record's " +
                       std::to_string(record_layout::kTitleSize) + " characters");
    }
    // Counted in bytes, including the two added for each line break.
    if (exercise.statement.size() > kStatementReadMax) {
      return FailBlock("has a statement longer than the " + std::to_string(kStatementReadMax) +
                       " bytes Grafopt reads back");
    }
    if (exercise.constraints.empty()) return FailBlock("has no constraint");
    if (exercise.refusal && !exercise.resultLines.empty()) {
      return FailBlock("gives both result lines and a refusal");
    }
    // Reached only by a block that passed every check, so no partly read exercise enters the
    // collection.
    collection_.exercises.push_back(std::move(exercise));
    return true;
  }

  bool ReadTool(std::string_view title) {
    ToolEntry tool;
    blockLine_ = lineNumber_;
    tool.title = title;
    std::string_view key, value;
    bool fault = false;
    while (NextField(key, value, fault)) {
      if (key == "file") {
        tool.file = value;
      } else if (key == "folder") {
        tool.workDirectory = value;
      } else if (key == "parameters") {
        tool.parameters = value;
      } else {
        Fail("a tool has no \"" + std::string(key) + ":\"");
        return false;
      }
    }
    if (fault) return false;
    if (tool.title.empty()) return FailBlock("has no title");
    // The title and file are required; the folder and parameters may be left out.
    if (tool.file.empty()) return FailBlock("has no file");
    collection_.tools.push_back(std::move(tool));
    return true;
  }

  // For faults of a block as a whole, such as a missing field, which have no line of their own;
  // the message names the line where the block starts.
  bool FailBlock(const std::string& what) {
    error_ = "the block that starts on line " + std::to_string(blockLine_) + " " + what;
    return false;
  }

  std::string_view text_;
  std::string& error_;
  std::size_t position_ = 0;
  std::string_view line_;
  // Counts blank and comment lines as well, so messages match the line numbers of the text, from
  // 1.
  int lineNumber_ = 0;
  int blockLine_ = 0;
  std::set<std::int32_t> codes_;
  DemoCollection collection_;
};

// The result `r` with the exercise it came from in front of its text.
Result ForExercise(Result r, const DemoExercise& exercise) {
  const std::string which = "exercise " + std::to_string(exercise.code) + " (" + exercise.title +
                            ", line " + std::to_string(exercise.sourceLine) + ")";
  // A run-time error carries its wording in the failure, other results in the message, so the
  // exercise's name goes where that status keeps its text.
  if (r.status == Status::RunTimeError) {
    r.failure.operation = which + ": " + r.failure.operation;
  } else {
    if (r.message.Empty()) r.message.caption = "Not saved";
    r.message.text = which + ": " + r.message.text;
  }
  return r;
}

// Fills a new exercise field by field, then saves the record and after it the statement file,
// returning at the first step that fails. The result lines and refusal of the block are not passed
// to the session.
Result SaveExercise(ExerciseSession& session, const DemoExercise& exercise) {
  session.NewExercise();
  session.SetCodeText(IntToText(exercise.code));
  session.SetTitleText(exercise.title);
  session.SetStatementText(exercise.statement);
  session.SetObjectiveTexts(exercise.a, exercise.b);
  if (Result r = session.SetConstraintTexts(exercise.constraints); !r.Ok()) return r;
  if (Result r = session.SaveAsNewExercise(); !r.Ok()) return r;
  // A statement file that is skipped is one the folder does not get.
  Result r = session.SaveStatementFile();
  if (r.status == Status::Skipped) r.status = Status::Refused;
  return r;
}

}  // namespace

std::optional<DemoCollection> ReadDemoCollection(std::string_view text, std::string& error) {
  error.clear();
  return CollectionReader(text, error).Read();
}

Result WriteDemoFolder(const DemoCollection& collection, const std::string& folder) {
  const std::string texts = folder + "/" + kExerciseTextsFolder;
  std::error_code ec;
  // create_directory returns false without an error code when the folder already exists, so EEXIST
  // is filled in for that case. It makes one level only: the parent folder must be there already.
  if (!std::filesystem::create_directory(texts, ec)) {
    return {Status::RunTimeError,
            {},
            FileFailure{ec ? ec.value() : EEXIST, "Cannot create the folder", texts}};
  }
  ExerciseSession session(SessionFiles{folder + "/" + kExerciseStoreFile, folder});
  if (Result r = session.Start(); !r.Ok()) return r;
  for (const DemoExercise& exercise : collection.exercises) {
    if (Result r = SaveExercise(session, exercise); !r.Ok()) return ForExercise(r, exercise);
  }
  return SaveTools(collection.tools, folder + "/" + kToolsFile);
}

}  // namespace grafopt
