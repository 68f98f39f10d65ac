#pragma once

// vantrel sanitize INPUT OUTPUT [--active-content] [--search-index]
// [--links] [--off-page] [--password TEXT]: the features named (all of them
// without any) probed, printed and removed through the document's feature
// remover, then the document saved.

#include "tools/vantrel/host_library.h"

int SanitizeDocument(const HostLibrary& library, int argc, char** argv);
