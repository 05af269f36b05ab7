/*
 * Routes Qt's messages through a handler that shares the program name and the first held message
 * with the two functions that install and remove it.
 */
#include "qttext/startup_messages.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QString>
#include <QtGlobal>

namespace grafopt {
namespace {

const char* gProgram = "";
std::string gHeldBack;  // the first message: the reason a platform gives before its fatal one

void StartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    if (gHeldBack.empty()) gHeldBack = message.toStdString();
    return;
  }
  std::string reason = gHeldBack.empty() ? message.section('\n', 0, 0).toStdString() : gHeldBack;
  // With both variables unset or empty, this replaces whichever reason was picked above.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    reason = "no display (DISPLAY is not set)";
  }
  std::fprintf(stderr, "%s: cannot open a window: %s\n", gProgram, reason.c_str());
  std::fflush(stderr);
  // Ends at once, without atexit handlers or static destructors; stdio may stay unflushed, hence
  // the fflush before it.
  std::_Exit(1);
}

}  // namespace

void HoldStartupMessages(const char* program) {
  gProgram = program;
  gHeldBack.clear();
  qInstallMessageHandler(StartupMessages);
}

void ReleaseStartupMessages() {
  qInstallMessageHandler(nullptr);
  gHeldBack.clear();
}

}  // namespace grafopt
