#pragma once
// A program with windows that cannot open one (no display, a platform that
// does not start) ends with one line on standard error and status 1, where
// Qt would abort with several lines. The messages Qt writes while its
// application starts are held back until it stands.

namespace grafopt {

// Holds Qt's messages back from here on; a fatal one ends the program with
// "<program>: cannot open a window: <reason>" and status 1. `program` must
// outlive the start.
void HoldStartupMessages(const char* program);

// The application stands: Qt's messages go their usual way again.
void ReleaseStartupMessages();

}  // namespace grafopt
