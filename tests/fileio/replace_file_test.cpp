// The one way files are written: replaced whole through a temporary that
// cannot be planted, its steps in order, nothing left behind, links,
// owners and modes kept, and what is not a regular file left alone.

#include "fileio/replace_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "fileio/file_failure.h"
#include "scripted_ops.h"
#include "temp_folder.h"

namespace grafopt {
namespace {

using testing::ReadFile;
using testing::ScriptedOps;
using testing::WriteFile;
using Call = ScriptedOps::Call;
namespace fs = std::filesystem;

// Drives ReplaceFile over real files, links and devices in a temporary folder, and checks both the
// Result and what is left on disk. Most scenarios run through a ScriptedOps whose hook refuses
// chosen calls and whose trace shows their order; others use the real calls alone. Many are
// repeated for both kinds of temporary, where Use must come before a test sets its own hook,
// because it resets the shared ops_. Counting the names in the folder afterwards is how a leftover
// temporary is noticed.
bool IsTmpFileOpen(Call call, int flags) {
  // On Linux O_TMPFILE contains the O_DIRECTORY bit, so the whole mask is compared; a plain bit
  // test would also take the opening of a folder.
  return call == Call::Open && (flags & O_TMPFILE) == O_TMPFILE;
}

// The two kinds of temporary: unnamed where the file system has them,
// else a random name. The second is forced by refusing O_TMPFILE.
struct Kind {
  const char* name;
  bool unnamed;
};
constexpr Kind kKinds[] = {{"unnamed temporary", true}, {"named temporary", false}};

class ReplaceFileTest : public testing::TempFolderTest {
 protected:
  // Leaves ops_ with an empty hook for the unnamed kind, or with the O_TMPFILE refusal for the
  // named one. A test that adds its own failures to the named kind must carry that refusal on, or
  // unnamed files come back.
  void Use(const Kind& kind) {
    ops_.Reset();
    if (!kind.unnamed) NoUnnamedFiles();
  }
  void NoUnnamedFiles() {
    ops_.hook = [](Call call, const std::string&, int flags) {
      return IsTmpFileOpen(call, flags) ? EOPNOTSUPP : 0;
    };
  }
  // The index of the first event at or after `from` that `match` takes; -1 when none.
  template <typename Match>
  int Find(Match match, int from = 0) const {
    // A `from` of -1, left by an earlier search that found nothing, starts at 0 instead of reading
    // before the trace. The order checks that follow still report the missing step.
    for (int i = std::max(from, 0); i < static_cast<int>(ops_.trace.size()); ++i) {
      if (match(ops_.trace[i])) return i;
    }
    return -1;
  }
  ScriptedOps ops_;
};

TEST_F(ReplaceFileTest, WritesFlushesRenamesAndFlushesTheFolderInThatOrder) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const std::string path = PathOf("Grafopt.exc");
    WriteFile(path, "old contents");
    ::chmod(path.c_str(), 0640);
    Use(kind);
    ASSERT_TRUE(ReplaceFile(path, "new contents", ops_).Ok());
    EXPECT_EQ(ReadFile(path), "new contents");
    // The new file is a different inode, so the mode 0640 survives only if it is set on the
    // temporary.
    EXPECT_EQ(fs::status(path).permissions(), static_cast<fs::perms>(0640));
    EXPECT_EQ(Names(), std::vector<std::string>{"Grafopt.exc"});

