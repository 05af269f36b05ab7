#pragma once
// Where a dialog under test keeps its store and its texts: a temporary
// folder of its own.

#include <QTemporaryDir>

#include "session/exercise_session.h"

namespace grafopt::test {

inline SessionFiles FilesIn(const QTemporaryDir& folder) {
  SessionFiles files;
  files.storePath = folder.filePath(QStringLiteral("Grafopt.exc")).toStdString();
  files.textsFolder = folder.path().toStdString();
  return files;
}

}  // namespace grafopt::test
