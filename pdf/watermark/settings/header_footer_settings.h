#pragma once

// CHeaderFooterSettings: the settings record of header/footer and Bates
// elements: the common settings plus margins, the Date and Page field
// lists, the Bates numbering and the nine positions it owns.

#include <cstdint>

#include "pdf/watermark/settings/element_settings.h"
#include "pdf/watermark/settings/field_values.h"
#include "pdf/watermark/settings/header_footer_parts.h"

class CHeaderFooterSettings final : public CElementSettings {
 public:
  CHeaderFooterSettings();
  CHeaderFooterSettings(const CHeaderFooterSettings&) = delete;
  CHeaderFooterSettings& operator=(const CHeaderFooterSettings&) = delete;
  ~CHeaderFooterSettings() override;

  // Releases the nine parts, then deletes the record.
  void Destroy() override;
  // False for a record of another kind; else compares font, page range,
  // appearance, margins, colour, positions, Bates numbering, hasBates,
  // rotation, isText and opacity (not marginUnit, the field lists, the
  // page set or the custom data).
  bool Equals(const CElementSettings& other) const override;
  // A new record with the header/footer members copied (positions deeply);
  // scale, placement, tiling, border and custom data keep the defaults.
  // Null when memory runs out.
  CElementSettings* Clone() const override;
  void ReleaseParts();

  float marginRight = 0.0f;
  float marginLeft = 0.0f;
  float marginBottom = 0.0f;
  float marginTop = 0.0f;
  int32_t marginUnit = 6;
  HeaderFooterPositions positions{};
  CFieldItemList dateItems;
  CFieldItemList pageItems;
  CBatesNumbering bates;
  bool hasBates = false;
};
