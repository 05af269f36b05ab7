// Faults while the store changes: every failing file call, a full disk, a
// read-only folder, and a process killed in the middle of a change. Each
// leaves the old store or the new one, never a mixture, and no failure is
// reported as a success.

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/solve.h"
#include "store/exercise_file.h"
#include "store/exercise_texts.h"
#include "store_fixture.h"

namespace grafopt {
namespace {

using testing::ModelOf;
using testing::ReadFile;
using testing::ScriptedOps;
using testing::WriteFile;
using Call = ScriptedOps::Call;

std::string RecordsOf(int count, int firstCode = 1) {
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    ExerciseRecord r;
    EXPECT_FALSE(RecordFromExercise(ModelOf({"x>=0", "x+y<=4"}, 1, 2),
                                    "title " + std::to_string(firstCode + i), firstCode + i, r));
    const RecordBytes b = EncodeRecord(r);
    bytes.append(b.begin(), b.end());
  }
  return bytes;
}

// One change of the store, with its contents before and after.
struct Change {
  const char* name;
  std::string before;
  std::string after;
  std::function<Result(ExerciseStore&)> run;
};

std::vector<Change> Changes() {
  const std::string three = RecordsOf(3);
  const std::string newRecord = [] {
    ExerciseRecord r;
    EXPECT_FALSE(RecordFromExercise(ModelOf({"x>=0", "x+y<=4"}, 1, 2), "new", 9, r));
    const RecordBytes b = EncodeRecord(r);
    return std::string(b.begin(), b.end());
  }();
  auto write = [](std::uint32_t n) {
    return [n](ExerciseStore& s) {
      return WriteExerciseRecord(s, n, ModelOf({"x>=0", "x+y<=4"}, 1, 2), "new", 9);
    };
  };
  return {
      {"delete record 1", three, three.substr(315),
       [](ExerciseStore& s) { return DeleteExerciseRecord(s, 1); }},
      {"overwrite record 2", three, three.substr(0, 315) + newRecord + three.substr(630), write(2)},
      {"overwrite the last record", three, three.substr(0, 630) + newRecord, write(3)},
      {"append", three, three + newRecord, write(4)},
      {"append in front of a tail", three + "tail", three + newRecord + "tail", write(4)},
      {"append to a missing store", "", newRecord, write(1)},
  };
}

class StoreFaultTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    store_.path = PathOf("Grafopt.exc");
    store_.fileOps = &ops_;
  }
  void Prepare(const Change& c) {
    std::filesystem::remove(store_.path);
    if (!c.before.empty()) WriteFile(store_.path, c.before);
    ops_.Reset();
    store_.recordBuffer = {};
  }
  std::string Contents() {
    return std::filesystem::exists(store_.path) ? ReadFile(store_.path) : std::string();
  }
  void ExpectOldOrNew(const Change& c) {
    const std::string now = Contents();
    EXPECT_TRUE(now == c.before || now == c.after)
        << "store of " << now.size() << " bytes is neither the old (" << c.before.size()
        << ") nor the new (" << c.after.size() << ")";
  }
  void ExpectNoTemporaryFile() {
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      EXPECT_EQ(entry.path().filename(), "Grafopt.exc") << "left behind: " << entry.path();
    }
  }
  ScriptedOps ops_;
  ExerciseStore store_;
};

TEST_F(StoreFaultTest, EveryFailingCallIsARunTimeErrorAndLeavesOldOrNew) {
  for (const Change& c : Changes()) {
    SCOPED_TRACE(c.name);
    Prepare(c);
    ASSERT_TRUE(c.run(store_).Ok());
    ASSERT_EQ(Contents(), c.after);
    const int calls = ops_.calls;
    for (int k = 1; k <= calls; ++k) {
      SCOPED_TRACE("failing call " + std::to_string(k));
      Prepare(c);
      ops_.hook = [k, this](Call, const std::string&, int) { return ops_.calls == k ? EIO : 0; };
      const Result r = c.run(store_);
      EXPECT_EQ(r.status, Status::RunTimeError);
      EXPECT_EQ(r.message.caption, "Run-time error");
      EXPECT_NE(r.message.text.find("Input/output error"), std::string::npos) << r.message.text;
      ExpectOldOrNew(c);
      ExpectNoTemporaryFile();
    }
  }
}

