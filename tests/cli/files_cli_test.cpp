// grafopt-solve's files end to end: the picture and the report are written
// only through the safe replace, so what is not a regular file is refused
// untouched, a full disk is named as such, a link stays a link; and a store
// longer than the list is said to be so.

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../fileio/temp_folder.h"
#include "run_process.h"
#include "stored_record.h"

namespace grafopt {
namespace {

using testing::ReadWholeFile;
using testing::RecordBytesOf;
using testing::RunSolveProgram;
using testing::WriteFile;
using Args = std::vector<std::string>;
namespace fs = std::filesystem;

const Args kSquare = {"x>=0", "y>=0", "x+y<=4", "x<=3"};

// The file options; --png only where the picture writer is built.
const std::vector<const char*> kFileOptions = {
#ifdef GRAFOPT_CLI_TEST_PNG
    "--png",
#endif
    "--report"};

Args Solving(const std::string& option, const std::string& path) {
  Args args = {"-a", "2", "-b", "3", option, path};
  args.insert(args.end(), kSquare.begin(), kSquare.end());
  return args;
}

class FilesCliTest : public testing::TempFolderTest {
 protected:
  FilesCliTest() : TempFolderTest("grafopt-cli-files") {}
  void TearDown() override {
    if (mounted_) ::umount(disk_.c_str());
    TempFolderTest::TearDown();
  }
  // A small tmpfs at disk_, or false when this machine does not allow mounting.
  bool MountSmallDisk(const char* size) {
    disk_ = (folder_ / "disk").string();
    fs::create_directory(disk_);
    mounted_ = ::mount("tmpfs", disk_.c_str(), "tmpfs", 0, size) == 0;
    return mounted_;
  }
  std::string disk_;
  bool mounted_ = false;
};

TEST_F(FilesCliTest, WhatIsNotARegularFileIsRefusedAndLeftAlone) {
  struct Kind {
    const char* name;
    std::function<bool(const std::string&)> make;  // false: cannot be made here
    mode_t type;
  };
  const Kind kinds[] = {
      {"FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0666) == 0; }, S_IFIFO},
      {"device",
       [](const std::string& p) {
         return ::mknod(p.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;  // a null device
       },
       S_IFCHR},
      {"folder", [](const std::string& p) { return fs::create_directory(p); }, S_IFDIR},
  };
  for (const Kind& kind : kinds) {
    for (const char* option : kFileOptions) {
      SCOPED_TRACE(std::string(kind.name) + " as " + option);
      const std::string path = (folder_ / "target").string();
      fs::remove_all(path);
      if (!kind.make(path)) {
        std::cout << "no " << kind.name << " can be made here: row skipped\n";
        continue;
      }
      const auto r = RunSolveProgram(Solving(option, path));
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_EQ(r.err, "Run-time error\nCannot write " + path + ": not a regular file\n");
      struct stat info {};
      ASSERT_EQ(::lstat(path.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & S_IFMT, kind.type);
      EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 1);
    }
  }
}

TEST_F(FilesCliTest, FullDiskIsSaidAndTheOldFileKept) {
  if (!MountSmallDisk("size=16k")) {
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  }
  for (const char* option : kFileOptions) {
    SCOPED_TRACE(option);
    const std::string path = disk_ + "/out";
    WriteFile(path, "old");
    // Fill what is left of the disk.
    WriteFile(disk_ + "/filler", std::string(16 * 1024, 'f'));
    const auto r = RunSolveProgram(Solving(option, path));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Run-time error\nCannot write " + path + ": No space left on device\n");
    EXPECT_EQ(ReadWholeFile(path), "old");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(disk_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"filler", "out"}));
    fs::remove(disk_ + "/filler");
  }
}

TEST_F(FilesCliTest, LinkIsWrittenThroughAndTheLongestNameTaken) {
  fs::create_directory(folder_ / "real");
  for (const char* option : kFileOptions) {
    SCOPED_TRACE(option);
    const fs::path real = folder_ / "real" / "file";
    const fs::path link = folder_ / "link";
    fs::remove(link);
    WriteFile(real, "old");
    fs::create_symlink("real/file", link);
    auto r = RunSolveProgram(Solving(option, link.string()));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(ReadWholeFile(real.string()), "old");

    const std::string longest = (folder_ / std::string(255, 'n')).string();
    WriteFile(longest, "old");
    r = RunSolveProgram(Solving(option, longest));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(ReadWholeFile(longest), "old");
  }
}

// Another user's link in a sticky folder that anyone may write (a /tmp of
// its own) is not followed, with the reason on standard error; the same
// link in a plain folder is. Giving the link another owner needs root.
TEST_F(FilesCliTest, AnotherUsersLinkInAStickySharedFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link another user's owner needs root";
  const fs::path victim = folder_ / "victim";
  for (const mode_t mode : {mode_t{01777}, mode_t{0777}}) {
    const bool sticky = mode == 01777;
    SCOPED_TRACE(sticky ? "sticky" : "plain");
    const fs::path shared = folder_ / (sticky ? "tmp" : "plain");
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), mode), 0);
    const fs::path link = shared / "r.prb";
    fs::create_symlink(victim, link);
    ASSERT_EQ(::lchown(link.c_str(), 65534, static_cast<gid_t>(-1)), 0);
    WriteFile(victim, "precious");
    const auto r = RunSolveProgram(Solving("--report", link.string()));
    if (sticky) {
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_NE(r.err.find("Cannot write " + link.string() +
                           ": a link owned by another user in a sticky folder"),
                std::string::npos)
          << r.err;
      EXPECT_EQ(ReadWholeFile(victim.string()), "precious");
    } else {
      EXPECT_EQ(r.exitCode, 0) << r.err;
      EXPECT_NE(ReadWholeFile(victim.string()), "precious");
    }
    EXPECT_TRUE(fs::is_symlink(link));
  }
}

TEST_F(FilesCliTest, StoreBeyondTheListIsSaidOnStandardError) {
  const std::string record = RecordBytesOf(1, "t", {"x>=0"}, 0, 0);
  std::string store;
  for (int i = 0; i < 65540; ++i) store += record;
  const std::string path = (folder_ / "Grafopt.exc").string();
  WriteFile(path, store);
  const auto r = RunSolveProgram({"--store", path, "--list"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 65535);
  EXPECT_EQ(r.err, "Exercises not listed\n" + path +
                       " holds 65540 exercises, more than the 65535 that can be listed: only "
                       "the first 65535 are listed, and the rest of the file is kept as it is.\n");
}

}  // namespace
}  // namespace grafopt
