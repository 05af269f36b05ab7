#pragma once
// The boundary between grafopt-solve and its picture writer. The writer
// needs Qt; grafopt-solve does not, so the writer is a small shared module
// beside the program, loaded only when a picture is asked for: a plain
// solve starts without loading Qt at all.

#include <cstddef>
#include <cstdint>

#include "core/problem_model.h"

namespace grafopt::cli {

// Raised whenever the table below changes.
inline constexpr std::uint32_t kPictureModuleAbi = 1;
// The module's file name, in the folder of the running program.
inline constexpr const char* kPictureModuleFile = "grafopt-solve-picture.so";
// The one symbol the module exports: a function returning its table.
inline constexpr const char* kPictureModuleEntry = "GrafoptPictureModule";

struct PictureModule {
  std::uint32_t abi;        // kPictureModuleAbi as the module was built
  std::uint32_t modelSize;  // sizeof(ProblemModel) as the module was built
  // Writes the graph of the solved `model` as the dialog shows it (K times
  // larger for pixelScale K) to the PNG file `path`, which is replaced only
  // when the whole picture was written. False with a NUL-terminated reason
  // in `error` (at most errorSize bytes) otherwise.
  // Requires: `model` holds the tables of a successful Solve.
  bool (*writePng)(const ProblemModel* model, bool showObjectiveLine, int pixelScale,
                   const char* path, char* error, std::size_t errorSize);
};

using PictureModuleEntry = const PictureModule* (*)();

}  // namespace grafopt::cli
