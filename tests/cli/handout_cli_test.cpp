// grafopt-solve --pdf end to end: the handout's pages read back with
// poppler's pdfinfo and pdftotext.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../fileio/temp_folder.h"
#include "run_process.h"
#include "stored_record.h"

namespace grafopt {
namespace {

using testing::RecordBytesOf;
using testing::RunProgramIn;
using testing::RunSolveProgram;
using Args = std::vector<std::string>;

// The text with each run of blanks as one blank (extracted text keeps
// the page's spacing only roughly).
std::string Squeezed(const std::string& text) {
  // Only the blank itself is squeezed; line ends stay, so a text that is looked for must stand on
  // one line of the page. "Z= 1800  <- Max." becomes "Z= 1800 <- Max.".
  std::string out;
  for (char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

// The tests let the program write pdf_ and then read that file back through Poppler, Pages and
// PageText. SetUp only makes up the two paths; a test that needs the store writes it itself.
class HandoutCliTest : public testing::TempFolderTest {
 protected:
  HandoutCliTest() : TempFolderTest("grafopt-handout") {}
  void SetUp() override {
    TempFolderTest::SetUp();
    store_ = (folder_ / "Grafopt.exc").string();
    pdf_ = (folder_ / "handout.pdf").string();
  }
  // The output of a poppler tool run on the handout.
  std::string Poppler(const char* tool, Args args) const {
    // The file name has to follow the options. pdftotext takes one more argument, the output,
    // where "-" means standard output.
    args.push_back(pdf_);
    if (std::string(tool) == "pdftotext") args.push_back("-");
    const testing::ProcessResult r = RunProgramIn(std::string("/usr/bin/") + tool, args, "", {});
    // A tool that fails marks the test as failed but does not stop it, so the callers must cope
    // with an empty output.
    EXPECT_EQ(r.exitCode, 0) << tool << " (scripts/deps.sh test installs poppler-utils): " << r.err;
    return r.out;
  }
  int Pages() const {
    const std::string info = Poppler("pdfinfo", {});
    const std::size_t at = info.find("Pages:");
    // "Pages:" is six characters long, so the number begins after at + 6; std::stoi skips the
    // blanks before it and stops at the line end. -1 matches no expected page count.
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
  }
  std::string PageText(int page) const {
    // The same number as first and last page extracts just that page; pages count from 1.
    return Squeezed(
        Poppler("pdftotext", {"-layout", "-f", std::to_string(page), "-l", std::to_string(page)}));
  }
  std::string store_;
  std::string pdf_;
};

TEST_F(HandoutCliTest, EveryRecordOfAStoreHasItsPageWithItsTitle) {
  // A store is its records' bytes one after another. The three cover a bounded region, an empty
  // one and one without an upper bound.
  testing::WriteFile(
      store_, RecordBytesOf(1, "Production mix", {"x>=0", "y>=0", "2x+y<=100", "x+y<=80", "x<=40"},
                            30, 20) +
                  RecordBytesOf(2, "No region at all", {"x>=0", "y>=0", "x+y>=4", "x+y<=2"}, 1, 1) +
                  RecordBytesOf(3, "Open to the right", {"x>=0", "y>=0", "x+y>=2"}, 1, 2));
  std::filesystem::create_directory(folder_ / "Prbls");
  // Only the first record gets a statement: it has code 1, and 1.enu lies in the Prbls folder
  // beside the store.
  testing::WriteFile(folder_ / "Prbls" / "1.enu", "Tables and chairs.\r\nMake the most of it.");
  const auto r = RunSolveProgram({"--store", store_, "--pdf", pdf_, "--explain"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  // The second record has no region, since x+y>=4 and x+y<=2 exclude each other, yet it gets a
  // page and the run exits with 0.
  ASSERT_EQ(Pages(), 3);

  struct Row {
    int page;
    std::vector<std::string> shown;
  };
  const Row rows[] = {
      {1,
       {"Production mix", "Tables and chairs.", "Make the most of it.", "Z = 30x+20y", "2x+y<=100",
        "C) (20,60)    Z= 1800  <- Max.", "binding: [3] 2x+y<=100, [4] x+y<=80"}},
      // A refused Solve: its message, and why there is no region.
      {2, {"No region at all", "There is not region", "N vertexes = 0", "cannot hold together"}},
      {3, {"Open to the right", "Z = x+2y", "A) (0,2)", "grows without bound"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("page " + std::to_string(row.page));
    const std::string text = PageText(row.page);
    for (const std::string& shown : row.shown) {
      // The rows hold the result lines with their wide gaps, so they are squeezed like the page's
      // text.
      EXPECT_NE(text.find(Squeezed(shown)), std::string::npos) << shown << " in\n" << text;
    }
  }
  // Each title on its own page only.
  EXPECT_EQ(PageText(1).find("No region at all"), std::string::npos);
}

TEST_F(HandoutCliTest, TypedExerciseHasOnePageBesideItsResultLines) {
  testing::WriteFile(folder_ / "statement.enu", "A square of side four.");
  const auto r = RunSolveProgram({"--pdf", pdf_, "--title", "The square", "--statement-file",
                                  (folder_ / "statement.enu").string(), "-a", "2", "-b", "1",
                                  "x>=0", "y>=0", "x+y<=4", "x<=3"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The first result line with its line end is 26 characters long. Typed constraints print their
  // results besides writing the PDF, whereas the run over a store printed nothing.
  EXPECT_EQ(r.out.substr(0, 26), "A) (0,0)    Z= 0  <- Min.\n");
  ASSERT_EQ(Pages(), 1);
  const std::string text = PageText(1);
  for (const char* shown : {"The square", "A square of side four.", "C) (3,1) Z= 7 <- Max."}) {
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
  }
  // No explanation without --explain.
  EXPECT_EQ(text.find("binding:"), std::string::npos);
}

TEST_F(HandoutCliTest, WhatCannotBeWrittenIsSaidAndNothingIsLeft) {
  struct Row {
    const char* name;
    Args args;
    const char* said;
  };
  testing::WriteFile(folder_ / "empty.exc", "");
  const std::string missingFolder = (folder_ / "no-such-folder" / "h.pdf").string();
  // The last row gives neither -a nor -b. Unlike a stored record without a region, a typed
  // exercise whose Solve is refused gets no page and exits with 1.
  const Row rows[] = {
      {"into a missing folder",
       {"--pdf", missingFolder, "-a", "1", "-b", "1", "x>=0", "y>=0", "x+y<=4"},
       "Run-time error\n"},
      {"an empty store",
       {"--store", (folder_ / "empty.exc").string(), "--pdf", pdf_},
       "Empty store\n"},
      {"a refused Solve", {"--pdf", pdf_, "x>=0", "y>=0", "x+y<=4"}, "Objective function"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto r = RunSolveProgram(row.args);
    EXPECT_EQ(r.exitCode, 1);
    // Position 0 means that the message begins with this text; what follows it is left open.
    EXPECT_EQ(r.err.find(row.said), 0u) << r.err;
    // Neither path exists before the runs, so a file left half written, or a folder made on the
    // way, would show in the row that caused it.
    EXPECT_FALSE(std::filesystem::exists(pdf_));
    EXPECT_FALSE(std::filesystem::exists(missingFolder));
  }
}

}  // namespace
}  // namespace grafopt
