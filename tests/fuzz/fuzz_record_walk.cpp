// The record walk and the listing over a store file of any bytes: whole
// records only, in file order, and a read of each of them.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_temp_file.h"
#include "store/exercise_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace grafopt;
  ExerciseStore store;
  store.path = fuzz::WriteInput("Grafopt.exc", data, size);
  std::vector<ListedExercise> list;
  if (!ListExercises(store, list).Ok()) std::abort();
  if (list.size() != size / record_layout::kRecordSize) std::abort();
  if (store.recordCount != list.size()) std::abort();
  std::uint32_t expected = 1;
  if (!WalkExerciseRecords(store, [&](std::uint32_t n, const ExerciseRecord& record) {
         if (n != expected++) std::abort();
         if (RecordTitle(record) != list[n - 1].title) std::abort();
       }).Ok()) {
    std::abort();
  }
  for (std::uint32_t n = 1; n <= list.size() + 1; ++n) {
    const Result r = ReadExerciseRecord(store, n);
    if (r.status != (n <= list.size() ? Status::Done : Status::Skipped)) std::abort();
  }
  return 0;
}
