#pragma once

// CPdfDefaultAppearance: a default appearance over a parsed DA record that
// it owns and frees on its last release; and the colour conversions of the
// property objects.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_default_appearance.h"

struct CDAString;

class CPdfDefaultAppearance final : public CPdfRefCounted<IPdfDefaultAppearance> {
 public:
  // Takes over `record` (may be null: every operation then fails).
  explicit CPdfDefaultAppearance(CDAString* record) : record_(record) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  IPdfByteString* GetFontName() override;
  bool SetFontName(IPdfByteString* name) override;
  float GetFontSize() override;
  bool SetFontSize(float size) override;
  IPdfColor* GetFillColor() override;
  bool SetFillColor(IPdfColor* color) override;
  IPdfColor* GetStrokeColor() override;
  bool SetStrokeColor(IPdfColor* color) override;
  PdfMatrix GetTextMatrix() override;
  bool SetTextMatrix(const PdfMatrix* matrix) override;

 private:
  ~CPdfDefaultAppearance() override;
  bool Enter() const;
  // Writes the host colour through `store` (the fill or the stroke colour
  // of the record), in the colour's own space; false with 0x80070057 for a
  // null or unreadable colour or a refused store.
  bool StoreColor(IPdfColor* color, bool (*store)(CDAString* record, const float* components, int count));

  CDAString* record_;
};

// A new object that takes over `record`; null with 0x8007000e (the record
// then freed) when it cannot be allocated.
IPdfDefaultAppearance* WrapDefaultAppearance(CDAString* record);
// The record of an object this library made (borrowed); null for any
// other object.
const CDAString* UnwrapDefaultAppearance(IPdfDefaultAppearance* appearance);

// An RGB colour of 0xAARRGGBB (alpha ignored); null when it cannot be
// allocated.
IPdfColor* ColorFromRgbValue(uint32_t value);
// 0xFF000000 | RGB of a colour of three or more components, each
// multiplied by 255 and truncated; 0 for null or fewer components.
uint32_t RgbValueFromColor(IPdfColor* color);
