#pragma once

// The WatermarkSettings and BackgroundSettings documents: a watermark's or
// background's settings record as settings XML and back.

#include <string>
#include <string_view>

#include "pdf/watermark/settings/element_settings.h"

// Replaces *text with the document (BackgroundSettings when `background`).
// False, with *text unchanged, when the document could not be made.
bool WriteWatermarkSettingsXml(const CElementSettings& settings, std::string* text,
                               bool background);

// Applies the document to `settings`. False for an empty text, a parse
// error or a missing root (the record untouched), or when memory ran out
// while applying it.
bool ReadWatermarkSettingsXml(std::string_view text, CElementSettings* settings, bool background);
