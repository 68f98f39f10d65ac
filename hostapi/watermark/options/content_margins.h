/*
 * Holds four side values and a unit that are fixed at construction. Having no setters, one
 * instance can serve several contents through its reference count, so CHeaderFooterContentBase
 * clones can point at the same margins.
 */
#pragma once

// CContentMargins: an immutable margins value in a unit.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_artifact_content.h"

class CContentMargins final : public CPdfRefCounted<IPdfMargins> {
 public:
  CContentMargins(uint32_t unit, float left, float right, float top, float bottom)
      : unit_(unit), left_(left), right_(right), top_(top), bottom_(bottom) {}

  float GetLeft() override { return left_; }
  float GetRight() override { return right_; }
  float GetTop() override { return top_; }
  float GetBottom() override { return bottom_; }
  uint32_t GetUnit() override { return unit_; }

 private:
  ~CContentMargins() override = default;

  uint32_t unit_;
  float left_;
  float right_;
  float top_;
  float bottom_;
};