    using E = ScriptedOps::Event;
    // Calls on a descriptor are traced with the flags it was opened with, so the writes and
    // flushes of the temporary can be told from those of other files by flags alone.
    const auto isTemp = [&](const E& e) {
      return kind.unnamed ? (e.flags & O_TMPFILE) == O_TMPFILE : (e.flags & O_EXCL) != 0;
    };
    const int created = Find([&](const E& e) { return e.call == Call::Open && isTemp(e); });
    ASSERT_GE(created, 0);
    if (!kind.unnamed) {
      EXPECT_EQ(ops_.trace[created].flags & (O_CREAT | O_EXCL | O_NOFOLLOW),
                O_CREAT | O_EXCL | O_NOFOLLOW);
      // The name stays short whatever the target is called, so a long target name cannot push it
      // over the system's limit.
      EXPECT_LE(fs::path(ops_.trace[created].path).filename().string().size(), 40u);
    }
    const int write = Find([&](const E& e) { return e.call == Call::PWrite && isTemp(e); });
    // Searched from the write on, because a flush made before the bytes were written would not put
    // them on disk.
    const int flush = Find([&](const E& e) { return e.call == Call::Fsync && isTemp(e); }, write);
    const int link = Find([](const E& e) { return e.call == Call::Link; }, flush);
    const int rename = Find([](const E& e) { return e.call == Call::Rename; }, flush);
    // The flush of the folder makes the rename itself durable. O_TMPFILE has to be ruled out
    // because it includes O_DIRECTORY, and the flush of an unnamed temporary would otherwise
    // match.
    const int folderFlush = Find(
        [](const E& e) {
          return e.call == Call::Fsync && (e.flags & O_DIRECTORY) != 0 &&
                 (e.flags & O_TMPFILE) != O_TMPFILE;
        },
        rename);
    EXPECT_GT(write, created);
    EXPECT_GT(flush, write);
    EXPECT_GT(rename, flush);
    EXPECT_GT(folderFlush, rename);
    if (kind.unnamed) {
      // Named only just before the rename.
      EXPECT_GT(link, flush);
      EXPECT_LT(link, rename);
    } else {
      // A named temporary has its name from the start and needs no link.
      EXPECT_EQ(link, -1);
    }
  }
}

TEST_F(ReplaceFileTest, EveryFailingCallKeepsTheOldFileAndLeavesNothing) {
  const std::string path = PathOf("Tools.rel");
  for (const Kind& kind : kKinds) {
    for (const bool existed : {true, false}) {
      SCOPED_TRACE(std::string(kind.name) + (existed ? ", existing file" : ", new file"));
      // Each run starts from the same state: the earlier result is removed, "old" is written only
      // when a file should exist, and the hook is set afresh.
      auto prepare = [&] {
        fs::remove(path);
        if (existed) WriteFile(path, "old");
        Use(kind);
      };
      prepare();
      ASSERT_TRUE(ReplaceFile(path, "new", ops_).Ok());
      // The run without failures gives the number of calls, and the loop then fails each of them
      // in turn, from the first to the last.
      const int calls = ops_.calls;
      for (int k = 1; k <= calls; ++k) {
        prepare();
        auto base = ops_.hook;
        ops_.hook = [k, base, this](Call call, const std::string& p, int flags) {
          // ScriptedOps counts a call before it asks the hook, so k = 1 is the very first call.
          // The test for k comes before the base hook, so EIO also replaces the refusal of
          // O_TMPFILE when k falls on that open.
          if (ops_.calls == k) return EIO;
          return base ? base(call, p, flags) : 0;
        };
        const Result r = ReplaceFile(path, "new", ops_);
        SCOPED_TRACE("failing call " + std::to_string(k) + ": " + r.message.text);
        const bool present = fs::exists(path);
        if (r.Ok()) {
          // No call may have its error swallowed, not even a close or the last flush.
          ADD_FAILURE() << "a failed call passed as a success";
        } else {
          EXPECT_EQ(r.status, Status::RunTimeError);
          EXPECT_EQ(r.failure.errorNumber, EIO);
          EXPECT_EQ(r.message.caption, "Run-time error");
          // The folder flush comes after the rename: the new file is then in place.
          const std::string now = present ? ReadFile(path) : std::string("(none)");
          // The untouched state is "old" where a file existed, and no file at all where there was
          // none.
          const bool old = existed ? now == "old" : !present;
          // New contents together with an error are accepted only when the failed operation names
          // the folder; half-written or mixed contents fail in any case.
          EXPECT_TRUE(old ||
                      (now == "new" && r.failure.operation.find("folder") != std::string::npos))
              << now;
        }
        // One name when the target exists and none otherwise, so any temporary left behind shows
        // up as one too many.
        EXPECT_EQ(Names().size(), present ? 1u : 0u);
      }
    }
  }
}

