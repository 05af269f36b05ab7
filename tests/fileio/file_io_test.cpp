// Reading whole files, the flushed append, and the reasons they give.

#include "fileio/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "scripted_ops.h"
#include "temp_folder.h"

namespace grafopt {
namespace {

using testing::ReadFile;
using testing::ScriptedOps;
using testing::WriteFile;
using Call = ScriptedOps::Call;

// Runs whole-file reads and flushed appends against real files in a temporary folder, through an
// ops_ that can make a chosen call fail or the disk run full. Each scenario resets ops_ before
// setting its hook or write budget, since both stay in force for later calls. The outcome is
// checked twice: in the returned Result, and in the bytes left with the caller or on disk.
class FileIoTest : public testing::TempFolderTest {
 protected:
  ScriptedOps ops_;
};

TEST_F(FileIoTest, ReadAllTakesTheFileWholeOrItsStart) {
  const std::string path = PathOf("Tools.rel");
  std::string big(100000, 'x');
  // The odd last byte shows that the read reached the true end, which a string of equal bytes
  // could not.
  big[99999] = 'y';
  WriteFile(path, big);
  std::string bytes;
  ASSERT_TRUE(ReadAll(ops_, path, bytes).Ok());
  EXPECT_EQ(bytes, big);
  ASSERT_TRUE(ReadAll(ops_, path, bytes, 1024).Ok());
  EXPECT_EQ(bytes, big.substr(0, 1024));
  WriteFile(path, "");
  ASSERT_TRUE(ReadAll(ops_, path, bytes).Ok());
  EXPECT_EQ(bytes, "");
}

TEST_F(FileIoTest, WhatCannotBeReadSaysWhy) {
  const std::string fifo = PathOf("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  WriteFile(PathOf("file"), "bytes");
  struct Row {
    const char* name;
    std::string path;
    int failing;  // the call made to fail with EIO, or 0
    Status status;
    int reason;
    const char* operation;
  };
  const Row rows[] = {
      {"missing", PathOf("none"), 0, Status::Skipped, ENOENT, "Cannot open"},
      {"FIFO", fifo, 0, Status::Skipped, kNotRegularFile, "Cannot open"},
      {"folder", folder_.string(), 0, Status::Skipped, kNotRegularFile, "Cannot open"},
      {"failed read", PathOf("file"), static_cast<int>(Call::PRead), Status::RunTimeError, EIO,
       "Cannot read"},
      {"failed close", PathOf("file"), static_cast<int>(Call::Close), Status::RunTimeError, EIO,
       "Cannot close"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ops_.Reset();
    ops_.hook = [&row](Call call, const std::string&, int) {
      // The test against 0 must come first: Call::Open has the value 0, so without it the rows
      // that fail no call would get EIO from Open.
      return row.failing != 0 && static_cast<int>(call) == row.failing ? EIO : 0;
    };
    // A failed read must leave the caller's string alone, even when only the close fails, after
    // the bytes were read.
    std::string bytes = "kept";
    const Result r = ReadAll(ops_, row.path, bytes);
    EXPECT_EQ(r.status, row.status);
    EXPECT_EQ(r.failure, (FileFailure{row.reason, row.operation, row.path}));
    EXPECT_EQ(bytes, "kept");
  }
}

TEST_F(FileIoTest, AppendIsFlushedAndAFailedOneIsCutBack) {
  const std::string path = PathOf("Grafopt.exc");
  WriteFile(path, "old");
  const int fd = ops_.Open(path, O_RDWR, 0);
  ASSERT_GE(fd, 0);
  // Drops the Open above from the trace, so that the two events counted below are the append's
  // own.
  ops_.trace.clear();
  ASSERT_TRUE(AppendAndFlush(ops_, fd, 3, "new", 3, path).Ok());
  ASSERT_EQ(ops_.trace.size(), 2u);
  EXPECT_EQ(ops_.trace[0].call, Call::PWrite);
  EXPECT_EQ(ops_.trace[1].call, Call::Fsync);
  EXPECT_EQ(ReadFile(path), "oldnew");

  for (const bool failFlush : {false, true}) {
    SCOPED_TRACE(failFlush ? "flush fails" : "disk full midway");
    ops_.Reset();
    if (failFlush) {
      ops_.hook = [](Call call, const std::string&, int) { return call == Call::Fsync ? EIO : 0; };
    } else {
      // Two of the four bytes fit: "mo" is written, then ENOSPC comes. The file must shrink from
      // "oldnewmo" back to its 6 bytes.
      ops_.writeBudget = 2;
    }
    const Result r = AppendAndFlush(ops_, fd, 6, "more", 4, "Grafopt.exc");
    EXPECT_EQ(r.status, Status::RunTimeError);
    EXPECT_EQ(r.message.text, failFlush ? "Cannot flush Grafopt.exc: Input/output error"
                                        : "Cannot write Grafopt.exc: No space left on device");
    EXPECT_EQ(ReadFile(path), "oldnew");
  }
  ::close(fd);
}

}  // namespace
}  // namespace grafopt
