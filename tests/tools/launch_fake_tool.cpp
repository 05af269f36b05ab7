// A stand-in for an outside program: writes the path it was started as,
// its current directory and each argument, one a line, to the file named
// by GRAFOPT_FAKE_RECORD (whole, through a rename, so a reader never sees
// half of it).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  const char* record = std::getenv("GRAFOPT_FAKE_RECORD");
  if (!record) return 2;
  char cwd[4096];
  if (!::getcwd(cwd, sizeof cwd)) return 3;
  const std::string temp = std::string(record) + ".part";
  {
    std::ofstream out(temp, std::ios::binary);
    out << argv[0] << '\n' << cwd << '\n';
    for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
  }
  return std::rename(temp.c_str(), record) == 0 ? 0 : 4;
}
