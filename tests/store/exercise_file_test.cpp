/*
 * Checks the exercise store as a file of 315-byte records numbered from 1, often comparing the
 * whole file byte for byte after a write or delete. The calls share more than the file:
 * recordCount, highestCode and recordBuffer in store_ carry over from one call to the next, so
 * several tests plant a false value there and look at what the call made of it. Bytes behind the
 * last whole record form a tail that is not counted but has to survive changes. In a record the
 * title comes last, with its length at offset 274 and 40 bytes from offset 275.
 */
#include "store/exercise_file.h"

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/store_messages.h"
#include "store_fixture.h"

namespace grafopt {
namespace {

using testing::ModelOf;
using testing::ReadFile;
using testing::WriteFile;

// The 315 bytes of a record with this code and title (constraint x>=0).
std::string RecordOf(std::uint16_t code, const std::string& title) {
  ExerciseRecord r;
  EXPECT_FALSE(RecordFromExercise(ModelOf({"x>=0"}, 1, 2), title, code, r));
  const RecordBytes bytes = EncodeRecord(r);
  return std::string(bytes.begin(), bytes.end());
}

class ExerciseFileTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    store_.path = PathOf("Grafopt.exc");
  }
  // Prints the message of the result when the status differs. A failure is reported at this line
  // and not at the caller's, so loops over rows need their SCOPED_TRACE to tell which row failed.
  void Expect(const Result& r, Status status = Status::Done) {
    EXPECT_EQ(r.status, status) << r.message.caption << ": " << r.message.text;
  }
  // Goes through ListExercises, so a call also sets highestCode and recordBuffer in store_. Check
  // those two first if they are to show what an earlier write or read left there.
  std::vector<std::string> Titles() {
    std::vector<ListedExercise> list;
    Expect(ListExercises(store_, list));
    std::vector<std::string> titles;
    for (const auto& item : list) titles.push_back(item.title);
    return titles;
  }
  ExerciseStore store_;
  const std::string r1_ = RecordOf(1, "one"), r2_ = RecordOf(2, "two"), r3_ = RecordOf(3, "three");
};

