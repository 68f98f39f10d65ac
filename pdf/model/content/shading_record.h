#pragma once

// CShadingRecord: a shading painted with "sh" under its matrix in a saved
// state.

#include "pdf/model/content/rewrite_record.h"

class CShadingRecord : public CRewriteRecord {
 public:
  using CRewriteRecord::CRewriteRecord;

  RewriteRecordKind GetKind() const override { return RewriteRecordKind::kShading; }
  // Fails without a shading object or when it cannot be named.
  bool Write(std::string* out) override;
};