TEST_F(ReplaceFileTest, OwnerThatCannotBeKeptIsNoFailure) {
  const std::string path = PathOf("7.enu");
  // With 1 the first Fchown is refused and the next goes through; with 2 the second is refused as
  // well. Both must still end in a replaced file.
  for (const int refused : {1, 2}) {
    SCOPED_TRACE(refused == 1 ? "owner refused" : "owner and group refused");
    WriteFile(path, "old");
    ops_.Reset();
    int asked = 0;
    ops_.hook = [&](Call call, const std::string&, int) {
      // The counter moves only on Fchown, since && stops before it for other calls.
      return call == Call::Fchown && ++asked <= refused ? EPERM : 0;
    };
    ASSERT_TRUE(ReplaceFile(path, "new", ops_).Ok());
    EXPECT_EQ(ReadFile(path), "new");
  }
}

TEST_F(ReplaceFileTest, OwnerAndGroupAreKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  const std::string path = PathOf("Grafopt.exc");
  WriteFile(path, "old");
  ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
  // The set-group-id bit is included because a change of owner can clear it, which makes the order
  // of the two steps visible.
  ASSERT_EQ(::chmod(path.c_str(), 02664), 0);
  ASSERT_TRUE(ReplaceFile(path, "new").Ok());
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 8765u);
  EXPECT_EQ(info.st_mode & 07777, 02664u);  // set after the owner, which clears set-id bits
}

// How each failure around the temporary ends: the file systems without
// unnamed files answer O_TMPFILE in three ways, all met with a named
// temporary; any other failure, a failed close among them, is reported and
// keeps the old file; the owner and the group are given up as the system
// refuses them, one at a time.
TEST_F(ReplaceFileTest, FailuresAroundTheTemporary) {
  struct Row {
    const char* name;
    // The counts include the call being asked about, so closes == 1 means the first close of the
    // run.
    std::function<int(Call call, int flags, int closes, int chowns)> fail;
    bool ok;
    const char* operation;  // of the failure, when !ok
    bool ownerKept = true;  // when ok, as root
    bool groupKept = true;
    bool ownerChangeRefused = false;  // the system's answer to a process that is not root
  };
  // Builds a hook that answers only the O_TMPFILE open with the given error and lets the rest
  // through.
  auto tmpFile = [](int e) {
    return [e](Call call, int flags, int, int) { return IsTmpFileOpen(call, flags) ? e : 0; };
  };
  const Row rows[] = {
      {"no unnamed files: EOPNOTSUPP", tmpFile(EOPNOTSUPP), true, ""},
      {"no unnamed files: EISDIR", tmpFile(EISDIR), true, ""},
      {"no unnamed files: EINVAL", tmpFile(EINVAL), true, ""},
      {"unnamed file refused otherwise", tmpFile(EACCES), false, "Cannot write"},
      {"closing the temporary fails",
       [](Call call, int, int closes, int) { return call == Call::Close && closes == 1 ? EIO : 0; },
       false, "Cannot close"},
      {"owner refused, group kept",
       [](Call call, int, int, int chowns) {
         // Only the first Fchown is refused; the one after it passes and keeps the group.
         return call == Call::Fchown && chowns == 1 ? EPERM : 0;
       },
       true, "", false, true},
      {"a process that may not give files away keeps the group",
       [](Call, int, int, int) { return 0; }, true, "", false, true, true},
      {"every name for a named temporary taken",
       [](Call call, int flags, int, int) {
         // The O_TMPFILE refusal leads to the named temporary, and then each exclusive create
         // meets a taken name. The draw of new names must end in an error and not go on forever.
         if (IsTmpFileOpen(call, flags)) return EOPNOTSUPP;
         return call == Call::Open && (flags & O_EXCL) != 0 ? EEXIST : 0;
       },
       false, "Cannot write"},
      {"every name for the unnamed temporary taken",
       [](Call call, int, int, int) { return call == Call::Link ? EEXIST : 0; }, false,
       "Cannot write"},
      {"owner and group refused",
       [](Call call, int, int, int) { return call == Call::Fchown ? EPERM : 0; }, true, "", false,
       false},
      {"group change fails",
       [](Call call, int, int, int chowns) {
         // EPERM on the owner is forgiven, but EIO on the group that follows is a real failure and
         // must be reported.
         return call == Call::Fchown ? (chowns == 1 ? EPERM : EIO) : 0;
       },
       false, "Cannot set the owner of"},
  };
  const std::string path = PathOf("Grafopt.exc");
  const bool root = ::geteuid() == 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove(path);
    WriteFile(path, "old");
    if (root) {
      // Owner and group differ from root's, so a file that kept them can be told from one that the
      // test process merely created.
      ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    }
    ops_.Reset();
    // Has to follow Reset, which clears this switch.
    ops_.ownerChangeRefused = row.ownerChangeRefused;
    int closes = 0, chowns = 0;
    ops_.hook = [&](Call call, const std::string&, int flags) {
      // Counted before the row's function is asked, so that it sees the current call included.
      if (call == Call::Close) ++closes;
      if (call == Call::Fchown) ++chowns;
      return row.fail(call, flags, closes, chowns);
    };
    const Result r = ReplaceFile(path, "new", ops_);
    // Holds for success and failure alike: the target is the only name left.
    EXPECT_EQ(Names().size(), 1u);
    if (!row.ok) {
      EXPECT_EQ(r.status, Status::RunTimeError);
      EXPECT_EQ(r.failure.operation, row.operation);
      EXPECT_EQ(ReadFile(path), "old");
      continue;
    }
    ASSERT_TRUE(r.Ok()) << r.message.text;
    EXPECT_EQ(ReadFile(path), "new");
    // Without root the file never got the foreign owner, so there is nothing to compare.
    if (!root) continue;
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Where the owner was given up, the file keeps that of the process that made the temporary,
    // here root with uid 0.
    EXPECT_EQ(info.st_uid, row.ownerKept ? 4321u : 0u);
    EXPECT_EQ(info.st_gid, row.groupKept ? 8765u : 0u);
  }
}

