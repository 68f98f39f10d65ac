/*
 * Builds background contents from settings records of kind 0 and reads them back, answering null
 * for the wrong kind or when memory runs out. Only the placement fields travel; the source to draw
 * is not written into a new content.
 */
#include "hostapi/watermark/background_element.h"

#include <new>

#include "api/public/pdf_artifact_marks.h"
#include "api/public/pdf_ref.h"
#include "hostapi/watermark/content_settings.h"
#include "hostapi/watermark/options/background_content.h"
#include "pdf/watermark/settings/watermark_settings_xml.h"

CBackgroundElement* CBackgroundElement::Create(IPdfDocument* document) {
  if (!document) return nullptr;
  return new (std::nothrow) CBackgroundElement(document);
}

// The background mark alone decides, and a null object simply has no marks.
bool CBackgroundElement::IsOwnArtifact(IPdfPageObjectMain* object) {
  PdfRef<IPdfArtifactMarks> marks(object ? object->GetArtifactMarks() : nullptr);
  return marks && marks->IsBackground();
}

CElementSettings* CBackgroundElement::MakeSettings(IPdfArtifactContent* content) {
  if (!content || content->GetContentType() != kPdfBackgroundContent) return nullptr;
  auto* settings = new (std::nothrow) CElementSettings(0);
  if (settings) ReadPlacementContent(static_cast<IPdfBackgroundContent*>(content), settings);
  return settings;
}

IPdfArtifactContent* CBackgroundElement::MakeContent(const CElementSettings* settings) {
  if (!settings || settings->kind != 0) return nullptr;
  auto* content = new (std::nothrow) CBackgroundContent;
  if (content) WritePlacementContent(settings, content);
  return content;
}

CElementSettings* CBackgroundElement::ParseSettings(const std::string& text) {
  auto* settings = new (std::nothrow) CElementSettings(0);
  // A record whose text cannot be read is given up through Destroy, so the caller gets a complete
  // record or null.
  if (settings && !ReadWatermarkSettingsXml(text, settings, true)) {
    settings->Destroy();
    return nullptr;
  }
  return settings;
}
