#pragma once
// Starting the outside programs and opening the documents of the Tools
// menu. No shell is ever involved: a command text names a program and its
// arguments, split at blanks, so quotes, semicolons, pipes, "$(...)" and
// backquotes reach the program as plain text. Programs are looked up in the
// current directory, then beside the running program, then on PATH, and
// started detached in the current directory. Nothing is reported when a
// program or document cannot be started: the results are for tests.

#include <functional>
#include <optional>

#include <QString>
#include <QUrl>

#include "tools/tools_file.h"

namespace grafopt {

// The program file that `name` names: a name with a "/" as it is (relative
// to the current directory), a bare name in the current directory, beside
// the running program, then in each folder of PATH. Only executable
// regular files count.
[[nodiscard]] std::optional<QString> FindProgram(const QString& name);

// Starts the command text as a program: the text is split at blanks into
// the program and its arguments; a program named X.exe that is not found
// is tried as X. False when nothing was started.
bool ExecProgram(const QString& commandText);

// A command text that contains ".exe" (exactly so, in lower case) goes to
// ExecProgram. Any other is cut at its first blank into a file and its
// parameters: a file that is a program (an executable file starting with
// an ELF header or "#!", whose name does not say it is a document) is
// started with the parameters, split at blanks, as its arguments; an http,
// https or mailto address, or any other file that exists, is opened by the
// desktop with its associated program, and the parameters cannot go with
// it. A name says it is a document when its extension names a type of
// Qt's MIME database that is no kind of program (.pdf, .txt, .html, .png):
// such a file is opened, never run, whatever its mode and first bytes.
// False when nothing was started.
bool RunCommandText(const QString& commandText);

// The command text of a tool: its file, behind its work directory and a
// "/" when it has one. The work directory is only a prefix: the program
// still starts in the current directory. The tool's parameters line is not
// part of it.
[[nodiscard]] QString ToolCommandText(const ToolEntry& tool);

// RunCommandText(ToolCommandText(tool)).
bool LaunchTool(const ToolEntry& tool);

// Opens a document or address with the desktop's associated program.
// Replaceable for tests; nullptr restores the desktop.
using DocumentOpener = std::function<bool(const QUrl&)>;
void SetDocumentOpener(DocumentOpener opener);

}  // namespace grafopt