TEST_F(StoreFaultTest, FullDiskLeavesTheOldStore) {
  for (const Change& c : Changes()) {
    SCOPED_TRACE(c.name);
    // Every change writes at least one whole record; a replace writes the whole store.
    const bool simpleAppend = c.before.size() % 315 == 0 && c.after.size() == c.before.size() + 315;
    const long long whole = simpleAppend ? 314 : static_cast<long long>(c.after.size()) - 1;
    for (const long long budget : {0LL, 100LL, 314LL, whole}) {
      SCOPED_TRACE("bytes that fit: " + std::to_string(budget));
      Prepare(c);
      ops_.writeBudget = budget;
      const Result r = c.run(store_);
      EXPECT_EQ(r.status, Status::RunTimeError);
      EXPECT_NE(r.message.text.find("No space left on device"), std::string::npos)
          << r.message.text;
      // A failed append is cut back; a failed copy never replaces the store.
      const std::string now = Contents();
      EXPECT_TRUE(now == c.before) << now.size();
      ExpectNoTemporaryFile();
    }
  }
}

TEST_F(StoreFaultTest, ReadOnlyFolderRefusesEveryChange) {
  for (const Change& c : Changes()) {
    SCOPED_TRACE(c.name);
    Prepare(c);
    ops_.hook = [](Call call, const std::string&, int flags) {
      const bool writes = call == Call::Open && (flags & (O_WRONLY | O_RDWR | O_CREAT));
      return writes || call == Call::Rename ? EROFS : 0;
    };
    const Result r = c.run(store_);
    EXPECT_EQ(r.status, Status::RunTimeError);
    EXPECT_NE(r.message.text.find("Read-only file system"), std::string::npos) << r.message.text;
    EXPECT_EQ(Contents(), c.before);
  }
}

// A store that nobody may write is refused even where the system would let
// this user write it (root): no change is made to it. It is still listed and
// read.
TEST_F(StoreFaultTest, StoreWithoutWriteBitsIsReadButRefusesEveryChange) {
  WriteFile(store_.path, RecordsOf(3));
  ASSERT_EQ(::chmod(store_.path.c_str(), 0444), 0);
  EXPECT_TRUE(OpenExerciseStore(store_).Ok());
  EXPECT_EQ(store_.recordCount, 3);
  ASSERT_TRUE(ReadExerciseRecord(store_, 3).Ok());
  EXPECT_EQ(RecordTitle(store_.recordBuffer), "title 3");
  for (const Change& c : Changes()) {
    if (c.before.empty()) continue;  // nothing there to protect
    SCOPED_TRACE(c.name);
    Prepare(c);
    ASSERT_EQ(::chmod(store_.path.c_str(), 0444), 0);
    const Result r = c.run(store_);
    EXPECT_EQ(r.status, Status::RunTimeError);
    EXPECT_EQ(r.failure.errorNumber, EACCES);
    EXPECT_EQ(Contents(), c.before);
    ExpectNoTemporaryFile();
    // One write bit, even for others only, lets root change it.
    if (::geteuid() != 0) continue;
    Prepare(c);
    ASSERT_EQ(::chmod(store_.path.c_str(), 0442), 0);
    EXPECT_TRUE(c.run(store_).Ok());
    EXPECT_EQ(Contents(), c.after);
  }
}

