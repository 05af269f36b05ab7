// grafopt_list_time: the store's title listing timed (and counted under
// callgrind) on stores of a given size; built by bench/listing_compare.sh
// against this tree and, for a before-and-after table, an older one.
//
// Usage: grafopt_list_time make FILE RECORDS   writes a store of RECORDS records
//        grafopt_list_time once FILE KIND      one listing in this fresh process, as
//                                              the program's start runs it: prints
//                                              the count listed and the milliseconds
//        grafopt_list_time count FILE KIND     one listing under callgrind
//        grafopt_list_time evict FILE          writes FILE to disk and drops it from
//                                              the page cache, so that the next read
//                                              comes from disk, as after a reboot
// The list is freed after the clock stops (at the end of the process).
// KIND: items (ListExercises: a vector of code and title strings) or, where
// the tree has it, compact (ListExerciseTitles: all titles in one buffer).

#include <valgrind/callgrind.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "store/exercise_file.h"

namespace {

// One record of the layout of Grafopt.exc: code, constraint text, A, B, title.
std::string RecordBytes(std::uint16_t code) {
  std::string r(315, '\0');
  const std::string constraints = "x>=0,y>=0,2x+3y<=12,x-y<=4,3x+y>=1.5,";
  const std::string title = "Exercise number " + std::to_string(code);
  r[0] = static_cast<char>(code & 0xFF);
  r[1] = static_cast<char>(code >> 8);
  r[2] = static_cast<char>(constraints.size());
  std::memcpy(&r[3], constraints.data(), constraints.size());
  const double a = 3, b = 2;
  std::memcpy(&r[258], &a, 8);
  std::memcpy(&r[266], &b, 8);
  r[274] = static_cast<char>(title.size());
  std::memcpy(&r[275], title.data(), title.size());
  return r;
}

// The lists live until the process ends, so that no listing's time holds
// the freeing of a list.
std::vector<grafopt::ListedExercise> items;
#ifdef GRAFOPT_HAS_TITLE_LIST
grafopt::ExerciseTitles titles;
#endif

bool ListOnce(grafopt::ExerciseStore& store, const std::string& kind, std::size_t& listed) {
  if (kind == "items") {
    const bool ok = grafopt::ListExercises(store, items).Ok();
    listed = items.size();
    return ok;
  }
#ifdef GRAFOPT_HAS_TITLE_LIST
  if (kind == "compact") {
    const bool ok = grafopt::ListExerciseTitles(store, titles).Ok();
    listed = titles.Size();
    return ok;
  }
#endif
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[1] : "";
  if (mode == "make" && argc == 4) {
    std::ofstream out(argv[2], std::ios::binary);
    const long records = std::atol(argv[3]);
    for (long i = 0; i < records; ++i) out << RecordBytes(static_cast<std::uint16_t>(i));
    return out ? 0 : 1;
  }
  if (mode == "evict" && argc == 3) {
    // How the page cache holds a file changes how fast it is read again: a
    // file read from disk sits in large pieces, one the bench has just
    // written in small writes in small ones.
    const int fd = open(argv[2], O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 1;
    const bool ok = fdatasync(fd) == 0 && posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    return close(fd) == 0 && ok ? 0 : 1;
  }
  grafopt::ExerciseStore store;
  if (argc > 2) store.path = argv[2];
  std::size_t listed = 0;
  if (mode == "count" && argc == 4) {
    CALLGRIND_TOGGLE_COLLECT;
    const bool ok = ListOnce(store, argv[3], listed);
    CALLGRIND_TOGGLE_COLLECT;
    return ok ? 0 : 1;
  }
  if (mode == "once" && argc == 4) {
    const auto start = std::chrono::steady_clock::now();
    if (!ListOnce(store, argv[3], listed)) return 1;
    const auto end = std::chrono::steady_clock::now();
    std::printf("%zu %.3f\n", listed,
                std::chrono::duration<double, std::milli>(end - start).count());
    return 0;
  }
  std::fprintf(
      stderr,
      "usage: grafopt_list_time make FILE N | once FILE KIND | count FILE KIND | evict FILE\n");
  return 2;
}
