#pragma once
// The exercise store "Grafopt.exc": a plain sequence of 315-byte records,
// no header, record 1 first. The file is never kept open: each operation
// opens it, works and closes it, and counts its whole records anew from the
// file length. A partial record at the end (a torn tail) is never counted,
// and no operation removes it.
//
// Changes never leave a mixture: a delete and an overwrite replace the
// store whole (fileio/replace_file.h: a temporary flushed and renamed over
// the store, the folder flushed), and so does the first record of a missing
// store; an append writes the whole record in place and flushes it. A store
// behind a symbolic link is changed where the link leads, by every change.
// What is not a regular file is never read nor written as the store. Any
// failure on the file comes back as a run-time error, never as success.
//
// The store lists at most 65535 records; the records of a longer file
// behind those are never listed, and every change keeps them as they are.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/message.h"
#include "core/problem_model.h"
#include "fileio/file_ops.h"
#include "store/exercise_record.h"

namespace grafopt {

// The program's store file, in its current directory.
inline constexpr const char* kExerciseStoreFile = "Grafopt.exc";

// The store's state between operations. `path` names the file (the program
// gives "Grafopt.exc"); `fileOps` is where tests put a failing file system.
struct ExerciseStore {
  std::string path = kExerciseStoreFile;
  FileOps* fileOps = &SystemFileOps();
  // The record last read from or written to the store.
  ExerciseRecord recordBuffer{};
  // Whole records in the file at the last operation (at most 65535).
  std::uint16_t recordCount = 0;
  // The highest code seen by the last listing, raised by every write.
  std::uint16_t highestCode = 0;
};

// Sets recordCount from the file length (a missing file: 0). Done, or a
// run-time error when an existing file cannot be opened or measured.
[[nodiscard]] Result OpenExerciseStore(ExerciseStore& store);

// Reads record n into recordBuffer: Done, Skipped when the store holds no
// record n (the buffer is unchanged), or a run-time error.
[[nodiscard]] Result ReadExerciseRecord(ExerciseStore& store, std::uint32_t n);

// Writes the exercise on screen (RecordFromExercise) as record n: n =
// recordCount + 1 appends (creating a missing store), n <= recordCount
// overwrites. Done with the "Case saved" message; Refused, writing nothing,
// for a code outside 0..65535, constraints beyond 255 bytes, a full store
// or a record n that is not there (n = 0 included). Raises highestCode to
// the code written.
[[nodiscard]] Result WriteExerciseRecord(ExerciseStore& store, std::uint32_t n,
                                         const ProblemModel& model, std::string_view title,
                                         std::int32_t code);

// Writes recordBuffer as record n, as WriteExerciseRecord does after
// building it. Done without a message.
[[nodiscard]] Result WriteRecordBuffer(ExerciseStore& store, std::uint32_t n);

// Removes record n; the records behind it move down one place and a
// partial tail stays at the end. recordBuffer then holds the last record
// moved. Refused when there is no record n.
[[nodiscard]] Result DeleteExerciseRecord(ExerciseStore& store, std::uint32_t n);

// Calls `visit` for every whole record in file order, with its 1-based
// number, reading the file in chunks (never whole). Missing store: no call.
// When the file holds more whole records than the 65535 visited: Done with
// StoreBeyondListMessage, for the user to be told.
[[nodiscard]] Result WalkExerciseRecords(
    ExerciseStore& store,
    const std::function<void(std::uint32_t n, const ExerciseRecord& record)>& visit);

// One item of the title list: the record's code and title (CP1252).
struct ListedExercise {
  std::uint16_t code = 0;
  std::string title;
};

// "Exercises not listed": `path` holds `wholeRecords` records, of which the
// first 65535 are listed and the rest kept as they are.
[[nodiscard]] Message StoreBeyondListMessage(std::string_view path, std::uint64_t wholeRecords);

// The title list in file order; Done with StoreBeyondListMessage for a
// store of more than 65535 records, to be shown at start. Sets highestCode to the highest code
// listed (0 for an empty store), recordCount, and recordBuffer to the last record.
[[nodiscard]] Result ListExercises(ExerciseStore& store, std::vector<ListedExercise>& list);

// The title list kept compactly: the codes, and every title's bytes in one
// buffer, so that listing a store makes a few allocations in all, none per
// record. Items are 0-based here (item i is record i + 1).
class ExerciseTitles {
 public:
  [[nodiscard]] std::size_t Size() const { return codes_.size(); }
  [[nodiscard]] bool Empty() const { return codes_.empty(); }
  [[nodiscard]] std::uint16_t Code(std::size_t i) const { return codes_[i]; }
  // Valid until the list changes.
  [[nodiscard]] std::string_view Title(std::size_t i) const;
  void Clear();
  // Room for `items` titles of `bytes` in all, so that adding them allocates nothing.
  void Reserve(std::size_t items, std::size_t bytes);
  void Add(std::uint16_t code, std::string_view title);
  // Item i := code and title; the titles behind it move. Requires: i < Size().
  void Set(std::size_t i, std::uint16_t code, std::string_view title);

 private:
  std::vector<std::uint16_t> codes_;
  std::vector<std::uint32_t> ends_;  // title i ends at ends_[i] in bytes_
  std::string bytes_;
};

// ListExercises into the compact list: the same titles, codes and store
// state afterwards.
[[nodiscard]] Result ListExerciseTitles(ExerciseStore& store, ExerciseTitles& titles);

}  // namespace grafopt
