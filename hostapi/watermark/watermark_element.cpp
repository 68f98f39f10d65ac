/*
 * Supplies the watermark-specific parts of the artefact element: recognising a watermark object on
 * a page and converting between host contents, settings records and their XML text. The three
 * conversions use settings of kind 0, and each returns a new object or null.
 */
#include "hostapi/watermark/watermark_element.h"

#include <new>

#include "api/public/pdf_artifact_marks.h"
#include "api/public/pdf_form_object.h"
#include "api/public/pdf_ref.h"
#include "hostapi/watermark/artifact_recognition.h"
#include "hostapi/watermark/content_settings.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "hostapi/watermark/options/watermark_settings.h"
#include "pdf/watermark/settings/watermark_settings_xml.h"

CWatermarkElement* CWatermarkElement::Create(IPdfDocument* document) {
  if (!document) return nullptr;
  return new (std::nothrow) CWatermarkElement(document);
}

bool CWatermarkElement::IsOwnArtifact(IPdfPageObjectMain* object) {
  PdfRef<IPdfArtifactMarks> marks(object ? object->GetArtifactMarks() : nullptr);
  // The order matters: a null object gives null marks and stops here before GetType is called, and
  // the cast below is valid only for a form object.
  if (!marks || !marks->IsWatermark() || object->GetType() != kPdfPageObjectForm) return false;
  PdfRef<IPdfFormXObject> form(static_cast<IPdfFormObject*>(object)->GetFormXObject());
  return IsArtifactOfKind(GetEngineFormXObject(form.Get()), kWatermarkElement);
}

CElementSettings* CWatermarkElement::MakeSettings(IPdfArtifactContent* content) {
  if (!content || content->GetContentType() != kPdfWatermarkContent) return nullptr;
  auto* settings = new (std::nothrow) CElementSettings(0);
  if (settings) ReadWatermarkContent(static_cast<IPdfWatermarkSettings*>(content), settings);
  return settings;
}

IPdfArtifactContent* CWatermarkElement::MakeContent(const CElementSettings* settings) {
  // Records of another kind are refused.
  if (!settings || settings->kind != 0) return nullptr;
  auto* content = new (std::nothrow) CWatermarkSettings;
  if (content) WriteWatermarkContent(settings, content);
  return content;
}

CElementSettings* CWatermarkElement::ParseSettings(const std::string& text) {
  auto* settings = new (std::nothrow) CElementSettings(0);
  // Text that cannot be read gives null, and the half-filled record is destroyed first.
  if (settings && !ReadWatermarkSettingsXml(text, settings, false)) {
    settings->Destroy();
    return nullptr;
  }
  return settings;
}
