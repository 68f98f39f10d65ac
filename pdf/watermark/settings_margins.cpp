/*
 * Converts a length in points to the stored unit by division.
 */
#include "pdf/watermark/settings_margins.h"

#include "pdf/watermark/content_settings.h"

float CSettingsMargins::InUnit(float points) const { return points / MarginUnitFactor(unit_); }
