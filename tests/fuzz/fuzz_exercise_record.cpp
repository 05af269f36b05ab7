// ExerciseFromRecord over any 315 bytes: never reads past a field, loads at
// most ten constraints that all parse back, and the record's bytes survive
// decoding and encoding unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/parser.h"
#include "store/exercise_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace grafopt;
  RecordBytes bytes{};
  std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
  const ExerciseRecord record = DecodeRecord(bytes);
  if (EncodeRecord(record) != bytes) std::abort();

  ProblemModel model;
  const RecordDamage damage = ExerciseFromRecord(record, model);
  if (model.constraintCount > kMaxConstraints) std::abort();
  for (int i = 1; i <= model.constraintCount; ++i) {
    Constraint again;
    if (!ConstraintFromText(ConstraintText(model.constraints[i]), again)) std::abort();
  }
  if (RecordTitle(record).size() > record_layout::kTitleSize) std::abort();
  if (damage.Any()) (void)DamagedRecordMessage(damage, record);

  // What was loaded can be stored again when it fits, and reads back the same.
  ExerciseRecord buffer = record;
  if (!RecordFromExercise(model, RecordTitle(record), record.code, buffer)) {
    ProblemModel back;
    if (ExerciseFromRecord(buffer, back).Any()) std::abort();
    if (back.constraintCount != model.constraintCount) std::abort();
  }
  return 0;
}
