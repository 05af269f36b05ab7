#include "tools/launch.h"

#include <utility>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMimeDatabase>
#include <QMimeType>
#include <QProcess>
#include <QStringList>

#include "qttext/text_boundary.h"

namespace grafopt {
namespace {

DocumentOpener& Opener() {
  static DocumentOpener opener;
  return opener;
}

bool OpenDocument(const QUrl& url) {
  if (Opener()) return Opener()(url);
  return QDesktopServices::openUrl(url);
}

std::optional<QString> ExecutableFile(const QString& path) {
  const QFileInfo info(path);
  if (info.isFile() && info.isExecutable()) return info.absoluteFilePath();
  return std::nullopt;
}

// The folders where a bare name is looked for, in order.
QStringList SearchFolders() {
  QStringList folders{QDir::currentPath()};
  if (QCoreApplication::instance()) folders << QCoreApplication::applicationDirPath();
  const QString path = qEnvironmentVariable("PATH");
  for (const QString& folder : path.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
    folders << folder;
  }
  return folders;
}

// A file the system can run as a program, not a document that happens to
// carry the executable mode (as every file on some removable drives does).
bool IsProgramFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(4);
  return head ==
             "\x7f"
             "ELF" ||
         head.startsWith("#!");
}

// Whether the name of `file` says it is a document: its extension names a
// type of the MIME database that is no kind of program (a PDF, a text, a
// page, a picture; a shell or Python script is a kind of program).
bool NameSaysDocument(const QString& file) {
  const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(file);
  if (types.isEmpty()) return false;
  for (const QMimeType& type : types) {
    if (type.inherits(QStringLiteral("application/x-executable"))) return false;
  }
  return true;
}

bool Start(const QString& program, const QString& arguments) {
  return QProcess::startDetached(program, arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts),
                                 QDir::currentPath());
}

}  // namespace

std::optional<QString> FindProgram(const QString& name) {
  if (name.isEmpty()) return std::nullopt;
  if (name.contains(QLatin1Char('/'))) return ExecutableFile(name);
  for (const QString& folder : SearchFolders()) {
    if (auto found = ExecutableFile(folder + QLatin1Char('/') + name)) return found;
  }
  return std::nullopt;
}

bool ExecProgram(const QString& commandText) {
  const QString text = commandText.trimmed();
  const qsizetype blank = text.indexOf(QLatin1Char(' '));
  const QString name = blank < 0 ? text : text.left(blank);
  const QString arguments = blank < 0 ? QString() : text.mid(blank + 1);
  std::optional<QString> program = FindProgram(name);
  if (!program && name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) {
    program = FindProgram(name.chopped(4));
  }
  return program && Start(*program, arguments);
}

bool RunCommandText(const QString& commandText) {
  if (commandText.contains(QStringLiteral(".exe"))) return ExecProgram(commandText);
  const qsizetype blank = commandText.indexOf(QLatin1Char(' '));
  const QString file = blank < 0 ? commandText : commandText.left(blank);
  const QString parameters = blank < 0 ? QString() : commandText.mid(blank + 1);
  if (file.isEmpty()) return false;

  const QUrl address(file);
  if (const QString scheme = address.scheme().toLower();
      scheme == "http" || scheme == "https" || scheme == "mailto") {
    return OpenDocument(address);
  }
  if (const std::optional<QString> program = FindProgram(file);
      program && !NameSaysDocument(file) && IsProgramFile(*program)) {
    return Start(*program, parameters);
  }
  // A document: where the name says, or in the current directory, else
  // beside the running program.
  QStringList places{file};
  if (!file.contains(QLatin1Char('/')) && QCoreApplication::instance()) {
    places << QCoreApplication::applicationDirPath() + QLatin1Char('/') + file;
  }
  for (const QString& place : places) {
    const QFileInfo info(place);
    if (info.exists()) return OpenDocument(QUrl::fromLocalFile(info.absoluteFilePath()));
  }
  return false;
}

QString ToolCommandText(const ToolEntry& tool) {
  const QString file = FromCp1252(tool.file);
  if (tool.workDirectory.empty()) return file;
  QString folder = FromCp1252(tool.workDirectory);
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder + file;
}

bool LaunchTool(const ToolEntry& tool) { return RunCommandText(ToolCommandText(tool)); }

void SetDocumentOpener(DocumentOpener opener) { Opener() = std::move(opener); }

}  // namespace grafopt
