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
inline constexpr std::uint32_t kPictureModuleAbi = 2;
// The module's file name, in the folder of the running program.
inline constexpr const char* kPictureModuleFile = "grafopt-solve-picture.so";
// The one symbol the module exports: a function returning its table.
inline constexpr const char* kPictureModuleEntry = "GrafoptPictureModule";

// One exercise of a handout. Texts are UTF-8, NUL-terminated; a list of
// lines has each line ended by '\n'.
struct HandoutPage {
  const char* title;
  const char* statement;
  const char* objective;    // "Z = 3x + 2y", or empty when it is not defined
  const char* constraints;  // the canonical constraint texts, one a line
  // The solved exercise, drawn as its graph; nullptr when the Solve was
  // refused (the page then shows the refusal instead of results).
  const ProblemModel* model;
  const char* results;      // the result lines, or the refusal's caption and text
  const char* explanation;  // --explain's text; empty without it
};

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
  // The same picture as an SVG file, each primitive a vector shape; same
  // contract.
  bool (*writeSvg)(const ProblemModel* model, bool showObjectiveLine, int pixelScale,
                   const char* path, char* error, std::size_t errorSize);
  // A handout: a PDF file of one page per exercise of `pages` (count of
  // them, at least one) with its title, statement, objective and
  // constraints, graph as a vector drawing, result lines and explanation;
  // same contract.
  bool (*writeHandout)(const HandoutPage* pages, std::size_t count, bool showObjectiveLine,
                       const char* path, char* error, std::size_t errorSize);
};

using PictureModuleEntry = const PictureModule* (*)();

}  // namespace grafopt::cli
