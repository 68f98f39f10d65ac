/*
 * Turns margins kept in points into the record's unit by division.
 */
#include "hostapi/watermark/settings_margins.h"

#include "hostapi/watermark/content_settings.h"

float CSettingsMargins::InUnit(float points) const { return points / MarginUnitFactor(unit_); }
