// grafopt-solve end to end: the program run as a process.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_process.h"

namespace grafopt {
namespace {

using testing::RunSolveProgram;
using Args = std::vector<std::string>;

// One run of the program with its complete expected result; both output streams are compared as
// whole texts, not searched.
struct CliRow {
  const char* name;
  Args args;
  int exitCode;
  std::string out;
  std::string err;
};

// The checks do not abort, so a failing row reports its exit code and both streams together, and
// the rows after it still run.
void ExpectRuns(const CliRow& row) {
  SCOPED_TRACE(row.name);
  const testing::ProcessResult r = RunSolveProgram(row.args);
  EXPECT_EQ(r.exitCode, row.exitCode);
  EXPECT_EQ(r.out, row.out);
  EXPECT_EQ(r.err, row.err);
}

// The expected Z values can be checked by hand: for Z = 2x + y the vertex (3,1) gives 2*3 + 1 = 7,
// the largest of the four.
TEST(GrafoptSolve, PrintsTheResultLinesOfTheExamples) {
  const Args square = {"x>=0", "y>=0", "x+y<=4", "x<=3"};
  auto with = [](Args options, const Args& constraints) {
    options.insert(options.end(), constraints.begin(), constraints.end());
    return options;
  };
  // With Z = x + y, (0,4) and (3,1) both give 4, so both are marked and the second names the
  // segment between them. In the open region Z grows without limit, so a minimum is marked but no
  // maximum; the narrow strip is the same case, since x is unbounded there. A single vertex is
  // marked "Min" or "Max" without the full stop.
  const CliRow rows[] = {
      {"Z = 2x + y", with({"-a", "2", "-b", "1"}, square), 0,
       "A) (0,0)    Z= 0  <- Min.\n"
       "B) (0,4)    Z= 4\n"
       "C) (3,1)    Z= 7  <- Max.\n"
       "D) (3,0)    Z= 6\n",
       ""},
      {"Z = x + y", with({"-a", "1", "-b", "1"}, square), 0,
       "A) (0,0)    Z= 0  <- Min.\n"
       "B) (0,4)    Z= 4  <- Max.\n"
       "C) (3,1)    Z= 4  <- Max. (SegmentB - C)\n"
       "D) (3,0)    Z= 3\n",
       ""},
      {"Z = x - y, negative value after -b", with({"-a", "1", "-b", "-1"}, square), 0,
       "A) (0,0)    Z= 0\n"
       "B) (0,4)    Z= -4  <- Min.\n"
       "C) (3,1)    Z= 2\n"
       "D) (3,0)    Z= 3  <- Max.\n",
       ""},
      {"open region",
       {"-a", "1", "-b", "2", "x>=0", "y>=0", "x+y>=2"},
       0,
       "A) (0,2)    Z= 4\n"
       "B) (2,0)    Z= 2  <- Min.\n",
       ""},
      {"single vertex", {"-a1", "-b1", "x>=0", "y>=0"}, 0, "A) (0,0)    Z= 0  <- Min\n", ""},
      {"single vertex, probe along y = 0",
       {"-a", "-1", "-b", "1", "y>=0", "x<=0"},
       0,
       "A) (0,0)    Z= 0  <- Min\n",
       ""},
      {"single vertex, maximum",
       {"-a", "1", "-b", "-1", "y>=0", "x<=0"},
       0,
       "A) (0,0)    Z= 0  <- Max\n",
       ""},
      {"options after the constraints",
       {"x>=0", "y>=0", "-a", "1", "-b", "1"},
       0,
       "A) (0,0)    Z= 0  <- Min\n",
       ""},
      {"constraint starting with - after --",
       {"-a", "1", "-b", "1", "--", "-x+y<=2", "x>=0", "y>=0"},
       0,
       "A) (0,2)    Z= 2\n"
       "B) (0,0)    Z= 0  <- Min.\n",
       ""},
      {"no false maximum on a narrow strip",
       {"-a", "1", "-b", "1", "x>=0", "y>=0", "y<=0.5"},
       0,
       "A) (0,0)    Z= 0  <- Min.\n"
       "B) (0,0.5)    Z= 0.5\n",
       ""},
  };
  for (const CliRow& row : rows) ExpectRuns(row);
}

TEST(GrafoptSolve, RefusalsPrintCaptionAndTextAndExit1) {
  // One more than the ten an exercise holds. The texts are valid in themselves, so the number of
  // them is what gets refused.
  const Args eleven = {"x>=0", "y>=0", "x<=1", "x<=2", "x<=3", "x<=4",
                       "x<=5", "x<=6", "x<=7", "x<=8", "x<=9"};
  Args elevenWithObjective = {"-a", "1", "-b", "1"};
  elevenWithObjective.insert(elevenWithObjective.end(), eleven.begin(), eleven.end());
  // Each refusal leaves standard output empty and writes a caption line and a text line to
  // standard error. In the vertex row the seven lines have different slopes and cross in 7*6/2 =
  // 21 pairs, one over the limit, all within 5E-4 of the origin. In the last row the escape byte,
  // the line break and the backslash are written as escapes, so the text cannot start a line of
  // its own or pass for an escape.
  const CliRow rows[] = {
      {"rejected text",
       {"-a", "1", "-b", "1", "x>=0", "2y+3x<=6"},
       1,
       "",
       "Incorrect expression\n2y+3x<=6\n"},
      {"number beyond a double",
       {"-a", "1", "-b", "1", "1e999x+y<=2", "x>=0"},
       1,
       "",
       "Incorrect expression\n1e999x+y<=2\n"},
      {"empty constraint text",
       {"-a", "1", "-b", "1", "x>=0", ""},
       1,
       "",
       "Incorrect expression\n\n"},
      {"one constraint",
       {"-a", "1", "-b", "1", "x>=0"},
       1,
       "",
       " Case ?\nNot enough constraints\n"},
      {"no constraint", {"-a", "1", "-b", "1"}, 1, "", " Case ?\nNot enough constraints\n"},
      {"missing B",
       {"-a", "1", "x>=0", "y>=0"},
       1,
       "",
       "Objective function (Z) not defined\nA and B should be introduced\n"},
      {"A is 0",
       {"-a", "0", "-b", "1", "x>=0", "y>=0"},
       1,
       "",
       "Objective function (Z) not defined\nA and B should be introduced\n"},
      {"A beyond a double",
       {"-a", "1e999", "-b", "1", "x>=0", "y>=0"},
       1,
       "",
       "Objective function (Z) not defined\nA and B should be introduced\n"},
      {"no region",
       {"-a", "1", "-b", "1", "x>=0", "y>=0", "x+y>=4", "x+y<=2"},
       1,
       "",
       "There is not region\nN vertexes = 0\n"},
      {"eleven constraints", elevenWithObjective, 1, "",
       "Too many constraints\nAn exercise holds at most 10 constraints\n"},
      {"more than twenty vertexes",
       {"-a", "1", "-b", "1", "--", "-x+y<=1E-5", "-2x+y<=4E-5", "-3x+y<=9E-5", "-4x+y<=1.6E-4",
        "-5x+y<=2.5E-4", "-6x+y<=3.6E-4", "-7x+y<=4.9E-4"},
       1,
       "",
       "Too many vertexes\nMore than 20 vertexes were found; remove nearly repeated constraints\n"},
      {"a rejected text is printed in UTF-8",
       {"-a", "1", "-b", "1", "x>=0", "\xC3\xA9<=4"},
       1,
       "",
       "Incorrect expression\n\xC3\xA9<=4\n"},
      {"a rejected text is one line, its controls escaped",
       {"-a", "1", "-b", "1", "x>=0", "\x1B[31m<=4\nForged\\"},
       1,
       "",
       "Incorrect expression\n\\x1B[31m<=4\\nForged\\\\\n"},
  };
  for (const CliRow& row : rows) ExpectRuns(row);
}

TEST(GrafoptSolve, CanonicalPrintsTheConstraintTexts) {
  // No -a or -b is needed in this mode. The rows show a common factor divided out, letter case and
  // spaces normalised, an equality printed as >=, and 3.33333 shortened to 3.33.
  ExpectRuns({"canonical",
              {"--canonical", "2x+4y<=8", "X + Y <= 5", "x+y=4", "2x+3.33333y<=10"},
              0,
              "x+2y<=4\nx+y<=5\nx+y>=4\n2x+3.33y<=10\n",
              ""});
  // The common factor 2 is divided out, but the coefficient is not reduced to 1: the result is
  // 2x<=3, not x<=1.5.
  ExpectRuns({"canonical needs no second constraint", {"--canonical", "4x<=6"}, 0, "2x<=3\n", ""});
  // With both coefficients zero there is no line to print, and the text is refused as in a solve.
  ExpectRuns({"canonical refuses a bad text",
              {"--canonical", "0x+0y<=3"},
              1,
              "",
              "Incorrect expression\n0x+0y<=3\n"});
}

TEST(GrafoptSolve, BadUsageExits2WithTheUsage) {
  // Usage errors exit with 2, refused exercises with 1. Only a part of the message is compared, as
  // the usage text follows it. The value-less -a stands last so that nothing after it can be taken
  // as its value. The two encoding rows differ: the first is valid UTF-8 for a character
  // Windows-1252 lacks, the second is not UTF-8 at all.
  const struct {
    const char* name;
    Args args;
    const char* errPart;
  } rows[] = {
      {"no arguments", {}, "usage: grafopt-solve"},
      {"constraint starting with - before --", {"-a", "1", "-b", "1", "-x+y<=2"}, "after \"--\""},
      {"unknown long option", {"--frobnicate", "x>=0"}, "unknown option \"--frobnicate\""},
      {"-a without a value", {"x>=0", "y>=0", "-a"}, "-a needs a value"},
      {"value given to a flag", {"--canonical=yes", "x>=0"}, "takes no value"},
      {"character outside Windows-1252",
       {"-a", "1", "-b", "1", "x>=0", "y<=\xE2\x98\x83"},
       "Windows-1252"},
      {"text that is not UTF-8", {"-a", "\xFF", "-b", "1", "x>=0", "y>=0"}, "Windows-1252"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const testing::ProcessResult r = RunSolveProgram(row.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(row.errPart), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("usage: grafopt-solve"), std::string::npos) << r.err;
  }
}

TEST(GrafoptSolve, HelpExplainsAndExits0) {
  // The last form shows that --help wins even after another mode and a constraint have been given.
  for (const Args& args : {Args{"--help"}, Args{"-h"}, Args{"--canonical", "x>=0", "--help"}}) {
    const testing::ProcessResult r = RunSolveProgram(args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    for (const char* part : {"usage: grafopt-solve", "--canonical", "-a A", "-b B", "\"--\"",
                             "Exit status", "UTF-8"}) {
      // Searched part by part, so the help can be reworded as long as it still covers these
      // topics.
      EXPECT_NE(r.out.find(part), std::string::npos) << part;
    }
  }
}

TEST(GrafoptSolve, StandardOutputThatFailsIsARunTimeError) {
  // Every write to /dev/full fails with "no space left", so the solve itself succeeds and only its
  // output is lost.
  const testing::ProcessResult r =
      RunSolveProgram({"-a", "1", "-b", "1", "x>=0", "y>=0"}, "/dev/full");
  EXPECT_EQ(r.exitCode, 1);
  // Only the beginning is compared, which leaves the rest of the message free.
  EXPECT_EQ(r.err.rfind("Run-time error\nCannot write the standard output", 0), 0u) << r.err;
}

}  // namespace
}  // namespace grafopt
