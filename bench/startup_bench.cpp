// Grafopt's dialog: start to first paint (as a process, its clock stopped
// at the paint, on the offscreen platform and, where a display is set, on
// xcb), also from the installed launcher on the demo collection; the
// enabling refresh per call, the resident memory at idle.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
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

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The platforms the probe starts on: 0 offscreen, 1 xcb (needs a display).
const char* const kPlatforms[] = {"offscreen", "xcb"};

// Runs `program` (the probe unless told) in `folder` on `platform` and
// returns its exit status.
int RunProbe(const fs::path& folder, const char* mode, std::string* output,
             const char* platform = "offscreen", std::string program = GRAFOPT_STARTUP_PROBE) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> argv = {program.data()};
  std::string modeText = mode == nullptr ? "" : mode;
  if (mode != nullptr) argv.push_back(modeText.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string_view(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) environment.emplace_back(*e);
  }
  environment.push_back(std::string("QT_QPA_PLATFORM=") + platform);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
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

// From the spawn to the first paint, as the probe reports the paint's time:
// what the process does after it is not timed.
void BM_StartToFirstPaint(benchmark::State& state) {
  const fs::path folder = StoreFolder(static_cast<int>(state.range(0)));
  const char* platform = kPlatforms[state.range(1)];
  if (state.range(1) == 1 && std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display for xcb (run under xvfb-run)");
    return;
  }
  std::string output;
  RunProbe(folder, nullptr, &output, platform);  // warm: the files and libraries in the cache
  for (auto _ : state) {
    output.clear();
    const long long start = MonotonicNanoseconds();
    const int status = RunProbe(folder, nullptr, &output, platform);
    const long long painted = std::atoll(output.c_str());
    if (status != 0 || painted <= start) {
      state.SkipWithError("the probe failed or reported no paint");
      return;
    }
    state.SetIterationTime(static_cast<double>(painted - start) * 1e-9);
  }
}
BENCHMARK(BM_StartToFirstPaint)
    ->ArgsProduct({{0, 65535}, {0, 1}})
    ->ArgNames({"records", "xcb"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// An install of the launcher as cmake --install lays it out, with the
// probe in the place of Grafopt (or, for `program`, another program) and
// the demo collection as the seed; its Grafopt folder is `Home()`.
struct LauncherInstall {
  fs::path prefix;
  fs::path Launcher() const { return prefix / "bin" / "grafopt"; }
  fs::path Home() const { return prefix / "home" / "Grafopt"; }
};

LauncherInstall InstallLauncher(const std::string& name, const fs::path& program) {
  LauncherInstall install{fs::temp_directory_path() / ("grafopt_launcher_" + name)};
  fs::remove_all(install.prefix);
  fs::create_directories(install.prefix / "bin");
  fs::copy_file(GRAFOPT_LAUNCHER, install.Launcher());
  fs::create_directories(install.prefix / GRAFOPT_PROGRAM_DIR);
  fs::create_symlink(program, install.prefix / GRAFOPT_PROGRAM_DIR / "Grafopt");
  fs::create_directories(install.prefix / GRAFOPT_SEED_DIR);
  fs::copy(GRAFOPT_DEMO_DIR, install.prefix / GRAFOPT_SEED_DIR, fs::copy_options::recursive);
  return install;
}

int RunLauncher(const LauncherInstall& install, std::string* output, const char* platform) {
  setenv("GRAFOPT_HOME", install.Home().c_str(), 1);
  return RunProbe(install.prefix, nullptr, output, platform, install.Launcher().string());
}

// From the launcher's start to the dialog's first paint, as the probe
// reports it. Warm: a Grafopt folder that holds the demo collection, made
// by a first start before timing. With `firstStart`, the folder is removed
// before each start (untimed), so each start makes and seeds it.
void LauncherToFirstPaint(benchmark::State& state, const LauncherInstall& install,
                          bool firstStart) {
  const char* platform = kPlatforms[state.range(0)];
  if (state.range(0) == 1 && std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display for xcb (run under xvfb-run)");
    return;
  }
  std::string output;
  RunLauncher(install, &output, platform);
  for (auto _ : state) {
    if (firstStart) fs::remove_all(install.Home());
    output.clear();
    const long long start = MonotonicNanoseconds();
    const int status = RunLauncher(install, &output, platform);
    const long long painted = std::atoll(output.c_str());
    if (status != 0 || painted <= start) {
      state.SkipWithError("the launcher failed or the probe reported no paint");
      return;
    }
    state.SetIterationTime(static_cast<double>(painted - start) * 1e-9);
  }
}

void BM_LauncherToFirstPaint(benchmark::State& state) {
  static const LauncherInstall install = InstallLauncher("probe", GRAFOPT_STARTUP_PROBE);
  LauncherToFirstPaint(state, install, false);
}
BENCHMARK(BM_LauncherToFirstPaint)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("xcb")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void BM_FirstStartToFirstPaint(benchmark::State& state) {
  static const LauncherInstall install = InstallLauncher("first", GRAFOPT_STARTUP_PROBE);
  LauncherToFirstPaint(state, install, true);
}
BENCHMARK(BM_FirstStartToFirstPaint)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("xcb")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The launcher's own share: the whole start of a program that does nothing.
void BM_LauncherAlone(benchmark::State& state) {
  static const LauncherInstall install = InstallLauncher("alone", "/bin/true");
  RunLauncher(install, nullptr, "offscreen");
  for (auto _ : state) {
    if (RunLauncher(install, nullptr, "offscreen") != 0) {
      state.SkipWithError("the launcher failed");
      return;
    }
  }
}
BENCHMARK(BM_LauncherAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IdleResidentMemory(benchmark::State& state) {
  const fs::path folder = StoreFolder(static_cast<int>(state.range(0)));
  std::string output;
  double kilobytes = 0;
  for (auto _ : state) {
    output.clear();
    if (RunProbe(folder, "idle", &output) != 0) {
      state.SkipWithError("the probe failed");
      return;
    }
    kilobytes = std::atof(output.c_str());
    if (kilobytes <= 0) {
      state.SkipWithError("the probe read no resident memory");
      return;
    }
  }
  state.counters["rss_MB"] = kilobytes / 1024.0;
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

// The session's title set and emptied in turn, with the clock stopped: the
// timed refresh then finds the states changed (check box 20 among them)
// and applies them, every time.
void BM_RefreshAfterTitleChange(benchmark::State& state) {
  grafopt::ui::PrincipalDialog& dialog = Dialog();
  dialog.Session().SetObjectiveTexts("2", "1");
  bool typed = false;
  for (auto _ : state) {
    state.PauseTiming();
    typed = !typed;
    dialog.Session().SetTitleText(typed ? "Diet" : "");
    state.ResumeTiming();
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
