#pragma once

// vantrel insert-blank INPUT --at N -o OUT [--count K] [--size NAME|WxH]:
// K blank pages (1 by default) inserted before page N (N from 1 to the
// page count + 1, or "end" after the last page), each of the size named
// (a3, a4, a5, letter, legal, or W x H points) or, without --size, of the
// page at N (the last page for "end"); the document saved as OUT.

#include "tools/vantrel/host_library.h"

inline constexpr char kInsertBlankUsage[] =
    "vantrel insert-blank INPUT --at N|end -o OUT [--count K] [--size a3|a4|a5|letter|legal|WxH]\n"
    "                     [--password TEXT] [--force] [--quiet]";
inline constexpr char kInsertBlankExample[] = "vantrel insert-blank report.pdf --at 2 --count 2 --size a4 -o padded.pdf";

int InsertBlankCommand(const HostLibrary& library, int argc, char** argv);
