#pragma once
// One exercise as the store keeps it, and its conversion to and from the
// exercise in memory (the constraints and objective of the ProblemModel).
// The bytes behind a text's length are kept as they are: a record written
// from the store's recordBuffer carries whatever the buffer held there before.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/problem_model.h"
#include "core/solve.h"
#include "store/record_layout.h"

namespace grafopt {

struct ExerciseRecord {
  std::uint16_t code = 0;
  std::uint8_t constraintLength = 0;
  std::array<char, record_layout::kConstraintTextSize> constraintText{};
  double objectiveA = 0;
  double objectiveB = 0;
  std::uint8_t titleLength = 0;
  std::array<char, record_layout::kTitleSize> title{};
};

using RecordBytes = std::array<std::uint8_t, record_layout::kRecordSize>;

// Byte for byte, little-endian; every byte of both text fields is written.
[[nodiscard]] RecordBytes EncodeRecord(const ExerciseRecord& record);
[[nodiscard]] ExerciseRecord DecodeRecord(
    std::span<const std::uint8_t, record_layout::kRecordSize> bytes);

// The title as the list shows it: its first titleLength bytes, at most 40
// (a damaged length beyond the field is clamped to it).
[[nodiscard]] std::string RecordTitle(const ExerciseRecord& record);
// The first constraintLength bytes of the constraint field.
[[nodiscard]] std::string_view RecordConstraintText(const ExerciseRecord& record);

// The constraint field of an exercise: ConstraintText of each constraint
// 1..constraintCount, each followed by ",". May be longer than 255 bytes.
[[nodiscard]] std::string JoinedConstraintText(const ProblemModel& model);

// Fills `buffer` from the exercise on screen: the constraints and the
// objective of `model` (A and B copied bit for bit), the first 40 bytes of
// `title` and `code`. Returns the refusal instead, leaving `buffer`
// unchanged, when the code is outside 0..65535 or the joined constraint
// texts do not fit the 255-byte field (they are never cut).
[[nodiscard]] std::optional<Message> RecordFromExercise(const ProblemModel& model,
                                                        std::string_view title, std::int32_t code,
                                                        ExerciseRecord& buffer);

// What ExerciseFromRecord could not take from a damaged record.
struct RecordDamage {
  // 1-based positions, among the record's pieces, of the pieces that
  // ConstraintFromText rejected (an empty piece between two "," included).
  std::vector<int> rejectedPieces;
  // Pieces behind the tenth constraint taken, not read.
  int piecesBeyondTen = 0;
  // The title length byte was above 40; the title is read as its 40 bytes.
  bool titleLengthBeyondField = false;
  [[nodiscard]] bool Any() const {
    return !rejectedPieces.empty() || piecesBeyondTen > 0 || titleLengthBeyondField;
  }
};

// Sets constraintCount, constraints (each with its kept line) and
// objectiveA/B of `model` from the record: the constraint field is cut at
// each ",", every piece parsed with ConstraintFromText. A rejected piece is skipped (the
// constraints behind it move up), at most ten constraints are taken, and what was skipped comes
// back. Reads nothing beyond the fields' lengths; never touches the title or
// the code, which the list and the code field take.
RecordDamage ExerciseFromRecord(const ExerciseRecord& record, ProblemModel& model);

// The message for a damaged record: caption "Damaged exercise", text naming
// the pieces that were skipped. Requires: damage.Any().
[[nodiscard]] Message DamagedRecordMessage(const RecordDamage& damage,
                                           const ExerciseRecord& record);

// "Case saved" with the text: `title` as typed (not cut), CR LF, "( code: ", code, " )".
[[nodiscard]] Message CaseSavedMessage(std::string_view title, std::int32_t code);

}  // namespace grafopt
