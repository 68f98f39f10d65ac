#pragma once

// vantrel crop INPUT --box L,B,R,T -o OUT [--pages RANGE]: the crop box
// (what viewers show and print) of each page of the range (every page by
// default) set to the rectangle from (L, B) to (R, T) in the page's
// points, and the document saved as OUT.

#include "tools/vantrel/host_library.h"

inline constexpr char kCropUsage[] =
    "vantrel crop INPUT --box L,B,R,T -o OUT [--pages RANGE] [--password TEXT] [--force] [--quiet]";
inline constexpr char kCropExample[] = "vantrel crop report.pdf --box 36,36,559,806 --pages 1-3,last -o cropped.pdf";

int CropCommand(const HostLibrary& library, int argc, char** argv);
