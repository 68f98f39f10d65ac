#pragma once

// CBackgroundElement: the element of background artefacts.

#include "hostapi/watermark/page_artifact_element.h"

class CBackgroundElement final : public CPageArtifactElement {
 public:
  // A new element (count 1), or null for a null document or when memory
  // runs out.
  static CBackgroundElement* Create(IPdfDocument* document);

  uint32_t GetKind() override { return kBackgroundElement; }
  bool IsOwnArtifact(IPdfPageObjectMain* object) override;
  CElementSettings* MakeSettings(IPdfArtifactContent* content) override;
  IPdfArtifactContent* MakeContent(const CElementSettings* settings) override;
  CElementSettings* ParseSettings(const std::string& text) override;

 private:
  explicit CBackgroundElement(IPdfDocument* document) : CPageArtifactElement(document) {}
  ~CBackgroundElement() override = default;
};
