// The session's store commands over a real store in a temporary folder:
// loading a record, the three saves, the delete and the code proposal.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../fileio/scripted_ops.h"
#include "core/messages.h"
#include "session/exercise_session.h"
#include "session/session_messages.h"
#include "session_fixture.h"
#include "store/exercise_record.h"
#include "store/store_messages.h"

namespace grafopt {
namespace {

using testing::ConstraintTexts;
using testing::TitlesOf;
using testing::TypeExercise;
using Strings = std::vector<std::string>;

// Supplies a known store. SaveThree writes it through a session that is gone when Started opens
// another, so what a test then sees on screen was read back from the files and not left over in
// memory.
class StoreCommandsTest : public testing::SessionTest {
 protected:
  // A store of three exercises, saved through a session as a user does;
  // exercise 2 has a statement file.
  void SaveThree() {
    ExerciseSession s(Files());
    ASSERT_TRUE(s.Start().Ok());
    // The three codes are 3, 7 and 5, so a record's place differs from its code: exercise 2 has
    // code 7, and exercise 3, saved last, does not have the highest code.
    TypeExercise(s, {"x>=0", "y>=0", "x+y<=4"}, "1", "1", "One", "3");
    ASSERT_TRUE(s.SaveAsNewExercise().Ok());
    s.NewExercise();
    TypeExercise(s, {"x>=0", "y>=0", "x<=3", "2x+3y<=12"}, "0.5", "0.123456789", "Two", "7");
    ASSERT_TRUE(s.SaveAsNewExercise().Ok());
    s.NewExercise();
    TypeExercise(s, {"x>=0", "y>=0", "y<=2"}, "-2", "3", "Three", "5");
    ASSERT_TRUE(s.SaveAsNewExercise().Ok());
    // The file is named after code 7 and not after record number 2. Its closing CR LF does not
    // belong to the statement that is loaded.
    testing::WriteFile(folder_ / "Prbls" / "7.enu", "Maximise the profit.\r\n");
  }
  ExerciseSession Started() {
    ExerciseSession s(Files());
    // EXPECT and not ASSERT: a fatal assertion expands to a return without a value, which does not
    // compile in a function that returns a session.
    EXPECT_TRUE(s.Start().Ok());
    return s;
  }
};

TEST_F(StoreCommandsTest, ChoosingAnExerciseLoadsItsRecordAndStatement) {
  SaveThree();
  ExerciseSession s = Started();
  EXPECT_EQ(TitlesOf(s), (Strings{"One", "Two", "Three"}));
  // Typed but not accepted. Loading replaces the constraint list yet leaves this text in the edit,
  // where the expected texts below find it.
  s.SetConstraintText("x<=1");
  const Result r = s.SelectExercise(2);
  ASSERT_EQ(r.status, Status::Done);
  EXPECT_TRUE(r.message.Empty());
  EXPECT_EQ(ConstraintTexts(s), (Strings{"x>=0", "y>=0", "x<=3", "2x+3y<=12"}));
  // B was typed as 0.123456789 and comes back with six significant digits, as 0.123457. The
  // statement comes back without its final line end.
  EXPECT_EQ(s.Texts(),
            (ExerciseTexts{"7", "x<=1", "0.5", "0.123457", "Two", "Maximise the profit."}));
  EXPECT_TRUE(s.Model().objectiveDefined);
  EXPECT_EQ(s.CurrentRecord(), 2);
  EXPECT_TRUE(s.RecordButtonsEnabled());
  EXPECT_FALSE(s.NewIconVisible());

  // Another choice clears first: no statement file for code 5.
  ASSERT_TRUE(s.SelectExercise(3).Ok());
  EXPECT_EQ(s.Texts().statement, "");
  EXPECT_EQ(s.Texts().a, "-2");
}

TEST_F(StoreCommandsTest, ARecordThatIsNotThereLeavesTheClearedExerciseUnstored) {
  SaveThree();
  ExerciseSession s = Started();
  TypeExercise(s, {"x>=0", "y>=0", "x<=1"}, "1", "2");
  // The store has three records, so there is no fourth. The choice is skipped, but the typed
  // exercise has been cleared by then, and x<=1 with it.
  EXPECT_EQ(s.SelectExercise(4).status, Status::Skipped);
  EXPECT_EQ(ConstraintTexts(s), (Strings{"x>=0", "y>=0"}));
  // 0 stands for no stored exercise on screen, since records are counted from 1.
  EXPECT_EQ(s.CurrentRecord(), 0);
  EXPECT_FALSE(s.RecordButtonsEnabled());
  EXPECT_TRUE(s.NewIconVisible());
}

TEST_F(StoreCommandsTest, TheSaveQuestionAndItsAnswers) {
  SaveThree();
  ExerciseSession s = Started();
  ASSERT_TRUE(s.SelectExercise(1).Ok());
  // There is something to ask because record 1 is on screen. With an unstored exercise the
  // question is absent and the save goes ahead.
  const std::optional<Message> q = s.SaveQuestion();
  ASSERT_TRUE(q);
  EXPECT_EQ(*q, (Message{messages::kSaveSameRecordCaption, messages::kSaveSameRecordText,
                         MessageButtons::YesNoCancel, true}));
  s.SetTitleText("One again");

  // The whole file as a string, so that the comparison after Cancel covers each byte and not just
  // the titles.
  const std::string before = Store();
  EXPECT_EQ(s.AskSaveExercise(MessageAnswer::Cancel).status, Status::Skipped);
  EXPECT_EQ(Store(), before);
  EXPECT_EQ(TitlesOf(s), (Strings{"One", "Two", "Three"}));

  // Yes writes over record 1: its title changes and the size of the file does not.
  Result r = s.AskSaveExercise(MessageAnswer::Yes);
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.message.caption, messages::kCaseSavedCaption);
  EXPECT_EQ(TitlesOf(s), (Strings{"One again", "Two", "Three"}));
  EXPECT_EQ(Store().size(), before.size());
  EXPECT_EQ(s.CurrentRecord(), 1);

