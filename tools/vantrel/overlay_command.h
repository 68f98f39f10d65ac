#pragma once

// The host's overlay command, through the public pages and their content
// builders only:
//   overlay INPUT OUTPUT SOURCE [--page N]  page N (default 1) of SOURCE
//                                           drawn over every page of INPUT
//                                           as a watermark artefact, turned
//                                           as SOURCE displays it about the
//                                           centre of its page box.

#include "tools/vantrel/command_line.h"

class HostLibrary;

int OverlayPages(const HostLibrary& library, const CommandLine& line);
