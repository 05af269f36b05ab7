// The Tools program itself, started as Grafopt starts it.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

struct ProgramRun {
  int exitCode = -1;
  bool signalled = false;
  std::string err;
};

// Runs "Tools Engl" in a fresh folder with `environment` in front of the
// command; standard error is captured.
ProgramRun RunTools(const std::string& environment) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tools-program-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string command = "cd '" + folder.string() + "' && env " + environment + " '" +
                              TOOLS_PROGRAM + "' Engl 2>&1 >/dev/null";
  ProgramRun run;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.err += buffer;
    const int status = ::pclose(pipe);
    run.signalled = WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) > 128);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "Tools.rel"));
  std::filesystem::remove_all(folder);
  return run;
}

}  // namespace

// Without a display the editor says so in one line and ends with 1, as
// Grafopt does, instead of aborting.
TEST(ToolsProgram, NoDisplayIsOneLineAndStatusOne) {
  for (const std::string environment : {"-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb",
                                        "-u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=:4711"}) {
    const ProgramRun run = RunTools(environment);
    EXPECT_FALSE(run.signalled) << environment << "\n" << run.err;
    EXPECT_EQ(run.exitCode, 1) << environment << "\n" << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.rfind("Tools: cannot open a window: ", 0), 0u) << run.err;
  }
}
