#pragma once

// CPathRecord: one path object: its state groups, its matrix by "cm" in a
// saved state (or, when that saves digits, a "cm" to its first point and
// coordinates relative to it), the path in short numbers and its painting
// operator.

#include "pdf/model/content/rewrite_record.h"

class CPathRecord : public CRewriteRecord {
 public:
  using CRewriteRecord::CRewriteRecord;

  RewriteRecordKind GetKind() const override { return RewriteRecordKind::kPath; }
  bool Write(std::string* out) override;
};
