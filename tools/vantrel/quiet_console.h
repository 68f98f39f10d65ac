#pragma once

// With --quiet the host prints nothing but its own error messages. The
// library writes notices and traces of its own straight to the standard
// streams (the OCR engine's enter and exit lines, for one), so a quiet run
// points both streams at /dev/null and keeps a copy of the error stream for
// the host's messages.

#include <cstdio>

// Sends standard output and standard error to /dev/null from here on; the
// host's messages go on to the error stream as it was. Calling it again
// does nothing.
void SilenceConsole();

// Where the host writes its messages: the error stream as it was before
// SilenceConsole, else stderr.
FILE* HostMessages();
