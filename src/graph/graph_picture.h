#pragma once
// The graph of a solved exercise as a picture, for programs without the
// dialog (grafopt-solve --png): exactly what id::kGraph shows right after
// that Solve, optionally on an area K times larger with pens, dots and font
// scaled by K.

#include <array>
#include <memory>
#include <string>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "base/message.h"
#include "core/problem_model.h"
#include "core/solved_exercise.h"
#include "fileio/file_ops.h"

namespace grafopt {

// Requires: a QGuiApplication exists (GuiApplicationScope); `model` holds
// the tables of a successful Solve and `lastSolve` is the caller's snapshot
// of it (SnapshotOfSolve); the region is drawn only while that snapshot is
// current, as DrawExercise does. The picture is kGraphAreaWidth·K x
// kGraphAreaHeight·K pixels, K = pixelScale clamped to 1..kMaxPixelScale;
// the lines of constant Z are drawn when showObjectiveLine. At a
// devicePixelRatio R above 1, the dialog's picture on a screen of that
// ratio: R times as many pixels each way, the same mapping (graph_view.h).
[[nodiscard]] QImage DrawSolvedPicture(const ProblemModel& model, const SolvedExercise& lastSolve,
                                       bool showObjectiveLine, int pixelScale,
                                       double devicePixelRatio = 1);

// Writes that picture as a PNG file: encoded in memory, then written
// through the file layer's replace (fileio/replace_file.h), so the file is
// replaced only when the whole picture was written, a link at `path` stays
// a link, and a FIFO or device there is refused untouched. Done, or a
// run-time error with the real reason ("No space left on device", "not a
// regular file").
[[nodiscard]] Result WriteSolvedPicturePng(const ProblemModel& model,
                                           const SolvedExercise& lastSolve, bool showObjectiveLine,
                                           int pixelScale, const std::string& path,
                                           FileOps& ops = SystemFileOps());

// The same picture as a scalable drawing: an SVG file of the same size in
// pixels, each primitive a shape of the image's coordinates (the region a
// <polygon>), written through the same replace as the PNG.
[[nodiscard]] Result WriteSolvedPictureSvg(const ProblemModel& model,
                                           const SolvedExercise& lastSolve, bool showObjectiveLine,
                                           int pixelScale, const std::string& path,
                                           FileOps& ops = SystemFileOps());

// Draws that picture with `painter` (already active on any device), the
// area's pixel (0, 0) at the painter's origin, clipped to the area;
// pixelScale 1. The painter's state is as it was afterwards.
void PaintSolvedPicture(QPainter& painter, const ProblemModel& model,
                        const SolvedExercise& lastSolve, bool showObjectiveLine);

// While it lives, a QGuiApplication on the offscreen platform exists, so
// that a program without windows can draw text: it starts one when none
// exists and ends it again.
class GuiApplicationScope {
 public:
  GuiApplicationScope();
  ~GuiApplicationScope();
  GuiApplicationScope(const GuiApplicationScope&) = delete;
  GuiApplicationScope& operator=(const GuiApplicationScope&) = delete;

 private:
  std::array<std::string, 3> args_{"grafopt", "-platform", "offscreen"};
  int argc_ = 0;
  std::array<char*, 4> argv_{};
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace grafopt
