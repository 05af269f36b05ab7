// The demo collection: every exercise of the folder the build made solves as
// its source says, and the reader refuses a damaged source with the line
// that is wrong.

#include "demo/demo_collection.h"

#include <gtest/gtest.h>

#include "../fileio/temp_folder.h"
#include "numtext/real_format.h"
#include "session/exercise_session.h"

namespace grafopt {
namespace {

using testing::ReadFile;

// ASSERT_TRUE cannot be used in a function that returns a value, so a read failure is only
// recorded and an empty collection returned. The caller's check for at least eight exercises then
// stops the test.
DemoCollection ShippedCollection() {
  std::string error;
  auto collection = ReadDemoCollection(ReadFile(GRAFOPT_DEMO_SOURCE), error);
  EXPECT_TRUE(collection) << error;
  return collection.value_or(DemoCollection{});
}

// Compares two routes from the same source: the collection read directly, and the folder built
// from it as seen through a session. One session serves all the exercises, so each is selected and
// solved after the one before it.
TEST(DemoFolder, EveryExerciseLoadsAndSolvesAsItsSourceSays) {
  const DemoCollection collection = ShippedCollection();
  ASSERT_GE(collection.exercises.size(), 8u);
  ExerciseSession session(
      SessionFiles{std::string(GRAFOPT_DEMO_DIR) + "/Grafopt.exc", GRAFOPT_DEMO_DIR});
  ASSERT_TRUE(session.Start().Ok());
  ASSERT_EQ(session.TitleList().Size(), collection.exercises.size());
  for (std::size_t i = 0; i < collection.exercises.size(); ++i) {
    const DemoExercise& exercise = collection.exercises[i];
    SCOPED_TRACE(exercise.title);
    // The list is selected by numbers from 1 in source order, so entry i of the collection is
    // number i + 1.
    ASSERT_EQ(session.SelectExercise(static_cast<std::uint32_t>(i + 1)).status, Status::Done);
    EXPECT_EQ(session.Texts().code, IntToText(exercise.code));
    EXPECT_EQ(session.Texts().title, exercise.title);
    // The statement comes back as written (the file's last line end is the writer's).
    EXPECT_EQ(session.Texts().statement, exercise.statement);
    EXPECT_EQ(session.Model().constraintCount, static_cast<int>(exercise.constraints.size()));

    const Result solved = session.Solve();
    // An exercise may be meant to fail. Its refusal then has to match in caption and text, and the
    // result lines are compared only when none is given.
    if (exercise.refusal) {
      EXPECT_EQ(solved.status, Status::Refused);
      EXPECT_EQ(solved.message.caption, exercise.refusal->caption);
      EXPECT_EQ(solved.message.text, exercise.refusal->text);
    } else {
      EXPECT_EQ(solved.status, Status::Done) << solved.message.text;
      EXPECT_EQ(session.ResultLines(), exercise.resultLines);
    }
  }
}

TEST(DemoFolder, HoldsTheToolsOfTheSource) {
  const auto tools = LoadToolList(std::string(GRAFOPT_DEMO_DIR) + "/Tools.rel");
  // Ends the test if the list cannot be read, since it is dereferenced from here on.
  ASSERT_TRUE(tools);
  EXPECT_EQ(*tools, ShippedCollection().tools);
  // Both readers take the whole list, as the Tools editor will write it back.
  EXPECT_EQ(LoadTools(std::string(GRAFOPT_DEMO_DIR) + "/Tools.rel").tools, *tools);
}

// A damaged source and a fragment of the message it must cause. The text is a std::string because
// rows are put together from a common beginning.
struct SourceFault {
  const char* name;
  std::string text;
  const char* error;
};

TEST(DemoCollectionReader, RefusesADamagedSourceNamingTheFault) {
  const std::string exercise = "code: 1\ntitle: T\na: 1\nb: 1\nconstraint: x>=0\n";
  const SourceFault rows[] = {
      {"no key", exercise + "x+y<=4\n=\n", "line 6: not a \"key: value\" line"},
      {"unknown key", exercise + "answer: 3\n=\n", "line 6: an exercise has no \"answer:\""},
      {"not ended", exercise, "is not ended by \"=\""},
      {"no title", "code: 1\nconstraint: x>=0\n=\n", "line 1 has no title"},
      {"no constraint", "code: 1\ntitle: T\n=\n", "line 1 has no constraint"},
      {"code out of range", "code: 65536\n", "line 1: the code \"65536\" is not a number"},
      {"code twice", exercise + "=\n" + exercise + "=\n", "line 7: the code 1 is given twice"},
      {"title too long", "code: 1\ntitle: 12345678901234567890123456789012345678901\n=\n",
       "longer than the record's 40 characters"},
      {"result and refusal", exercise + "result: A) (0,0)\nrefusal: a | b\n=\n",
       "gives both result lines and a refusal"},
      {"refusal without text", exercise + "refusal: There is not region\n=\n", "split by \" | \""},
      {"tool without file", "tool: Help\n=\n", "has no file"},
      {"stray end", "=\n", "line 1: \"=\" outside a block"},
      {"other block", "title: T\n=\n", "line 1: a block starts with \"code:\" or \"tool:\""},
  };
  // Each row is searched for its fragment only, so the rest of a message may change. A missing
  // title or constraint is reported with the line its block starts on, not the line where it ends.
  for (const SourceFault& row : rows) {
    SCOPED_TRACE(row.name);
    std::string error;
    EXPECT_FALSE(ReadDemoCollection(row.text, error));
    EXPECT_NE(error.find(row.error), std::string::npos) << error;
  }
}

// Blanks around a value are dropped, but those inside it stay, as the four before "Z=" show.
// Repeated statement lines are joined by CR LF with none after the last, and comment and blank
// lines are skipped.
TEST(DemoCollectionReader, ReadsCrLfCommentsAndStatementLines) {
  std::string error;
  const auto collection = ReadDemoCollection(
      "# comment\r\n\r\ncode: 7\r\ntitle:  Two lines \r\na: 3\r\nb: -2\r\nconstraint: x>=0\r\n"
      "statement: first\r\nstatement: second\r\nresult: A) (0,0)    Z= 0\r\n=\r\n"
      "tool: Help\r\nfile: Grafopt.pdf\r\nfolder: docs\r\n=\r\n",
      error);
  ASSERT_TRUE(collection) << error;
  ASSERT_EQ(collection->exercises.size(), 1u);
  const DemoExercise& e = collection->exercises[0];
  EXPECT_EQ(e.code, 7);
  EXPECT_EQ(e.title, "Two lines");
  EXPECT_EQ(e.b, "-2");
  EXPECT_EQ(e.statement, "first\r\nsecond");
  EXPECT_EQ(e.resultLines, std::vector<std::string>{"A) (0,0)    Z= 0"});
  // A tool's fourth field is not given in the source and comes back empty.
  EXPECT_EQ(collection->tools, (std::vector<ToolEntry>{{"Help", "Grafopt.pdf", "docs", ""}}));
}

// The fixture supplies folder_, so the writer works in a temporary folder and not in the built
// demo folder.
class DemoFolderWriter : public testing::TempFolderTest {};

TEST_F(DemoFolderWriter, AConstraintTheParserRefusesStopsNamingTheExercise) {
  std::string error;
  const auto collection = ReadDemoCollection(
      "code: 3\ntitle: Good\nconstraint: x>=0\n=\n"
      "code: 4\ntitle: Bad\nconstraint: x>=0\nconstraint: hello\n=\n",
      error);
  ASSERT_TRUE(collection) << error;
  const Result r = WriteDemoFolder(*collection, folder_.string());
  EXPECT_EQ(r.status, Status::Refused);
  EXPECT_NE(r.message.text.find("exercise 4 (Bad, line 5)"), std::string::npos) << r.message.text;
  EXPECT_NE(r.message.text.find("hello"), std::string::npos) << r.message.text;
}

}  // namespace
}  // namespace grafopt
