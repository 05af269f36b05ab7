// grafopt-solve's picture writer is a module beside the program: a plain
// solve never loads Qt, and --png takes the module from the program's own
// folder only, never from the current directory or the library path.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_process.h"

namespace grafopt {
namespace {

namespace fs = std::filesystem;
using testing::RunProgramIn;
using Args = std::vector<std::string>;

const Args kSquare = {"-a", "2", "-b", "1", "x>=0", "y>=0", "x+y<=4", "x<=3"};

Args WithPng(const std::string& path) {
  Args args = {"--png", path};
  args.insert(args.end(), kSquare.begin(), kSquare.end());
  return args;
}

const fs::path kProgram = GRAFOPT_SOLVE_PATH;
const fs::path kModule = kProgram.parent_path() / "grafopt-solve-picture.so";

TEST(PictureModule, OnlyAPictureLoadsQt) {
  // The dynamic loader names every library it loads (LD_DEBUG=libs).
  const std::string folder = ::testing::TempDir();
  const testing::ProcessResult plain = RunProgramIn(kProgram, kSquare, folder, {"LD_DEBUG=libs"});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(plain.err.find("libQt6"), std::string::npos);
  EXPECT_NE(plain.err.find("libstdc++"), std::string::npos);  // the trace is there

  const std::string png = folder + "picture_module_test_" + std::to_string(::getpid()) + ".png";
  const testing::ProcessResult picture =
      RunProgramIn(kProgram, WithPng(png), folder, {"LD_DEBUG=libs"});
  ASSERT_EQ(picture.exitCode, 0) << picture.err;
  EXPECT_NE(picture.err.find("libQt6Gui"), std::string::npos);
  EXPECT_TRUE(fs::exists(png));
  fs::remove(png);
}

TEST(PictureModule, IsTakenOnlyFromTheProgramsFolder) {
  ASSERT_TRUE(fs::exists(kModule));
  // In the build tree, where programs may run (a temporary folder may be
  // mounted without that right).
  std::string pattern = std::string(GRAFOPT_TEST_WORK_DIR) + "/picture_module_test_XXXXXX";
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  fs::create_directories(root / "bin");
  fs::create_directories(root / "work");
  const fs::path program = root / "bin" / "grafopt-solve";
  fs::copy_file(kProgram, program);
  // A module planted in the current directory and on the library path.
  fs::copy_file(kModule, root / "work" / kModule.filename());
  const std::vector<std::string> env = {"LD_LIBRARY_PATH=" + (root / "work").string()};
  const std::string png = (root / "work" / "graph.png").string();

  const testing::ProcessResult missing =
      RunProgramIn(program, WithPng(png), (root / "work").string(), env);
  EXPECT_EQ(missing.exitCode, 1) << missing.err << missing.out;
  EXPECT_NE(missing.out.find("D) (3,0)"), std::string::npos);  // the solve itself is done
  EXPECT_EQ(missing.err.rfind("Run-time error\nCannot load the picture writer " +
                                  (root / "bin" / kModule.filename()).string() + ": ",
                              0),
            0u)
      << missing.err;
  EXPECT_FALSE(fs::exists(png));

  fs::copy_file(kModule, root / "bin" / kModule.filename());
  const testing::ProcessResult found =
      RunProgramIn(program, WithPng(png), (root / "work").string(), env);
  EXPECT_EQ(found.exitCode, 0) << found.err << found.out;
  EXPECT_TRUE(fs::exists(png));
  fs::remove_all(root);
}

}  // namespace
}  // namespace grafopt
