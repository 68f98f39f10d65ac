#pragma once

// vantrel annots INPUT [--json] [--password TEXT]: each page's top-level
// annotations through the page's annotation list, one line each (or, with
// --json, an array of {page, kind, subtype, rect, author, contents,
// replies}); vantrel annots INPUT OUTPUT --add KIND --page N --rect
// X0,Y0,X1,Y1 [--text T] [--author A] [--password TEXT]: one new
// annotation of a creation kind by name (Text, Square, Circle, ...), then
// the document saved. Text markups are refused: they need quads.

#include "tools/vantrel/host_library.h"

int Annotations(const HostLibrary& library, int argc, char** argv);
