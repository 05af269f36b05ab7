/*
 * Checks how an exercise is packed into a 315-byte record and read back. RecordFromExercise fills
 * a caller's buffer or returns a refusal, EncodeRecord and DecodeRecord turn that buffer into
 * bytes and back, and ExerciseFromRecord rebuilds the model and reports what it had to skip as a
 * RecordDamage, which DamagedRecordMessage puts into words. The expected byte offsets are written
 * out as numbers, so a change of the layout shows up here even when writer and reader still agree
 * with each other.
 */
#include "store/exercise_record.h"

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/parser.h"
#include "store/store_messages.h"
#include "store_fixture.h"

namespace grafopt {
namespace {

using testing::ModelOf;

// Two hex digits per byte, high half first, with single spaces between: the byte 20 gives "14".
// There is no bounds check, so from + count must stay within the record.
std::string Hex(const RecordBytes& bytes, std::size_t from, std::size_t count) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (std::size_t i = from; i < from + count; ++i) {
    if (!out.empty()) out += ' ';
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// Puts raw text into the constraint field without going through RecordFromExercise, so that a test
// can store text which the writer would not produce. The text may have at most 255 bytes: the
// length is narrowed to one byte and memcpy copies the full size.
ExerciseRecord RecordWithText(const std::string& constraints) {
  ExerciseRecord r;
  r.constraintLength = static_cast<std::uint8_t>(constraints.size());
  std::memcpy(r.constraintText.data(), constraints.data(), constraints.size());
  return r;
}

// The joined text "x>=0,y>=0,2x+3y<=12," has 5 + 5 + 10 = 20 characters with its trailing comma,
// hence the length byte 14 in hex. The code and the doubles are little-endian: 7 is "07 00", and
// 3.0 ends in "08 40". The two fill bytes differ, so leftovers of one field cannot pass for those
// of the other.
TEST(ExerciseRecord, ExampleIsWrittenByteForByte) {
  ProblemModel model = ModelOf({"x>=0", "y>=0", "2x+3y<=12"}, 3, 2);
  ExerciseRecord buffer;
  buffer.constraintText.fill('\xAB');  // what the buffer held before
  buffer.title.fill('\xCD');
  ASSERT_FALSE(RecordFromExercise(model, "Example", 7, buffer));
  const RecordBytes bytes = EncodeRecord(buffer);

  EXPECT_EQ(Hex(bytes, 0, 2), "07 00");
  EXPECT_EQ(Hex(bytes, 2, 1), "14");
  EXPECT_EQ(Hex(bytes, 3, 20), "78 3e 3d 30 2c 79 3e 3d 30 2c 32 78 2b 33 79 3c 3d 31 32 2c");
  EXPECT_EQ(Hex(bytes, 258, 8), "00 00 00 00 00 00 08 40");
  EXPECT_EQ(Hex(bytes, 266, 8), "00 00 00 00 00 00 00 40");
  EXPECT_EQ(Hex(bytes, 274, 1), "07");
  EXPECT_EQ(Hex(bytes, 275, 7), "45 78 61 6d 70 6c 65");
  // The bytes behind both lengths are the buffer's earlier bytes, as they were.
  for (std::size_t i = 3 + 20; i < 258; ++i) ASSERT_EQ(bytes[i], 0xAB) << i;
  for (std::size_t i = 275 + 7; i < 315; ++i) ASSERT_EQ(bytes[i], 0xCD) << i;
}

TEST(ExerciseRecord, EncodeDecodeKeepsEveryByte) {
  RecordBytes bytes;
  // The step 7 is odd, so the bytes run through all 256 values before they repeat, and 315 bytes
  // cover them. The title length at offset 274 becomes 129, beyond its field, and must still come
  // back unchanged: decoding does not clamp.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  EXPECT_EQ(EncodeRecord(DecodeRecord(bytes)), bytes);
  // A and B are copied as their bits, a NaN's payload and -0 included.
  ExerciseRecord r;
  r.objectiveA = -0.0;
  r.objectiveB = std::bit_cast<double>(0x7FF8DEADBEEF0001ULL);
  const ExerciseRecord back = DecodeRecord(EncodeRecord(r));
  // Compared as bits, because -0.0 == 0.0 is true and a NaN is unequal even to itself.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(back.objectiveA), 0x8000000000000000ULL);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(back.objectiveB), 0x7FF8DEADBEEF0001ULL);
}

TEST(ExerciseRecord, TitleIsStoredAsItsFirst40Bytes) {
  const std::string title50(50, 't');
  ExerciseRecord buffer;
  ASSERT_FALSE(RecordFromExercise(ModelOf({"x>=0"}), title50, 1, buffer));
  EXPECT_EQ(buffer.titleLength, 40);
  EXPECT_EQ(RecordTitle(buffer), std::string(40, 't'));
  // The message still shows the whole title.
  EXPECT_EQ(CaseSavedMessage(title50, 7).text, title50 + "\r\n( code: 7 )");
  EXPECT_EQ(CaseSavedMessage("Example", 7).caption, "Case saved");
}

TEST(ExerciseRecord, EmptyConstraintListIsStoredWithLengthZero) {
  ProblemModel model;
  model.objectiveA = 1;
  ExerciseRecord buffer;
  ASSERT_FALSE(RecordFromExercise(model, "none", 0, buffer));
  EXPECT_EQ(buffer.constraintLength, 0);
  // Starts with one constraint, so that a count of 0 after loading shows that the old list was
  // dropped rather than added to.
  ProblemModel back = ModelOf({"x>=0"});
  EXPECT_FALSE(ExerciseFromRecord(buffer, back).Any());
  EXPECT_EQ(back.constraintCount, 0);
  EXPECT_EQ(back.objectiveA, 1);
}

TEST(ExerciseRecord, RefusalsLeaveTheBufferAsItWas) {
  // Ten constraints with long numbers take more than the 255-byte field.
  std::vector<std::string> texts;
  ProblemModel longModel;
  for (int i = 1; i <= 10; ++i) {
    Constraint c;
    ASSERT_TRUE(ConstraintFromText("0.000123457x-0.000987654y>=0.000123456", c));
    // Constraints are numbered from 1, so the count is raised first and then used as the index.
    longModel.constraints[++longModel.constraintCount] = c;
  }
  // Guards the setup: if the joined text came out shorter, the third row would no longer test the
  // length limit.
  ASSERT_GT(JoinedConstraintText(longModel).size(), 255u);
  struct Row {
    const char* name;
    ProblemModel model;
    std::int32_t code;
    const char* caption;
  };
  const Row rows[] = {
      {"negative code", ModelOf({"x>=0"}), -1, messages::kCodeOutOfRangeCaption},
      {"code above 65535", ModelOf({"x>=0"}), 65536, messages::kCodeOutOfRangeCaption},
      {"constraints beyond 255 bytes", longModel, 3, messages::kConstraintsTooLongCaption},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ExerciseRecord buffer;
    buffer.code = 99;
    buffer.title.fill('q');
    // The whole encoded record is compared, not just the code and title set above, so a refusal
    // that comes after some fields were already written would be noticed.
    const RecordBytes before = EncodeRecord(buffer);
    const auto refusal = RecordFromExercise(row.model, "T", row.code, buffer);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->caption, row.caption);
    EXPECT_EQ(EncodeRecord(buffer), before);
  }
  // 65535 is the largest code that fits the two bytes of the field; 65536 would wrap to 0 there.
  ExerciseRecord edge;
  EXPECT_FALSE(RecordFromExercise(ModelOf({"x>=0"}), "T", 65535, edge));
  EXPECT_EQ(edge.code, 65535);
}

TEST(ExerciseRecord, ConstraintsThatFillTheFieldExactlyAreStored) {
  // Nine pieces of 27 characters (comma included) and one of 12: 255.
  ProblemModel model;
  for (int i = 1; i <= 10; ++i) {
    Constraint c;
    // The long text has 8 + 1 + 8 + 2 + 7 = 26 characters and its comma makes 27; nine of them
    // give 243, and "x+y<=123456" with its comma adds 12. 255 is also the highest value the
    // one-byte length can hold.
    ASSERT_TRUE(ConstraintFromText(i < 10 ? "1234567x+2345678y<=3456781" : "x+y<=123456", c));
    model.constraints[++model.constraintCount] = c;
  }
  ASSERT_EQ(JoinedConstraintText(model).size(), 255u);
  ExerciseRecord buffer;
  ASSERT_FALSE(RecordFromExercise(model, "Full", 4, buffer));
  EXPECT_EQ(buffer.constraintLength, 255);
  ProblemModel back;
  EXPECT_FALSE(ExerciseFromRecord(buffer, back).Any());
  ASSERT_EQ(back.constraintCount, 10);
  EXPECT_EQ(ConstraintText(back.constraints[10]), "x+y<=123456");
}

TEST(ExerciseRecord, ReadsBackTheConstraintsAndObjective) {
  ProblemModel model = ModelOf({"x>=0", "y>=0", "2x+3y<=12"}, 3, 2);
  ExerciseRecord buffer;
  ASSERT_FALSE(RecordFromExercise(model, "Example", 7, buffer));
  ProblemModel back;
  EXPECT_FALSE(ExerciseFromRecord(buffer, back).Any());
  ASSERT_EQ(back.constraintCount, 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(ConstraintText(back.constraints[i]), ConstraintText(model.constraints[i]));
  }
  EXPECT_EQ(back.objectiveA, 3);
  EXPECT_EQ(back.objectiveB, 2);
}

// Rejected pieces are numbered by their place in the field, from 1, not by their place among the
// loaded constraints: in "x>=0,<=5,y>=0," the second piece is rejected and y>=0 still loads as
// constraint 2. A trailing comma ends the last piece and does not start an empty one, while two
// commas in a row do enclose an empty, rejected piece.
TEST(ExerciseRecord, DamagedFieldsLoadWhatCanBeRead) {
  std::string eleven;
  for (int i = 0; i < 11; ++i) eleven += "x<=" + std::to_string(i + 1) + ",";
  struct Row {
    const char* name;
    std::string field;
    std::vector<std::string> loaded;
    std::vector<int> rejected;
    int beyondTen;
  };
  const Row rows[] = {
      {"no trailing comma", "x>=0,y<=5", {"x>=0", "y<=5"}, {}, 0},
      {"piece the parser rejects", "x>=0,<=5,y>=0,", {"x>=0", "y>=0"}, {2}, 0},
      {"empty piece between commas", "x>=0,,y>=0,", {"x>=0", "y>=0"}, {2}, 0},
      {"field cut inside a constraint", "x>=0,y>=0,1", {"x>=0", "y>=0"}, {3}, 0},
      {"only garbage", "\xff\x01,abc", {}, {1, 2}, 0},
      {"more than ten pieces",
       eleven,
       {"x<=1", "x<=2", "x<=3", "x<=4", "x<=5", "x<=6", "x<=7", "x<=8", "x<=9", "x<=10"},
       {},
       1},
      {"three pieces beyond the tenth, all counted",
       eleven + "x<=12,x<=13,",
       {"x<=1", "x<=2", "x<=3", "x<=4", "x<=5", "x<=6", "x<=7", "x<=8", "x<=9", "x<=10"},
       {},
       3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProblemModel model;
    const RecordDamage damage = ExerciseFromRecord(RecordWithText(row.field), model);
    std::vector<std::string> loaded;
    for (int i = 1; i <= model.constraintCount; ++i)
      loaded.push_back(ConstraintText(model.constraints[i]));
    EXPECT_EQ(loaded, row.loaded);
    EXPECT_EQ(damage.rejectedPieces, row.rejected);
    EXPECT_EQ(damage.piecesBeyondTen, row.beyondTen);
    EXPECT_EQ(damage.Any(), !row.rejected.empty() || row.beyondTen > 0);
  }
}

TEST(ExerciseRecord, TitleLengthBeyondFieldIsClamped) {
  ExerciseRecord r = RecordWithText("x>=0,");
  // 200 fits the length byte but not the 40-byte title. The title is read as 40 bytes, the damage
  // is flagged, and the constraints load regardless.
  r.titleLength = 200;
  r.title.fill('T');
  EXPECT_EQ(RecordTitle(r), std::string(40, 'T'));
  ProblemModel model;
  const RecordDamage damage = ExerciseFromRecord(r, model);
  EXPECT_TRUE(damage.titleLengthBeyondField);
  EXPECT_EQ(model.constraintCount, 1);
  r.titleLength = 40;  // the whole field: not damaged
  EXPECT_FALSE(ExerciseFromRecord(r, model).Any());
}

TEST(ExerciseRecord, DamageMessageNamesTheSkippedPieces) {
  RecordDamage damage;
  damage.rejectedPieces = {2, 5};
  damage.piecesBeyondTen = 3;
  ExerciseRecord r;
  r.code = 12;
  const Message m = DamagedRecordMessage(damage, r);
  EXPECT_EQ(m.caption, "Damaged exercise");
  EXPECT_NE(m.text.find("Exercise 12"), std::string::npos) << m.text;
  EXPECT_NE(m.text.find(": 2, 5"), std::string::npos) << m.text;
  EXPECT_NE(m.text.find("tenth constraint, skipped: 3"), std::string::npos) << m.text;
}

// Compares the full text, where the test above looks for fragments. A sentence appears just for
// the damage that is set, in a fixed order, and each starts with its own CR LF, so none is left
// dangling at the end.
TEST(ExerciseRecord, DamageMessageHasOneSentencePerKindOfDamage) {
  const std::string head = "Exercise 12 is damaged in the store.";
  const std::string rejected = "\r\nConstraint pieces that could not be read, skipped: 2, 5";
  const std::string beyond = "\r\nPieces beyond the tenth constraint, skipped: 1";
  const std::string title = "\r\nThe title length is beyond 40; its first 40 characters are shown.";
  struct Row {
    const char* name;
    std::vector<int> rejectedPieces;
    int piecesBeyondTen;
    bool titleLengthBeyondField;
    std::string text;
  };
  const Row rows[] = {
      {"unreadable pieces", {2, 5}, 0, false, head + rejected},
      {"one piece beyond the tenth", {}, 1, false, head + beyond},
      {"title length", {}, 0, true, head + title},
      {"all three, in this order", {2, 5}, 1, true, head + rejected + beyond + title},
  };
  ExerciseRecord r;
  r.code = 12;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RecordDamage damage;
    damage.rejectedPieces = row.rejectedPieces;
    damage.piecesBeyondTen = row.piecesBeyondTen;
    damage.titleLengthBeyondField = row.titleLengthBeyondField;
    const Message m = DamagedRecordMessage(damage, r);
    EXPECT_EQ(m.caption, "Damaged exercise");
    EXPECT_EQ(m.text, row.text);
  }
}

}  // namespace
}  // namespace grafopt
