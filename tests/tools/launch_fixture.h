#pragma once
// A temporary current directory, a fake program that records how it was
// started, and a scripted document opener.

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "tools/launch.h"

namespace grafopt::testing {

// How the fake program was started: the program path, its current
// directory, its arguments.
struct Started {
  QString program;
  QString directory;
  QStringList arguments;
};

class LaunchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    oldDirectory_ = QDir::currentPath();
    oldPath_ = qgetenv("PATH");
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    record_ = folder_.filePath("record.txt");
    qputenv("GRAFOPT_FAKE_RECORD", QFile::encodeName(record_));
    SetDocumentOpener([this](const QUrl& url) {
      opened_.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    SetDocumentOpener(nullptr);
    for (const QString& file : besideProgram_) QFile::remove(file);
    qputenv("PATH", oldPath_);
    qunsetenv("GRAFOPT_FAKE_RECORD");
    QDir::setCurrent(oldDirectory_);
  }

  // Puts a copy of the fake program at `path` (relative to the current
  // directory, or absolute).
  static void PlaceFake(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(QStringLiteral(GRAFOPT_FAKE_TOOL), path)) << path.toStdString();
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
  }
  // A copy beside the running test program, removed at the end.
  QString PlaceFakeBesideProgram(const QString& name) {
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    PlaceFake(path);
    besideProgram_ << path;
    return path;
  }

  // Waits for the fake program's record; std::nullopt when none came.
  std::optional<Started> WaitForStart(std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!QFile::exists(record_)) {
      if (std::chrono::steady_clock::now() > end) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    QFile file(record_);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    file.close();
    QFile::remove(record_);
    lines.removeLast();  // after the last line end
    Started started{lines.value(0), lines.value(1), lines.mid(2)};
    return started;
  }
  // True when nothing starts within a short while.
  bool NothingStarts() { return !WaitForStart(std::chrono::seconds(1)).has_value(); }

  QString Canonical(const QString& path) const { return QFileInfo(path).canonicalFilePath(); }

  QTemporaryDir folder_;
  QString oldDirectory_;
  QByteArray oldPath_;
  QString record_;
  QStringList besideProgram_;
  std::vector<QUrl> opened_;
};

}  // namespace grafopt::testing
