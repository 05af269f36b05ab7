#include "store/exercise_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "fileio/file_io.h"
#include "fileio/replace_file.h"
#include "numtext/real_format.h"
#include "store/store_messages.h"

namespace grafopt {
namespace {

namespace L = record_layout;
constexpr off_t kRecord = static_cast<off_t>(L::kRecordSize);
// Records read at once by the walk: 208 records are 65,520 bytes, the most
// whole records within 64 KiB. A chunk of whole records means no record is
// split between two reads; 64 KiB makes the largest store (65,535 records,
// 20 MB) some 316 reads, while the chunk stays small enough to sit in the
// cache as its records are visited.
constexpr std::size_t kWalkChunkRecords = 208;
static_assert(kWalkChunkRecords * L::kRecordSize <= 64 * 1024 &&
              (kWalkChunkRecords + 1) * L::kRecordSize > 64 * 1024);
// Bytes copied at once by a rewrite.
constexpr std::size_t kCopyChunk = 256 * 1024;

std::uint16_t CountOf(off_t length) {
  return static_cast<std::uint16_t>(
      std::min<off_t>(length / kRecord, static_cast<off_t>(L::kMaxRecords)));
}

// An open store file; closes itself on paths that already failed.
struct OpenStore {
  FileOps* ops = nullptr;
  int fd = -1;
  off_t length = 0;
  std::string target;  // opened for a change: the file changed (where links lead)
  ~OpenStore() {
    if (fd >= 0) ops->Close(fd);
  }
  // Closes the file; a run-time error when closing fails.
  Result Close(const std::string& path) {
    const int f = fd;
    fd = -1;
    if (ops->Close(f) != 0) return RunTimeErrorResult("Cannot close", path, errno);
    return DoneResult();
  }
};

// Opens an existing store for reading, or with `forChange` for reading and
// writing. Skipped when the file is missing. What is not a regular file is
// refused before it is opened for writing (opening a device may act on it),
// and so is a store that nobody may write, even where the system would let
// this user write it anyway.
Result OpenExisting(ExerciseStore& store, bool forChange, OpenStore& file) {
  FileOps& ops = *store.fileOps;
  file.ops = &ops;
  if (forChange) {
    bool exists = false;
    struct stat info {};
    Result r = ResolveReplacedFile(ops, store.path, file.target, exists, info);
    if (!r.Ok()) return r;
    if (!exists) return SkippedResult();
    if (!S_ISREG(info.st_mode))
      return RunTimeErrorResult("Cannot open", store.path, kNotRegularFile);
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
      return RunTimeErrorResult("Cannot open", store.path, EACCES);
    }
  }
  // O_NONBLOCK: a FIFO of that name is refused below instead of blocking the open.
  file.fd = ops.Open(store.path, (forChange ? O_RDWR : O_RDONLY) | O_NONBLOCK, 0);
  if (file.fd < 0) {
    if (errno == ENOENT) return SkippedResult();
    return RunTimeErrorResult("Cannot open", store.path, errno);
  }
  struct stat info {};
  if (ops.Fstat(file.fd, info) != 0) return RunTimeErrorResult("Cannot measure", store.path, errno);
  if (!S_ISREG(info.st_mode)) return RunTimeErrorResult("Cannot open", store.path, kNotRegularFile);
  file.length = info.st_size;
  store.recordCount = CountOf(file.length);
  return DoneResult();
}

// One piece of the new store: a byte range of the old file, or new bytes.
struct Piece {
  off_t from = 0;
  off_t to = 0;
  const std::uint8_t* bytes = nullptr;
  std::size_t size = 0;
};

// Replaces the store by the pieces (the file a link at the store's name
// leads to, in its folder). On any failure the store is as it was.
Result ReplaceStore(ExerciseStore& store, OpenStore& old, const std::vector<Piece>& pieces) {
  FileOps& ops = *store.fileOps;
  Replacement replacement;
  Result r = BeginReplace(ops, store.path, replacement);
  if (!r.Ok()) return r;
  std::vector<std::uint8_t> buffer(kCopyChunk);
  for (const Piece& piece : pieces) {
    if (piece.bytes != nullptr) {
      r = WriteReplacement(replacement, piece.bytes, piece.size);
      if (!r.Ok()) break;
      continue;
    }
    for (off_t at = piece.from; at < piece.to && r.Ok();) {
      const auto want = static_cast<std::size_t>(std::min<off_t>(piece.to - at, kCopyChunk));
      // A run-time error also when the store shrank under us.
      r = ReadExactly(ops, old.fd, buffer.data(), want, at, store.path);
      if (r.Ok()) r = WriteReplacement(replacement, buffer.data(), want);
      at += static_cast<off_t>(want);
    }
    if (!r.Ok()) break;
  }
  if (!r.Ok()) {
    AbandonReplace(replacement);
    return r;
  }
  r = CommitReplace(replacement);
  if (!r.Ok()) return r;
  return old.Close(store.path);
}

Message NoSuchRecord(std::uint32_t n) {
  return {messages::kNoSuchRecordCaption, "Record " + std::to_string(n) + " is not in the store"};
}

}  // namespace

