/*
 * Recognises Bates artefacts and converts their contents to and from header/footer records of kind
 * 1. The hasBates flag separates these from ordinary header/footer records: it is set when reading
 * a content and demanded when parsing text.
 */
#include "hostapi/watermark/bates_element.h"

#include <new>

#include "api/public/pdf_artifact_marks.h"
#include "api/public/pdf_ref.h"
#include "hostapi/watermark/content_settings.h"
#include "hostapi/watermark/options/bates_content.h"
#include "pdf/watermark/settings/header_footer_settings.h"
#include "pdf/watermark/settings/header_footer_settings_xml.h"

CBatesElement* CBatesElement::Create(IPdfDocument* document) {
  if (!document) return nullptr;
  return new (std::nothrow) CBatesElement(document);
}

bool CBatesElement::IsOwnArtifact(IPdfPageObjectMain* object) {
  PdfRef<IPdfArtifactMarks> marks(object ? object->GetArtifactMarks() : nullptr);
  // The marks are only a first filter, since headers and footers qualify too; the artefact's
  // settings must also read successfully. That trial record is destroyed at once.
  if (!marks || !(marks->IsBatesN() || marks->IsHeader() || marks->IsFooter() || marks->IsWaister())) return false;
  CElementSettings* settings = ReadSettings(object);
  if (!settings) return false;
  settings->Destroy();
  return true;
}

CElementSettings* CBatesElement::MakeSettings(IPdfArtifactContent* content) {
  if (!content || content->GetContentType() != kPdfBatesContent) return nullptr;
  auto* settings = new (std::nothrow) CHeaderFooterSettings;
  if (!settings) return nullptr;
  // ReadBatesContent fills the numbering but not this flag, so it has to be set here.
  settings->hasBates = true;
  ReadBatesContent(static_cast<IPdfBatesContent*>(content), settings);
  return settings;
}

IPdfArtifactContent* CBatesElement::MakeContent(const CElementSettings* settings) {
  // The cast gives null both for null settings and for a record of another class.
  const auto* record = dynamic_cast<const CHeaderFooterSettings*>(settings);
  if (!record || record->kind != 1) return nullptr;
  auto* content = new (std::nothrow) CBatesContent;
  if (content) FillBatesContent(this, record, content);
  return content;
}

CElementSettings* CBatesElement::ParseSettings(const std::string& text) {
  auto* settings = new (std::nothrow) CHeaderFooterSettings;
  if (settings && (!ReadHeaderFooterSettingsXml(text, settings) || !settings->hasBates)) {
    settings->Destroy();
    return nullptr;
  }
  return settings;
}
