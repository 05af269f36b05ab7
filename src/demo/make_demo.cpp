// grafopt_make_demo SOURCE FOLDER: writes, anew, into FOLDER the demo
// collection of SOURCE (Grafopt.exc, Prbls/<code>.enu, Tools.rel). A build
// step; exits 1 with a message on standard error when anything fails.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "demo/demo_collection.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: grafopt_make_demo SOURCE FOLDER\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream source;
  source << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "grafopt_make_demo: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string error;
  const auto collection = grafopt::ReadDemoCollection(source.str(), error);
  if (!collection) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  // The files are this step's own output: made anew, so the store is never
  // appended to an older one. Other files of the folder (the help) stay.
  const std::filesystem::path folder = argv[2];
  std::error_code ec;
  for (const char* name : {"Grafopt.exc", "Tools.rel", "Prbls"}) {
    std::filesystem::remove_all(folder / name, ec);
    if (ec) break;
  }
  if (!ec) std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "grafopt_make_demo: cannot make %s: %s\n", argv[2], ec.message().c_str());
    return 1;
  }
  const grafopt::Result r = grafopt::WriteDemoFolder(*collection, folder.string());
  if (r.status == grafopt::Status::RunTimeError) {
    std::fprintf(stderr, "grafopt_make_demo: %s %s: %s\n", r.failure.operation.c_str(),
                 r.failure.path.c_str(), std::strerror(r.failure.errorNumber));
    return 1;
  }
  if (!r.Ok()) {
    std::fprintf(stderr, "grafopt_make_demo: %s: %s\n", r.message.caption.c_str(),
                 r.message.text.c_str());
    return 1;
  }
  return 0;
}