  // No means a new record, not a save called off. The exercise is appended as record 4, which
  // becomes the current one, and record 1 is left alone.
  r = s.AskSaveExercise(MessageAnswer::No);
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(TitlesOf(s), (Strings{"One again", "Two", "Three", "One again"}));
  EXPECT_EQ(s.CurrentRecord(), 4);
  EXPECT_EQ(s.RecordCount(), 4);

  // "New record" always appends, even with a stored exercise on screen.
  ASSERT_TRUE(s.SaveAsNewExercise().Ok());
  EXPECT_EQ(s.CurrentRecord(), 5);

  // Saved over the last record, its title changes in place.
  s.SetTitleText("Five");
  // Yes applies to record 5, current since the append above, and not to record 1, from which the
  // exercise was first loaded.
  ASSERT_TRUE(s.AskSaveExercise(MessageAnswer::Yes).Ok());
  EXPECT_EQ(TitlesOf(s), (Strings{"One again", "Two", "Three", "One again", "Five"}));
}

TEST_F(StoreCommandsTest, ANewExerciseIsSavedWithoutAQuestion) {
  ExerciseSession s = Started();
  EXPECT_FALSE(s.SaveQuestion());
  TypeExercise(s, {"x>=0", "y>=0", "x+y<=4"}, "1", "1", "First");
  // Whatever the answer, a new exercise goes to a new record.
  const Result r = s.AskSaveExercise(MessageAnswer::Cancel);
  ASSERT_TRUE(r.Ok());
  // No code was typed; 1 is the code proposed for an empty store.
  EXPECT_EQ(r.message, CaseSavedMessage("First", 1));
  EXPECT_EQ(TitlesOf(s), (Strings{"First"}));
  EXPECT_EQ(s.CurrentRecord(), 1);
  EXPECT_TRUE(s.RecordButtonsEnabled());
  EXPECT_FALSE(s.NewIconVisible());
}

// The title list and the exercise on screen change only once the store took the record.
TEST_F(StoreCommandsTest, ASaveTheStoreRefusesChangesNothing) {
  SaveThree();
  struct Row {
    const char* name;
    const char* code;
    Strings constraints;
    const char* refusal;
  };
  // Ten texts of 26 bytes: 270 bytes with their commas.
  const Strings tooLong(10, "1234567x+7654321y<=9999999");
  const Row rows[] = {
      {"a code beyond 65535", "70000", {"x>=0", "y>=0"}, messages::kCodeOutOfRangeCaption},
      {"constraints beyond 255 bytes", "3", tooLong, messages::kConstraintsTooLongCaption},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ExerciseSession s = Started();
    ASSERT_TRUE(s.SelectExercise(2).Ok());
    // Record 2 stays the current one while its texts change. SaveExercise therefore aims at record
    // 2 and SaveAsNewExercise at a new one, and neither may touch the file.
    TypeExercise(s, row.constraints, "1", "1", "Changed", row.code);
    const std::string before = Store();
    // Both saves can run on the same session because a refusal changes nothing: the second starts
    // from the state that the first one found.
    for (int as = 0; as < 2; ++as) {
      const Result r = as == 0 ? s.SaveExercise() : s.SaveAsNewExercise();
      EXPECT_EQ(r.status, Status::Refused);
      EXPECT_EQ(r.message.caption, row.refusal);
      EXPECT_EQ(TitlesOf(s), (Strings{"One", "Two", "Three"}));
      EXPECT_EQ(s.CurrentRecord(), 2);
      EXPECT_EQ(Store(), before);
    }
  }
}

TEST_F(StoreCommandsTest, AStoreThatCannotBeWrittenIsARunTimeErrorAndChangesNoTitle) {
  SessionFiles files = Files();
  // The folder "missing" does not exist. Reading finds no store there, which is accepted, but a
  // save cannot create the file and fails with ENOENT.
  files.storePath = (folder_ / "missing" / "Grafopt.exc").string();
  ExerciseSession s(files);
  ASSERT_TRUE(s.Start().Ok());  // a missing store is an empty store
  TypeExercise(s, {"x>=0", "y>=0"}, "1", "1", "Lost?");
  const Result r = s.SaveExercise();
  EXPECT_EQ(r.status, Status::RunTimeError);
  EXPECT_EQ(r.failure.errorNumber, ENOENT);
  // The title must not be listed before the write has succeeded, or the list would name a record
  // that the store does not hold.
  EXPECT_TRUE(s.TitleList().Empty());
  EXPECT_EQ(s.CurrentRecord(), 0);
  EXPECT_TRUE(s.NewIconVisible());
}

TEST_F(StoreCommandsTest, DeleteAsksThenRemovesTheRecordAndKeepsTheExercise) {
  SaveThree();
  ExerciseSession s = Started();
  ASSERT_TRUE(s.SelectExercise(2).Ok());
  EXPECT_EQ(s.DeleteQuestion(),
            (Message{messages::kConfirmEliminationCaption, "Two", MessageButtons::YesNo, true}));
  const std::string before = Store();
  EXPECT_EQ(s.DeleteExercise(MessageAnswer::No).status, Status::Skipped);
  EXPECT_EQ(Store(), before);
  EXPECT_EQ(s.CurrentRecord(), 2);

  ASSERT_TRUE(s.DeleteExercise(MessageAnswer::Yes).Ok());
  EXPECT_EQ(TitlesOf(s), (Strings{"One", "Three"}));
  // Records have one fixed size, so removing one of three leaves two thirds of the file.
  // Multiplying before dividing keeps the integer result exact.
  EXPECT_EQ(Store().size(), 2 * before.size() / 3);
  EXPECT_EQ(s.CurrentRecord(), 0);
  EXPECT_FALSE(s.RecordButtonsEnabled());
  EXPECT_TRUE(s.NewIconVisible());
  // The statement and title go with the record, while the constraints checked below stay on screen
  // as an exercise that is not stored.
  EXPECT_EQ(s.Texts().statement, "");
  EXPECT_EQ(s.Texts().title, "");
  EXPECT_EQ(ConstraintTexts(s), (Strings{"x>=0", "y>=0", "x<=3", "2x+3y<=12"}));
  // Nothing stored is on screen now: a second delete does nothing, a save appends.
  EXPECT_EQ(s.DeleteExercise(MessageAnswer::Yes).status, Status::Skipped);
  EXPECT_FALSE(s.DeleteQuestion());
  EXPECT_FALSE(s.SaveQuestion());
}

TEST_F(StoreCommandsTest, AFailedDeleteSaysSoAndKeepsTheExerciseStored) {
  SaveThree();
  testing::ScriptedOps ops;
  SessionFiles files = Files();
  files.fileOps = &ops;
  ExerciseSession s(files);
  ASSERT_TRUE(s.Start().Ok());
  ASSERT_TRUE(s.SelectExercise(2).Ok());
  const ExerciseTexts texts = s.Texts();
  const std::string before = Store();
  // Set after the load, so it acts on the delete. A rename fails with EIO, and the other calls get
  // 0, which stands for no error.
  ops.hook = [](testing::ScriptedOps::Call call, const std::string&, int) {
    return call == testing::ScriptedOps::Call::Rename ? EIO : 0;
  };
  const Result r = s.DeleteExercise(MessageAnswer::Yes);
  EXPECT_EQ(r.status, Status::RunTimeError);
  EXPECT_EQ(r.failure.errorNumber, EIO);
  // With the rename failing, the file still holds three records. The session must therefore go on
  // showing exercise 2 as stored, with its number and its buttons.
  EXPECT_EQ(Store(), before);
  // The screen may be cleared only after the store has changed; in the other order a failed delete
  // would lose the title and statement from view.
  EXPECT_EQ(s.Texts(), texts);
  EXPECT_EQ(s.Texts().statement, "Maximise the profit.");
  EXPECT_EQ(TitlesOf(s), (Strings{"One", "Two", "Three"}));
  EXPECT_EQ(s.CurrentRecord(), 2);
  EXPECT_TRUE(s.RecordButtonsEnabled());
}

TEST_F(StoreCommandsTest, DeletingTheOnlyExerciseEmptiesTheList) {
  ExerciseSession s = Started();
  TypeExercise(s, {"x>=0", "y>=0"}, "1", "1", "Only");
  ASSERT_TRUE(s.SaveExercise().Ok());
  ASSERT_TRUE(s.DeleteExercise(MessageAnswer::Yes).Ok());
  EXPECT_TRUE(s.TitleList().Empty());
  EXPECT_EQ(Store(), "");
  // 0 is the answer for a store without records, and one more than that is the code proposed next.
  EXPECT_EQ(s.HighestCode(), 0);
}

TEST_F(StoreCommandsTest, AStoreTooLongToListIsSaidSoOnceAtTheStart) {
  SaveThree();
  // Makes the store 65537 records of 315 bytes long. The three real ones stay at the front, and
  // the part added by the resize is filled with zeros.
  std::filesystem::resize_file(folder_ / "Grafopt.exc", 65537ull * 315);  // blank records after
  ExerciseSession s(Files());
  const Result start = s.Start();
  ASSERT_TRUE(start.Ok());
  // The start succeeds all the same: the notice travels as the message of a result that is Ok, so
  // a caller that looks at the status alone would miss it.
  EXPECT_FALSE(start.message.Empty());
  ASSERT_TRUE(s.SelectExercise(2).Ok());
  // Takes the file from 65537 records to 65536. The result must carry no message, so that the
  // notice of the start is not repeated.
  const Result deleted = s.DeleteExercise(MessageAnswer::Yes);
  ASSERT_TRUE(deleted.Ok());
  EXPECT_TRUE(deleted.message.Empty()) << deleted.message.text;
  EXPECT_EQ(std::filesystem::file_size(folder_ / "Grafopt.exc"), 65536ull * 315);
}

TEST_F(StoreCommandsTest, ALongTitleIsListedWholeUntilTheListIsReadAgain) {
  SaveThree();
  ExerciseSession s = Started();
  // 45 characters: forty T and the five of "-long".
  const std::string title45 = std::string(40, 'T') + "-long";
  TypeExercise(s, {"x>=0", "y>=0"}, "1", "1", title45);
  ASSERT_TRUE(s.SaveAsNewExercise().Ok());
  EXPECT_EQ(TitlesOf(s), (Strings{"One", "Two", "Three", title45}));
  ASSERT_TRUE(s.SelectExercise(1).Ok());
  ASSERT_TRUE(s.DeleteExercise(MessageAnswer::Yes).Ok());
  // The delete has the titles read from the file again. The record kept 40 characters, so "-long"
  // is gone from the list.
  EXPECT_EQ(TitlesOf(s), (Strings{"Two", "Three", std::string(40, 'T')}));
}

// Raw records with the given codes, written as the store holds them.
std::string StoreOfCodes(const std::vector<std::uint16_t>& codes) {
  std::string bytes;
  bytes.reserve(codes.size() * record_layout::kRecordSize);
  // One record serves for each code; its other fields keep their default values.
  ExerciseRecord record;
  for (std::uint16_t code : codes) {
    record.code = code;
    const RecordBytes b = EncodeRecord(record);
    // The size is passed along because a record can contain zero bytes, and a bare char pointer
    // would end the copy at the first of them.
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return bytes;
}

TEST_F(StoreCommandsTest, NewProposesTheNextCodeAndNeverWraps) {
  std::vector<std::uint16_t> all;
  // Holds 65535 down to 1. Code 0 is not among them, and yet the last row expects no proposal,
  // because 0 is never proposed.
  for (std::uint32_t c = 65535; c >= 1; --c) all.push_back(static_cast<std::uint16_t>(c));
  struct Row {
    const char* name;
    std::vector<std::uint16_t> codes;
    std::string proposal;
  };
  // With codes 3, 7 and 5 the highest is 7, so 8 is proposed. Nothing follows 65535, so the search
  // then starts from 1: with 1, 2 and 4 taken, it stops at 3.
  const Row rows[] = {
      {"an empty store", {}, "1"},
      {"the highest code plus one", {3, 7, 5}, "8"},
      {"after 65535 the lowest free code", {65535, 1, 2, 4}, "3"},
      {"code 0 is not proposed", {65535, 0}, "1"},
      {"every code taken: no proposal", all, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing::WriteFile(StorePath(), StoreOfCodes(row.codes));
    ExerciseSession s = Started();
    EXPECT_EQ(s.Texts().code, row.proposal);
    // The proposal depends on the store. Since nothing was saved in between, asking for a new
    // exercise gives the same code again.
    s.NewExercise();
    EXPECT_EQ(s.Texts().code, row.proposal);
  }
  // With no code free, a save with the empty code field is refused.
  ExerciseSession s = Started();
  // The store is still that of the last row, with the codes 1 to 65535 taken. The first record is
  // loaded, so the refusals below hold for a stored exercise as well.
  ASSERT_EQ(s.SelectExercise(1).status, Status::Done);
  // A field with nothing but a blank in it counts as empty.
  s.SetCodeText(" ");
  s.SetStatementText("Text");
  const Message noCode{messages::kNoFreeCodeCaption, messages::kNoFreeCodeText};
  EXPECT_EQ(s.SaveExercise().message, noCode);
  EXPECT_EQ(s.SaveStatementFile().message, noCode);
  // The empty field must not be read as code 0, which would have written the statement to 0.enu.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "Prbls" / "0.enu"));
}

// Every save checks the code field: out of range, or empty with no code
// left to propose, nothing is written; 0 and 65535 are codes like any other.
TEST_F(StoreCommandsTest, EverySaveChecksTheCode) {
  std::vector<std::uint16_t> all;
  // The counter has 32 bits because a 16-bit one would wrap from 65535 to 0 and the loop would
  // never end.
  for (std::uint32_t c = 1; c <= 65535; ++c) all.push_back(static_cast<std::uint16_t>(c));
  struct Row {
    const char* name;
    std::vector<std::uint16_t> stored;
    const char* code;
    const char* refusal;          // nullptr: saved
    // The default lets the rows that expect a refusal leave this out.
    const char* named = nullptr;  // when saved: the code the files are named after
  };
  const Row rows[] = {
      {"negative", {}, "-1", messages::kCodeOutOfRangeCaption},
      {"beyond 65535", {}, "65536", messages::kCodeOutOfRangeCaption},
      {"empty, every code taken", all, "", messages::kNoFreeCodeCaption},
      {"0", {}, "0", nullptr, "0"},
      {"65535", {}, "65535", nullptr, "65535"},
      {"not a number: code 0", {}, "4x", nullptr, "0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets its own store and an empty Prbls, so the checks for files that exist, or for
    // none, cannot meet those of an earlier row.
    testing::WriteFile(StorePath(), StoreOfCodes(row.stored));
    std::filesystem::remove_all(folder_ / "Prbls");
    std::filesystem::create_directory(folder_ / "Prbls");
    ExerciseSession s = Started();
    TypeExercise(s, {"x>=0", "y>=0", "x+y<=4"}, "1", "1", "T");
    s.SetCodeText(row.code);
    s.SetStatementText("Stated.");
    // Without a solve, SaveSolvedExercise would be refused as not solved, and the row would say
    // nothing about the code.
    ASSERT_TRUE(s.Solve().Ok());
    const std::string before = Store();
    const std::optional<Message> icon = s.SaveIconRefusal();
    // The elements of a braced list are evaluated from left to right. SaveAsNewExercise therefore
    // runs before SaveExercise, which in the rows that save finds a stored exercise on screen.
    const Result saves[] = {s.SaveSolvedExercise(), s.SaveStatementFile(), s.SaveAsNewExercise(),
                            s.SaveExercise()};
    if (row.refusal == nullptr) {
      EXPECT_FALSE(icon);
      for (const Result& r : saves) EXPECT_TRUE(r.Ok()) << r.message.caption;
      const std::filesystem::path prbls = folder_ / "Prbls";
      EXPECT_TRUE(std::filesystem::exists(prbls / (std::string(row.named) + ".enu")));
      EXPECT_TRUE(std::filesystem::exists(prbls / (std::string(row.named) + ".prb")));
      continue;
    }
    ASSERT_TRUE(icon);
    // The check behind the icon must announce the same refusal that the saves themselves give.
    EXPECT_EQ(icon->caption, row.refusal);
    for (const Result& r : saves) {
      EXPECT_EQ(r.status, Status::Refused);
      EXPECT_EQ(r.message.caption, row.refusal) << r.message.text;
    }
    EXPECT_EQ(Store(), before);
    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "Prbls"));
  }
}

TEST_F(StoreCommandsTest, NewAfterAStoredExercise) {
  SaveThree();
  ExerciseSession s = Started();
  ASSERT_TRUE(s.SelectExercise(2).Ok());
  s.NewExercise();
  EXPECT_EQ(s.Texts().title, "");
  // One more than 7, the highest code in the store, and not one more than the 5 of the last
  // record.
  EXPECT_EQ(s.Texts().code, "8");
  EXPECT_EQ(s.CurrentRecord(), 0);
  EXPECT_FALSE(s.RecordButtonsEnabled());
  EXPECT_EQ(ConstraintTexts(s), (Strings{"x>=0", "y>=0"}));
}

TEST_F(StoreCommandsTest, TextFilesGoToTheCodeOfTheCodeField) {
  ExerciseSession s = Started();
  // No record is saved in this test. The two files take their name from the code field alone, here
  // 42.
  TypeExercise(s, {"x>=0", "y>=0", "x+y<=4"}, "1", "1", "T", "42");
  s.SetStatementText("Find the maximum.");
  EXPECT_EQ(s.SaveSolvedExercise().message.caption, messages::kNotSolvedCaption);
  ASSERT_TRUE(s.Solve().Ok());
  EXPECT_EQ(s.SaveStatementFile().message.caption, messages::kStatementSavedCaption);
  EXPECT_EQ(s.SaveSolvedExercise().message.caption, messages::kExerciseSavedCaption);
  // The save adds a closing CR LF that was not typed; loading a statement takes it off again.
  EXPECT_EQ(testing::ReadFile(folder_ / "Prbls" / "42.enu"), "Find the maximum.\r\n");
  EXPECT_NE(testing::ReadFile(folder_ / "Prbls" / "42.prb").find("Find the maximum."),
            std::string::npos);
}

TEST_F(StoreCommandsTest, UnsavedPartsAreThoseThatDifferFromTheStoredOrLoaded) {
  struct Row {
    const char* name;
    std::function<void(ExerciseSession&)> change;  // after exercise 2 was loaded
    UnsavedParts unsaved;
  };
  // Each row names the parts that differ after its change. An emptied statement is not among them:
  // the row that clears it expects nothing unsaved.
  const Row rows[] = {
      {"nothing typed", [](ExerciseSession&) {}, {}},
      {"the title", [](ExerciseSession& s) { s.SetTitleText("Two, changed"); }, {.title = true}},
      {"the code", [](ExerciseSession& s) { s.SetCodeText("8"); }, {.code = true}},
      {"A", [](ExerciseSession& s) { s.SetObjectiveA("1"); }, {.a = true}},
      {"B", [](ExerciseSession& s) { s.SetObjectiveB("1"); }, {.b = true}},
      {"a constraint added",
       [](ExerciseSession& s) {
         s.SetConstraintText("y<=9");
         ASSERT_TRUE(s.AcceptConstraint().Ok());
       },
       {.constraints = true}},
      {"a constraint replaced by itself",
       [](ExerciseSession& s) {
         // The pick puts the text of constraint 3 into the edit, and accepting it unchanged writes
         // back an equal constraint, so nothing differs.
         s.PickConstraint(3);
         ASSERT_TRUE(s.AcceptConstraint().Ok());
       },
       {}},
      {"the statement",
       [](ExerciseSession& s) { s.SetStatementText("Other."); },
       {.statement = true}},
      {"the statement with LF read back as CR LF",
       [this](ExerciseSession& s) {
         // The file has a bare LF inside, and the same text is typed with CR LF: line ends must
         // not count as a change. The exercise is selected again because the statement is read at
         // that moment.
         testing::WriteFile(folder_ / "Prbls" / "7.enu", "a\nb\r\n");
         ASSERT_TRUE(s.SelectExercise(2).Ok());
         s.SetStatementText("a\r\nb");
       },
       {}},
      {"the statement emptied", [](ExerciseSession& s) { s.SetStatementText(""); }, {}},
      {"typed, then typed back",
       [](ExerciseSession& s) {
         // The answer comes from comparing with what was loaded, not from a mark set by typing, so
         // typing the old title back leaves nothing unsaved.
         s.SetTitleText("x");
         s.SetTitleText("Two");
       },
       {}},
      {"edit 16 is not the exercise", [](ExerciseSession& s) { s.SetConstraintText("x<=1"); }, {}},
      {"saved over the record",
       [](ExerciseSession& s) {
         s.SetTitleText("Two, changed");
         s.SetStatementText("Other.");
         // Saving over the record covers the title but not the statement, which lives in its own
         // file and has its own save.
         ASSERT_TRUE(s.AskSaveExercise(MessageAnswer::Yes).Ok());
       },
       {.statement = true}},
      {"and its statement saved",
       [](ExerciseSession& s) {
         s.SetStatementText("Other.");
         ASSERT_TRUE(s.SaveStatementFile().Ok());
       },
       {}},
      {"a refused save stores nothing",
       [](ExerciseSession& s) {
         // The refused save must leave the loaded record as the basis of comparison, so the code
         // still counts as changed.
         s.SetCodeText("70000");
         ASSERT_EQ(s.SaveExercise().status, Status::Refused);
       },
       {.code = true}},
      {"deleted: what stays is as it stands",
       [](ExerciseSession& s) {
         // The delete makes the exercise on screen the new basis of comparison. A = 4 was never
         // saved, yet it no longer counts as unsaved.
         s.SetObjectiveA("4");
         ASSERT_TRUE(s.DeleteExercise(MessageAnswer::Yes).Ok());
       },
       {}},
      {"new", [](ExerciseSession& s) { s.NewExercise(); }, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // SaveThree appends to whatever store it finds. With the one of the previous row still there,
    // its changed record would come first and be loaded as exercise 2.
    std::filesystem::remove(StorePath());
    SaveThree();
    ExerciseSession s = Started();
    ASSERT_TRUE(s.SelectExercise(2).Ok());
    row.change(s);
    EXPECT_EQ(s.Unsaved(), row.unsaved);
    EXPECT_EQ(s.UnsavedQuestion().has_value(), row.unsaved.Any());
  }
  // A new exercise is unchanged until something is typed.
  ExerciseSession s = Started();
  EXPECT_FALSE(s.UnsavedQuestion());
  // B is empty and the code is still the proposed one, so the question must name the title, the
  // constraints and A, in that order, and nothing else.
  TypeExercise(s, {"x>=0", "y>=0", "x+y<=4"}, "1", "", "T");
  EXPECT_EQ(s.UnsavedQuestion(),
            (Message{messages::kUnsavedCaption,
                     "The exercise on screen has changes that are not saved: the title, the "
                     "constraints, A.\r\n[Yes] => save them, [No] => do not save, [Cancel] = go "
                     "back",
                     MessageButtons::YesNoCancel, true}));
  // Compares 44 characters, the length of the expected text; the rest of the message is not
  // checked.
  EXPECT_EQ(s.StillUnsavedMessage()->text.substr(0, 44),
            "Still not saved: the title, the constraints,");
}

TEST_F(StoreCommandsTest, TextFilesThatCannotBeWrittenAreSaid) {
  ExerciseSession s = Started();
  TypeExercise(s, {"x>=0", "y>=0", "x+y<=4"}, "1", "1", "T", "7");
  s.SetStatementText("Stated.");
  ASSERT_TRUE(s.Solve().Ok());
  // remove deletes a folder only when it is empty, as Prbls is here because nothing has been
  // saved. The session is already running, so the loss shows at the saves.
  std::filesystem::remove(folder_ / "Prbls");
  const std::string missing =
      " was not written: the folder Prbls is missing. Grafopt never creates it: make it to save "
      "statements and reports.";
  EXPECT_EQ(s.SaveStatementFile(),
            RefusedResult({messages::kStatementNotWrittenCaption, "Prbls/7.enu" + missing}));
  EXPECT_EQ(s.SaveSolvedExercise(),
            RefusedResult({messages::kReportNotWrittenCaption, "Prbls/7.prb" + missing}));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "Prbls"));
  // A save that failed must leave the statement marked as unsaved.
  EXPECT_TRUE(s.Unsaved().statement);
  // A file in its place that is no regular file.
  std::filesystem::create_directories(folder_ / "Prbls" / "7.enu");
  // 7.enu is a directory now. Making it also brought Prbls back, so the reason given is no longer
  // the missing folder.
  EXPECT_EQ(s.SaveStatementFile().message.text, "Prbls/7.enu was not written: not a regular file.");
}

// A disk that fills while a statement or report is written: a run-time
// error, not the refusal of a file that could not be opened.
TEST_F(StoreCommandsTest, TextFilesCutShortByAFullDiskAreRunTimeErrors) {
  testing::ScriptedOps ops;
  SessionFiles files = Files();
  files.fileOps = &ops;
  ExerciseSession s(files);
  ASSERT_TRUE(s.Start().Ok());
  TypeExercise(s, {"x>=0", "y>=0", "x+y<=4"}, "1", "1", "T", "7");
  s.SetStatementText("Stated.");
  ASSERT_TRUE(s.Solve().Ok());
  // Set after Start and Solve, so the limit is met by the two saves: the files can be opened, and
  // the error comes while they are being written.
  ops.writeBudget = 3;
  // Both saves run while the list is built, before the first check in the loop body.
  for (const Result& r : {s.SaveStatementFile(), s.SaveSolvedExercise()}) {
    EXPECT_EQ(r.status, Status::RunTimeError);
    EXPECT_EQ(r.failure.errorNumber, ENOSPC);
  }
  EXPECT_TRUE(s.Unsaved().statement);
}

TEST_F(StoreCommandsTest, TheSaveIconSaysEachRefusalOnceAndWhatWasStillSaved) {
  ExerciseSession s = Started();
  s.SetCodeText("70000");
  EXPECT_EQ(s.SaveIconRefusal(),
            (Message{messages::kCodeOutOfRangeCaption,
                     "The code must be a whole number from 0 to 65535. Nothing was saved."}));
  s.SetCodeText("7");
  EXPECT_FALSE(s.SaveIconRefusal());

  // The results are made up by hand: RecordAndStatementResults is static and works on what it is
  // given, without a session or a store.
  const Result refused = RefusedResult({messages::kConstraintsTooLongCaption,
                                        "The constraints take 300 characters; a stored exercise "
                                        "holds 255. Shorten some numbers. The exercise was not "
                                        "saved."});
  const Result saved = DoneResult({messages::kStatementSavedCaption, "Prbls/7.enu"});
  const Result caseSaved = DoneResult({messages::kCaseSavedCaption, "T\r\n( code: 7 )"});
  // The record was refused but its statement was saved. One message must tell both, so the line
  // about the statement is added to the refusal.
  std::vector<Result> shown = ExerciseSession::RecordAndStatementResults(refused, saved);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].message.caption, messages::kConstraintsTooLongCaption);
  EXPECT_EQ(shown[0].message.text,
            refused.message.text + "\r\nIts statement was saved: Prbls/7.enu");
  // Two equal refusals, as when both saves reject the same code, are told once, and an absent
  // statement result adds nothing.
  EXPECT_EQ(ExerciseSession::RecordAndStatementResults(refused, refused).size(), 1u);
  EXPECT_EQ(ExerciseSession::RecordAndStatementResults(refused, std::nullopt).size(), 1u);
  shown = ExerciseSession::RecordAndStatementResults(caseSaved, saved);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], saved);
}

