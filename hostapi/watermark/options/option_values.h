#pragma once

// Values the watermark sources keep and compare: stored colours (copies of
// engine colours), dash lists filled from a host's list, and the rules by
// which the sources compare them.

#include <cstdint>
#include <optional>

#include "api/public/pdf_color.h"
#include "api/public/pdf_list.h"
#include "platform/pdf/page/pdfium_color.h"
#include "hostapi/watermark/options/option_collections.h"

// The colour a source keeps of `color`: a copy of its engine colour; a
// DeviceRGB black when the colour has none.
CPdfiumColor CopyEngineColor(IPdfColor* color);
// A colour object over a stored colour, not owning it; null when none.
IPdfColor* StoredColorObject(const std::optional<CPdfiumColor>& color);
// Both absent, or both present with the same red, green and blue at 0-255.
bool SameStoredColor(const std::optional<CPdfiumColor>& a, const std::optional<CPdfiumColor>& b);

// A new list of the integers `source` enumerates (low 32 bits of each);
// empty when it hands out no cursor; null when memory runs out.
CIntegerList* IntegerListFrom(IPdfList* source);
// The dash-list rule: both absent, or the same values (order and repeats
// aside), or either holding -1.
bool SameDashes(IPdfList* a, IPdfList* b);
