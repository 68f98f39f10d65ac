#pragma once

// The library writes notices and traces of its own straight to the
// standard streams (the OCR engine's enter and exit lines, for one). A run
// without --verbose points standard error at /dev/null and keeps a copy of
// it for the host's messages and progress lines; with --quiet standard
// output goes to /dev/null too, unless the command prints a listing there.

#include <cstdio>

// Routes the streams for the run, once: see above. Under a sanitizer,
// standard error stays as it is so that its reports are seen.
void RouteConsole(bool quiet, bool keepOutput, bool verbose);

// Where the host writes its messages and progress lines: the error stream
// as it was before RouteConsole, else stderr.
FILE* HostMessages();
// Whether HostMessages() is a terminal.
bool HostMessagesOnTerminal();
