#pragma once

// vantrel redact INPUT OUTPUT [--text-only] [--mark TEXT]... [--match-case]
// [--area PAGE:X,Y,W,H]... [--password TEXT]: Redact annotations are first
// added over every match of each TEXT (through the pages' text search, its
// case ignored as find ignores it unless --match-case; the count of
// matches removed is printed) and
// over each area; then every Redact annotation of every page is applied
// through the factory's redaction objects (one without an overlay
// appearance gets one filled with its interior colour, black without),
// the applied annotations are removed, and the document is saved in full,
// so that what lay under the areas is gone from the file.

#include "tools/vantrel/host_library.h"

int RedactDocument(const HostLibrary& library, int argc, char** argv);
