// The picture writer module of grafopt-solve (see picture_module.h): the
// graph drawn by the graph library on an offscreen Qt application and
// written as a PNG file.

#include "cli/picture_module.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/solved_exercise.h"
#include "graph/graph_picture.h"

namespace grafopt::cli {
namespace {

bool WritePng(const ProblemModel* model, bool showObjectiveLine, int pixelScale, const char* path,
              char* error, std::size_t errorSize) {
  std::string reason;
  {
    const GuiApplicationScope gui;
    // The table holds the model only; the snapshot of its Solve is made
    // from it here.
    const Result r =
        WriteSolvedPicturePng(*model, SnapshotOfSolve(*model), showObjectiveLine, pixelScale, path);
    if (r.Ok()) return true;
    reason = r.message.text;
  }
  if (errorSize > 0) {
    const std::size_t n = std::min(reason.size(), errorSize - 1);
    std::memcpy(error, reason.data(), n);
    error[n] = '\0';
  }
  return false;
}

constexpr PictureModule kModule = {kPictureModuleAbi, sizeof(ProblemModel), WritePng};

}  // namespace
}  // namespace grafopt::cli

extern "C" __attribute__((visibility("default"))) const grafopt::cli::PictureModule*
GrafoptPictureModule() {
  return &grafopt::cli::kModule;
}
