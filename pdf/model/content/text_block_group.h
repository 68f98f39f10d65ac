#pragma once

// CTextBlockGroup: consecutive text records written in one "BT" ... "ET"
// block inside a saved state. It keeps the text matrices written in the
// block, so that each text record can place itself relative to the one
// before with "Td".

#include <vector>

#include "pdf/model/content/rewrite_record.h"

class CTextBlockGroup : public CRewriteGroup {
 public:
  using CRewriteGroup::CRewriteGroup;

  RewriteRecordKind GetKind() const override { return RewriteRecordKind::kTextBlock; }
  // Fails for a block without children.
  bool Begin(std::string* out) override;
  bool End(std::string* out) override;

  std::vector<CPdfiumMatrix>& WrittenMatrices() { return written_; }

 private:
  std::vector<CPdfiumMatrix> written_;
};
