#include "hostapi/annot/pdf_rich_text.h"

#include <new>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_annotation.h"
#include "api/public/pdf_annotation_properties.h"
#include "api/public/pdf_default_appearance.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_ref.h"
#include "hostapi/annot/pdf_default_appearance.h"
#include "hostapi/annot/pdf_rich_text_objects.h"
#include "hostapi/annot/wrap_annotation.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/da_string.h"
#include "pdf/annot/richtext/css_style.h"
#include "pdf/annot/richtext/rich_free_text_appearance.h"
#include "pdf/annot/richtext/rich_text_document.h"
#include "pdf/annot/richtext/rich_text_xml.h"
#include "hostapi/base/pdf_api_limits.h"
#include "api/std_wide_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"
#include "platform/pdf/document/pdfium_document.h"

namespace {

bool Refuse(uint32_t code) {
  SetPdfLastError(code);
  return false;
}

// A text result read and released.
std::wstring TakeText(IPdfWideString* text) {
  std::wstring value = ReadWideArgument(text);
  if (text) text->Release();
  return value;
}

// Text-align (0 left, 1 right, 2 center, 3 justify) to quadding and back;
// justify is written as left, and unknown quaddings read as left.
uint32_t QuaddingOfAlign(uint32_t align) { return align == kRichAlignCenter ? 1 : align == kRichAlignRight ? 2 : 0; }
uint32_t AlignOfQuadding(uint32_t q) { return q == 1 ? kRichAlignCenter : q == 2 ? kRichAlignRight : kRichAlignLeft; }

// The first three components packed as 0xFFRRGGBB; 0 without a colour.
uint32_t PackColor(IPdfColor* color) {
  if (!color) return 0;
  const int32_t count = color->GetComponentCount();
  if (count < 0 || count > 32) return 0;
  std::vector<float> parts(static_cast<size_t>(count < 3 ? 3 : count), 0.0f);
  if (!color->GetComponents(parts.data())) return 0;
  const auto byte = [](float value) {
    const float scaled = value * 255.0f;
    return scaled >= 255.0f ? 255u : scaled > 0.0f ? static_cast<uint32_t>(scaled) : 0u;
  };
  return 0xFF000000u + byte(parts[0]) * 65536u + byte(parts[1]) * 256u + byte(parts[2]);
}

// The format object of a free text (a reference added); null otherwise.
IPdfFreeTextFormat* GetFreeTextFormat(IPdfAnnotation* annotation) {
  if (!annotation) return nullptr;
  const int32_t kind = annotation->GetKind();
  if (kind != kPdfAnnotFreeText && kind != kPdfAnnotFreeTextCallout && kind != kPdfAnnotFreeTextTypewriter)
    return nullptr;
  PdfRef<IPdfAnnotationProperties> properties(annotation->GetProperties());
  if (!properties) return nullptr;
  switch (properties->GetKind()) {
    case kPdfPropertiesFreeText:
      return static_cast<IPdfFreeTextProperties*>(properties.Get())->GetFormat();
    case kPdfPropertiesFreeTextCallout:
      return static_cast<IPdfFreeTextCalloutProperties*>(properties.Get())->GetFormat();
    case kPdfPropertiesFreeTextTypewriter:
      return static_cast<IPdfFreeTextTypewriterProperties*>(properties.Get())->GetFormat();
    default:
      return nullptr;
  }
}

struct FreeTextRichTextFields {
  std::wstring rc;
  std::wstring contents;
  std::wstring ds;
  uint32_t q = 0;
  PdfRef<IPdfDefaultAppearance> da;
};

bool ReadFreeTextRichText(IPdfAnnotation* annotation, IPdfFreeTextFormat* format, FreeTextRichTextFields* fields) {
  if (!annotation || !format) return false;
  fields->contents = TakeText(annotation->GetContents());
  fields->rc = TakeText(format->GetRichText());
  fields->ds = TakeText(format->GetDefaultStyle());
  fields->da = PdfRef<IPdfDefaultAppearance>(format->GetDefaultAppearance());
  fields->q = format->GetQuadding();
  return true;
}

bool ReadStyleObject(IPdfRichTextStyle* object, CRichTextStyle* style) {
  if (!object) return false;
  style->SetTextAlign(object->GetTextAlign());
  style->SetVerticalAlign(object->GetVerticalAlign());
  PdfRef<IPdfColor> color(object->GetColor());
  style->SetColor(PackColor(color.Get()));
  style->SetFontSize(object->GetFontSize());
  style->SetFontWeight(object->IsBold());
  style->SetFontStyle(object->IsItalic());
  style->SetFontFamily(TakeText(object->GetFontFamily()));
  style->SetTextDecoration(object->GetTextDecoration());
  style->SetFontStretch(TakeText(object->GetFontStretch()));
  return true;
}

// The paragraphs of a content tree; false without a paragraph list.
bool ReadParagraphs(IPdfRichTextContent* content, std::vector<CRichTextParagraph>* out) {
  PdfRef<IPdfRichTextParagraphList> paragraphs(content ? content->GetParagraphs() : nullptr);
  if (!paragraphs) return false;
  PdfRef<IPdfRichTextParagraphEnumerator> walk(paragraphs->CreateEnumerator());
  for (uint64_t steps = 0; walk && walk->MoveNext() && steps < pdf_api_limits::kMaxListItems; ++steps) {
    PdfRef<IPdfRichTextParagraph> paragraph(walk->GetCurrent());
    PdfRef<IPdfRichTextSpanList> spans(paragraph ? paragraph->GetSpans() : nullptr);
    if (!spans) continue;
    CRichTextParagraph made;
    PdfRef<IPdfRichTextSpanEnumerator> at(spans->CreateEnumerator());
    for (uint64_t count = 0; at && at->MoveNext() && count < pdf_api_limits::kMaxListItems; ++count) {
      PdfRef<IPdfRichTextSpan> span(at->GetCurrent());
      if (!span) continue;
      CRichTextSpan item;
      PdfRef<IPdfRichTextStyle> style(span->GetStyle());
      if (style) ReadStyleObject(style.Get(), &item.style);
      item.text = TakeText(span->GetText());
      made.AppendSpan(item);
    }
    out->push_back(std::move(made));
  }
  return true;
}

}  // namespace