TEST_F(ExerciseFileTest, CountsWholeRecordsOnly) {
  struct Row {
    const char* name;
    std::size_t length;
    int count;
  };
  const Row rows[] = {{"empty file", 0, 0},
                      {"one record", 315, 1},
                      {"630 bytes", 630, 2},
                      {"700 bytes", 700, 2},
                      {"a partial record", 314, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteFile(store_.path, std::string(row.length, 'z'));
    // A wrong count planted first shows that opening sets the count even when the answer is 0. The
    // content does not matter, only the length: 700 / 315 gives 2, with 70 bytes over.
    store_.recordCount = 99;
    Expect(OpenExerciseStore(store_));
    EXPECT_EQ(store_.recordCount, row.count);
  }
}

TEST_F(ExerciseFileTest, MissingStoreIsEmpty) {
  store_.recordCount = 5;
  Expect(OpenExerciseStore(store_));
  EXPECT_EQ(store_.recordCount, 0);
  Expect(ReadExerciseRecord(store_, 1), Status::Skipped);
  EXPECT_TRUE(Titles().empty());
  EXPECT_FALSE(std::filesystem::exists(store_.path));  // reading never creates it
}

TEST_F(ExerciseFileTest, FirstWriteCreatesTheStoreAndAppendsGrowIt) {
  const ProblemModel model = ModelOf({"x>=0", "y>=0", "2x+3y<=12"}, 3, 2);
  const Result r = WriteExerciseRecord(store_, 1, model, "Example", 7);
  Expect(r);
  EXPECT_EQ(r.message.caption, "Case saved");
  EXPECT_EQ(r.message.text, "Example\r\n( code: 7 )");
  EXPECT_EQ(std::filesystem::file_size(store_.path), 315u);
  // Number 2 is one past the only record, which makes this write an append. Numbers up to the
  // record count overwrite, and numbers above the count plus one are refused.
  Expect(WriteExerciseRecord(store_, 2, model, "Second", 9));
  EXPECT_EQ(std::filesystem::file_size(store_.path), 630u);
  EXPECT_EQ(store_.recordCount, 2);
  EXPECT_EQ(store_.highestCode, 9);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Example", "Second"}));

  Expect(ReadExerciseRecord(store_, 1));
  EXPECT_EQ(store_.recordBuffer.code, 7);
  EXPECT_EQ(RecordTitle(store_.recordBuffer), "Example");
  ProblemModel back;
  EXPECT_FALSE(ExerciseFromRecord(store_.recordBuffer, back).Any());
  EXPECT_EQ(back.constraintCount, 3);
}

TEST_F(ExerciseFileTest, OverwriteReplacesOneRecordOnly) {
  WriteFile(store_.path, r1_ + r2_ + r3_);
  Expect(WriteExerciseRecord(store_, 2, ModelOf({"x>=0"}, 1, 2), "new", 2));
  EXPECT_EQ(ReadFile(store_.path), r1_ + RecordOf(2, "new") + r3_);
  EXPECT_EQ(store_.recordCount, 3);
}

TEST_F(ExerciseFileTest, BytesBehindTheLengthsComeFromTheBuffer) {
  const ProblemModel model = ModelOf({"x>=0"}, 1, 2);
  Expect(WriteExerciseRecord(store_, 1, model, "A long title of many words", 1));
  Expect(WriteExerciseRecord(store_, 2, model, "Short", 2));
  const std::string bytes = ReadFile(store_.path);
  // Record 2 was built on the buffer that held record 1: behind "Short"
  // stand the bytes of the longer title, as they were.
  EXPECT_EQ(bytes.substr(315 + 275, 26), "Shortg title of many words");
}

TEST_F(ExerciseFileTest, ReadBeyondTheLastRecordLeavesTheBuffer) {
  WriteFile(store_.path, r1_ + r2_);
  store_.recordBuffer.code = 4242;
  Expect(ReadExerciseRecord(store_, 3), Status::Skipped);
  Expect(ReadExerciseRecord(store_, 0), Status::Skipped);
  EXPECT_EQ(store_.recordBuffer.code, 4242);
  Expect(ReadExerciseRecord(store_, 2));
  EXPECT_EQ(store_.recordBuffer.code, 2);
}

TEST_F(ExerciseFileTest, DeleteMovesTheRecordsBehindDown) {
  struct Row {
    const char* name;
    std::uint32_t n;
    std::string before, after;
    std::uint16_t bufferCode;  // the last record moved, or the buffer's earlier code
  };
  const Row rows[] = {
      {"first of three", 1, r1_ + r2_ + r3_, r2_ + r3_, 3},
      {"middle of three", 2, r1_ + r2_ + r3_, r1_ + r3_, 3},
      {"last of three moves nothing", 3, r1_ + r2_ + r3_, r1_ + r2_, 77},
      {"the only record", 1, r1_, "", 77},
      {"partial tail stays at the end", 1, r1_ + r2_ + "tail", r2_ + "tail", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteFile(store_.path, row.before);
    // No record here has the code 77, so finding it afterwards shows that the delete moved nothing
    // through the buffer. Deleting the first of three moves record 2 and then record 3, which
    // leaves code 3.
    store_.recordBuffer.code = 77;
    Expect(DeleteExerciseRecord(store_, row.n));
    EXPECT_EQ(ReadFile(store_.path), row.after);
    EXPECT_EQ(store_.recordCount, row.after.size() / 315);
    EXPECT_EQ(store_.recordBuffer.code, row.bufferCode);
  }
  // No temporary file is left beside the store.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

TEST_F(ExerciseFileTest, ChangesKeepAPartialTail) {
  WriteFile(store_.path, r1_ + r2_ + "torn");
  Expect(WriteExerciseRecord(store_, 1, ModelOf({"x>=0"}, 1, 2), "new", 1));
  EXPECT_EQ(ReadFile(store_.path), RecordOf(1, "new") + r2_ + "torn");
  // An append goes in front of the tail: the tail is never counted and never cut.
  Expect(WriteExerciseRecord(store_, 3, ModelOf({"x>=0"}, 1, 2), "three", 3));
  // The append matches r3_ exactly because "three" is longer than "new", the title the buffer held
  // from the write before. A shorter title would leave old bytes behind its end and the comparison
  // would fail.
  EXPECT_EQ(ReadFile(store_.path), RecordOf(1, "new") + r2_ + r3_ + "torn");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"new", "two", "three"}));
}

