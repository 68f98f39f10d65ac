/*
 * Supplies the header and footer specifics of a page artefact element: which page objects belong
 * to it, and how content objects, settings records and settings XML turn into one another. New
 * settings and content objects are handed to the caller, and null stands for a wrong type or
 * failed allocation.
 */
#include "hostapi/watermark/header_footer_element.h"

#include <new>

#include "api/public/pdf_artifact_marks.h"
#include "api/public/pdf_ref.h"
#include "hostapi/watermark/content_settings.h"
#include "hostapi/watermark/options/header_footer_content.h"
#include "pdf/watermark/settings/header_footer_settings.h"
#include "pdf/watermark/settings/header_footer_settings_xml.h"

CHeaderFooterElement* CHeaderFooterElement::Create(IPdfDocument* document) {
  if (!document) return nullptr;
  return new (std::nothrow) CHeaderFooterElement(document);
}

bool CHeaderFooterElement::IsOwnArtifact(IPdfPageObjectMain* object) {
  // A null object gives null marks, so the answer is false.
  PdfRef<IPdfArtifactMarks> marks(object ? object->GetArtifactMarks() : nullptr);
  return marks && (marks->IsFooter() || marks->IsHeader() || marks->IsWaister());
}

CElementSettings* CHeaderFooterElement::MakeSettings(IPdfArtifactContent* content) {
  if (!content || content->GetContentType() != kPdfHeaderFooterContent) return nullptr;
  auto* settings = new (std::nothrow) CHeaderFooterSettings;
  if (settings) ReadHeaderFooterContent(static_cast<IPdfHeaderFooterContent*>(content), settings);
  return settings;
}

IPdfArtifactContent* CHeaderFooterElement::MakeContent(const CElementSettings* settings) {
  const auto* record = dynamic_cast<const CHeaderFooterSettings*>(settings);
  // The cast yields null for a null record or another settings class, so both are refused along
  // with any kind other than 1.
  if (!record || record->kind != 1) return nullptr;
  auto* content = new (std::nothrow) CHeaderFooterContent;
  if (content) WriteHeaderFooterContent(this, record, content);
  return content;
}

CElementSettings* CHeaderFooterElement::ParseSettings(const std::string& text) {
  auto* settings = new (std::nothrow) CHeaderFooterSettings;
  // Settings that hold Bates data are refused even when the XML reads well; the record is
  // destroyed because nobody else owns it yet.
  if (settings && (!ReadHeaderFooterSettingsXml(text, settings) || settings->hasBates)) {
    settings->Destroy();
    return nullptr;
  }
  return settings;
}
