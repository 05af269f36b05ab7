/*
 * Checks the text files kept beside the store: the statement (.enu), which is saved and loaded
 * again, and the report of a solved exercise (.prb), which is written from a solved model. Both
 * are named after the exercise code inside the Prbls folder. The tests separate three ways of not
 * succeeding: Refused for a code out of range or an unsolved model, Skipped when the file cannot
 * be opened, and RunTimeError once an open file fails to read or write. ScriptedOps stands in for
 * the file calls where such a failure is needed.
 */
#include "store/exercise_texts.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "core/solve.h"
#include "fileio/file_failure.h"
#include "store_fixture.h"

namespace grafopt {
namespace {

using testing::ModelOf;
using testing::ReadFile;
using testing::ScriptedOps;
using testing::WriteFile;

// Gives each test a temporary folder with an empty Prbls inside; the code under test gets the
// folder as base_ and adds the Prbls part itself.
class ExerciseTextsTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    // Must come first: folder_ belongs to the base fixture and is used right below.
    TempFolderTest::SetUp();
    std::filesystem::create_directory(folder_ / "Prbls");
    base_ = folder_.string();
  }
  // Builds a model and solves it for Z = ax + by, with a and b given as text. A failed solve is
  // reported with EXPECT, since ASSERT cannot be used in a function that returns a value.
  static ProblemModel Solved(std::initializer_list<const char*> constraints, const char* a,
                             const char* b) {
    ProblemModel model = ModelOf(constraints);
    const SolveOutcome out = Solve(model, a, b);
    EXPECT_TRUE(out.ok) << out.refusal.caption;
    return model;
  }
  std::string base_;
};

TEST(ExerciseTextNames, AreNamedAfterTheCode) {
  EXPECT_EQ(StatementFileName(7), "Prbls/7.enu");
  EXPECT_EQ(SolvedFileName(7), "Prbls/7.prb");
  EXPECT_EQ(StatementFileName(65535), "Prbls/65535.enu");
  EXPECT_EQ(SolvedFileName(0), "Prbls/0.prb");
}

// Saving adds one CR LF behind the text and loading takes one off, so the file holds two bytes
// more than the statement.
TEST_F(ExerciseTextsTest, StatementRoundTripKeepsLineEnds) {
  const Result saved = SaveStatementFile(base_, 7, "Line one\r\nline two");
  ASSERT_TRUE(saved.Ok());
  EXPECT_EQ(saved.message.caption, "Statement saved");
  EXPECT_EQ(saved.message.text, "Prbls/7.enu");
  EXPECT_EQ(ReadFile(folder_ / "Prbls/7.enu"), "Line one\r\nline two\r\n");
  // Saving again overwrites the file.
  ASSERT_TRUE(SaveStatementFile(base_, 7, "Other").Ok());
  std::string statement = "old";
  ASSERT_TRUE(LoadStatementFile(base_, 7, statement).Ok());
  EXPECT_EQ(statement, "Other");
}

// The long rows sit at the 1024-byte limit: 1021 characters plus their own CR LF make 1023, and
// the file has 1025 bytes. Loading must take the final line end off before it cuts at 1024, or
// part of that line end would stay in the statement.
TEST_F(ExerciseTextsTest, StatementSurvivesSaveAndReloadByteForByte) {
  const std::string statements[] = {"abc",
                                    "abc\r\n",
                                    "two\r\nlines",
                                    "\r\n",
                                    std::string(1021, 'x') + "\r\n",
                                    std::string(1023, 'y')};
  for (const std::string& typed : statements) {
    SCOPED_TRACE(typed.substr(0, 12));
    ASSERT_TRUE(SaveStatementFile(base_, 7, typed).Ok());
    const std::string bytes = ReadFile(folder_ / "Prbls/7.enu");
    EXPECT_EQ(bytes, typed + "\r\n");
    // Two rounds, because a line end gained or lost on one load and save would add up with each
    // further one.
    for (int round = 0; round < 2; ++round) {
      std::string loaded;
      ASSERT_TRUE(LoadStatementFile(base_, 7, loaded).Ok());
      EXPECT_EQ(loaded, typed);
      ASSERT_TRUE(SaveStatementFile(base_, 7, loaded).Ok());
      EXPECT_EQ(ReadFile(folder_ / "Prbls/7.enu"), bytes);
    }
  }
}