// Each call of a record read failed in turn: a run-time error, and the
// record buffer keeps what it held, never an empty record.
TEST_F(StoreFaultTest, AFailedReadLoadsNoRecord) {
  WriteFile(store_.path, RecordsOf(3));
  ops_.Reset();
  ASSERT_TRUE(ReadExerciseRecord(store_, 2).Ok());
  const RecordBytes second = EncodeRecord(store_.recordBuffer);
  const int calls = ops_.calls;
  ASSERT_GE(calls, 4);  // open, measure, read, close
  for (int k = 1; k <= calls; ++k) {
    SCOPED_TRACE("failing call " + std::to_string(k));
    ops_.Reset();
    store_.recordBuffer = DecodeRecord(second);
    ops_.hook = [k, this](Call, const std::string&, int) { return ops_.calls == k ? EIO : 0; };
    const Result r = ReadExerciseRecord(store_, 3);
    EXPECT_EQ(r.status, Status::RunTimeError);
    EXPECT_EQ(r.failure.errorNumber, EIO);
    EXPECT_EQ(EncodeRecord(store_.recordBuffer), second);
  }
}

// A child process makes the change and is killed at its k-th file call;
// the store it leaves is the old or the new one.
TEST_F(StoreFaultTest, ProcessKilledAtAnyCallLeavesOldOrNew) {
  for (const Change& c : Changes()) {
    SCOPED_TRACE(c.name);
    Prepare(c);
    ASSERT_TRUE(c.run(store_).Ok());
    const int calls = ops_.calls;
    for (int k = 1; k <= calls; ++k) {
      SCOPED_TRACE("killed at call " + std::to_string(k));
      Prepare(c);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ops_.hook = [k, this](Call, const std::string&, int) {
          if (ops_.calls == k) ::raise(SIGKILL);
          return 0;
        };
        (void)c.run(store_);
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFSIGNALED(status));
      ExpectOldOrNew(c);
      // The killed change's temporary file may stay; it is never read as the
      // store, and the next change of the store removes it.
      store_.fileOps = &SystemFileOps();
      std::vector<ListedExercise> list;
      EXPECT_TRUE(ListExercises(store_, list).Ok());
      Prepare(c);
      store_.fileOps = &SystemFileOps();
      EXPECT_TRUE(c.run(store_).Ok());
      ExpectNoTemporaryFile();
      store_.fileOps = &ops_;
    }
  }
}

// The steps of each change, in order: a replace writes, flushes, renames
// and flushes the folder; an append writes in place and flushes.
TEST_F(StoreFaultTest, EveryChangeFlushesItsStepsInOrder) {
  const std::vector<std::string> replaced = {"write", "flush", "rename", "flush folder"};
  const std::vector<std::string> appended = {"write", "flush"};
  for (const Change& c : Changes()) {
    SCOPED_TRACE(c.name);
    Prepare(c);
    ASSERT_TRUE(c.run(store_).Ok());
    ASSERT_EQ(Contents(), c.after);
    std::vector<std::string> steps;
    for (const ScriptedOps::Event& e : ops_.trace) {
      const bool folder = (e.flags & O_DIRECTORY) && (e.flags & O_TMPFILE) != O_TMPFILE;
      const char* step = e.call == Call::PWrite   ? "write"
                         : e.call == Call::Fsync  ? (folder ? "flush folder" : "flush")
                         : e.call == Call::Rename ? "rename"
                                                  : nullptr;
      if (step != nullptr && (steps.empty() || steps.back() != step)) steps.push_back(step);
    }
    const bool inPlace = std::string(c.name) == "append";
    EXPECT_EQ(steps, inPlace ? appended : replaced);
  }
}

// A store that is a link (a store shared from another folder) is changed
// where the link leads by every change, and the link stays.
TEST_F(StoreFaultTest, LinkedStoreIsChangedWhereTheLinkLeads) {
  const std::filesystem::path shared = folder_ / "shared" / "Grafopt.exc";
  std::filesystem::create_directory(folder_ / "shared");
  for (const Change& c : Changes()) {
    SCOPED_TRACE(c.name);
    Prepare(c);
    std::filesystem::remove(shared);
    if (std::filesystem::exists(store_.path)) std::filesystem::rename(store_.path, shared);
    std::filesystem::create_symlink("shared/Grafopt.exc", store_.path);
    ASSERT_TRUE(c.run(store_).Ok());
    EXPECT_TRUE(std::filesystem::is_symlink(store_.path));
    EXPECT_EQ(ReadFile(shared), c.after);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_ / "shared"), {}), 1);
    std::filesystem::remove(store_.path);
  }
}

