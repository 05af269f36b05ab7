// grafopt-solve's --code end to end: the code names the statement and the
// report as the code field of the dialog does, and a Solve whose numbers
// overflow writes no report.

#include <filesystem>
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

// The vertexes are (0,0), (0,4), (3,1) and (3,0). With Z = 2x+y the maximum is 2*3+1 = 7 at (3,1),
// where x+y<=4 and x<=3 meet, and the minimum is 0 at the origin.
const Args kSquare = {"-a", "2", "-b", "1", "--", "x>=0", "y>=0", "x+y<=4", "x<=3"};

// The report of kSquare after its title and statement.
const std::string kSquareReport =
    "\r\nConstraints:\r\n\r\nx>=0\r\ny>=0\r\nx+y<=4\r\nx<=3\r\n\r\n"
    "Objective function: Z = 2x+y\r\n\r\nVertexes:\r\n\r\n"
    "A) (0,0)    Z= 0\r\nB) (0,4)    Z= 4\r\nC) (3,1)    Z= 7\r\nD) (3,0)    Z= 6\r\n\r\n"
    "Max: C) (3,1);   Z = 7\r\n\r\nm\xEDn: A) (0,0);   Z = 0\r\n";

// An empty title still leaves its line end and the blank line after it, while an empty statement
// leaves no line at all.
std::string Report(const std::string& title, const std::string& statement) {
  return title + "\r\n\r\n" + (statement.empty() ? "" : statement + "\r\n") + kSquareReport;
}

// Options first, then kSquare.
Args With(Args options) {
  // kSquare carries the "--", so options put behind it would be read as constraints.
  options.insert(options.end(), kSquare.begin(), kSquare.end());
  return options;
}

// Runs in a fresh current directory that holds "Prbls", as Grafopt's does.
class CodeCliTest : public testing::TempFolderTest {
 protected:
  CodeCliTest() : TempFolderTest("grafopt-code") {}
  void SetUp() override {
    TempFolderTest::SetUp();
    fs::create_directory(folder_ / "Prbls");
    // The relative paths in the tests, such as Prbls/1.prb, depend on the current directory, which
    // belongs to the whole process; it is saved here before it changes.
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    // The process leaves folder_ before the base class ends its own work, and the next test starts
    // from the old directory.
    fs::current_path(previous_);
    TempFolderTest::TearDown();
  }
  fs::path previous_;
};

TEST_F(CodeCliTest, TheCodeNamesTheStatementAndTheReport) {
  WriteFile("Prbls/1.enu", "Statement one");
  WriteFile("Prbls/999.enu", "Statement 999");
  WriteFile("other.txt", "Other statement");
  struct Row {
    const char* name;
    Args options;
    std::string reportFile;
    std::string report;
  };
  // The code picks Prbls/N.enu as the statement and Prbls/N.prb as the report. --report and
  // --statement-file each replace one of the two and leave the other to the code. Code 0 has no
  // .enu file here and still gets its report.
  const Row rows[] = {
      {"code 1", {"--code", "1", "--title", "T"}, "Prbls/1.prb", Report("T", "Statement one")},
      {"code 999", {"--code", "999"}, "Prbls/999.prb", Report("", "Statement 999")},
      {"code 0, no statement file", {"--code", "0"}, "Prbls/0.prb", Report("", "")},
      {"--report names another file",
       {"--code", "1", "--report", "mine.prb"},
       "mine.prb",
       Report("", "Statement one")},
      {"--statement-file names another statement",
       {"--code", "999", "--statement-file", "other.txt"},
       "Prbls/999.prb",
       Report("", "Other statement")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto r = RunSolveProgram(With(row.options));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadWholeFile(row.reportFile), row.report);
    // Two rows write Prbls/999.prb, so a leftover could pass for the second one's report. The
    // check after the loop also needs the first row's Prbls/1.prb gone.
    fs::remove(row.reportFile);
  }
  EXPECT_FALSE(fs::exists("Prbls/1.prb"));  // --report took it elsewhere
}

TEST_F(CodeCliTest, WithARecordTheCodeReplacesTheRecordsCode) {
  fs::create_directories("store/Prbls");
  // The record holds code 7, but --code 8 decides both files, while the title still comes from the
  // record. The files are looked for in the Prbls folder beside the store, not in the one of the
  // current directory.
  WriteFile("store/Grafopt.exc",
            RecordBytesOf(7, "Stored", {"x>=0", "y>=0", "x+y<=4", "x<=3"}, 2, 1));
  WriteFile("store/Prbls/8.enu", "Eight");

  const auto r = RunSolveProgram({"--store", "store/Grafopt.exc", "--record", "1", "--code", "8"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadWholeFile("store/Prbls/8.prb"), Report("Stored", "Eight"));
  EXPECT_FALSE(fs::exists("Prbls/8.prb"));
}

TEST_F(CodeCliTest, AReportThePrblsFolderCannotHoldIsARunTimeError) {
  // fs::remove deletes a folder only when it is empty, as SetUp leaves this one.
  fs::remove("Prbls");
  const auto r = RunSolveProgram(With({"--code", "5"}));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "Run-time error\nCannot create Prbls/5.prb: No such file or directory\n");
  EXPECT_FALSE(fs::exists("Prbls"));  // never created
}

TEST_F(CodeCliTest, UsageWithAndWithoutAReport) {
  struct Row {
    const char* name;
    Args args;
    int exitCode;
  };
  // Exit code 2 is a refused command line. --title is refused alone but accepted beside --code.
  // There is no 1.enu in this test, so a missing statement is no error either. The last row is one
  // past the largest code, 65535.
  const Row rows[] = {
      {"--code 0 alone", With({"--code", "0"}), 0},
      {"--code 1 alone", With({"--code", "1"}), 0},
      {"--title with --code", With({"--code", "1", "--title", "T"}), 0},
      {"--title alone", With({"--title", "T"}), 2},
      {"--code with --canonical", {"--canonical", "--code", "1", "x>=0"}, 2},
      {"--code with --list", {"--store", "s.exc", "--list", "--code", "1"}, 2},
      {"--code beyond 65535", With({"--code", "65536"}), 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RunSolveProgram(row.args).exitCode, row.exitCode);
  }
}

TEST_F(CodeCliTest, ASolveWhoseZOverflowsWritesNoReport) {
  // Both coefficients are finite, but at the vertex (4,0) Z would be 4 * 1e308, beyond the largest
  // double of about 1.8e308. Neither the file of --report nor the one the code would name may
  // appear.
  const auto r = RunSolveProgram({"-a", "1e308", "-b", "1e308", "--report", "r.prb", "--code", "3",
                                  "--", "x>=0", "y>=0", "x+y<=4"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "Numbers out of range\nZ or a vertex coordinate is beyond the range of real numbers "
            "(about 1.8E308); use smaller numbers\n");
  EXPECT_FALSE(fs::exists("r.prb"));
  EXPECT_FALSE(fs::exists("Prbls/3.prb"));
}

}  // namespace
}  // namespace grafopt