// Putting a new file in the place of the old one would by itself lose the permissions and turn a
// link into a plain file, so a save has to carry the mode over and write where the link leads.
TEST_F(ExerciseTextsTest, OverwriteKeepsTheFileModeAndALink) {
  namespace fs = std::filesystem;
  const fs::path file = folder_ / "Prbls/7.enu";
  WriteFile(file, "old");
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(file, mode);
  ASSERT_TRUE(SaveStatementFile(base_, 7, "New").Ok());
  EXPECT_EQ(ReadFile(file), "New\r\n");
  EXPECT_EQ(fs::status(file).permissions(), mode);
  // A statement that is a link to a shared file: the link stays, the file changes.
  WriteFile(folder_ / "shared.enu", "old");
  // The target is relative to the folder that holds the link, so "../shared.enu" leads from Prbls
  // up to folder_.
  fs::create_symlink("../shared.enu", folder_ / "Prbls/8.enu");
  ASSERT_TRUE(SaveStatementFile(base_, 8, "Shared").Ok());
  EXPECT_TRUE(fs::is_symlink(folder_ / "Prbls/8.enu"));
  EXPECT_EQ(ReadFile(folder_ / "shared.enu"), "Shared\r\n");
  // The counts also show that no temporary file stays behind, neither beside the link nor beside
  // the file it leads to.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 2);  // Prbls, shared.enu
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "Prbls"), {}), 2);
}

// The exception to the added line end: an empty statement is saved as zero bytes, not as a lone CR
// LF.
TEST_F(ExerciseTextsTest, EmptyStatementGivesAnEmptyFile) {
  ASSERT_TRUE(SaveStatementFile(base_, 3, "").Ok());
  EXPECT_EQ(std::filesystem::file_size(folder_ / "Prbls/3.enu"), 0u);
  std::string statement = "old";
  ASSERT_TRUE(LoadStatementFile(base_, 3, statement).Ok());
  EXPECT_EQ(statement, "");
}

TEST_F(ExerciseTextsTest, LoadingTakesAtMost1024BytesUpToANul) {
  struct Row {
    const char* name;
    std::string file;
    std::string loaded;
  };
  // The strings with a NUL inside pass their length, as a plain literal would end at the NUL. The
  // last row fixes the order of the steps: the line end is looked for at the end of the file,
  // where the NUL stands, so the CR LF before the NUL is kept. In "abc\r\n\r\n" a single line end
  // comes off and "abc\r\n" remains.
  const Row rows[] = {
      {"longer than 1024 bytes", std::string(1500, 'a'), std::string(1024, 'a')},
      {"exactly 1024 bytes", std::string(1024, 'b'), std::string(1024, 'b')},
      {"NUL inside", std::string("before\0after", 12), "before"},
      {"NUL behind byte 1024", std::string(1030, 'c') + std::string(1, '\0'),
       std::string(1024, 'c')},
      {"CP1252 bytes as they are", "m\xEDn \x80\r\nend", "m\xEDn \x80\r\nend"},
      // The line end after the last line is the writer's, CR LF or LF alone.
      {"final CR LF", "abc\r\n", "abc"},
      {"final LF alone", "one\ntwo\n", "one\ntwo"},
      {"an empty last line kept", "abc\r\n\r\n", "abc\r\n"},
      {"a lone CR stays", "abc\r", "abc\r"},
      {"1024 bytes and the line end", std::string(1024, 'd') + "\r\n", std::string(1024, 'd')},
      {"1025 bytes and the line end", std::string(1025, 'e') + "\r\n", std::string(1024, 'e')},
      {"a NUL keeps the line end before it", std::string("abc\r\n\0", 6), "abc\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteFile(folder_ / "Prbls/5.enu", row.file);
    std::string statement;
    ASSERT_TRUE(LoadStatementFile(base_, 5, statement).Ok());
    EXPECT_EQ(statement, row.loaded);
  }
}

TEST_F(ExerciseTextsTest, MissingFileOrFolderIsSkippedSilently) {
  std::string statement = "kept";
  EXPECT_EQ(LoadStatementFile(base_, 99, statement).status, Status::Skipped);
  EXPECT_EQ(statement, "kept");

  // This call removes a folder only when it is empty, so it also relies on the failed load having
  // created nothing.
  std::filesystem::remove(folder_ / "Prbls");
  // Solved on purpose: an unsolved model would be refused, and the missing folder would not be
  // what the test sees.
  const ProblemModel model = Solved({"x>=0", "y>=0", "x+y<=4"}, "1", "2");
  EXPECT_EQ(SaveStatementFile(base_, 1, "text").status, Status::Skipped);
  EXPECT_EQ(SaveSolvedExercise(base_, 1, "t", "", model).status, Status::Skipped);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "Prbls"));  // never created
}

