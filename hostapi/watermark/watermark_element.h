#pragma once

// CWatermarkElement: the element of watermark artefacts.

#include "hostapi/watermark/page_artifact_element.h"

class CWatermarkElement final : public CPageArtifactElement {
 public:
  // A new element (count 1), or null for a null document or when memory
  // runs out.
  static CWatermarkElement* Create(IPdfDocument* document);

  uint32_t GetKind() override { return kWatermarkElement; }
  bool IsOwnArtifact(IPdfPageObjectMain* object) override;
  CElementSettings* MakeSettings(IPdfArtifactContent* content) override;
  IPdfArtifactContent* MakeContent(const CElementSettings* settings) override;
  CElementSettings* ParseSettings(const std::string& text) override;

 private:
  explicit CWatermarkElement(IPdfDocument* document) : CPageArtifactElement(document) {}
  ~CWatermarkElement() override = default;
};