// A store longer than the 65535 records that can be listed: the listing
// says so, and no change touches the records behind those.
TEST_F(StoreFaultTest, RecordsBeyondTheListAreKeptByEveryChange) {
  const std::string one = RecordsOf(1);
  std::string listed;
  for (int i = 0; i < 65535; ++i) listed += one;
  const std::string beyond = RecordsOf(3, 60000) + "tail";
  store_.fileOps = &SystemFileOps();
  WriteFile(store_.path, listed + beyond);
  std::vector<ListedExercise> list;
  const Result r = ListExercises(store_, list);
  EXPECT_TRUE(r.Ok());
  EXPECT_EQ(list.size(), 65535u);
  EXPECT_EQ(r.message.caption, "Exercises not listed");
  EXPECT_TRUE(r.message.exclamation);
  EXPECT_NE(r.message.text.find("holds 65538 exercises"), std::string::npos) << r.message.text;

  const auto model = ModelOf({"x>=0", "x+y<=4"}, 1, 2);
  EXPECT_EQ(WriteExerciseRecord(store_, 65536, model, "new", 9).status, Status::Refused);
  EXPECT_TRUE(ReadFile(store_.path) == listed + beyond);
  ASSERT_TRUE(WriteExerciseRecord(store_, 2, model, "new", 9).Ok());
  const std::string fresh = ReadFile(store_.path).substr(315, 315);
  EXPECT_NE(fresh, one);
  EXPECT_TRUE(ReadFile(store_.path) == one + fresh + listed.substr(630) + beyond);
  ASSERT_TRUE(DeleteExerciseRecord(store_, 1).Ok());
  EXPECT_TRUE(ReadFile(store_.path) == fresh + listed.substr(630) + beyond);
  // The last record that can be listed is written in place.
  const std::string before = ReadFile(store_.path);
  ASSERT_TRUE(WriteExerciseRecord(store_, 65535, model, "last", 10).Ok());
  const std::string after = ReadFile(store_.path);
  constexpr std::size_t kLast = 65534 * std::size_t{315};
  ASSERT_EQ(after.size(), before.size());
  EXPECT_TRUE(after.compare(0, kLast, before, 0, kLast) == 0);
  EXPECT_TRUE(after.compare(kLast + 315, std::string::npos, before, kLast + 315) == 0);
  ASSERT_TRUE(ReadExerciseRecord(store_, 65535).Ok());
  EXPECT_EQ(RecordTitle(store_.recordBuffer), "last");
}

// The same with the real file calls and a kill at a random moment.
TEST_F(StoreFaultTest, DeleteKilledAtRandomMomentsLeavesOldOrNew) {
  const std::string before = RecordsOf(3000);
  const Change c{"delete record 1", before, before.substr(315), {}};
  // How long one delete takes here, so that the kills spread over all of it.
  WriteFile(store_.path, before);
  const auto start = std::chrono::steady_clock::now();
  {
    ExerciseStore store;
    store.path = store_.path;
    ASSERT_TRUE(DeleteExerciseRecord(store, 1).Ok());
  }
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count() +
                    1;
  std::mt19937 random(20261222);
  int sawOld = 0, sawNew = 0;
  for (int round = 0; round < 25; ++round) {
    WriteFile(store_.path, before);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ExerciseStore store;
      store.path = store_.path;
      ::_exit(DeleteExerciseRecord(store, 1).Ok() ? 0 : 1);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % (span + span / 4)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    const std::string now = ReadFile(store_.path);
    sawOld += now == before;
    sawNew += now == c.after;
    ExpectOldOrNew(c);
  }
  RecordProperty("old", sawOld);
  RecordProperty("new", sawNew);
}

