#pragma once

// CSettingsMargins: the margins of a header/footer settings record handed
// to a content object. Kept in points; the getters answer them in the
// unit. The value never changes.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_artifact_content.h"

class CSettingsMargins final : public CPdfRefCounted<IPdfMargins> {
 public:
  CSettingsMargins(float right, float left, float bottom, float top, uint32_t unit)
      : right_(right), left_(left), bottom_(bottom), top_(top), unit_(unit) {}

  float GetLeft() override { return InUnit(left_); }
  float GetRight() override { return InUnit(right_); }
  float GetTop() override { return InUnit(top_); }
  float GetBottom() override { return InUnit(bottom_); }
  uint32_t GetUnit() override { return unit_; }

 private:
  ~CSettingsMargins() override = default;
  float InUnit(float points) const;

  float right_;
  float left_;
  float bottom_;
  float top_;
  uint32_t unit_;
};
