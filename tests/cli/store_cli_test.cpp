// grafopt-solve's store and report options end to end: the program run as
// a process over a store made in a temporary folder.

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../fileio/temp_folder.h"
#include "run_process.h"
#include "store/exercise_record.h"
#include "stored_record.h"

namespace grafopt {
namespace {

using testing::ReadWholeFile;
using testing::RecordBytesOf;
using testing::RunSolveProgram;
using Args = std::vector<std::string>;

// The exact bytes expected for Z = 2x+y over x>=0, y>=0, x+y<=4, x<=3. Lines end in CRLF and \xED
// is a single Windows-1252 byte, so comparisons must read the file as raw bytes. It starts with an
// empty line because the tests put the title and statement in front. At C, Z = 2*3 + 1 = 7, the
// maximum.
const std::string kSquareReport =
    "\r\n"
    "Constraints:\r\n"
    "\r\n"
    "x>=0\r\n"
    "y>=0\r\n"
    "x+y<=4\r\n"
    "x<=3\r\n"
    "\r\n"
    "Objective function: Z = 2x+y\r\n"
    "\r\n"
    "Vertexes:\r\n"
    "\r\n"
    "A) (0,0)    Z= 0\r\n"
    "B) (0,4)    Z= 4\r\n"
    "C) (3,1)    Z= 7\r\n"
    "D) (3,0)    Z= 6\r\n"
    "\r\n"
    "Max: C) (3,1);   Z = 7\r\n"
    "\r\n"
    "m\xEDn: A) (0,0);   Z = 0\r\n";

// The same exercise as printed on standard output: LF line ends, and the optima marked on the
// vertex lines instead of listed at the end.
const std::string kSquareLines =
    "A) (0,0)    Z= 0  <- Min.\n"
    "B) (0,4)    Z= 4\n"
    "C) (3,1)    Z= 7  <- Max.\n"
    "D) (3,0)    Z= 6\n";

class StoreCliTest : public testing::TempFolderTest {
 protected:
  StoreCliTest() : TempFolderTest("grafopt-cli") {}
  void SetUp() override {
    // The base class goes first because the store path is built from its folder_.
    TempFolderTest::SetUp();
    // Only the path is set here. No file exists until a test writes one, which the missing-store
    // case relies on.
    store_ = (folder_ / "Grafopt.exc").string();
  }
  static void Write(const std::filesystem::path& path, const std::string& bytes) {
    testing::WriteFile(path, bytes);
  }
  // Three whole records followed by 9 stray bytes that must not count as a fourth. Codes 7, 65535
  // and 7 again make a record's position differ from its code, and 65535 is the largest a 16-bit
  // code can hold. The second title has bytes outside ASCII.
  void WriteSampleStore() {
    Write(store_, RecordBytesOf(7, "Example", {"x>=0", "y>=0", "x+y<=4", "x<=3"}, 2, 1) +
                      RecordBytesOf(65535, "Caf\xE9 \x80", {"x>=0", "y>=0", "x+y>=2"}, 1, 2) +
                      RecordBytesOf(7, "Same code", {"x>=0", "y>=0"}, 1, 1) + "torn tail");
  }
  std::string store_;
};

TEST_F(StoreCliTest, ListsWholeRecordsInFileOrder) {
  WriteSampleStore();
  const auto r = RunSolveProgram({"--store", store_, "--list"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The columns are position, code and title, separated by tabs. Titles are stored in Windows-1252
  // and printed in UTF-8, so \xE9 becomes \xC3\xA9 and \x80, the euro sign, becomes \xE2\x82\xAC.
  EXPECT_EQ(r.out, "1\t7\tExample\n2\t65535\tCaf\xC3\xA9 \xE2\x82\xAC\n3\t7\tSame code\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(StoreCliTest, ListPrintsEachTitleOnItsLineWithControlsEscaped) {
  // Crafted titles: a forged list line, a terminal escape sequence, a
  // backslash, a byte that stands for a C1 control.
  Write(store_, RecordBytesOf(1, "A\n2\t9\tForged", {"x>=0", "y>=0"}, 1, 1) +
                    RecordBytesOf(2, "\x1B[2J\x1B]0;t\x07", {"x>=0", "y>=0"}, 1, 1) +
                    RecordBytesOf(3, "a\\n\x9D\r", {"x>=0", "y>=0"}, 1, 1));
  const auto r = RunSolveProgram({"--store", store_, "--list"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Three records must give exactly three lines. Had the first title's line break been printed
  // raw, "2, 9, Forged" would look like a record of its own. The backslash is doubled so that a
  // title holding a typed \n stays distinct from one holding a real line break.
  EXPECT_EQ(r.out,
            "1\t1\tA\\n2\\t9\\tForged\n"
            "2\t2\t\\x1B[2J\\x1B]0;t\\x07\n"
            "3\t3\ta\\\\n\\x9D\\r\n");
}

TEST_F(StoreCliTest, MissingOrEmptyStoreListsNothing) {
  // The missing case must run first, since the other one creates the file and the folder is shared
  // by both passes.
  for (const bool exists : {false, true}) {
    SCOPED_TRACE(exists ? "empty store" : "missing store");
    if (exists) Write(store_, "");
    const auto r = RunSolveProgram({"--store", store_, "--list"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(StoreCliTest, SolvesARecordAndWritesItsReport) {
  WriteSampleStore();
  std::filesystem::create_directory(folder_ / "Prbls");
  // The statement is found through the record's code, not its position: record 1 has code 7, so
  // its text comes from 7.enu in the Prbls folder beside the store.
  Write(folder_ / "Prbls/7.enu", "A farm.\r\n");
  const std::string report = (folder_ / "7.prb").string();
  const auto r = RunSolveProgram({"--store", store_, "--record", "1", "--report", report});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kSquareLines);
  // The statement file's last line end is the writer's, not a line of the
  // statement: the report has one empty line after it, as for a typed one.
  EXPECT_EQ(ReadWholeFile(report), "Example\r\n\r\nA farm.\r\n" + kSquareReport);
}

TEST_F(StoreCliTest, SolvesEachRecordAsStored) {
  WriteSampleStore();
  // No -a or -b is given: the objective comes from the record, here Z = x+2y.
  const auto r = RunSolveProgram({"--store", store_, "--record", "2"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Z is 0 + 2*2 = 4 at (0,2) and 2 + 2*0 = 2 at (2,0). The region has no upper limit, so Z has no
  // maximum and no line is marked as one.
  EXPECT_EQ(r.out, "A) (0,2)    Z= 4\nB) (2,0)    Z= 2  <- Min.\n");
  // Two constraints are enough: the single vertex of x>=0, y>=0 with its edge probe.
  const auto few = RunSolveProgram({"--store", store_, "--record", "3"});
  EXPECT_EQ(few.exitCode, 0) << few.err;
  // The mark of a lone vertex has no full stop after it, unlike the marks of the larger regions.
  EXPECT_EQ(few.out, "A) (0,0)    Z= 0  <- Min\n");
}

TEST_F(StoreCliTest, RecordThatDoesNotExistIsRefused) {
  WriteSampleStore();
  const auto r = RunSolveProgram({"--store", store_, "--record", "4"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  // The count is 3, so the torn tail is left out here as it is in the list.
  EXPECT_EQ(r.err, "No such record\nRecord 4 is not in the store (it holds 3)\n");
  // Every number is a record number, however large; only one the store holds is solved.
  for (const char* n :
       {"0", "65536", "4294967295", "99999999999", "123456789012345678901234567890"}) {
    SCOPED_TRACE(n);
    const auto beyond = RunSolveProgram({"--store", store_, "--record", n});
    EXPECT_EQ(beyond.exitCode, 1);
    // The number must come back as typed. 65536 does not fit in 16 bits, 99999999999 not in 32 and
    // the last not in 64, so a value that wrapped around or was cut short would show in this text.
    EXPECT_EQ(beyond.err,
              "No such record\nRecord " + std::string(n) + " is not in the store (it holds 3)\n");
  }
  // Asking for a record of a missing store fails, whereas listing such a store succeeds with no
  // output.
  const auto missing =
      RunSolveProgram({"--store", (folder_ / "none.exc").string(), "--record", "1"});
  EXPECT_EQ(missing.exitCode, 1);
}

TEST_F(StoreCliTest, DamagedRecordIsSolvedWithWhatCouldBeRead) {
  std::string record = RecordBytesOf(3, "Damaged", {"x>=0", "y>=0", "x+y<=4", "x<=3"}, 2, 1);
  const std::string field = "x>=0,<=5,y>=0,x+y<=4,x<=3,";
  // The constraint text is replaced in place, so the record keeps its size and still counts as
  // whole. Byte 2 takes the new length, 26, and the text follows from byte 3. The piece "<=5" has
  // no left-hand side and cannot be read as a constraint.
  record[2] = static_cast<char>(field.size());
  std::memcpy(record.data() + 3, field.data(), field.size());
  Write(store_, record);
  const auto r = RunSolveProgram({"--store", store_, "--record", "1"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The four readable constraints are those of the sample exercise, so the result matches the
  // undamaged one. The damage is reported on standard error only and leaves the exit code at 0.
  EXPECT_EQ(r.out, kSquareLines);
  EXPECT_NE(r.err.find("Damaged exercise\n"), std::string::npos) << r.err;
  // The message's own line break ends a line; it is not printed as "\r\n".
  EXPECT_NE(r.err.find("Exercise 3 is damaged in the store.\n"
                       "Constraint pieces that could not be read, skipped: 2\n"),
            std::string::npos)
      << r.err;
}

TEST_F(StoreCliTest, WritesTheReportOfTypedTexts) {
  const std::string statement = (folder_ / "statement.txt").string();
  Write(statement, "Two crops, \xE0 la carte.");
  const std::string report = (folder_ / "out.prb").string();
  const std::string title45 = std::string(44, 'T') + "\xC3\xA9";  // 45 characters, the last one "é"
  const auto r =
      RunSolveProgram({"-a", "2", "-b", "1", "--report", report, "--title", title45, "--code", "7",
                       "--statement-file", statement, "--", "x>=0", "y>=0", "x+y<=4", "x<=3"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kSquareLines);
  // The 45-character title is cut to its first 40, which drops the accented letter. The
  // statement's \xE0 byte passes through unchanged, and a statement file without a final line end
  // gives the same layout as one that has it.
  EXPECT_EQ(ReadWholeFile(report),
            std::string(40, 'T') + "\r\n\r\nTwo crops, \xE0 la carte.\r\n" + kSquareReport);
  // Without a statement, two empty lines before "Constraints:".
  const auto bare =
      RunSolveProgram({"-a", "2", "-b", "1", "--report", report, "x>=0", "y>=0", "x+y<=4", "x<=3"});
  EXPECT_EQ(bare.exitCode, 0) << bare.err;
  // The second run writes to the same path, so this also shows that an existing report is
  // replaced, not appended to.
  EXPECT_EQ(ReadWholeFile(report), "\r\n\r\n" + kSquareReport);
}

TEST_F(StoreCliTest, ReportThatCannotBeWrittenIsARunTimeError) {
  // The parent folder is never created, so opening the report fails. That is exit code 1, kept
  // apart from the 2 of wrong usage.
  const std::string report = (folder_ / "missing" / "out.prb").string();
  const auto r =
      RunSolveProgram({"-a", "2", "-b", "1", "--report", report, "x>=0", "y>=0", "x+y<=4"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "Run-time error\nCannot create " + report + ": No such file or directory\n");
  const auto s = RunSolveProgram({"-a", "2", "-b", "1", "--report", (folder_ / "r.prb").string(),
                                  "--statement-file", (folder_ / "none.txt").string(), "x>=0",
                                  "y>=0", "x+y<=4"});
  EXPECT_EQ(s.exitCode, 1);
  // Only the start of the message is checked here, while the failed report above is compared in
  // full, with the system's own error text.
  EXPECT_NE(s.err.find("Run-time error\nCannot open"), std::string::npos) << s.err;
}

TEST_F(StoreCliTest, BadCombinationsAreUsageErrors) {
  struct Row {
    const char* name;
    Args args;
  };
  // Each row breaks one rule about which options go together or what values they take. 65536 is
  // one more than a 16-bit code can hold, and \xE2\x88\x9E is the infinity sign, which
  // Windows-1252 lacks.
  const Row rows[] = {
      {"--list without --store", {"--list"}},
      {"--record without --store", {"--record", "1"}},
      {"--store alone", {"--store", "x.exc", "x>=0", "y>=0"}},
      {"--record with constraint texts", {"--store", "x.exc", "--record", "1", "x>=0"}},
      {"--record with -a", {"--store", "x.exc", "--record", "1", "-a", "2"}},
      {"--record negative", {"--store", "x.exc", "--record", "-1"}},
      {"--record not a number", {"--store", "x.exc", "--record", "1x"}},
      {"--code out of range", {"--report", "r", "--code", "65536", "x>=0", "y>=0"}},
      {"--title without --report", {"--title", "T", "x>=0", "y>=0"}},
      {"--title beyond Windows-1252", {"--report", "r", "--title", "\xE2\x88\x9E", "x>=0", "y>=0"}},
      {"--list with --report", {"--store", "x.exc", "--list", "--report", "r"}},
      {"--canonical with --png", {"--canonical", "--png", "out", "x>=0"}},
      {"--canonical with --report", {"--canonical", "--report", "out", "x>=0"}},
      {"--canonical after --list", {"--store", "x.exc", "--list", "--canonical"}},
      {"--canonical before --list", {"--canonical", "--store", "x.exc", "--list"}},
      {"--canonical --list without a store", {"--canonical", "--list"}},
      {"--canonical with --svg", {"--canonical", "--svg", "out", "x>=0"}},
      {"--canonical with --pdf", {"--canonical", "--pdf", "out", "x>=0"}},
      {"--list with --pdf", {"--store", "x.exc", "--list", "--pdf", "out"}},
      {"handout of a store with texts", {"--store", "x.exc", "--pdf", "out", "x>=0"}},
      {"handout of a store with --png", {"--store", "x.exc", "--pdf", "out", "--png", "out"}},
      {"handout of a store with --json", {"--store", "x.exc", "--pdf", "out", "--json"}},
      {"handout of a store with --title", {"--store", "x.exc", "--pdf", "out", "--title", "T"}},
      {"--scale with --pdf alone", {"--pdf", "out", "--scale", "2", "x>=0", "y>=0"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Args args = row.args;
    // Files named are in the test's folder, so that none may appear there.
    for (std::string& arg : args) {
      // Only arguments equal to these two names are moved into the folder. A new row must name its
      // output "out" for the existence check below to cover it.
      if (arg == "out" || arg == "x.exc") arg = (folder_ / arg).string();
    }
    const auto r = RunSolveProgram(args);
    // The store x.exc is never created, so exit code 2 has to come from the arguments themselves;
    // listing a missing store would otherwise give 0.
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out"));
  }
}

}  // namespace
}  // namespace grafopt
