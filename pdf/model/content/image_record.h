#pragma once

// CImageRecord: an image XObject drawn with "Do" under its matrix in a
// saved state; an image with a degenerate matrix draws nothing.

#include "pdf/model/content/rewrite_record.h"

class CImageRecord : public CRewriteRecord {
 public:
  using CRewriteRecord::CRewriteRecord;

  RewriteRecordKind GetKind() const override { return RewriteRecordKind::kImage; }
  // Fails when the image stream cannot be named.
  bool Write(std::string* out) override;
};

// True when the image matrix maps the unit square onto no area: a and b,
// or c and d, both zero (within 1.1920929e-7).
bool IsDegenerateImageMatrix(const CPdfiumMatrix& m);
