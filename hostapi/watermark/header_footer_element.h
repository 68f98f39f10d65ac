#pragma once

// CHeaderFooterElement: the element of header and footer artefacts.

#include "hostapi/watermark/page_artifact_element.h"

class CHeaderFooterElement final : public CPageArtifactElement {
 public:
  // A new element (count 1), or null for a null document or when memory
  // runs out.
  static CHeaderFooterElement* Create(IPdfDocument* document);

  uint32_t GetKind() override { return kHeaderFooterElement; }
  bool IsOwnArtifact(IPdfPageObjectMain* object) override;
  CElementSettings* MakeSettings(IPdfArtifactContent* content) override;
  IPdfArtifactContent* MakeContent(const CElementSettings* settings) override;
  CElementSettings* ParseSettings(const std::string& text) override;

 private:
  explicit CHeaderFooterElement(IPdfDocument* document) : CPageArtifactElement(document) {}
  ~CHeaderFooterElement() override = default;
};
