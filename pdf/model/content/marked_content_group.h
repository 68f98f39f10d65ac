#pragma once

// CMarkedContentGroup: records that share one marked-content item, written
// between its opening operator ("BMC", or "BDC" with a property list, a
// dictionary or an MCID) and "EMC".

#include <memory>

#include "pdf/model/content/rewrite_record.h"
#include "platform/pdf/page/pdfium_content_marks.h"

class CMarkedContentGroup : public CRewriteGroup {
 public:
  CMarkedContentGroup(CRewriteContext* context, const CPdfiumContentMarkItem& item)
      : CRewriteGroup(context), item_(item) {}

  RewriteRecordKind GetKind() const override { return RewriteRecordKind::kMarkedContent; }
  // Fails when a property list cannot be named.
  bool Begin(std::string* out) override;
  bool End(std::string* out) override;

  const CPdfiumContentMarkItem& GetItem() const { return item_; }

 private:
  CPdfiumContentMarkItem item_;
};
