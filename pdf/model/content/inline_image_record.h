#pragma once

// CInlineImageRecord: an inline image written back inline, with the
// abbreviated keys and names of inline images, under its matrix in a
// saved state.

#include "pdf/model/content/rewrite_record.h"

class CInlineImageRecord : public CRewriteRecord {
 public:
  using CRewriteRecord::CRewriteRecord;

  RewriteRecordKind GetKind() const override { return RewriteRecordKind::kInlineImage; }
  // Fails without an image stream or when a colour space cannot be named.
  bool Write(std::string* out) override;
  CPdfiumMatrix GetMatrix() const override;
};
