#pragma once

// vantrel fields INPUT OUTPUT --recognize [--password TEXT]: form fields
// found in each page's drawing (lines to write on, boxes, combs, radio
// circles) made real form fields, then the document saved.

#include "tools/vantrel/host_library.h"

int RecognizeDocumentFields(const HostLibrary& library, int argc, char** argv);