Message StoreBeyondListMessage(std::string_view path, std::uint64_t wholeRecords) {
  std::string text(path);
  text += " holds " + std::to_string(wholeRecords) + " exercises, more than the " +
          std::to_string(L::kMaxRecords) +
          " that can be listed: only the first 65535 are listed, and the rest of the file is "
          "kept as it is.";
  return {messages::kStoreBeyondListCaption, std::move(text), MessageButtons::Ok, true};
}

Result OpenExerciseStore(ExerciseStore& store) {
  OpenStore file;
  store.recordCount = 0;
  Result r = OpenExisting(store, false, file);
  if (r.status == Status::Skipped) return DoneResult();
  if (!r.Ok()) return r;
  return file.Close(store.path);
}

Result ReadExerciseRecord(ExerciseStore& store, std::uint32_t n) {
  OpenStore file;
  store.recordCount = 0;
  Result r = OpenExisting(store, false, file);
  if (!r.Ok()) return r;
  if (n == 0 || n > store.recordCount) {
    Result closed = file.Close(store.path);
    return closed.Ok() ? SkippedResult() : closed;
  }
  RecordBytes bytes{};
  r = ReadExactly(*store.fileOps, file.fd, bytes.data(), bytes.size(),
                  static_cast<off_t>(n - 1) * kRecord, store.path);
  if (!r.Ok()) return r;
  r = file.Close(store.path);
  if (!r.Ok()) return r;
  store.recordBuffer = DecodeRecord(bytes);
  return DoneResult();
}

Result WriteRecordBuffer(ExerciseStore& store, std::uint32_t n) {
  OpenStore file;
  // Refusals are decided on the file as it is now, before anything is created.
  Result r = OpenExisting(store, true, file);
  if (r.status == Status::Skipped) {
    store.recordCount = 0;
  } else if (!r.Ok()) {
    return r;
  }
  const std::uint32_t count = store.recordCount;
  if (n > L::kMaxRecords) {
    return RefusedResult({messages::kStoreFullCaption, messages::kStoreFullText});
  }
  if (n == 0 || n > count + 1) return RefusedResult(NoSuchRecord(n));
  const RecordBytes bytes = EncodeRecord(store.recordBuffer);
  FileOps& ops = *store.fileOps;
  if (file.fd < 0) {
    // A missing store is made whole with its one record, as any file is
    // written: a crash leaves no store or the store of one record.
    r = ReplaceFile(store.path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, ops);
    if (!r.Ok()) return r;
  } else if (n == count + 1 && file.length == static_cast<off_t>(count) * kRecord) {
    // Append at the end in place: the whole record, then a flush. A failure
    // cuts the file back, so no torn record is left behind.
    r = AppendAndFlush(ops, file.fd, file.length, bytes.data(), bytes.size(), store.path);
    if (!r.Ok()) return r;
    r = file.Close(store.path);
    if (!r.Ok()) return r;
    RemoveLeftTemporaries(ops, file.target);
  } else {
    // Overwrite, or append in front of a partial tail: a new copy of the
    // store with the record in place and the tail kept at the end.
    const off_t before = static_cast<off_t>(n - 1) * kRecord;
    const off_t after = n <= count ? before + kRecord : before;
    r = ReplaceStore(store, file,
                     {{0, before, nullptr, 0},
                      {0, 0, bytes.data(), bytes.size()},
                      {after, file.length, nullptr, 0}});
    if (!r.Ok()) return r;
  }
  store.recordCount = static_cast<std::uint16_t>(std::max(count, n));
  store.highestCode = std::max(store.highestCode, store.recordBuffer.code);
  return DoneResult();
}

