#pragma once

// The host's objects command, through the public pages and their page-object
// lists only:
//   objects INPUT [--page N]  one line per page object: the page number,
//                             its kind (text, path, image, shading or
//                             form) and its bounds x0 y0 x1 y1, then a tab
//                             and, for text objects, their Unicode text;
//                             the objects of a form follow it, indented two
//                             spaces, their bounds on the page.

#include "tools/vantrel/command_line.h"

class HostLibrary;

int ListPageObjects(const HostLibrary& library, const CommandLine& line);