// Opening a FIFO for reading normally waits for a writer, so the kind of file has to be checked
// without a blocking open; otherwise this test would hang rather than fail.
TEST_F(ExerciseTextsTest, FileThatIsNotRegularIsNotOpenedAndSaysWhy) {
  // A FIFO would block a reader; /dev/null is no text file either.
  const std::string fifo = (folder_ / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    TextFile file;
    Result r = OpenTextForReading(file, path);
    EXPECT_EQ(r.status, Status::Skipped);
    EXPECT_EQ(r.failure.errorNumber, kNotRegularFile);  // the reason a caller reports
    r = OpenTextForWriting(file, path);
    EXPECT_EQ(r.status, Status::Skipped);
    EXPECT_EQ(r.failure.errorNumber, kNotRegularFile);
  }
}

TEST_F(ExerciseTextsTest, CodeOutOfRangeNamesNoFileAndTheEndsOfTheRangeAreWritten) {
  const ProblemModel model = Solved({"x>=0", "y>=0", "x+y<=4"}, "1", "2");
  EXPECT_EQ(SaveStatementFile(base_, -1, "text").status, Status::Refused);
  EXPECT_EQ(SaveSolvedExercise(base_, 65536, "t", "", model).status, Status::Refused);
  // A refusal has to come before any file is created, so the folder is still empty here.
  EXPECT_TRUE(std::filesystem::is_empty(folder_ / "Prbls"));
  for (const std::int32_t code : {0, 65535}) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(SaveStatementFile(base_, code, "text").Ok());
    EXPECT_TRUE(SaveSolvedExercise(base_, code, "t", "", model).Ok());
    std::string statement;
    EXPECT_TRUE(LoadStatementFile(base_, code, statement).Ok());
    EXPECT_EQ(statement, "text");
  }
}

// The title has 7 + 38 = 45 characters and the report keeps the first 40, thus 33 of the T's. With
// Z = 2x+y the vertices A to D give 0, 4, 7 and 6, so the maximum is at C and the minimum at A.
// The accented letter in the last line is one byte, ED; in UTF-8 it would take two.
TEST_F(ExerciseTextsTest, WholeReportIsWrittenByteForByte) {
  const ProblemModel model = Solved({"x>=0", "y>=0", "x+y<=4", "x<=3"}, "2", "1");
  const std::string title = "Crops: " + std::string(38, 'T');  // 45 characters
  const Result r = SaveSolvedExercise(base_, 7, title, "A farm grows two crops.", model);
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.message.caption, "Exercise saved");
  EXPECT_EQ(r.message.text, "          Prbls/7.prb            ");
  const std::string expected = "Crops: " + std::string(33, 'T') +
                               "\r\n"
                               "\r\n"
                               "A farm grows two crops.\r\n"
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
  EXPECT_EQ(ReadFile(folder_ / "Prbls/7.prb"), expected);
}

