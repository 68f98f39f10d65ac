#pragma once

// vantrel toc INPUT OUTPUT [--level N] [--font NAME] [--size S]
//   [--password TEXT]
// Writes a table of contents of the outline items down to level N (1 the
// top level; default 2) as new pages in front of the document, in the
// standard font NAME (default Helvetica; another name takes the installed
// font that best matches it) at S points (default 11), through the
// factory's document task; the pages then read i, ii, ... up to the end of
// the table and 1, 2, ... after it.

#include "tools/vantrel/host_library.h"

int WriteTableOfContents(const HostLibrary& library, int argc, char** argv);