// Saving a statement or a report over an existing one: a failure at any
// file call leaves the old file whole or the new one, and no temporary file.
class TextFileFaultTest : public testing::TempFolderTest {
 protected:
  struct Save {
    const char* name;
    const char* file;
    std::function<Result(FileOps&)> run;
  };
  std::vector<Save> Saves() {
    const std::string base = folder_.string();
    return {
        {"statement", "Prbls/7.enu",
         [base](FileOps& ops) { return SaveStatementFile(base, 7, "New statement", ops); }},
        {"report", "Prbls/7.prb",
         [base, this](FileOps& ops) { return SaveSolvedExercise(base, 7, "t", "", model_, ops); }},
    };
  }
  void Prepare(const Save& s) {
    std::filesystem::remove_all(folder_ / "Prbls");
    std::filesystem::create_directory(folder_ / "Prbls");
    WriteFile(folder_ / s.file, kOld);
    ops_.Reset();
  }
  void ExpectOnly(const Save& s) {
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "Prbls")) {
      EXPECT_EQ(entry.path().filename(), std::filesystem::path(s.file).filename())
          << "left behind: " << entry.path();
    }
  }
  static constexpr const char* kOld = "Old text\r\nof two lines\r\n";
  ProblemModel model_ = [] {
    ProblemModel m = ModelOf({"x>=0", "y>=0", "x+y<=4"});
    EXPECT_TRUE(Solve(m, "1", "2").ok);
    return m;
  }();
  ScriptedOps ops_;
};

TEST_F(TextFileFaultTest, FullDiskMidwayLeavesTheOldFile) {
  for (const Save& s : Saves()) {
    // The new statement has 15 bytes: the last budget cuts off only its line end.
    for (const long long budget : {0LL, 5LL, 14LL}) {
      SCOPED_TRACE(std::string(s.name) + ", bytes that fit: " + std::to_string(budget));
      Prepare(s);
      ops_.writeBudget = budget;
      const Result r = s.run(ops_);
      EXPECT_EQ(r.status, Status::RunTimeError);
      EXPECT_NE(r.message.text.find("No space left on device"), std::string::npos)
          << r.message.text;
      EXPECT_EQ(ReadFile(folder_ / s.file), kOld);
      ExpectOnly(s);
    }
  }
}

TEST_F(TextFileFaultTest, EveryFailingCallLeavesOldOrNew) {
  for (const Save& s : Saves()) {
    SCOPED_TRACE(s.name);
    Prepare(s);
    ASSERT_TRUE(s.run(ops_).Ok());
    const std::string fresh = ReadFile(folder_ / s.file);
    ASSERT_NE(fresh, kOld);
    const int calls = ops_.calls;
    for (int k = 1; k <= calls; ++k) {
      SCOPED_TRACE("failing call " + std::to_string(k));
      Prepare(s);
      ops_.hook = [k, this](Call, const std::string&, int) { return ops_.calls == k ? EIO : 0; };
      const Result r = s.run(ops_);
      const std::string now = ReadFile(folder_ / s.file);
      // Skipped before the text could be written; a run-time error after.
      // Only a failed close of the file's writability probe is harmless.
      if (r.status == Status::Done) {
        EXPECT_EQ(now, fresh);
      } else if (r.status == Status::Skipped) {
        EXPECT_EQ(now, kOld);
      } else {
        EXPECT_EQ(r.status, Status::RunTimeError);
        EXPECT_TRUE(now == kOld || now == fresh) << now;
      }
      ExpectOnly(s);
    }
  }
}

