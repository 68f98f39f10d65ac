#pragma once

// The host's find command, through the public page's text search only:
//   find INPUT TEXT [--match-case] [--whole-word]
// prints each match, one a line: "page N:", its rectangles as
// "left bottom right top" in points (separated by "; "), then the matched
// words in double quotes. No match is not a failure.

#include "tools/vantrel/command_line.h"

class HostLibrary;

int FindText(const HostLibrary& library, const CommandLine& line);
