#pragma once

// vantrel bookmarks INPUT: the bookmark tree as outline prints it (one
// item a line, two spaces a level, then [page N, open|closed]);
// vantrel bookmarks INPUT --add TITLE --page N -o OUT: a bookmark TITLE
// that shows page N whole added after the last top-level bookmark, and the
// document saved as OUT.

#include "tools/vantrel/host_library.h"

inline constexpr char kBookmarksUsage[] =
    "vantrel bookmarks INPUT [--add TITLE --page N -o OUT] [--password TEXT] [--force] [--quiet]";
inline constexpr char kBookmarksExample[] = "vantrel bookmarks report.pdf --add \"Results\" --page 3 -o marked.pdf";

int BookmarksCommand(const HostLibrary& library, int argc, char** argv);