// The report is that of the Solve: an objective or a constraint changed
// after it (the result lines stay until the next Solve) does not go into
// the report beside vertexes and values of Z that it did not give.
TEST_F(StoreCommandsTest, ReportIsTheSolveEvenAfterTheExerciseChanged) {
  ExerciseSession s = Started();
  TypeExercise(s, {"x>=0", "y>=0", "x+y<=4"}, "3", "2", "T", "42");
  ASSERT_TRUE(s.Solve().Ok());
  ASSERT_TRUE(s.SaveSolvedExercise().Ok());
  // The report before any change. At the corner (4,0) the objective 3x+2y gives 12, which is its
  // line C.
  const std::string solved = testing::ReadFile(folder_ / "Prbls" / "42.prb");
  ASSERT_NE(solved.find("Z = 3x+2y\r\n"), std::string::npos) << solved;
  ASSERT_NE(solved.find("C) (4,0)    Z= 12\r\n"), std::string::npos) << solved;

  s.SetObjectiveA("5");
  s.SetConstraintText("x<=3");
  ASSERT_TRUE(s.AcceptConstraint().Ok());
  // The accept keeps the solved flag, so the save below is allowed although A and the constraints
  // no longer match the solve.
  ASSERT_TRUE(s.Model().solved);
  ASSERT_TRUE(s.SaveSolvedExercise().Ok());
  EXPECT_EQ(testing::ReadFile(folder_ / "Prbls" / "42.prb"), solved);
}

