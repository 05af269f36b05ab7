#pragma once
// The run-time error of a failed file operation, in the shape every library
// hands back (base/message.h); made by the file layer. The store never
// shows or prints a message itself.

#include "base/message.h"
#include "fileio/file_failure.h"
