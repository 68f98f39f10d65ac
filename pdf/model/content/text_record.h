#pragma once

// CTextRecord: one text object inside a text block: its CTM (ending and
// restarting the block with "cm" when it differs from the transformation
// in force), its state groups, its position by "Tm" or, after another
// object of the same linear part, by "Td", and its string.

#include "pdf/model/content/rewrite_record.h"

class CTextRecord : public CRewriteRecord {
 public:
  CTextRecord(CRewriteContext* context, CPdfiumPageObject* object);

  RewriteRecordKind GetKind() const override { return RewriteRecordKind::kText; }
  // Fails outside a text block, without object or without characters.
  bool Write(std::string* out) override;
  CPdfiumMatrix GetMatrix() const override { return matrix_; }

 private:
  // The text matrix placed in the written content's space, computed once.
  CPdfiumMatrix matrix_;
};
