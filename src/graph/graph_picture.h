#pragma once
// The graph of a solved exercise as a picture, for programs without the
// dialog (grafopt-solve --png): exactly what control 300 shows right after
// that Solve, optionally on an area K times larger with pens, dots and font
// scaled by K.

#include <string>

#include <QImage>

#include "core/problem_model.h"

namespace grafopt {

// Requires: a QGuiApplication exists (EnsureGuiApplication); `model` holds
// the tables of a successful Solve. The picture is kGraphAreaWidth·K x
// kGraphAreaHeight·K pixels, K = pixelScale clamped to 1..kMaxPixelScale;
// the lines of constant Z are drawn when showObjectiveLine.
[[nodiscard]] QImage DrawSolvedPicture(const ProblemModel& model, bool showObjectiveLine,
                                       int pixelScale);

// Writes that picture as a PNG file; the file is replaced only when the
// whole picture was written. False with a reason otherwise.
[[nodiscard]] bool WriteSolvedPicturePng(const ProblemModel& model, bool showObjectiveLine,
                                         int pixelScale, const std::string& path,
                                         std::string& error);

// Starts a QGuiApplication on the offscreen platform when none exists, so
// that a program without windows can draw text. It lives until the program
// ends.
void EnsureGuiApplication();

}  // namespace grafopt
