/*
 * Converts an exercise between the model on screen, the fields of an ExerciseRecord and the
 * fixed-size bytes of the store. Saving goes through RecordFromExercise and then EncodeRecord;
 * loading goes through DecodeRecord and then ExerciseFromRecord, whose RecordDamage feeds
 * DamagedRecordMessage. Encoding and decoding check nothing: limits are enforced while a record is
 * built, and bad stored data is tolerated and reported while a model is filled. The functions keep
 * no state between calls.
 */
#include "store/exercise_record.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/parser.h"
#include "numtext/real_format.h"
#include "store/store_messages.h"

namespace grafopt {
namespace {

namespace L = record_layout;

// Low byte first, whatever the machine's own order: code 1000 (0x03E8) is stored as E8 03.
void PutU16(RecordBytes& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<std::uint8_t>(v & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Stores the bit pattern, not a text form, so the value comes back exactly; 1.0 becomes six zero
// bytes, then F0 3F.
void PutDouble(RecordBytes& out, std::size_t at, double d) {
  const auto bits = std::bit_cast<std::uint64_t>(d);
  for (int i = 0; i < 8; ++i) out[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

double GetDouble(std::span<const std::uint8_t, L::kRecordSize> in, std::size_t at) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(in[at + i]) << (8 * i);
  return std::bit_cast<double>(bits);
}

}  // namespace

// Both text fields are copied at full size, so bytes behind the used length also survive a decode
// and encode.
RecordBytes EncodeRecord(const ExerciseRecord& record) {
  RecordBytes out{};
  PutU16(out, L::kCodeOffset, record.code);
  out[L::kConstraintLengthOffset] = record.constraintLength;
  std::memcpy(out.data() + L::kConstraintTextOffset, record.constraintText.data(),
              L::kConstraintTextSize);
  PutDouble(out, L::kObjectiveAOffset, record.objectiveA);
  PutDouble(out, L::kObjectiveBOffset, record.objectiveB);
  out[L::kTitleLengthOffset] = record.titleLength;
  std::memcpy(out.data() + L::kTitleOffset, record.title.data(), L::kTitleSize);
  return out;
}

// Takes the length bytes as they are; titleLength may therefore exceed its field, and readers must
// limit it.
ExerciseRecord DecodeRecord(std::span<const std::uint8_t, L::kRecordSize> bytes) {
  ExerciseRecord r;
  r.code = static_cast<std::uint16_t>(bytes[L::kCodeOffset] | (bytes[L::kCodeOffset + 1] << 8));
  r.constraintLength = bytes[L::kConstraintLengthOffset];
  std::memcpy(r.constraintText.data(), bytes.data() + L::kConstraintTextOffset,
              L::kConstraintTextSize);
  r.objectiveA = GetDouble(bytes, L::kObjectiveAOffset);
  r.objectiveB = GetDouble(bytes, L::kObjectiveBOffset);
  r.titleLength = bytes[L::kTitleLengthOffset];
  std::memcpy(r.title.data(), bytes.data() + L::kTitleOffset, L::kTitleSize);
  return r;
}

// A stored length of 200 still gives just the 40 bytes of the field.
std::string RecordTitle(const ExerciseRecord& record) {
  const std::size_t n = std::min<std::size_t>(record.titleLength, L::kTitleSize);
  return std::string(record.title.data(), n);
}

// The view points into `record` and must not outlive it.
std::string_view RecordConstraintText(const ExerciseRecord& record) {
  // constraintLength is at most 255, the size of the field.
  return std::string_view(record.constraintText.data(), record.constraintLength);
}

std::string JoinedConstraintText(const ProblemModel& model) {
  std::string text;
  const int count = std::min<int>(model.constraintCount, kMaxConstraints);
  for (int i = 1; i <= count; ++i) {
    // The comma after the last constraint leaves `rest` empty, so reading back "p,q," gives two
    // pieces, not three.
    text += ConstraintText(model.constraints[i]);
    text += ',';
  }
  return text;
}

// Both refusals come before the first write to `buffer`, so a refused exercise leaves it
// unchanged.
std::optional<Message> RecordFromExercise(const ProblemModel& model, std::string_view title,
                                          std::int32_t code, ExerciseRecord& buffer) {
  if (code < 0 || code > L::kMaxCode) {
    return Message{messages::kCodeOutOfRangeCaption, std::string(messages::kCodeOutOfRangeReason) +
                                                         " " + messages::kExerciseNotSaved};
  }
  const std::string constraints = JoinedConstraintText(model);
  // The size includes one comma per constraint; passing this check lets the length fit its single
  // byte.
  if (constraints.size() > L::kConstraintTextSize) {
    return Message{messages::kConstraintsTooLongCaption,
                   "The constraints take " +
                       IntToText(static_cast<std::int32_t>(constraints.size())) +
                       " characters; a stored exercise holds 255. Shorten some numbers. " +
                       messages::kExerciseNotSaved};
  }
  buffer.code = static_cast<std::uint16_t>(code);
  buffer.constraintLength = static_cast<std::uint8_t>(constraints.size());
  std::memcpy(buffer.constraintText.data(), constraints.data(), constraints.size());
  buffer.objectiveA = model.objectiveA;
  buffer.objectiveB = model.objectiveB;
  // A longer title is cut without a refusal. Bytes of an earlier, longer title stay behind the new
  // length.
  const std::size_t titleLength = std::min(title.size(), L::kTitleSize);
  buffer.titleLength = static_cast<std::uint8_t>(titleLength);
  std::memcpy(buffer.title.data(), title.data(), titleLength);
  return std::nullopt;
}

// Fills the model even from a damaged record, keeping every piece that parses until the model is
// full.
RecordDamage ExerciseFromRecord(const ExerciseRecord& record, ProblemModel& model) {
  RecordDamage damage;
  damage.titleLengthBeyondField = record.titleLength > L::kTitleSize;
  model.constraintCount = 0;
  std::string_view rest = RecordConstraintText(record);
  int piece = 0;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view text = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    ++piece;
    // Accepted constraints count here, not pieces: with one of eleven pieces rejected, the other
    // ten all fit.
    if (model.constraintCount == kMaxConstraints) {
      ++damage.piecesBeyondTen;
      continue;
    }
    Constraint constraint;
    ConstraintLine line;
    if (ConstraintFromText(text, constraint, line)) {
      // Constraints are numbered from 1, and a rejected piece leaves no gap.
      KeepConstraint(model, ++model.constraintCount, constraint, line);
    } else {
      damage.rejectedPieces.push_back(piece);
    }
  }
  model.objectiveA = record.objectiveA;
  model.objectiveB = record.objectiveB;
  return damage;
}

// Call it only when some damage was found, since the first sentence is unconditional.
Message DamagedRecordMessage(const RecordDamage& damage, const ExerciseRecord& record) {
  std::string text = "Exercise " + IntToText(record.code) + " is damaged in the store.";
  if (!damage.rejectedPieces.empty()) {
    text += "\r\nConstraint pieces that could not be read, skipped:";
    // These are 1-based positions in the stored text, which differ from the model's constraint
    // numbers after a rejection.
    for (std::size_t i = 0; i < damage.rejectedPieces.size(); ++i) {
      text += i == 0 ? " " : ", ";
      text += IntToText(damage.rejectedPieces[i]);
    }
  }
  if (damage.piecesBeyondTen > 0) {
    text += "\r\nPieces beyond the tenth constraint, skipped: " + IntToText(damage.piecesBeyondTen);
  }
  if (damage.titleLengthBeyondField) {
    text += "\r\nThe title length is beyond 40; its first 40 characters are shown.";
  }
  return {messages::kDamagedRecordCaption, text};
}

// Shows the title as passed in, even where the record holds only its first 40 bytes.
Message CaseSavedMessage(std::string_view title, std::int32_t code) {
  std::string text(title);
  text += "\r\n( code: ";
  text += IntToText(code);
  text += " )";
  return {messages::kCaseSavedCaption, text};
}

}  // namespace grafopt
