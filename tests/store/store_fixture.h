#pragma once
// Helpers for the store tests: a temporary folder per test, whole-file
// reads and writes, exercises built from constraint texts, and a file system
// whose calls can be made to fail, to fill up, or to stop the process.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "core/parser.h"
#include "core/problem_model.h"
#include "store/file_ops.h"

namespace grafopt::testing {

inline ProblemModel ModelOf(std::initializer_list<const char*> texts, double a = 0, double b = 0) {
  ProblemModel model;
  for (const char* text : texts) {
    Constraint c;
    EXPECT_TRUE(ConstraintFromText(text, c)) << text;
    model.constraints[++model.constraintCount] = c;
  }
  RebuildLines(model);
  model.objectiveA = a;
  model.objectiveB = b;
  return model;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "grafopt-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
  std::filesystem::path folder_;
};

// The real file calls, with a hook asked before each one: a hook that
// returns an errno value other than 0 makes that call fail with it.
// `writeBudget` bytes may be written in all before writes fail with ENOSPC
// (a full disk; the write that crosses the limit is cut short).
class ScriptedOps : public FileOps {
 public:
  enum class Call { Open, PRead, PWrite, Fstat, Fchmod, Ftruncate, Fsync, Close, Rename, Unlink };
  std::function<int(Call call, const std::string& path, int flags)> hook;
  long long writeBudget = -1;
  int calls = 0;

  int Open(const std::string& path, int flags, mode_t mode) override {
    if (int e = Ask(Call::Open, path, flags)) return Fail(e);
    return FileOps::Open(path, flags, mode);
  }
  ssize_t PRead(int fd, void* b, std::size_t n, off_t at) override {
    if (int e = Ask(Call::PRead)) return Fail(e);
    return FileOps::PRead(fd, b, n, at);
  }
  ssize_t PWrite(int fd, const void* b, std::size_t n, off_t at) override {
    if (int e = Ask(Call::PWrite)) return Fail(e);
    if (writeBudget >= 0) {
      if (writeBudget == 0) return Fail(ENOSPC);
      n = std::min<std::size_t>(n, static_cast<std::size_t>(writeBudget));
    }
    const ssize_t done = FileOps::PWrite(fd, b, n, at);
    if (done > 0 && writeBudget >= 0) writeBudget -= done;
    return done;
  }
  int Fstat(int fd, struct stat& info) override {
    if (int e = Ask(Call::Fstat)) return Fail(e);
    return FileOps::Fstat(fd, info);
  }
  int Fchmod(int fd, mode_t mode) override {
    if (int e = Ask(Call::Fchmod)) return Fail(e);
    return FileOps::Fchmod(fd, mode);
  }
  int Ftruncate(int fd, off_t length) override {
    if (int e = Ask(Call::Ftruncate)) return Fail(e);
    return FileOps::Ftruncate(fd, length);
  }
  int Fsync(int fd) override {
    if (int e = Ask(Call::Fsync)) return Fail(e);
    return FileOps::Fsync(fd);
  }
  int Close(int fd) override {
    const int e = Ask(Call::Close);
    const int r = FileOps::Close(fd);  // the descriptor is released either way
    return e ? Fail(e) : r;
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (int e = Ask(Call::Rename, to)) return Fail(e);
    return FileOps::Rename(from, to);
  }
  int Unlink(const std::string& path) override {
    if (int e = Ask(Call::Unlink, path)) return Fail(e);
    return FileOps::Unlink(path);
  }

 private:
  int Ask(Call call, const std::string& path = {}, int flags = 0) {
    ++calls;
    return hook ? hook(call, path, flags) : 0;
  }
  static int Fail(int e) {
    errno = e;
    return -1;
  }
};

}  // namespace grafopt::testing
