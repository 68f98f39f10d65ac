#include "hostapi/base/page_form_field_recognition.h"

#include <algorithm>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_annotation.h"
#include "api/public/pdf_annotation_properties.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_field.h"
#include "api/public/pdf_field_control.h"
#include "api/public/pdf_page_widgets.h"
#include "api/public/pdf_ref.h"
#include "layout/table/forms/form_field_recognizer.h"
#include "layout/table/forms/recognized_field.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

// Kind code of a multi-line text field: text (6) with the multi-line bit.
constexpr uint32_t kMultiLineTextCode = uint32_t{kFieldText} | uint32_t{kFieldMultiLine};

// Gives the made field its label, widget rectangle and rotation, and a
// text field its comb or multi-line form.
void DescribeField(const CRecognizedField& record, IPdfWidgetEntry* entry) {
  PdfRef<IPdfFieldControl> control(entry->GetControl());
  if (!control) return;
  PdfRef<IPdfField> field(control->GetField());
  PdfRef<IPdfWidgetAnnotation> widget(control->GetAnnotation());
  const uint32_t kind = record.Kind();
  if (field && !record.label.IsEmpty()) {
    PdfRef<IPdfWideString> label(NewWideStringFromCString(record.label.AsView()));
    field->SetAlternateName(label.Get());
    if (kind == kFieldCheckBox || kind == kFieldRadioButton) field->SetMappingName(label.Get());
  }
  if (widget) {
    PdfRef<IPdfAnnotationProperties> properties(widget->GetProperties());
    if (properties) {
      const PdfRect rect{std::min(record.rect.left, record.rect.right), std::max(record.rect.left, record.rect.right),
                         std::min(record.rect.bottom, record.rect.top), std::max(record.rect.bottom, record.rect.top)};
      properties->SetRect(&rect);
      const int32_t rotation = static_cast<int32_t>(record.Rotation() & 0x1FF);
      if (rotation != 0) properties->SetRotation(rotation);
    }
  }
  if (field && kind == kFieldText && field->GetFieldType() == kPdfFieldText) {
    auto* text = static_cast<IPdfTextField*>(field.Get());
    const uint32_t cells = record.CombBits() >> kFieldCombShift;
    if (cells != 0) {
      text->SetMaxLength(static_cast<int32_t>(cells + 1));
      text->SetComb(true);
    } else if ((record.flags & (uint32_t{kFieldKindMask} | uint32_t{kFieldMultiLine})) == kMultiLineTextCode) {
      text->SetMultiline(true);
    }
  }
}

// The rectangles of the widgets the page holds before anything is made.
std::vector<CPdfiumRect> ExistingWidgetRects(CEnginePage* page) {
  std::vector<CPdfiumRect> rects;
  CPdfiumDictionary* dict = page->GetPageDict();
  CPdfiumArray* annots = dict ? dict->GetArrayFor("Annots") : nullptr;
  if (!annots) return rects;
  for (size_t i = 0; i < annots->GetCount(); ++i) {
    CPdfiumDictionary* annot = annots->GetDictAt(i);
    if (!annot || annot->GetNameFor("Subtype") != "Widget") continue;
    CPdfiumRect rect = annot->GetRectFor("Rect");
    rect.Normalize();
    rects.push_back(rect);
  }
  return rects;
}

// Whether `record` lies over one of `widgets`: they share more than a
// point in both directions (fields that only touch stay apart).
bool CoversWidget(const CRecognizedField& record, const std::vector<CPdfiumRect>& widgets) {
  CPdfiumRect rect = record.rect;
  rect.Normalize();
  for (const CPdfiumRect& widget : widgets) {
    const float width = std::min(rect.right, widget.right) - std::max(rect.left, widget.left);
    const float height = std::min(rect.top, widget.top) - std::max(rect.bottom, widget.bottom);
    if (width > 1.0f && height > 1.0f) return true;
  }
  return false;
}

}  // namespace

int32_t RecognizePageFormFields(IPdfPage* page, CEngineDocument* document, CEnginePage* enginePage) {
  SetPdfLastError(PdfErrorCode::kInvalidOperation);
  if (!page || !document || !enginePage || !page->ParseContent()) return -1;
  PdfRef<IPdfPageWidgets> widgets(page->GetWidgets());
  if (!widgets) return -1;
  const int index = document->GetPageIndex(enginePage);
  if (index < 0 || !enginePage->GetPlatformPage()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return -1;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The page's own fields come first: nothing is made over one of them.
  const std::vector<CPdfiumRect> existing = ExistingWidgetRects(enginePage);
  CFormFieldRecognizer recognizer(enginePage->GetPlatformPage(), index);
  recognizer.Recognize(0);
  int32_t made = 0;
  for (const CFormFieldRecognizer::FieldList* list :
       {&recognizer.textFields, &recognizer.checkBoxes, &recognizer.radioButtons}) {
    for (const CRecognizedField& record : *list) {
      if (record.IsDiscarded() || record.Kind() == 0 || CoversWidget(record, existing)) continue;
      PdfRef<IPdfWideString> name(NewWideStringFromCString(record.name.AsView()));
      // Radio buttons of one group share their field; any other field
      // whose name is taken gets a number, so that two recognised text
      // fields never share one value.
      PdfRef<IPdfWidgetEnumerator> at(record.Kind() == kFieldRadioButton
                                          ? widgets->CreateWidget(record.Kind(), name.Get())
                                          : widgets->CreateWidgetUniqueName(record.Kind(), name.Get()));
      if (!at) continue;
      PdfRef<IPdfWidgetEntry> entry(at->GetCurrent());
      ++made;
      if (entry) DescribeField(record, entry.Get());
    }
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return made;
}