CPdfRichText::CPdfRichText() : document_(std::make_unique<CRichTextDocument>()) {}

CPdfRichText::~CPdfRichText() {
  if (content_) content_->Release();
  if (style_) style_->Release();
}

IPdfRichTextContent* CPdfRichText::GetContent() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (content_) content_->AddRef();
  return content_;
}

bool CPdfRichText::SetContent(IPdfRichTextContent* content) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!content) return Refuse(PdfErrorCode::kInvalidArgument);
  content->AddRef();
  if (content_) content_->Release();
  content_ = content;
  return true;
}

IPdfRichTextStyle* CPdfRichText::GetDefaultStyle() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (style_) style_->AddRef();
  return style_;
}

bool CPdfRichText::SetDefaultStyle(IPdfRichTextStyle* style) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!style) return Refuse(PdfErrorCode::kInvalidArgument);
  style->AddRef();
  if (style_) style_->Release();
  style_ = style;
  return true;
}

bool CPdfRichText::SaveToAnnotation(IPdfAnnotation* annotation) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  PdfRef<IPdfFreeTextFormat> format(GetFreeTextFormat(annotation));
  FreeTextRichTextFields fields;
  if (!ReadFreeTextRichText(annotation, format.Get(), &fields)) return Refuse(PdfErrorCode::kInvalidArgument);
  CRichTextStyle base;
  if (!ReadStyleObject(style_, &base)) return Refuse(PdfErrorCode::kInvalidOperation);
  std::vector<CRichTextParagraph> paragraphs;
  if (!content_ || !ReadParagraphs(content_, &paragraphs)) return Refuse(PdfErrorCode::kInvalidOperation);
  document_->SetDefaultStyle(base);
  AssignRichTextSpans(document_.get(), paragraphs);

  const std::wstring rc = ComposeRichText(*document_);
  const CRichTextStyle style = document_->GetDefaultStyle();
  const std::wstring ds = ComposeCssStyle(style);
  const uint32_t q = QuaddingOfAlign(style.GetTextAlign());
  PdfRef<IPdfDefaultAppearance> da = fields.da;
  if (!da) da = PdfRef<IPdfDefaultAppearance>(WrapDefaultAppearance(NewDAString(CPdfiumByteString())));
  if (!da) return Refuse(PdfErrorCode::kOutOfMemory);
  da->SetFontSize(style.GetFontSize());
  PdfRef<IPdfByteString> family(
      NewByteStringFromCString(CPdfiumWideString(style.GetFontFamily()).ToUTF8().AsView()));
  if (family) da->SetFontName(family.Get());
  std::wstring contents;
  for (const CRichTextParagraph& paragraph : document_->GetParagraphs()) {
    for (const CRichTextSpan& span : paragraph.GetSpans()) contents += span.text;
  }

  // Written in order; the first entry refused stops the rest.
  PdfRef<IPdfWideString> contentsText(NewWideStringFromCString(contents));
  PdfRef<IPdfWideString> rcText(NewWideStringFromCString(rc));
  PdfRef<IPdfWideString> dsText(NewWideStringFromCString(ds));
  if (!contentsText || !rcText || !dsText) return Refuse(PdfErrorCode::kOutOfMemory);
  if (!annotation->SetContents(contentsText.Get()) || !format->SetRichText(rcText.Get()) ||
      !format->SetDefaultStyle(dsText.Get()) || !format->SetDefaultAppearance(da.Get()) || !format->SetQuadding(q)) {
    return Refuse(PdfErrorCode::kInvalidOperation);
  }
  // The appearance follows the new text, so that readers and printers that
  // draw only appearances show it.
  if (CAnnotHandle* handle = GetAnnotHandleOf(annotation)) {
    GenerateRichFreeTextAppearance(dynamic_cast<CPdfiumDocument*>(handle->objects), handle->GetDict());
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

bool CPdfRichText::LoadFromAnnotation(IPdfAnnotation* annotation) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  PdfRef<IPdfFreeTextFormat> format(GetFreeTextFormat(annotation));
  FreeTextRichTextFields fields;
  if (!ReadFreeTextRichText(annotation, format.Get(), &fields)) return Refuse(PdfErrorCode::kInvalidArgument);
  CRichTextStyle base;
  if (!fields.ds.empty()) {
    ParseCssStyle(&base, fields.ds);
  } else {
    base.SetTextAlign(AlignOfQuadding(fields.q));
    if (fields.da) {
      PdfRef<IPdfColor> fill(fields.da->GetFillColor());
      base.SetColor(PackColor(fill.Get()));
      PdfRef<IPdfByteString> name(fields.da->GetFontName());
      base.SetFontFamily(CPdfiumWideString::FromUTF8(ReadByteArgument(name.Get())).ToStdWString());
      base.SetFontSize(fields.da->GetFontSize());
    }
  }
  CRichTextDocument work;
  work.SetDefaultStyle(base);
  if (!fields.rc.empty()) {
    // An RC the reader refuses leaves the object as it was.
    if (!ParseRichText(&work, fields.rc)) return Refuse(PdfErrorCode::kInvalidOperation);
  } else {
    CRichTextParagraph paragraph;
    paragraph.AppendSpan(CRichTextSpan{base, fields.contents});
    work.AppendParagraph(paragraph);
  }
  IPdfRichTextContent* content = NewRichTextContent(work);
  IPdfRichTextStyle* style = content ? NewRichTextStyle(work.GetDefaultStyle()) : nullptr;
  if (!content || !style) {
    if (content) content->Release();
    return Refuse(PdfErrorCode::kOutOfMemory);
  }
  if (content_) content_->Release();
  if (style_) style_->Release();
  content_ = content;
  style_ = style;
  *document_ = std::move(work);
  return true;
}

IPdfRichText* NewRichText() {
  CPdfRichText* made = nullptr;
  try {
    made = new CPdfRichText();
  } catch (...) {
    made = nullptr;
  }
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return made;
}