TEST_F(ExerciseFileTest, ReplacedStoreKeepsItsMode) {
  WriteFile(store_.path, r1_ + r2_);
  // A new file usually gets 0644 under the common umask 022, or 0600 from mkstemp. With 0640 the
  // check below can tell a mode that was carried over from one that a new file happened to get.
  ASSERT_EQ(::chmod(store_.path.c_str(), 0640), 0);
  Expect(DeleteExerciseRecord(store_, 1));
  struct stat info {};
  ASSERT_EQ(::stat(store_.path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(ExerciseFileTest, RefusedWritesAndDeletesChangeNothing) {
  WriteFile(store_.path, r1_ + r2_);
  const ProblemModel model = ModelOf({"x>=0"}, 1, 2);
  struct Row {
    const char* name;
    Result result;
    const char* caption;
  };
  // The four calls run while this array is filled, in the order written, so the file is compared
  // once after the loop. Number 3 is a valid place to append to two records; what the first row
  // has refused is 70000, above the 65535 that 16 bits hold. Number 4 would leave a gap.
  const Row rows[] = {
      {"code out of range", WriteExerciseRecord(store_, 3, model, "t", 70000),
       messages::kCodeOutOfRangeCaption},
      {"write beyond the end", WriteExerciseRecord(store_, 4, model, "t", 1),
       messages::kNoSuchRecordCaption},
      {"delete beyond the end", DeleteExerciseRecord(store_, 3), messages::kNoSuchRecordCaption},
      {"delete record 0", DeleteExerciseRecord(store_, 0), messages::kNoSuchRecordCaption},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.result.status, Status::Refused);
    EXPECT_EQ(row.result.message.caption, row.caption);
  }
  EXPECT_EQ(ReadFile(store_.path), r1_ + r2_);
}

TEST_F(ExerciseFileTest, FullStoreRefusesAnAppend) {
  // A sparse file of 65535 records.
  WriteFile(store_.path, "");
  std::filesystem::resize_file(store_.path, 65535ull * 315);
  // Record 65536 is the next free place, so the refusal comes from the limit and not from a gap.
  // The file length of 65535 * 315 = 20643525 bytes must stay as it was.
  const Result r = WriteExerciseRecord(store_, 65536, ModelOf({"x>=0"}, 1, 2), "t", 1);
  EXPECT_EQ(r.status, Status::Refused);
  EXPECT_EQ(r.message.caption, messages::kStoreFullCaption);
  EXPECT_EQ(std::filesystem::file_size(store_.path), 65535ull * 315);
}

TEST_F(ExerciseFileTest, ListingGivesTitlesInFileOrderAndTheHighestCode) {
  // The highest code stands in the middle, so taking the code of the first or last record would
  // fail. The 9 planted below must give way to 65535, and later to 0.
  WriteFile(store_.path, RecordOf(5, "five") + RecordOf(65535, "top") + RecordOf(2, "two") + "xx");
  store_.highestCode = 9;
  std::vector<ListedExercise> list;
  Expect(ListExercises(store_, list));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].code, 65535);
  EXPECT_EQ(list[2].title, "two");
  EXPECT_EQ(store_.highestCode, 65535);
  EXPECT_EQ(store_.recordBuffer.code, 2);  // the last record read
  // Listing an empty store resets the highest code.
  WriteFile(store_.path, "");
  Expect(ListExercises(store_, list));
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(store_.highestCode, 0);
}

TEST_F(ExerciseFileTest, WalkReadsAcrossChunkBoundaries) {
  std::string bytes;
  for (int i = 1; i <= 500; ++i)
    bytes += RecordOf(static_cast<std::uint16_t>(i), "t" + std::to_string(i));
  WriteFile(store_.path, bytes + "tail");
  std::vector<std::uint32_t> numbers;
  bool inOrder = true;
  // Each record was written with its own number as code and in its title, so a record that is
  // misread or given the wrong number clears the flag. One flag keeps a failure to one message
  // instead of up to 500.
  Expect(WalkExerciseRecords(store_, [&](std::uint32_t n, const ExerciseRecord& r) {
    numbers.push_back(n);
    inOrder = inOrder && r.code == n && RecordTitle(r) == "t" + std::to_string(n);
  }));
  EXPECT_EQ(numbers.size(), 500u);
  EXPECT_TRUE(inOrder);
}

