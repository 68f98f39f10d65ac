#pragma once

// CHeaderFooterContent: the content of a header and footer (type 3).

#include "hostapi/watermark/options/header_footer_content_base.h"

class CHeaderFooterContent final : public CHeaderFooterContentBase<IPdfHeaderFooterContent> {
 public:
  CHeaderFooterContent() : CHeaderFooterContentBase(kPdfHeaderFooterContent) {}

  IPdfArtifactContent* Clone() override;
  bool IsEqual(IPdfArtifactContent* other) override;

 private:
  ~CHeaderFooterContent() override = default;
};
