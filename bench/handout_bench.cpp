// A handout of 100 exercises: grafopt-solve --store F --pdf FILE --explain
// run as a whole process over a store of 100 records (ten exercises of
// 2 to 10 constraints, each ten times with its own objective), each with a
// statement of four lines in Prbls/, timed from the start of the process to
// its end. Goal: under 2 s.
//
// Run: grafopt_handout_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/parser.h"
#include "store/exercise_record.h"
#include "store/exercise_texts.h"

// Builds a store and its statement files in a temporary folder, then starts the solver program on
// them once per iteration and waits for it to end. StoreOf100 assembles the store's bytes in
// memory; the benchmark writes them and the statements before the timed loop, so the setup is not
// measured. Records and statements both use the codes 1 to 100.
extern char** environ;

namespace {

using namespace grafopt;

// Not only closed polygons: x+y>=2 leaves the region open, and x+y>=4 with x+y<=2 leaves it empty.
// StoreOf100 picks a set by i % 10, so ten entries must remain.
const std::vector<std::vector<const char*>> kExercises = {
    {"x>=0", "y>=0"},
    {"x>=0", "y>=0", "x+y<=4"},
    {"x>=0", "y>=0", "x+y<=4", "x<=3"},
    {"x>=0", "y>=0", "2x+y<=100", "x+y<=80", "x<=40"},
    {"x>=0", "y>=0", "x+y>=2"},
    {"x>=0", "y>=0", "x+y>=4", "x+y<=2"},
    {"x>=0", "y>=1", "y<=3", "x<=8", "x+y<=9", "x-y<=5"},
    {"x>=1", "x<=9", "4x+3y<=55", "x+3y<=33", "-x+3y<=23", "-4x+3y<=15", "4x+3y>=15"},
    {"x>=1", "x<=9", "4x+3y<=55", "x+3y<=33", "-x+3y<=23", "-4x+3y<=15", "4x+3y>=15", "x+3y>=7",
     "x-3y<=3"},
    {"x>=1", "x<=9", "4x+3y<=55", "x+3y<=33", "-x+3y<=23", "-4x+3y<=15", "4x+3y>=15", "x+3y>=7",
     "x-3y<=3", "4x-3y<=25"},
};

std::string StoreOf100() {
  std::string bytes;
  for (int i = 0; i < 100; ++i) {
    ProblemModel model;
    for (const char* text : kExercises[static_cast<std::size_t>(i % 10)]) {
      // The count is raised before it is used as index, so constraints start at slot 1.
      if (!ConstraintFromText(text, model.constraints[++model.constraintCount])) std::exit(1);
    }
    // Integer division keeps A constant within a block of ten and changes it when the sets recur:
    // i = 37 takes set 7 with A = 4 and B = 4.
    model.objectiveA = 1 + i / 10;
    model.objectiveB = 2 + i % 7;
    ExerciseRecord record;
    const std::string title = "Exercise " + std::to_string(i + 1);
    // A true result here means the record could not be made.
    if (RecordFromExercise(model, title, static_cast<std::uint16_t>(i + 1), record)) std::exit(1);
    const RecordBytes encoded = EncodeRecord(record);
    bytes.append(encoded.begin(), encoded.end());
  }
  return bytes;
}

void BM_HandoutOf100Exercises(benchmark::State& state) {
  // The process id keeps runs going on at the same time in separate folders.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("grafopt-handout-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / kExerciseTextsFolder);
  const std::string store = (folder / "Grafopt.exc").string();
  {
    // The inner scope closes the stream, so the whole store is written out before a child process
    // opens it.
    std::ofstream out(store, std::ios::binary);
    const std::string bytes = StoreOf100();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  for (int code = 1; code <= 100; ++code) {
    const std::string statement =
        "A workshop makes x tables and y chairs a week for order " + std::to_string(code) +
        ".\r\nA table takes 2 hours of carpentry and a chair 1, out of 100 hours;\r\n"
        "each takes 1 hour of finishing, out of 80. At most 40 tables sell.\r\n"
        "Which mix earns the most? Find the vertexes and compare Z at each.";
    if (!SaveStatementFile(folder.string(), code, statement).Ok()) {
      state.SkipWithError("cannot write a statement");
      return;
    }
  }
  std::vector<std::string> args = {
      GRAFOPT_SOLVE_PATH, "--store", store, "--pdf", (folder / "handout.pdf").string(),
      "--explain"};
  std::vector<char*> argv;
  // These pointers refer into the strings of args, which must stay alive and unchanged during the
  // loop.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start grafopt-solve");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("grafopt-solve failed");
      break;
    }
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder / "handout.pdf"));
  std::filesystem::remove_all(folder);
}
// Real time, because the work happens in the child and this process's own CPU time would miss it.
BENCHMARK(BM_HandoutOf100Exercises)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
