#pragma once
// The handout of grafopt-solve --pdf: one A4 page per exercise, with its
// title, statement, objective and constraints, the graph as a vector
// drawing (the same primitives as the PNG), the result lines and the
// explanation. Part of the picture module (needs Qt Gui).

#include <span>
#include <string>

#include "base/message.h"
#include "cli/picture_module.h"
#include "fileio/file_ops.h"

namespace grafopt::cli {

// Writes the pages as one PDF file through the file layer's replace (the
// file is replaced only when the whole document was written). A page whose
// texts do not fit is drawn smaller, so that each exercise keeps one page.
// Requires: a QGuiApplication exists; every page's model, when given, holds
// the tables of a successful Solve.
[[nodiscard]] Result WriteHandoutPdf(std::span<const HandoutPage> pages, bool showObjectiveLine,
                                     const std::string& path, FileOps& ops = SystemFileOps());

}  // namespace grafopt::cli