Result WriteExerciseRecord(ExerciseStore& store, std::uint32_t n, const ProblemModel& model,
                           std::string_view title, std::int32_t code) {
  ExerciseRecord record = store.recordBuffer;
  if (auto refusal = RecordFromExercise(model, title, code, record)) {
    return RefusedResult(*refusal);
  }
  const ExerciseRecord previous = store.recordBuffer;
  store.recordBuffer = record;
  Result r = WriteRecordBuffer(store, n);
  if (r.status == Status::Refused) store.recordBuffer = previous;
  if (!r.Ok()) return r;
  return DoneResult(CaseSavedMessage(title, code));
}

Result DeleteExerciseRecord(ExerciseStore& store, std::uint32_t n) {
  OpenStore file;
  Result r = OpenExisting(store, true, file);
  if (r.status == Status::Skipped) {
    store.recordCount = 0;
    return RefusedResult(NoSuchRecord(n));
  }
  if (!r.Ok()) return r;
  const std::uint32_t count = store.recordCount;
  if (n == 0 || n > count) return RefusedResult(NoSuchRecord(n));
  // The buffer ends up holding the last record moved down, as moving the
  // records one by one would leave it.
  RecordBytes last{};
  if (n < count) {
    r = ReadExactly(*store.fileOps, file.fd, last.data(), last.size(),
                    static_cast<off_t>(count - 1) * kRecord, store.path);
    if (!r.Ok()) return r;
  }
  const off_t before = static_cast<off_t>(n - 1) * kRecord;
  r = ReplaceStore(store, file,
                   {{0, before, nullptr, 0}, {before + kRecord, file.length, nullptr, 0}});
  if (!r.Ok()) return r;
  store.recordCount = static_cast<std::uint16_t>(count - 1);
  if (n < count) store.recordBuffer = DecodeRecord(last);
  return DoneResult();
}

namespace {

// Calls visit(n, bytes) for every whole record in file order, reading the
// file in chunks. `last` receives the bytes of the last record visited, kept
// apart from the chunk, which a failed read may have overwritten; `visited`
// counts the records. Missing store: no call, Done.
template <typename Visit>
Result WalkRecordBytes(ExerciseStore& store, Visit&& visit, RecordBytes& last,
                       std::uint32_t& visited) {
  visited = 0;
  OpenStore file;
  store.recordCount = 0;
  Result r = OpenExisting(store, false, file);
  if (r.status == Status::Skipped) return DoneResult();
  if (!r.Ok()) return r;
  const std::uint32_t count = store.recordCount;
  std::vector<std::uint8_t> chunk(
      std::min<std::uint32_t>(kWalkChunkRecords, std::max<std::uint32_t>(count, 1)) *
      L::kRecordSize);
  for (std::uint32_t first = 1; first <= count; first += kWalkChunkRecords) {
    const std::uint32_t records = std::min<std::uint32_t>(kWalkChunkRecords, count - first + 1);
    const std::size_t want = records * L::kRecordSize;
    r = ReadExactly(*store.fileOps, file.fd, chunk.data(), want,
                    static_cast<off_t>(first - 1) * kRecord, store.path);
    if (!r.Ok()) return r;
    for (std::uint32_t i = 0; i < records; ++i) {
      visit(first + i, std::span<const std::uint8_t, L::kRecordSize>(
                           chunk.data() + i * L::kRecordSize, L::kRecordSize));
    }
    std::memcpy(last.data(), chunk.data() + (records - 1) * L::kRecordSize, L::kRecordSize);
    visited += records;
  }
  r = file.Close(store.path);
  if (!r.Ok()) return r;
  const off_t whole = file.length / kRecord;
  if (whole > static_cast<off_t>(L::kMaxRecords)) {
    return DoneResult(StoreBeyondListMessage(store.path, static_cast<std::uint64_t>(whole)));
  }
  return DoneResult();
}

// The code and the title of a record straight from its bytes, as
// DecodeRecord and RecordTitle give them.
std::uint16_t CodeOf(std::span<const std::uint8_t, L::kRecordSize> bytes) {
  return static_cast<std::uint16_t>(bytes[L::kCodeOffset] | (bytes[L::kCodeOffset + 1] << 8));
}
std::string_view TitleOf(std::span<const std::uint8_t, L::kRecordSize> bytes) {
  const std::size_t n = std::min<std::size_t>(bytes[L::kTitleLengthOffset], L::kTitleSize);
  return std::string_view(reinterpret_cast<const char*>(bytes.data() + L::kTitleOffset), n);
}

// What every listing does after its walk: recordBuffer holds the last record
// read, highestCode the highest code listed when the walk succeeded.
Result FinishListing(ExerciseStore& store, const Result& r, const RecordBytes& last,
                     std::uint32_t visited, std::uint16_t highest) {
  if (visited > 0) store.recordBuffer = DecodeRecord(last);
  if (r.Ok()) store.highestCode = highest;
  return r;
}

// A listing of every record's code and title in file order: `reserve()` once,
// at the first record, then `add(code, title)` for each record; ends as every
// listing does.
template <typename Reserve, typename Add>
Result ListCodesAndTitles(ExerciseStore& store, Reserve&& reserve, Add&& add) {
  std::uint16_t highest = 0;
  RecordBytes last{};
  std::uint32_t visited = 0;
  const Result r = WalkRecordBytes(
      store,
      [&](std::uint32_t n, std::span<const std::uint8_t, L::kRecordSize> bytes) {
        if (n == 1) reserve();
        const std::uint16_t code = CodeOf(bytes);
        add(code, TitleOf(bytes));
        highest = std::max(highest, code);
      },
      last, visited);
  return FinishListing(store, r, last, visited, highest);
}

}  // namespace