TEST_F(ReplaceFileTest, WhatIsNotARegularFileIsRefusedAndLeftAlone) {
  struct Row {
    const char* name;
    std::function<bool(const std::string&)> make;  // false: the machine cannot make one
    mode_t type;
  };
  const Row rows[] = {
      {"FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0666) == 0; }, S_IFIFO},
      {"folder", [](const std::string& p) { return fs::create_directory(p); }, S_IFDIR},
      {"device",
       [](const std::string& p) {
         // Making a device node usually needs root; without it mknod fails and the row is skipped.
         return ::mknod(p.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;  // the null device
       },
       S_IFCHR},
      {"socket",
       [](const std::string& p) {
         const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         // The path must fit sun_path together with its ending null, so a length equal to the
         // array size is already too long.
         if (p.size() >= sizeof address.sun_path) return false;
         std::memcpy(address.sun_path, p.c_str(), p.size() + 1);
         // Binding creates the socket's name in the folder, and the name stays after the
         // descriptor is closed.
         const bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
         ::close(s);
         return bound;
       },
       S_IFSOCK},
  };
  for (const Row& row : rows) {
    for (const bool throughLink : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (throughLink ? " behind a link" : ""));
      // Clears what the previous round made. remove_all also copes with a folder, and on a link it
      // removes the link and not its target.
      fs::remove_all(PathOf("x"));
      fs::remove_all(PathOf("link"));
      if (!row.make(PathOf("x"))) {
        std::cout << "no " << row.name << " can be made here: row skipped\n";
        continue;
      }
      std::string path = PathOf("x");
      if (throughLink) {
        // The target is relative and is resolved from the link's own folder.
        fs::create_symlink("x", PathOf("link"));
        path = PathOf("link");
      }
      const Result r = ReplaceFile(path, "bytes");
      EXPECT_EQ(r.status, Status::RunTimeError);
      EXPECT_EQ(r.failure.errorNumber, kNotRegularFile);
      // The message gives the path as the caller passed it, the link's own name when there is one.
      EXPECT_EQ(r.message.text, "Cannot write " + path + ": not a regular file");
      struct stat info {};
      // lstat looks at the node itself, so a FIFO or device that had been replaced by a regular
      // file would show a different type.
      ASSERT_EQ(::lstat(PathOf("x").c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & S_IFMT, row.type);
      EXPECT_EQ(Names().size(), throughLink ? 2u : 1u);
    }
  }
}

TEST_F(ReplaceFileTest, ReadOnlyFileIsRefusedAndKept) {
  const std::string path = PathOf("7.prb");
  WriteFile(path, "old");
  ::chmod(path.c_str(), 0444);
  // A rename asks for rights on the folder and not on the file, so it would replace a read-only
  // file without complaint. The refusal has to come from looking at the file itself.
  const Result r = ReplaceFile(path, "new");
  EXPECT_EQ(r.status, Status::RunTimeError);
  EXPECT_EQ(r.failure.errorNumber, EACCES);
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(Names().size(), 1u);
}

TEST_F(ReplaceFileTest, LinkedFileIsReplacedWhereTheLinkLeads) {
  fs::create_directories(folder_ / "shared" / "deep");
  const fs::path real = folder_ / "shared" / "deep" / "Grafopt.exc";
  struct Row {
    const char* name;
    std::function<void()> make;  // links at "mine/Grafopt.exc"
    bool existed;
  };
  const Row rows[] = {
      {"relative link",
       [&] { fs::create_symlink("../shared/deep/Grafopt.exc", folder_ / "mine" / "Grafopt.exc"); },
       true},
      {"absolute link", [&] { fs::create_symlink(real, folder_ / "mine" / "Grafopt.exc"); }, true},
      {"link to a link",
       [&] {
         // The two hops start in different folders: "../shared/hop" is resolved from "mine" and
         // "deep/Grafopt.exc" from "shared". Resolving the second from "mine" would miss the file.
         fs::create_symlink("deep/Grafopt.exc", folder_ / "shared" / "hop");
         fs::create_symlink("../shared/hop", folder_ / "mine" / "Grafopt.exc");
       },
       true},
      {"link to a missing file",
       [&] { fs::create_symlink(real, folder_ / "mine" / "Grafopt.exc"); }, false},
  };
  for (const Row& row : rows) {
    for (const Kind& kind : kKinds) {
      SCOPED_TRACE(std::string(row.name) + ", " + kind.name);
      fs::remove_all(folder_ / "mine");
      fs::remove(folder_ / "shared" / "hop");
      // Removed in each round, so that the row with a missing file does not find the result of an
      // earlier one.
      fs::remove(real);
      fs::create_directory(folder_ / "mine");
      if (row.existed) WriteFile(real, "old");
      row.make();
      Use(kind);
      const std::string path = (folder_ / "mine" / "Grafopt.exc").string();
      ASSERT_TRUE(ReplaceFile(path, "new", ops_).Ok());
      // Renaming onto the link's own path would have put a regular file in its place and left the
      // real file with its old contents.
      EXPECT_TRUE(fs::is_symlink(path));
      EXPECT_EQ(ReadFile(real), "new");
      EXPECT_EQ(Names(real.parent_path()), std::vector<std::string>{"Grafopt.exc"});
    }
  }
  // A loop of links is refused.
  fs::remove_all(folder_ / "mine");
  fs::create_directory(folder_ / "mine");
  fs::create_symlink("b", folder_ / "mine" / "a");
  fs::create_symlink("a", folder_ / "mine" / "b");
  // "a" leads to "b" and back, so following must stop with ELOOP instead of running on.
  const Result r = ReplaceFile((folder_ / "mine" / "a").string(), "new");
  EXPECT_EQ(r.failure.errorNumber, ELOOP);
}

// The names a temporary used to have: a link planted there by anyone who
// may write the folder must not lead the save to another file.
TEST_F(ReplaceFileTest, LinksPlantedBesideTheFileAreNeverFollowed) {
  const std::string path = PathOf("Grafopt.exc");
  const std::string victim = PathOf("victim");
  WriteFile(path, "old");
  WriteFile(victim, "precious");
  // The name is built from this process's id, the one ReplaceFile runs under here. Opening it for
  // writing without O_EXCL or O_NOFOLLOW would write through to the victim.
  fs::create_symlink(victim, path + "." + std::to_string(::getpid()) + ".tmp");
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    Use(kind);
    // The kind's name serves as contents, so the second pass cannot succeed on what the first one
    // left.
    ASSERT_TRUE(ReplaceFile(path, std::string(kind.name), ops_).Ok());
    EXPECT_EQ(ReadFile(path), kind.name);
    EXPECT_EQ(ReadFile(victim), "precious");
  }
  // A random name that is taken is not used: another one is drawn.
  Use(kKinds[1]);
  int tries = 0;
  ops_.hook = [&](Call call, const std::string&, int flags) {
    // Answered first, so that only exclusive creates of a named temporary are counted in tries.
    if (IsTmpFileOpen(call, flags)) return EOPNOTSUPP;
    return call == Call::Open && (flags & O_EXCL) && ++tries == 1 ? EEXIST : 0;
  };
  ASSERT_TRUE(ReplaceFile(path, "again", ops_).Ok());
  // The first name met EEXIST and the second was accepted.
  EXPECT_EQ(tries, 2);
  EXPECT_EQ(ReadFile(path), "again");
}

// In a sticky folder that anyone may write, another user's link may have
// been planted to lead a write elsewhere: it is followed only where the
// system would follow it. Giving a link another owner needs root.
TEST_F(ReplaceFileTest, InAStickyFolderOnlyLinksTheSystemWouldFollowAreFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link another user's owner needs root";
  const uid_t me = ::geteuid();
  const uid_t other = me == 65534 ? 65533 : 65534;
  const fs::path victim = folder_ / "victim";
  const fs::path shared = folder_ / "shared";
  struct Row {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner;
    uid_t linkOwner;
    bool followed;
  };
  // The link is refused only when three things hold together: the folder is sticky and writable by
  // anyone, the link's owner is not the running user, and it is not the folder's owner either.
  // Each later row breaks one of these.
  const Row rows[] = {
      {"another user's link in a sticky folder anyone may write", 01777, me, other, false},
      {"the same link in a folder that is not sticky", 0777, me, other, true},
      {"the same link in a sticky folder only its owner may write", 01755, me, other, true},
      {"the running user's own link there", 01777, other, me, true},
      {"the folder owner's link there", 01777, other, other, true},
  };
  for (const Row& row : rows) {
    for (const Kind& kind : kKinds) {
      SCOPED_TRACE(std::string(row.name) + ", " + kind.name);
      fs::remove_all(shared);
      fs::create_directory(shared);
      WriteFile(victim, "precious");
      const fs::path link = shared / "r.prb";
      fs::create_symlink(victim, link);
      // lchown changes the link and not the victim behind it; a group of -1 leaves the group as it
      // is.
      ASSERT_EQ(::lchown(link.c_str(), row.linkOwner, static_cast<gid_t>(-1)), 0);
      ASSERT_EQ(::chown(shared.c_str(), row.folderOwner, static_cast<gid_t>(-1)), 0);
      ASSERT_EQ(::chmod(shared.c_str(), row.folderMode), 0);
      Use(kind);
      const Result r = ReplaceFile(link.string(), "report", ops_);
      if (row.followed) {
        EXPECT_TRUE(r.Ok()) << r.message.text;
        EXPECT_EQ(ReadFile(victim), "report");
      } else {
        EXPECT_EQ(r.status, Status::RunTimeError);
        EXPECT_EQ(r.failure.errorNumber, kUnfollowedLink);
        EXPECT_EQ(r.message.text, "Cannot write " + link.string() +
                                      ": a link owned by another user in a sticky folder that "
                                      "anyone may write is not followed");
        EXPECT_EQ(ReadFile(victim), "precious");
      }
      EXPECT_TRUE(fs::is_symlink(link));
      // Shows that no temporary is left beside the link, whether the write was followed or
      // refused.
      EXPECT_EQ(Names(shared), std::vector<std::string>{"r.prb"});
    }
  }
}

// A file that may be written in a folder that may not: the message names
// the folder as the cause, not the file.
TEST_F(ReplaceFileTest, AFolderThatForbidsTheReplaceIsNamedAsTheCause) {
  const std::string path = PathOf("r.prb");
  WriteFile(path, "old");
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    Use(kind);
    const auto temporaryRefused = [unnamed = kind.unnamed](Call call, int flags) {
      // In the named pass O_TMPFILE is answered as unsupported, so that the named create is
      // reached and is the one to get EACCES.
      if (!unnamed && IsTmpFileOpen(call, flags)) return EOPNOTSUPP;
      return call == Call::Open && (flags & (O_CREAT | O_TMPFILE)) ? EACCES : 0;
    };
    ops_.hook = [&](Call call, const std::string& p, int flags) {
      if (const int e = temporaryRefused(call, flags)) return e;
      // The folder is blamed because the access check on it fails too. The create's EACCES alone
      // does not settle the cause, as the second hook below shows.
      return call == Call::Access && p == folder_.string() ? EACCES : 0;
    };
    Result r = ReplaceFile(path, "new", ops_);
    EXPECT_EQ(r.message.text, "Cannot write in the folder of " + path + ": Permission denied");
    // Where the folder may be written, the refusal stays the file's.
    ops_.hook = [&](Call call, const std::string&, int flags) {
      return temporaryRefused(call, flags);
    };
    r = ReplaceFile(path, "new", ops_);
    EXPECT_EQ(r.message.text, "Cannot write " + path + ": Permission denied");
    EXPECT_EQ(ReadFile(path), "old");
  }
  // The real rights, as a user who may write the file but not its folder.
  if (::geteuid() != 0) GTEST_SKIP() << "running as another user needs root";
  // Others may read and enter the folder but not write in it, while the file's 0666 lets them
  // write the file.
  fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  ::chmod(path.c_str(), 0666);
  // Giving up root cannot be undone, so it happens in a child and the test process keeps its
  // rights.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, since after setuid the process may no longer change it. Exit code 2
    // tells a failed switch of user from a wrong message, which gives 1.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    const Result r = ReplaceFile(path, "new");
    ::_exit(r.message.text == "Cannot write in the folder of " + path + ": Permission denied" ? 0
                                                                                              : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadFile(path), "old");
}

