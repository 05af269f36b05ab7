// Nothing is loaded from the current folder: libraries planted there under
// the names of ones that grafopt-solve and its picture module need are never
// loaded, for a plain solve or for a picture.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../cli/run_process.h"

namespace grafopt {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

const Args kSquare = {"-a", "2", "-b", "1", "x>=0", "y>=0", "x+y<=4", "x<=3"};

TEST(PlantedLibrary, InTheCurrentFolderIsNeverLoaded) {
  // In the build tree, where programs and libraries may run (a temporary
  // folder may be mounted without that right, which would hide the fault).
  std::string pattern = std::string(GRAFOPT_TEST_WORK_DIR) + "/planted_library_test_XXXXXX";
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  std::vector<std::string> names = {"libm.so.6"};
#ifdef GRAFOPT_TEST_PNG
  names.insert(names.end(), {"libQt6Gui.so.6", "libQt6Core.so.6"});
#endif
  for (const std::string& name : names) fs::copy_file(GRAFOPT_PLANTED_LIBRARY, folder / name);
  const fs::path marker = folder / "planted-library-ran";

  struct Run {
    const char* name;
    Args args;
  };
  std::vector<Run> runs = {{"solve", kSquare},
                           {"store list", {"--store", "Grafopt.exc", "--list"}}};
#ifdef GRAFOPT_TEST_PNG
  Args png = {"--png", "graph.png"};
  png.insert(png.end(), kSquare.begin(), kSquare.end());
  runs.push_back({"picture", png});
#endif
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    const testing::ProcessResult r =
        testing::RunProgramIn(GRAFOPT_SOLVE_PATH, run.args, folder.string(), {});
    EXPECT_FALSE(fs::exists(marker)) << "a library planted in the current folder was loaded";
    fs::remove(marker);
    EXPECT_EQ(r.err.find("planted"), std::string::npos) << r.err;
    if (run.args.front() != "--store") {
      EXPECT_EQ(r.exitCode, 0) << r.err;
      EXPECT_NE(r.out.find("D) (3,0)"), std::string::npos) << r.out;
    }
  }
#ifdef GRAFOPT_TEST_PNG
  EXPECT_TRUE(fs::exists(folder / "graph.png"));
#endif
  fs::remove_all(folder);
}

}  // namespace
}  // namespace grafopt