Result WalkExerciseRecords(
    ExerciseStore& store,
    const std::function<void(std::uint32_t n, const ExerciseRecord& record)>& visit) {
  RecordBytes last{};
  std::uint32_t visited = 0;
  return WalkRecordBytes(
      store,
      [&](std::uint32_t n, std::span<const std::uint8_t, L::kRecordSize> bytes) {
        visit(n, DecodeRecord(bytes));
      },
      last, visited);
}

Result ListExercises(ExerciseStore& store, std::vector<ListedExercise>& list) {
  list.clear();
  return ListCodesAndTitles(
      store, [&] { list.reserve(store.recordCount); },
      [&](std::uint16_t code, std::string_view title) {
        list.push_back({code, std::string(title)});
      });
}

void ExerciseTitles::Clear() {
  codes_.clear();
  ends_.clear();
  bytes_.clear();
}

void ExerciseTitles::Reserve(std::size_t items, std::size_t bytes) {
  codes_.reserve(items);
  ends_.reserve(items);
  bytes_.reserve(bytes);
}

void ExerciseTitles::Add(std::uint16_t code, std::string_view title) {
  codes_.push_back(code);
  bytes_.append(title);
  ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

void ExerciseTitles::Set(std::size_t i, std::uint16_t code, std::string_view title) {
  const std::uint32_t begin = i == 0 ? 0 : ends_[i - 1];
  const std::uint32_t oldSize = ends_[i] - begin;
  bytes_.replace(begin, oldSize, title);
  const auto grown = static_cast<std::uint32_t>(title.size()) - oldSize;  // modulo 2^32
  for (std::size_t k = i; k < ends_.size(); ++k) ends_[k] += grown;
  codes_[i] = code;
}

std::string_view ExerciseTitles::Title(std::size_t i) const {
  const std::uint32_t begin = i == 0 ? 0 : ends_[i - 1];
  return std::string_view(bytes_).substr(begin, ends_[i] - begin);
}

Result ListExerciseTitles(ExerciseStore& store, ExerciseTitles& titles) {
  titles.Clear();
  return ListCodesAndTitles(
      store,
      // Titles are mostly short: a first guess of 24 bytes each, grown as needed.
      [&] { titles.Reserve(store.recordCount, std::size_t{24} * store.recordCount); },
      [&](std::uint16_t code, std::string_view title) { titles.Add(code, title); });
}

}  // namespace grafopt
