#include "hostapi/annot/pdf_rich_text_objects.h"

#include <new>
#include <vector>

#include "api/public/pdf_ref.h"
#include "hostapi/annot/pdf_color.h"
#include "hostapi/annot/pdf_item_list.h"
#include "pdf/annot/richtext/rich_text_document.h"
#include "pdf/annot/richtext/rich_text_style.h"
#include "api/std_wide_string.h"

namespace {

using SpanList = CPdfItemList<IPdfRichTextSpanList, IPdfRichTextSpanEnumerator, IPdfRichTextSpan*,
                              kPdfRichTextListId>;
using ParagraphList = CPdfItemList<IPdfRichTextParagraphList, IPdfRichTextParagraphEnumerator,
                                   IPdfRichTextParagraph*, kPdfRichTextListId>;

template <class Interface>
Interface* Shared(Interface* object) {
  if (object) object->AddRef();
  return object;
}

template <class Interface>
void Drop(Interface* object) {
  if (object) object->Release();
}

template <class Element>
void ReleaseAll(const std::vector<Element>& elements) {
  for (Element element : elements) Drop(element);
}

IPdfRichTextSpan* NewSpan(const CRichTextSpan& span) {
  PdfRef<IPdfRichTextStyle> style(NewRichTextStyle(span.style));
  PdfRef<IPdfWideString> text(NewWideStringFromCString(span.text));
  if (!style || !text) return nullptr;
  return new (std::nothrow) CPdfRichTextSpan(style.Get(), text.Get());
}

IPdfRichTextParagraph* NewParagraph(const CRichTextParagraph& paragraph) {
  std::vector<IPdfRichTextSpan*> spans;
  for (const CRichTextSpan& span : paragraph.GetSpans()) {
    IPdfRichTextSpan* made = NewSpan(span);
    if (!made) {
      ReleaseAll(spans);
      return nullptr;
    }
    spans.push_back(made);
  }
  auto* list = new (std::nothrow) SpanList(spans);
  if (!list) {
    ReleaseAll(spans);
    return nullptr;
  }
  auto* made = new (std::nothrow) CPdfRichTextParagraph(list);
  if (!made) list->Release();
  return made;
}

}  // namespace

CPdfRichTextStyle::CPdfRichTextStyle(const CRichTextStyle& style, IPdfColor* color, IPdfWideString* family,
                                     IPdfWideString* stretch)
    : textAlign_(style.GetTextAlign()),
      verticalAlign_(style.GetVerticalAlign()),
      color_(Shared(color)),
      fontSize_(style.GetFontSize()),
      bold_(style.GetFontWeight() != 0 ? 1 : 0),
      italic_(style.GetFontStyle() != 0 ? 1 : 0),
      family_(Shared(family)),
      textDecoration_(style.GetTextDecoration()),
      stretch_(Shared(stretch)) {}

CPdfRichTextStyle::~CPdfRichTextStyle() {
  Drop(stretch_);
  Drop(family_);
  Drop(color_);
}

IPdfColor* CPdfRichTextStyle::GetColor() { return Shared(color_); }
IPdfWideString* CPdfRichTextStyle::GetFontFamily() { return Shared(family_); }
IPdfWideString* CPdfRichTextStyle::GetFontStretch() { return Shared(stretch_); }

CPdfRichTextSpan::CPdfRichTextSpan(IPdfRichTextStyle* style, IPdfWideString* text)
    : style_(Shared(style)), text_(Shared(text)) {}

CPdfRichTextSpan::~CPdfRichTextSpan() {
  Drop(text_);
  Drop(style_);
}

IPdfRichTextStyle* CPdfRichTextSpan::GetStyle() { return Shared(style_); }
IPdfWideString* CPdfRichTextSpan::GetText() { return Shared(text_); }

IPdfRichTextSpanList* CPdfRichTextParagraph::GetSpans() { return Shared(spans_); }

IPdfRichTextParagraphList* CPdfRichTextContent::GetParagraphs() { return Shared(paragraphs_); }

IPdfColor* NewRichTextColor(uint32_t argb) {
  const float red = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
  const float green = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
  const float blue = static_cast<float>(argb & 0xFF) / 255.0f;
  return NewDeviceColor({red, green, blue});
}

IPdfRichTextStyle* NewRichTextStyle(const CRichTextStyle& style) {
  PdfRef<IPdfColor> color(NewRichTextColor(style.GetColor()));
  PdfRef<IPdfWideString> family(NewWideStringFromCString(style.GetFontFamily()));
  PdfRef<IPdfWideString> stretch(NewWideStringFromCString(style.GetFontStretch()));
  if (!color || !family || !stretch) return nullptr;
  return new (std::nothrow) CPdfRichTextStyle(style, color.Get(), family.Get(), stretch.Get());
}

IPdfRichTextContent* NewRichTextContent(const CRichTextDocument& document) {
  std::vector<IPdfRichTextParagraph*> paragraphs;
  for (const CRichTextParagraph& paragraph : document.GetParagraphs()) {
    IPdfRichTextParagraph* made = NewParagraph(paragraph);
    if (!made) {
      ReleaseAll(paragraphs);
      return nullptr;
    }
    paragraphs.push_back(made);
  }
  auto* list = new (std::nothrow) ParagraphList(paragraphs);
  if (!list) {
    ReleaseAll(paragraphs);
    return nullptr;
  }
  auto* content = new (std::nothrow) CPdfRichTextContent(list);
  if (!content) list->Release();
  return content;
}