TEST_F(TextFileFaultTest, FileThatCannotBeWrittenIsSkippedAndKept) {
  struct Row {
    const char* name;
    std::function<void(const std::filesystem::path& file)> prepare;
    int reason;
  };
  const Row rows[] = {
      // Read-only for everyone: skipped even where the system would let us write it.
      {"read-only file",
       [](const std::filesystem::path& file) {
         std::filesystem::permissions(
             file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
       },
       EACCES},
      {"folder not writable",
       [this](const std::filesystem::path&) {
         ops_.hook = [](Call call, const std::string&, int flags) {
           const bool creates = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
           return call == Call::Open && creates ? EACCES : 0;
         };
       },
       EACCES},
  };
  for (const Save& s : Saves()) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(s.name) + ", " + row.name);
      Prepare(s);
      const std::filesystem::path file = folder_ / s.file;
      const auto mode = std::filesystem::status(file).permissions();
      row.prepare(file);
      const auto prepared = std::filesystem::status(file).permissions();
      const Result r = s.run(ops_);
      EXPECT_EQ(r.status, Status::Skipped);
      EXPECT_EQ(r.failure.errorNumber, row.reason);
      EXPECT_EQ(ReadFile(file), kOld);
      EXPECT_EQ(std::filesystem::status(file).permissions(), prepared);
      ExpectOnly(s);
      std::filesystem::permissions(file, mode);
    }
  }
}

// A real full disk and a real read-only folder, on a small tmpfs mounted
// for the test (needs the right to mount; skipped without it).
class SmallDiskTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    mount_ = (folder_ / "disk").string();
    std::filesystem::create_directory(mount_);
    if (::mount("tmpfs", mount_.c_str(), "tmpfs", 0, "size=64k") != 0) {
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    mounted_ = true;
    store_.path = mount_ + "/Grafopt.exc";
  }
  void TearDown() override {
    if (mounted_) ::umount(mount_.c_str());
    TempFolderTest::TearDown();
  }
  std::string mount_;
  bool mounted_ = false;
  ExerciseStore store_;
};

TEST_F(SmallDiskTest, FullDiskKeepsTheStore) {
  // 117 records fill nine pages all but 9 bytes: a second copy does not fit
  // the 16 pages of the disk, and once the disk is full neither does one more record.
  const std::string before = RecordsOf(117);
  WriteFile(store_.path, before);
  ASSERT_EQ(ReadFile(store_.path), before);
  Result r = DeleteExerciseRecord(store_, 1);
  EXPECT_EQ(r.status, Status::RunTimeError);
  EXPECT_NE(r.message.text.find("No space left on device"), std::string::npos) << r.message.text;
  EXPECT_TRUE(ReadFile(store_.path) == before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mount_), {}), 1);

  // Fill the rest of the disk; an append then fails and is cut back.
  WriteFile(mount_ + "/filler", std::string(64 * 1024, 'f'));
  r = WriteExerciseRecord(store_, 118, ModelOf({"x>=0"}, 1, 2), "t", 1);
  EXPECT_EQ(r.status, Status::RunTimeError);
  EXPECT_TRUE(ReadFile(store_.path) == before);
}

TEST_F(SmallDiskTest, ReadOnlyFolderKeepsTheStoreAndSkipsTextFiles) {
  const std::string before = RecordsOf(3);
  WriteFile(store_.path, before);
  std::filesystem::create_directory(mount_ + "/Prbls");
  ASSERT_EQ(::mount("tmpfs", mount_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0)
      << std::strerror(errno);
  EXPECT_EQ(DeleteExerciseRecord(store_, 1).status, Status::RunTimeError);
  EXPECT_EQ(WriteExerciseRecord(store_, 2, ModelOf({"x>=0"}, 1, 2), "t", 1).status,
            Status::RunTimeError);
  EXPECT_EQ(WriteExerciseRecord(store_, 4, ModelOf({"x>=0"}, 1, 2), "t", 1).status,
            Status::RunTimeError);
  EXPECT_TRUE(ReadFile(store_.path) == before);
  // Reading still works.
  std::vector<ListedExercise> list;
  EXPECT_TRUE(ListExercises(store_, list).Ok());
  EXPECT_EQ(list.size(), 3u);
  // Text files that cannot be created are skipped without a message.
  EXPECT_EQ(SaveStatementFile(mount_, 1, "text").status, Status::Skipped);
}

}  // namespace
}  // namespace grafopt
