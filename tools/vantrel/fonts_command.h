#pragma once

// The host's fonts command, through the public document's object factory
// and its font list only:
//   fonts INPUT  the fonts the pages use, one a line: the base font name,
//                the type, the encoding ("-" when it is a dictionary or
//                absent) and "embedded" or "not embedded".

#include "tools/vantrel/command_line.h"

class HostLibrary;

int ListFonts(const HostLibrary& library, const CommandLine& line);
