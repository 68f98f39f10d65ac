#pragma once

// The names the font embedders use for the CFF services.

#include "fonts/cff/cff_font_serializer.h"
#include "fonts/cff/cff_subset_writer.h"
#include "fonts/cff/open_type_cff_table.h"

namespace cff {

using CCffSubsetter = CCffSubsetWriter;
using CCffFontWriter = CCffFontSerializer;
using CffTableRecord = CffMemorySource;

}  // namespace cff
