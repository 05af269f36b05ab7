#include "store/exercise_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

#include "numtext/real_format.h"
#include "store/replace_file.h"
#include "store/store_messages.h"

namespace grafopt {
namespace {

namespace L = record_layout;
constexpr off_t kRecord = static_cast<off_t>(L::kRecordSize);
// Records read at once by the walk, and bytes copied at once by a rewrite.
constexpr std::size_t kWalkChunkRecords = 208;
constexpr std::size_t kCopyChunk = 256 * 1024;

std::uint16_t CountOf(off_t length) {
  return static_cast<std::uint16_t>(
      std::min<off_t>(length / kRecord, static_cast<off_t>(L::kMaxRecords)));
}

// Reads exactly `size` bytes at `at`: 0, or the reason (EIO for a file that
// ends before them).
int ReadExactly(FileOps& ops, int fd, void* data, std::size_t size, off_t at) {
  const ssize_t got = ReadFully(ops, fd, data, size, at);
  if (got < 0) return errno;
  return static_cast<std::size_t>(got) == size ? 0 : EIO;
}

// An open store file; closes itself on paths that already failed.
struct OpenStore {
  FileOps* ops = nullptr;
  int fd = -1;
  off_t length = 0;
  mode_t mode = 0666;
  bool created = false;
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

// Opens an existing store with `flags`. Skipped when the file is missing.
Result OpenExisting(ExerciseStore& store, int flags, OpenStore& file) {
  file.ops = store.fileOps;
  // O_NONBLOCK: a FIFO of that name is refused below instead of blocking the open.
  file.fd = store.fileOps->Open(store.path, flags | O_NONBLOCK, 0);
  if (file.fd < 0) {
    if (errno == ENOENT) return SkippedResult();
    return RunTimeErrorResult("Cannot open", store.path, errno);
  }
  struct stat info {};
  if (store.fileOps->Fstat(file.fd, info) != 0) {
    return RunTimeErrorResult("Cannot measure", store.path, errno);
  }
  if (!S_ISREG(info.st_mode)) {
    return RunTimeErrorResult("Cannot open", store.path, NotRegularFileError(info.st_mode));
  }
  file.length = info.st_size;
  file.mode = info.st_mode & 07777;
  store.recordCount = CountOf(file.length);
  return DoneResult();
}

// Opens the store for a change, creating it empty when it is missing.
Result OpenForChange(ExerciseStore& store, OpenStore& file) {
  Result r = OpenExisting(store, O_RDWR, file);
  if (r.status != Status::Skipped) return r;
  file.fd = store.fileOps->Open(store.path, O_RDWR | O_CREAT | O_EXCL, 0666);
  if (file.fd < 0) return RunTimeErrorResult("Cannot create", store.path, errno);
  file.created = true;
  file.length = 0;
  store.recordCount = 0;
  return DoneResult();
}

// One piece of the new store: a byte range of the old file, or new bytes.
struct Piece {
  off_t from = 0;
  off_t to = 0;
  const std::uint8_t* bytes = nullptr;
  std::size_t size = 0;
};

// Writes the pieces to a temporary file beside the store, flushes it,
// renames it over the store and flushes the folder. On any failure the
// temporary file is removed and the store is as it was.
Result ReplaceStore(ExerciseStore& store, OpenStore& old, const std::vector<Piece>& pieces) {
  FileOps& ops = *store.fileOps;
  const std::string temp = TemporaryPathFor(store.path);
  const int fd = ops.Open(temp, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return RunTimeErrorResult("Cannot create", temp, errno);
  auto fail = [&](std::string_view what, const std::string& file, int e, bool open) {
    if (open) ops.Close(fd);
    ops.Unlink(temp);
    return RunTimeErrorResult(what, file, e);
  };
  if (ops.Fchmod(fd, old.mode) != 0) return fail("Cannot set the mode of", temp, errno, true);
  std::vector<std::uint8_t> buffer(kCopyChunk);
  off_t out = 0;
  for (const Piece& piece : pieces) {
    if (piece.bytes != nullptr) {
      if (!WriteFully(ops, fd, piece.bytes, piece.size, out)) {
        return fail("Cannot write", temp, errno, true);
      }
      out += static_cast<off_t>(piece.size);
      continue;
    }
    for (off_t at = piece.from; at < piece.to;) {
      const auto want = static_cast<std::size_t>(std::min<off_t>(piece.to - at, kCopyChunk));
      // EIO when the store shrank under us.
      if (const int e = ReadExactly(ops, old.fd, buffer.data(), want, at)) {
        return fail("Cannot read", store.path, e, true);
      }
      if (!WriteFully(ops, fd, buffer.data(), want, out)) {
        return fail("Cannot write", temp, errno, true);
      }
      at += static_cast<off_t>(want);
      out += static_cast<off_t>(want);
    }
  }
  Result placed = PutInPlace(ops, fd, temp, store.path, temp);
  if (!placed.Ok()) return placed;
  return old.Close(store.path);
}

Message NoSuchRecord(std::uint32_t n) {
  return {messages::kNoSuchRecordCaption, "Record " + std::to_string(n) + " is not in the store"};
}

}  // namespace

Result OpenExerciseStore(ExerciseStore& store) {
  OpenStore file;
  store.recordCount = 0;
  Result r = OpenExisting(store, O_RDONLY, file);
  if (r.status == Status::Skipped) return DoneResult();
  if (!r.Ok()) return r;
  return file.Close(store.path);
}

Result ReadExerciseRecord(ExerciseStore& store, std::uint32_t n) {
  OpenStore file;
  store.recordCount = 0;
  Result r = OpenExisting(store, O_RDONLY, file);
  if (!r.Ok()) return r;
  if (n == 0 || n > store.recordCount) {
    Result closed = file.Close(store.path);
    return closed.Ok() ? SkippedResult() : closed;
  }
  RecordBytes bytes{};
  if (const int e = ReadExactly(*store.fileOps, file.fd, bytes.data(), bytes.size(),
                                static_cast<off_t>(n - 1) * kRecord)) {
    return RunTimeErrorResult("Cannot read", store.path, e);
  }
  r = file.Close(store.path);
  if (!r.Ok()) return r;
  store.recordBuffer = DecodeRecord(bytes);
  return DoneResult();
}

Result WriteRecordBuffer(ExerciseStore& store, std::uint32_t n) {
  OpenStore file;
  // Refusals are decided on the file as it is now, before anything is created.
  Result r = OpenExisting(store, O_RDWR, file);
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
  if (file.fd < 0) {
    r = OpenForChange(store, file);
    if (!r.Ok()) return r;
  }
  const RecordBytes bytes = EncodeRecord(store.recordBuffer);
  FileOps& ops = *store.fileOps;
  if (n == count + 1 && file.length == static_cast<off_t>(count) * kRecord) {
    // Append at the end: the whole record, then a flush. A failure cuts the
    // file back, so no torn record is left behind.
    const off_t at = file.length;
    if (!WriteFully(ops, file.fd, bytes.data(), bytes.size(), at) || ops.Fsync(file.fd) != 0) {
      const int e = errno;
      (void)ops.Ftruncate(file.fd, at);
      return RunTimeErrorResult("Cannot write", store.path, e);
    }
    r = file.Close(store.path);
    if (!r.Ok()) return r;
    if (file.created) {
      r = SyncFolder(ops, store.path);
      if (!r.Ok()) return r;
    }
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
  Result r = OpenExisting(store, O_RDWR, file);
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
    if (const int e = ReadExactly(*store.fileOps, file.fd, last.data(), last.size(),
                                  static_cast<off_t>(count - 1) * kRecord)) {
      return RunTimeErrorResult("Cannot read", store.path, e);
    }
  }
  const off_t before = static_cast<off_t>(n - 1) * kRecord;
  r = ReplaceStore(store, file,
                   {{0, before, nullptr, 0}, {before + kRecord, file.length, nullptr, 0}});
  if (!r.Ok()) return r;
  store.recordCount = static_cast<std::uint16_t>(count - 1);
  if (n < count) store.recordBuffer = DecodeRecord(last);
  return DoneResult();
}

Result WalkExerciseRecords(
    ExerciseStore& store,
    const std::function<void(std::uint32_t n, const ExerciseRecord& record)>& visit) {
  OpenStore file;
  store.recordCount = 0;
  Result r = OpenExisting(store, O_RDONLY, file);
  if (r.status == Status::Skipped) return DoneResult();
  if (!r.Ok()) return r;
  const std::uint32_t count = store.recordCount;
  std::vector<std::uint8_t> chunk(kWalkChunkRecords * L::kRecordSize);
  for (std::uint32_t first = 1; first <= count; first += kWalkChunkRecords) {
    const std::uint32_t records = std::min<std::uint32_t>(kWalkChunkRecords, count - first + 1);
    const std::size_t want = records * L::kRecordSize;
    if (const int e = ReadExactly(*store.fileOps, file.fd, chunk.data(), want,
                                  static_cast<off_t>(first - 1) * kRecord)) {
      return RunTimeErrorResult("Cannot read", store.path, e);
    }
    for (std::uint32_t i = 0; i < records; ++i) {
      const std::span<const std::uint8_t, L::kRecordSize> bytes(chunk.data() + i * L::kRecordSize,
                                                                L::kRecordSize);
      visit(first + i, DecodeRecord(bytes));
    }
  }
  return file.Close(store.path);
}

Result ListExercises(ExerciseStore& store, std::vector<ListedExercise>& list) {
  list.clear();
  std::uint16_t highest = 0;
  Result r = WalkExerciseRecords(store, [&](std::uint32_t, const ExerciseRecord& record) {
    list.push_back({record.code, RecordTitle(record)});
    highest = std::max(highest, record.code);
    store.recordBuffer = record;
  });
  if (!r.Ok()) return r;
  store.highestCode = highest;
  return r;
}

}  // namespace grafopt
