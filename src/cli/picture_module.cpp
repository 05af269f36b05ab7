// The picture writer module of grafopt-solve (see picture_module.h): the
// graph drawn by the graph library on an offscreen Qt application and
// written as a PNG or SVG file, and the handout written as a PDF file.

#include "cli/picture_module.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "cli/handout_pdf.h"
#include "core/solved_exercise.h"
#include "graph/graph_picture.h"

namespace grafopt::cli {
namespace {

// Runs `write` on an offscreen Qt application; true when it was done, else
// false with its reason in `error`.
template <typename Write>
bool WriteWithGui(Write write, char* error, std::size_t errorSize) {
  std::string reason;
  {
    const GuiApplicationScope gui;
    const Result r = write();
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

// The table holds the model only; the snapshot of its Solve is made from it
// here.
bool WritePng(const ProblemModel* model, bool showObjectiveLine, int pixelScale, const char* path,
              char* error, std::size_t errorSize) {
  return WriteWithGui(
      [&] {
        return WriteSolvedPicturePng(*model, SnapshotOfSolve(*model), showObjectiveLine, pixelScale,
                                     path);
      },
      error, errorSize);
}

bool WriteSvg(const ProblemModel* model, bool showObjectiveLine, int pixelScale, const char* path,
              char* error, std::size_t errorSize) {
  return WriteWithGui(
      [&] {
        return WriteSolvedPictureSvg(*model, SnapshotOfSolve(*model), showObjectiveLine, pixelScale,
                                     path);
      },
      error, errorSize);
}

bool WriteHandout(const HandoutPage* pages, std::size_t count, bool showObjectiveLine,
                  const char* path, char* error, std::size_t errorSize) {
  return WriteWithGui(
      [&] {
        return WriteHandoutPdf({pages, count}, showObjectiveLine, path);
      },
      error, errorSize);
}

constexpr PictureModule kModule = {kPictureModuleAbi, sizeof(ProblemModel), WritePng, WriteSvg,
                                   WriteHandout};

}  // namespace
}  // namespace grafopt::cli

extern "C" __attribute__((visibility("default"))) const grafopt::cli::PictureModule*
GrafoptPictureModule() {
  return &grafopt::cli::kModule;
}
