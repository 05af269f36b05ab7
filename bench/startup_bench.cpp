// Grafopt's dialog: start to first paint (as a process), the enabling
// refresh per call, the resident memory at idle.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QStyleFactory>

#include <benchmark/benchmark.h>

#include "store_fixture.h"
#include "ui/principal_dialog.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A folder with a store of `records` records (none: no store at all).
fs::path StoreFolder(int records) {
  const fs::path folder =
      fs::temp_directory_path() / ("grafopt_startup_" + std::to_string(records));
  fs::create_directories(folder);
  const fs::path store = folder / "Grafopt.exc";
  if (records == 0) {
    fs::remove(store);
  } else if (!fs::exists(store)) {
    std::vector<std::string> titles;
    titles.reserve(static_cast<std::size_t>(records));
    for (int i = 1; i <= records; ++i) titles.push_back("Exercise number " + std::to_string(i));
    grafopt::test::WriteStore(store.string(), titles);
  }
  return folder;
}

// Runs the probe in `folder` and returns its exit status.
int RunProbe(const fs::path& folder, const char* mode, std::string* output) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::string program = GRAFOPT_STARTUP_PROBE;
  std::vector<char*> argv = {program.data()};
  std::string modeText = mode == nullptr ? "" : mode;
  if (mode != nullptr) argv.push_back(modeText.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    return -1;
  }
  char buffer[256];
  ssize_t n = 0;
  while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
    if (output != nullptr) output->append(buffer, static_cast<std::size_t>(n));
  }
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_StartToFirstPaint(benchmark::State& state) {
  const fs::path folder = StoreFolder(static_cast<int>(state.range(0)));
  RunProbe(folder, nullptr, nullptr);  // warm: the files and libraries in the cache
  for (auto _ : state) {
    if (RunProbe(folder, nullptr, nullptr) != 0) state.SkipWithError("the probe failed");
  }
}
BENCHMARK(BM_StartToFirstPaint)->Arg(0)->Arg(65535)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IdleResidentMemory(benchmark::State& state) {
  const fs::path folder = StoreFolder(static_cast<int>(state.range(0)));
  std::string output;
  for (auto _ : state) {
    output.clear();
    if (RunProbe(folder, "idle", &output) != 0) state.SkipWithError("the probe failed");
  }
  state.counters["rss_MB"] = std::atof(output.c_str()) / 1024.0;
}
BENCHMARK(BM_IdleResidentMemory)->Arg(0)->Arg(65535)->Iterations(3)->Unit(benchmark::kMillisecond);

// One dialog for the in-process benchmarks.
grafopt::ui::PrincipalDialog& Dialog() {
  static const fs::path folder = StoreFolder(0);
  static grafopt::ui::PrincipalDialog* dialog = [] {
    grafopt::SessionFiles files;
    files.storePath = (folder / "Grafopt.exc").string();
    files.textsFolder = folder.string();
    auto* made = new grafopt::ui::PrincipalDialog(files);
    made->show();
    QApplication::processEvents();
    return made;
  }();
  return *dialog;
}

// Nothing changed since the last refresh: the usual case.
void BM_RefreshControlStates(benchmark::State& state) {
  grafopt::ui::PrincipalDialog& dialog = Dialog();
  for (auto _ : state) dialog.RefreshControlStates();
}
BENCHMARK(BM_RefreshControlStates);

// The title typed and cleared in turn: the refresh reads it and changes
// check box 20 every time (the text change itself is timed too).
void BM_RefreshAfterTitleChange(benchmark::State& state) {
  grafopt::ui::PrincipalDialog& dialog = Dialog();
  dialog.Session().SetObjectiveTexts("2", "1");
  auto* combo = static_cast<QComboBox*>(dialog.Control(201));
  bool typed = false;
  for (auto _ : state) {
    typed = !typed;
    combo->setEditText(typed ? QStringLiteral("Diet") : QString());
    dialog.RefreshControlStates();
  }
}
BENCHMARK(BM_RefreshAfterTitleChange);

// The drop-down of the full title list opened and closed again.
void BM_OpenFullTitleList(benchmark::State& state) {
  static const fs::path folder = StoreFolder(65535);
  grafopt::SessionFiles files;
  files.storePath = (folder / "Grafopt.exc").string();
  files.textsFolder = folder.string();
  grafopt::ui::PrincipalDialog dialog(files);
  dialog.show();
  QApplication::processEvents();
  auto* combo = static_cast<QComboBox*>(dialog.Control(201));
  for (auto _ : state) {
    combo->showPopup();
    QApplication::processEvents();
    combo->hidePopup();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_OpenFullTitleList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