// With Z = x+y the vertices (0,0), (0,4), (3,1) and (3,0) give 0, 4, 4 and 3: the maximum is
// shared by the neighbours B and C and is reported as a segment. The two lines are spaced
// differently, "segmentB - C" for the maximum and "segmentB-C" for the minimum, and both forms are
// expected exactly.
TEST_F(ExerciseTextsTest, ReportLines) {
  struct Row {
    const char* name;
    ProblemModel model;
    std::string statement;
    std::string sought;
  };
  // Z = x + y has its maximum on the segment B-C.
  ProblemModel segment = Solved({"x>=0", "y>=0", "x+y<=4", "x<=3"}, "1", "1");
  // The same segment for the minimum, with Z = -x - y.
  ProblemModel minSegment = Solved({"x>=0", "y>=0", "x+y<=4", "x<=3"}, "-1", "-1");
  const Row rows[] = {
      {"no statement: two empty lines before Constraints", segment, "",
       "\r\n\r\n\r\nConstraints:\r\n"},
      {"max segment", segment, "", "Max: segmentB - C;   Z = 4\r\n"},
      {"min segment", minSegment, "", "m\xEDn: segmentB-C;   Z = -4\r\n"},
      {"statement with its own line end", segment, "Two\r\nlines\r\n",
       "\r\n\r\nTwo\r\nlines\r\n\r\n\r\nConstraints:"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string text = SolvedExerciseText("T", row.statement, row.model);
    EXPECT_NE(text.find(row.sought), std::string::npos) << text;
  }
  // A maximum at the last vertex is never a segment, even when the first Z
  // equals it, or the entry after the last that an earlier Solve with more
  // vertexes left behind.
  ProblemModel last = segment;
  // Moves the maximum to D by hand and gives A and the unused entry behind D the same Z. Looking
  // for an equal neighbour must neither wrap round to the first vertex nor read past vertexCount.
  last.maxIndex = last.vertexCount;
  last.zValues[1] = last.zValues[last.vertexCount];
  last.zValues[last.vertexCount + 1] = last.zValues[last.vertexCount];
  EXPECT_EQ(SolvedExerciseText("T", "", last).find("Max: segment"), std::string::npos);
}

// The triangle has the vertices A (0,0), B (0,4) and C (4,0). With Z = x-y they give 0, -4 and 4,
// so the maximum is at C, the last one; with Z = -x+y the minimum is there. In the last row the
// first and the last vertex are the same.
TEST_F(ExerciseTextsTest, OptimumAtTheFirstOrLastVertexIsReported) {
  const struct {
    const char* name;
    std::initializer_list<const char*> constraints;
    const char* a;
    const char* b;
    const char* sought;
  } rows[] = {
      {"maximum at A", {"x>=0", "y>=0", "x+y<=4"}, "-1", "-1", "Max: A) (0,0);   Z = 0\r\n"},
      {"minimum at A", {"x>=0", "y>=0", "x+y<=4"}, "1", "1", "m\xEDn: A) (0,0);   Z = 0\r\n"},
      {"maximum at the last vertex",
       {"x>=0", "y>=0", "x+y<=4"},
       "1",
       "-1",
       "Max: C) (4,0);   Z = 4\r\n"},
      {"minimum at the last vertex",
       {"x>=0", "y>=0", "x+y<=4"},
       "-1",
       "1",
       "m\xEDn: C) (4,0);   Z = -4\r\n"},
      {"one vertex: both lines name A",
       {"x>=0", "y>=0"},
       "1",
       "1",
       "Max: A) (0,0);   Z = 0\r\n\r\nm\xEDn: A) (0,0);   Z = 0\r\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const ProblemModel model = Solved(row.constraints, row.a, row.b);
    const Result r = SaveSolvedExercise(base_, 3, "t", "", model);
    ASSERT_TRUE(r.Ok()) << r.message.caption;
    const std::string text = ReadFile(folder_ / "Prbls/3.prb");
    EXPECT_NE(text.find(row.sought), std::string::npos) << text;
  }
}

// ModelOf alone does not solve, so the model has no result to report; the refusal must not leave
// an empty .prb file behind.
TEST_F(ExerciseTextsTest, UnsolvedExerciseHasNoReport) {
  ProblemModel model = ModelOf({"x>=0", "y>=0"});
  EXPECT_EQ(SaveSolvedExercise(base_, 1, "t", "", model).status, Status::Refused);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "Prbls/1.prb"));
}

TEST_F(ExerciseTextsTest, WriteFailureOnAnOpenFileIsARunTimeError) {
  const ProblemModel model = Solved({"x>=0", "y>=0", "x+y<=4"}, "1", "2");
  ScriptedOps full;
  // Ten bytes are fewer than the report needs, so the disk fills up after the file was opened.
  // That makes it a run-time error with a message, not a silent skip.
  full.writeBudget = 10;
  Result r = SaveSolvedExercise(base_, 4, "title", "", model, full);
  EXPECT_EQ(r.status, Status::RunTimeError);
  EXPECT_EQ(r.message.caption, "Run-time error");
  EXPECT_NE(r.message.text.find("Prbls/4.prb"), std::string::npos) << r.message.text;
  EXPECT_NE(r.message.text.find("No space left on device"), std::string::npos);

  full.writeBudget = 0;
  EXPECT_EQ(SaveStatementFile(base_, 4, "text", full).status, Status::RunTimeError);
  ScriptedOps failingRead;
  // The hook returns the error number the call should fail with, and 0 lets it go on. Opening
  // therefore succeeds and the read itself fails, which is what separates this case from a missing
  // file.
  failingRead.hook = [](ScriptedOps::Call call, const std::string&, int) {
    return call == ScriptedOps::Call::PRead ? EIO : 0;
  };
  WriteFile(folder_ / "Prbls/4.enu", "x");
  std::string statement;
  EXPECT_EQ(LoadStatementFile(base_, 4, statement, failingRead).status, Status::RunTimeError);
}

}  // namespace
}  // namespace grafopt
