#pragma once

// The HeaderFooterSettings document: a header/footer or Bates settings
// record, with its margins, field lists, Bates numbering and nine
// positions, as settings XML and back.

#include <string>
#include <string_view>

#include "pdf/watermark/settings/header_footer_settings.h"

// Replaces *text with the document. False, with *text unchanged, when the
// document could not be made.
bool WriteHeaderFooterSettingsXml(const CHeaderFooterSettings& settings, std::string* text);

// Applies the document to a freshly made record. False for an empty text,
// a parse error or a missing root (the record untouched), or when memory
// ran out while applying it.
bool ReadHeaderFooterSettingsXml(std::string_view text, CHeaderFooterSettings* settings);
