#pragma once

// vantrel layers INPUT [--hide NAME]... [-o OUTPUT] [--password TEXT]: the
// document's optional-content groups (layers) in the order viewers list
// them, one a line, labels with the groups under them indented, each group
// with its state and the pages that use it. With --hide and -o the groups
// of each NAME are switched off in the default configuration and the
// document is saved as OUTPUT.

#include "tools/vantrel/host_library.h"

int ListLayers(const HostLibrary& library, int argc, char** argv);