TEST_F(ReplaceFileTest, FileOfTheLongestNameIsReplaced) {
  // 255 bytes is the usual limit for one name on Linux, so a temporary named by adding to the
  // target's name could not be created.
  const std::string path = PathOf(std::string(255, 'n'));
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    Use(kind);
    // The first call creates the file and the second replaces it, so both paths meet the long
    // name.
    ASSERT_TRUE(ReplaceFile(path, "first", ops_).Ok());
    ASSERT_TRUE(ReplaceFile(path, "second", ops_).Ok());
    EXPECT_EQ(ReadFile(path), "second");
    EXPECT_EQ(Names().size(), 1u);
  }
}

// A change killed between naming its temporary and the rename leaves the
// temporary; the next change of that file removes it, and keeps those of
// a process that still runs and those of other files.
TEST_F(ReplaceFileTest, TemporaryLeftByAKilledChangeGoesWithTheNextChange) {
  const std::string path = PathOf("Grafopt.exc");
  const std::string other = PathOf("Tools.rel");
  WriteFile(path, "old");
  WriteFile(other, "tools");
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Use(kind);
      auto base = ops_.hook;
      ops_.hook = [base](Call call, const std::string& p, int flags) {
        // The hook runs before the real rename, and SIGKILL cannot be caught, so the child gets no
        // chance to clean up and the target is still the old file.
        if (call == Call::Rename) ::raise(SIGKILL);
        return base ? base(call, p, flags) : 0;
      };
      (void)ReplaceFile(path, "never", ops_);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Two files and one temporary. In the second pass the count is again 3 and not 4, because that
    // change removed what the first one left before it was killed itself.
    ASSERT_EQ(Names().size(), 3u) << "the killed change left its temporary";
    EXPECT_EQ(ReadFile(path), "old");
  }
  // One of a running process (this test's parent), one of another file.
  const std::string running = TemporaryPrefixFor(path) + std::to_string(::getppid()) + ".x.tmp";
  // Here the prefix alone must protect the file: the number is above the highest process id Linux
  // gives out, so no running process stands behind it.
  const std::string otherFile = TemporaryPrefixFor(other) + "999999999.x.tmp";
  WriteFile(running, "busy");
  WriteFile(otherFile, "not ours");
  ASSERT_TRUE(ReplaceFile(path, "new").Ok());
  EXPECT_EQ(ReadFile(path), "new");
  // The temporary of the second killed child is missing from this list, since the change just made
  // must have removed it.
  std::vector<std::string> expected{"Grafopt.exc", "Tools.rel", fs::path(running).filename(),
                                    fs::path(otherFile).filename()};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);
}

}  // namespace
}  // namespace grafopt
