#pragma once

// The host's outline command, through the public document's outline and
// bookmark objects only:
//   outline INPUT  the bookmark tree, one item a line, indented two spaces
//                  a level: the title, then [page N, open|closed] (the page
//                  of its destination or GoTo action, "no page" without).

#include "tools/vantrel/command_line.h"

class HostLibrary;

int PrintOutline(const HostLibrary& library, const CommandLine& line);