// Whatever is typed after the Solve, the report holds the objective and
// constraints that gave its vertexes.
TEST_F(StoreCommandsTest, ReportKeepsEachPartOfTheSolve) {
  struct Row {
    const char* name;
    std::function<void(ExerciseSession&)> change;
  };
  // A row changes one part, or A and B together, so a failure tells which current value found its
  // way into the report.
  const Row rows[] = {
      {"A", [](ExerciseSession& s) { s.SetObjectiveA("5"); }},
      {"B", [](ExerciseSession& s) { s.SetObjectiveB("9"); }},
      {"both", [](ExerciseSession& s) { s.SetObjectiveTexts("-1", "-1"); }},
      {"a constraint added",
       [](ExerciseSession& s) {
         s.SetConstraintText("x<=3");
         ASSERT_TRUE(s.AcceptConstraint().Ok());
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row solves in a session of its own and writes 42.prb anew before its change, so the
    // file it compares with comes from the same row.
    ExerciseSession s = Started();
    TypeExercise(s, {"x>=0", "y>=0", "x+y<=4"}, "3", "2", "T", "42");
    ASSERT_TRUE(s.Solve().Ok());
    ASSERT_TRUE(s.SaveSolvedExercise().Ok());
    const std::string solved = testing::ReadFile(folder_ / "Prbls" / "42.prb");
    ASSERT_NE(solved.find("Z = 3x+2y\r\n"), std::string::npos) << solved;
    row.change(s);
    ASSERT_TRUE(s.SaveSolvedExercise().Ok());
    EXPECT_EQ(testing::ReadFile(folder_ / "Prbls" / "42.prb"), solved);
  }
}

}  // namespace
}  // namespace grafopt