TEST_F(ExerciseFileTest, CompactTitleListMatchesTheListing) {
  // Across chunk boundaries, with empty titles, a full 40-byte title and a
  // damaged title length (above 40: the 40 bytes are listed).
  std::string bytes;
  for (int i = 1; i <= 450; ++i) {
    // Lengths run from 0 to 40 and start again, with each seventh title empty. Record 450 gets 450
    // % 41 = 40 letters, a full title, and since 450 is not a multiple of 7 it is not emptied.
    const std::string title = i % 7 == 0 ? "" : std::string(static_cast<std::size_t>(i % 41), 'a');
    bytes += RecordOf(static_cast<std::uint16_t>(i * 3), title);
  }
  std::string damaged = RecordOf(7, std::string(40, 'z'));
  damaged[274] = static_cast<char>(200);
  WriteFile(store_.path, bytes + damaged + "tail");

  std::vector<ListedExercise> list;
  Expect(ListExercises(store_, list));
  const ExerciseRecord buffer = store_.recordBuffer;
  const std::uint16_t highest = store_.highestCode;
  // Both fields are cleared so that ListExerciseTitles has to set them itself; otherwise the
  // values left by ListExercises would satisfy the checks below. The entry added to titles must
  // likewise be gone afterwards, or the sizes would differ.
  store_.recordBuffer = {};
  store_.highestCode = 0;
  ExerciseTitles titles;
  titles.Add(1, "left over from before");
  Expect(ListExerciseTitles(store_, titles));

  ASSERT_EQ(list.size(), 451u);
  ASSERT_EQ(titles.Size(), list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(titles.Code(i), list[i].code);
    EXPECT_EQ(titles.Title(i), list[i].title);
  }
  EXPECT_EQ(list[449].title, std::string(450 % 41, 'a'));
  EXPECT_EQ(list[450].title, std::string(40, 'z'));
  EXPECT_EQ(highest, 1350);
  EXPECT_EQ(store_.highestCode, highest);
  EXPECT_EQ(store_.recordCount, 451);
  EXPECT_EQ(store_.recordBuffer.code, 7);  // the last record read, by both
  EXPECT_EQ(buffer.code, 7);
  EXPECT_EQ(RecordTitle(store_.recordBuffer), RecordTitle(buffer));
}

TEST(ExerciseTitlesTest, ReplacingATitleMovesTheOnesBehindIt) {
  ExerciseTitles titles;
  for (const char* t : {"one", "two", "three", "four"}) titles.Add(7, t);
  // The replacements cover a longer title, an empty one, a shorter one and one of equal length.
  // Index 0 is changed after 1 and 2, so titles already replaced must still read correctly when
  // one in front of them shrinks. Codes start as 7 and become 10 * (i + 1).
  titles.Set(1, 20, "a longer second");
  titles.Set(2, 30, "");
  titles.Set(0, 10, "1");
  titles.Set(3, 40, "last");
  const char* expected[] = {"1", "a longer second", "", "last"};
  ASSERT_EQ(titles.Size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(titles.Title(i), expected[i]);
    EXPECT_EQ(titles.Code(i), 10 * (i + 1));
  }
}

TEST_F(ExerciseFileTest, AFolderOrFifoNamedLikeTheStoreIsARunTimeError) {
  struct Row {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* reason;
  };
  const Row rows[] = {
      {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
       "not a regular file"},
      {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "not a regular file"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Clears what the row before made; on the first row nothing is there and remove just returns
    // false.
    std::filesystem::remove(store_.path);
    row.make(store_.path);
    // A plain blocking open of a FIFO for reading waits for a writer, and there is none here. If
    // the kind of file were checked only after such an open, this test would hang instead of
    // failing.
    const Result r = OpenExerciseStore(store_);
    EXPECT_EQ(r.status, Status::RunTimeError);
    EXPECT_EQ(r.message.caption, "Run-time error");
    EXPECT_EQ(r.message.text, "Cannot open " + store_.path + ": " + row.reason);
  }
}

}  // namespace
}  // namespace grafopt
