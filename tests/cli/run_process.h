#pragma once
// Runs grafopt-solve as a process (no shell) and collects what it printed.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace grafopt::testing {

struct ProcessResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs `argStore` (the program first) with the environment `envp`, in
// `folder` unless it is empty; standard output goes to `stdoutPath` where
// one is given (for example /dev/full), else it is collected, as standard
// error always is.
inline ProcessResult RunArgs(std::vector<std::string> argStore, char* const* envp,
                             const std::string& folder, const char* stdoutPath) {
  ProcessResult result;
  std::string outPath = ::testing::TempDir() + "grafopt_cli_out_XXXXXX";
  std::string errPath = ::testing::TempDir() + "grafopt_cli_err_XXXXXX";
  const int outFd = mkstemp(outPath.data());
  const int errFd = mkstemp(errPath.data());
  EXPECT_GE(outFd, 0);
  EXPECT_GE(errFd, 0);

  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  if (stdoutPath != nullptr) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutPath, O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  }
  posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0) << "cannot start " << argv[0];
  if (spawned == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  close(outFd);
  close(errFd);
  result.out = ReadWholeFile(outPath);
  result.err = ReadWholeFile(errPath);
  unlink(outPath.c_str());
  unlink(errPath.c_str());
  return result;
}

// With `stdoutPath`, standard output goes to that file instead of being
// collected (for example /dev/full).
inline ProcessResult RunSolveProgram(const std::vector<std::string>& args,
                                     const char* stdoutPath = nullptr) {
  std::vector<std::string> argStore = {GRAFOPT_SOLVE_PATH};
  argStore.insert(argStore.end(), args.begin(), args.end());
  return RunArgs(std::move(argStore), environ, {}, stdoutPath);
}

// Runs `program` with `args` in the folder `folder`, with `extraEnv`
// ("NAME=value") added to this process's environment.
inline ProcessResult RunProgramIn(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& folder,
                                  const std::vector<std::string>& extraEnv) {
  std::vector<std::string> argStore = {program};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<std::string> envStore = extraEnv;
  std::vector<char*> envp;
  for (std::string& e : envStore) envp.push_back(e.data());
  for (char** e = environ; *e != nullptr; ++e) envp.push_back(*e);
  envp.push_back(nullptr);
  return RunArgs(std::move(argStore), envp.data(), folder, nullptr);
}

}  // namespace grafopt::testing
