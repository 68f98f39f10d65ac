#pragma once

// Settings records from content objects and back, field by field: the
// common members (pages, custom data), the placement of watermarks and
// backgrounds, the watermark's own switches, header/footer margins,
// positions and page fields, and Bates numbering.

#include "api/public/pdf_artifact_content.h"
#include "api/public/pdf_watermark_source.h"
#include "pdf/watermark/settings/element_settings.h"
#include "pdf/watermark/settings/header_footer_settings.h"

class CPageArtifactElement;

// The factor that turns a margin in `unit` into points (any unknown unit
// counts as points).
float MarginUnitFactor(uint32_t unit);

void ReadCommonContent(IPdfArtifactContent* content, CElementSettings* settings);
void ReadPlacementContent(IPdfWatermarkContentBase* content, CElementSettings* settings);
void ReadWatermarkContent(IPdfWatermarkSettings* content, CElementSettings* settings);
void ReadWatermarkTextObject(IPdfWatermarkTextSource* source, CElementSettings* settings);
void ReadHeaderFooterContent(IPdfHeaderFooterContentBase* content, CHeaderFooterSettings* settings);
void ReadBatesContent(IPdfBatesContent* content, CHeaderFooterSettings* settings);
// The part of one position's text source, updating the colour and font
// that all positions share; null without a text source.
CHeaderFooterPart* ReadPositionTextObject(IPdfWatermarkSource* source, SettingsColor* color, SettingsFont* font);

void WriteCommonContent(const CElementSettings* settings, IPdfArtifactContent* content);
void WritePlacementContent(const CElementSettings* settings, IPdfWatermarkContentBase* content);
void WriteWatermarkContent(const CElementSettings* settings, IPdfWatermarkSettings* content);
void WriteHeaderFooterContent(CPageArtifactElement* element, const CHeaderFooterSettings* settings,
                              IPdfHeaderFooterContentBase* content);
void FillBatesContent(CPageArtifactElement* element, const CHeaderFooterSettings* settings,
                      IPdfBatesContent* content);
// A new text source for one position, or null without a part.
IPdfWatermarkTextSource* BuildPositionTextObject(CPageArtifactElement* element, const CHeaderFooterPart* part,
                                                 const SettingsFont& font, const CElementSettings* settings);
