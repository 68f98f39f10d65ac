#pragma once

// vantrel optimize INPUT OUTPUT [--unused] [--images DPI] [--password
// TEXT]: the document made smaller through its optimiser, then saved.
// --unused removes the objects nothing refers to; --images DPI resamples
// images shown above DPI down to DPI and stores them anew where that is
// smaller. Without either, unused objects go, page resources are pruned
// and images are stored anew where that is smaller, at their resolution.

#include "tools/vantrel/host_library.h"

int OptimizeDocument(const HostLibrary& library, int argc, char** argv);
