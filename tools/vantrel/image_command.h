#pragma once

// The host's image command, through the public page objects and image
// XObject objects only:
//   image INPUT OUTPUT --page N --image K --erase L,B,R,T   clears pixels
//   image INPUT OUTPUT --page N --image K --crop L,B,R,T    draws a cut
//   image INPUT OUTPUT --page N --image K --strip-metadata  drops metadata

#include "tools/vantrel/command_line.h"

class HostLibrary;

int EditPageImage(const HostLibrary& library, const CommandLine& line);
