// grafopt_process_time: whole-process time and peak memory of programs run
// in turns, so that two builds are compared under the same load.
//
// Usage: grafopt_process_time RUNS PROGRAM [ARG...] [--- PROGRAM [ARG...]]...
// Each program runs RUNS times, the programs taking turns; standard output
// goes to /dev/null. Prints, per program, the median and the fastest wall
// time (from the start of posix_spawn to the end of waiting) and the median
// peak resident memory, and each median over the last program's. Exits 1
// when a run fails.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Program {
  std::vector<std::string> args;
  std::vector<double> millis;
  std::vector<long> rssKb;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

bool RunOnce(Program& p) {
  std::vector<char*> argv;
  for (std::string& a : p.args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  const auto end = std::chrono::steady_clock::now();
  p.millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  p.rssKb.push_back(usage.ru_maxrss);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: grafopt_process_time RUNS PROGRAM [ARG...] [--- PROGRAM ...]\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::vector<Program> programs(1);
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "---") {
      programs.emplace_back();
    } else {
      programs.back().args.push_back(argv[i]);
    }
  }
  for (int r = 0; r < runs; ++r) {
    for (Program& p : programs) {
      if (!RunOnce(p)) {
        std::fprintf(stderr, "grafopt_process_time: %s failed\n", p.args[0].c_str());
        return 1;
      }
    }
  }
  const double last = Median(programs.back().millis);
  for (const Program& p : programs) {
    std::vector<double> rss(p.rssKb.begin(), p.rssKb.end());
    const double median = Median(p.millis);
    std::printf("%8.2f ms median  %8.2f ms fastest  %7.0f KB peak RSS  %5.2fx  %s\n", median,
                *std::min_element(p.millis.begin(), p.millis.end()), Median(rss), median / last,
                p.args[0].c_str());
  }
  return 0;
}
