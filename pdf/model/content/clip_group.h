#pragma once

// CClipGroup: consecutive records that share one clip, written in one
// saved state after the clip's paths ("W n" / "W* n"). Text in a clip
// cannot be rewritten: such a group fails.

#include "pdf/model/content/rewrite_record.h"

class CClipGroup : public CRewriteGroup {
 public:
  CClipGroup(CRewriteContext* context, const CPdfiumClipPath* clip) : CRewriteGroup(context), clip_(clip) {}

  RewriteRecordKind GetKind() const override { return RewriteRecordKind::kClip; }
  // Fails for a clip without paths and text, and for a clip holding text.
  bool Begin(std::string* out) override;
  bool End(std::string* out) override;
  const CPdfiumClipPath* GetClip() const override { return clip_; }

 private:
  const CPdfiumClipPath* clip_;
};
