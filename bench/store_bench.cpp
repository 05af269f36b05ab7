// The exercise store at its largest: 65,535 records (every code once), about
// 20 MB. Lists every title, reads one record, overwrites one and deletes
// record 1 (each delete is undone outside the timing by appending a record).
// The listing also reports its peak heap use, which must stay near the
// titles it keeps: the file is read in chunks, never whole.
//
// The store lives in a temporary folder on the disk that holds TMPDIR, so
// the changes pay for their flushes to disk.
//
// Run: grafopt_store_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "core/parser.h"
#include "store/exercise_file.h"

// Live and peak heap bytes of the whole program, for the listing's memory figure.
namespace {
std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};
}  // namespace

void* operator new(std::size_t size) {
  void* p = std::malloc(size + 16);
  if (p == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(p) = size;
  const long long live = liveBytes += static_cast<long long>(size);
  long long peak = peakBytes.load();
  while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
  }
  return static_cast<char*>(p) + 16;
}
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  void* base = static_cast<char*>(p) - 16;
  liveBytes -= static_cast<long long>(*static_cast<std::size_t*>(base));
  std::free(base);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using namespace grafopt;

constexpr std::uint32_t kRecords = 65535;

grafopt::ProblemModel SampleModel() {
  ProblemModel model;
  for (const char* text : {"x>=0", "y>=0", "2x+3y<=12", "x-y<=4", "3x+y>=1.5"}) {
    Constraint c;
    if (!ConstraintFromText(text, c)) std::abort();
    model.constraints[++model.constraintCount] = c;
  }
  model.objectiveA = 3;
  model.objectiveB = 2;
  return model;
}

std::string RecordBytesOf(std::uint16_t code) {
  ExerciseRecord r;
  if (RecordFromExercise(SampleModel(), "Exercise number " + std::to_string(code), code, r)) {
    std::abort();
  }
  const RecordBytes b = EncodeRecord(r);
  return std::string(b.begin(), b.end());
}

// The store, made once for the whole run.
const std::string& StorePath() {
  static const std::string path = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "grafopt-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    const std::string file = pattern + "/Grafopt.exc";
    std::ofstream out(file, std::ios::binary);
    for (std::uint32_t code = 0; code < kRecords; ++code) {
      out << RecordBytesOf(static_cast<std::uint16_t>(code));
    }
    return file;
  }();
  return path;
}

void CheckStore(const ExerciseStore& store) {
  if (std::filesystem::file_size(store.path) != std::uintmax_t{kRecords} * 315) std::abort();
}

void BM_ListEveryTitle(benchmark::State& state) {
  ExerciseStore store;
  store.path = StorePath();
  std::vector<ListedExercise> list;
  long long peakGrowth = 0;
  long long kept = 0;
  for (auto _ : state) {
    list = {};
    const long long before = liveBytes.load();
    peakBytes = before;
    if (!ListExercises(store, list).Ok() || list.size() != kRecords) std::abort();
    peakGrowth = peakBytes.load() - before;
    kept = liveBytes.load() - before;
    benchmark::DoNotOptimize(list.data());
  }
  if (store.highestCode != 65534) std::abort();
  state.counters["peak_heap_MB"] = static_cast<double>(peakGrowth) / 1e6;
  state.counters["titles_kept_MB"] = static_cast<double>(kept) / 1e6;
  state.counters["store_MB"] = kRecords * 315 / 1e6;
}
BENCHMARK(BM_ListEveryTitle)->Unit(benchmark::kMillisecond);

// The same titles into the compact list: one buffer for all of them.
void BM_ListEveryTitleCompact(benchmark::State& state) {
  ExerciseStore store;
  store.path = StorePath();
  ExerciseTitles titles;
  long long peakGrowth = 0;
  for (auto _ : state) {
    titles = ExerciseTitles();
    const long long before = liveBytes.load();
    peakBytes = before;
    if (!ListExerciseTitles(store, titles).Ok() || titles.Size() != kRecords) std::abort();
    peakGrowth = peakBytes.load() - before;
    benchmark::DoNotOptimize(titles);
  }
  if (store.highestCode != 65534) std::abort();
  state.counters["peak_heap_MB"] = static_cast<double>(peakGrowth) / 1e6;
}
BENCHMARK(BM_ListEveryTitleCompact)->Unit(benchmark::kMillisecond);

void BM_ReadOneRecord(benchmark::State& state) {
  ExerciseStore store;
  store.path = StorePath();
  for (auto _ : state) {
    if (!ReadExerciseRecord(store, 32768).Ok()) std::abort();
    benchmark::DoNotOptimize(store.recordBuffer);
  }
  if (store.recordBuffer.code != 32767) std::abort();
}
BENCHMARK(BM_ReadOneRecord)->Unit(benchmark::kMicrosecond);

void BM_OverwriteOneRecord(benchmark::State& state) {
  ExerciseStore store;
  store.path = StorePath();
  const ProblemModel model = SampleModel();
  for (auto _ : state) {
    if (!WriteExerciseRecord(store, 32768, model, "Exercise number 32767", 32767).Ok())
      std::abort();
  }
  CheckStore(store);
}
BENCHMARK(BM_OverwriteOneRecord)->Unit(benchmark::kMillisecond);

void BM_DeleteRecord1(benchmark::State& state) {
  ExerciseStore store;
  store.path = StorePath();
  const ProblemModel model = SampleModel();
  for (auto _ : state) {
    if (!DeleteExerciseRecord(store, 1).Ok()) std::abort();
    state.PauseTiming();
    // Put a record back at the end, so that every delete sees 65,535 records.
    if (!WriteExerciseRecord(store, kRecords, model, "Exercise number 0", 0).Ok()) std::abort();
    state.ResumeTiming();
  }
  CheckStore(store);
}
BENCHMARK(BM_DeleteRecord1)->Unit(benchmark::kMillisecond);

std::string CpuModel() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  }
  return "unknown";
}

}  // namespace

int main(int argc, char** argv) {
  std::printf("CPU: %s\nStore: %s (%u records)\n", CpuModel().c_str(), StorePath().c_str(),
              kRecords);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(std::filesystem::path(StorePath()).parent_path());
  return 0;
}
