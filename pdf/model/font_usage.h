#pragma once

// The fonts that a document's page resources name, with the character
// codes their content shows, as the optimiser's resource clean-up collects
// them for the font pass (which drops fonts no content shows and can cut
// embedded TrueType programs down to the glyphs in use).

#include <cstdint>
#include <set>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"

class CPdfiumDictionary;
class CPdfiumFont;

// The codes shown with one platform font.
struct CFontCharUsage {
  // The font the content drew with (its type and glyph lookup are read).
  CPdfiumFont* font = nullptr;
  std::set<uint32_t> codes;
};

// One font resource as the clean-up found it.
struct CFontUsage {
  // The Font dictionary of the page resources that names the font; null
  // for a usage found only through a text object.
  CPdfiumDictionary* resources = nullptr;
  // The font's dictionary.
  CPdfiumDictionary* fontDict = nullptr;
  // The key under which `resources` names the font (empty without it).
  CPdfiumByteString resourceName;
  // Empty when no content shows the font.
  std::vector<CFontCharUsage> usages;
};
