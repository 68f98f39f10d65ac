#pragma once

// CBatesElement: the element of Bates numbering artefacts.

#include "hostapi/watermark/page_artifact_element.h"

class CBatesElement final : public CPageArtifactElement {
 public:
  // A new element (count 1), or null for a null document or when memory
  // runs out.
  static CBatesElement* Create(IPdfDocument* document);

  uint32_t GetKind() override { return kBatesElement; }
  bool IsOwnArtifact(IPdfPageObjectMain* object) override;
  CElementSettings* MakeSettings(IPdfArtifactContent* content) override;
  IPdfArtifactContent* MakeContent(const CElementSettings* settings) override;
  CElementSettings* ParseSettings(const std::string& text) override;

 private:
  explicit CBatesElement(IPdfDocument* document) : CPageArtifactElement(document) {}
  ~CBatesElement() override = default;
};
