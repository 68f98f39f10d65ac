/*
 * Reduces rich text to plain text with a single look and has CPdfiumFreeTextAppearance draw it.
 * The DS style is read first and becomes the document's default, then RC is parsed over it, the
 * spans are joined, and the first span with text supplies the look. The helpers choose, property
 * by property, between that span's style and the default.
 */
#include "pdf/annot/richtext/rich_free_text_appearance.h"

#include <string>

#include "pdf/annot/richtext/css_style.h"
#include "pdf/annot/richtext/rich_text_document.h"
#include "pdf/annot/richtext/rich_text_xml.h"
#include "platform/pdf/form/pdfium_default_appearance.h"
#include "platform/pdf/form/pdfium_free_text_appearance.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

// Only A to Z are folded to lower case, and only in text, so part must be given in lower case.
bool Contains(const std::wstring& text, const wchar_t* part) {
  std::wstring lower;
  for (wchar_t c : text) lower += (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
  return lower.find(part) != std::wstring::npos;
}

// The style that gives `property`: the run's own when it has it, else
// the default style the body was read over.
const CRichTextStyle& Giving(const CRichTextStyle& run, const CRichTextStyle& base, uint32_t property) {
  return run.IsPresent(property) ? run : base;
}

// The standard font closest to the style: Times for serif families,
// Courier for monospaced ones, Helvetica otherwise, with its bold and
// slanted faces.
CPdfiumByteString StandardFontOf(const CRichTextStyle& run, const CRichTextStyle& base) {
  const std::wstring family = Giving(run, base, kRichFontFamily).GetFontFamily();
  const CRichTextStyle& weight = Giving(run, base, kRichFontWeight);
  const CRichTextStyle& slant = Giving(run, base, kRichFontStyle);
  // Giving falls back to base without checking that base has the property, so presence is tested
  // again on the style it returned.
  const bool bold = weight.IsPresent(kRichFontWeight) && weight.GetFontWeight() != 0;
  const bool slanted = slant.IsPresent(kRichFontStyle) && slant.GetFontStyle() != 0;
  if (Contains(family, L"courier") || Contains(family, L"mono")) {
    return bold ? (slanted ? "Courier-BoldOblique" : "Courier-Bold") : (slanted ? "Courier-Oblique" : "Courier");
  }
  // "serif" alone is not enough, since sans-serif names contain it too: "MS Sans Serif" falls
  // through to Helvetica. A family given by neither style is empty, matches nothing and ends there
  // as well.
  if (Contains(family, L"times") || (Contains(family, L"serif") && !Contains(family, L"sans"))) {
    return bold ? (slanted ? "Times-BoldItalic" : "Times-Bold") : (slanted ? "Times-Italic" : "Times-Roman");
  }
  return bold ? (slanted ? "Helvetica-BoldOblique" : "Helvetica-Bold")
              : (slanted ? "Helvetica-Oblique" : "Helvetica");
}

// The annotation's quadding when it has one, else the text's alignment.
int AlignmentOf(const CRichTextStyle& run, const CRichTextStyle& base, const CPdfiumDictionary* annot) {
  // An existing Q decides alone: a value other than 1 or 2 means left, even if the style is
  // centred.
  if (annot->KeyExist("Q")) {
    const int q = annot->GetIntegerFor("Q", 0);
    return q == 1 || q == 2 ? q : 0;
  }
  // The arguments are swapped compared with the other properties, so here the default style wins
  // over the run. The numbering differs as well: centre is 2 in the style but 1 in Q, right is 1
  // but 2, and justified text becomes left.
  const CRichTextStyle& style = Giving(base, run, kRichTextAlign);
  if (!style.IsPresent(kRichTextAlign)) return 0;
  if (style.GetTextAlign() == kRichAlignCenter) return 1;
  return style.GetTextAlign() == kRichAlignRight ? 2 : 0;
}

}  // namespace

bool GenerateRichFreeTextAppearance(CPdfiumDocument* document, CPdfiumDictionary* annot) {
  if (!document || !annot || annot->GetNameFor("Subtype") != "FreeText") return false;
  const CPdfiumWideString rc = annot->GetUnicodeTextFor("RC");
  if (rc.IsEmpty()) return false;
  CRichTextDocument rich;
  CRichTextStyle style;
  ParseCssStyle(&style, annot->GetUnicodeTextFor("DS").ToStdWString());
  // Must come before ParseRichText, because the spans inherit from the default style while they
  // are read.
  rich.SetDefaultStyle(style);
  if (!ParseRichText(&rich, rc.ToStdWString())) return false;

  PdfiumFreeTextLook look;
  std::wstring text;
  // Points into the spans held by rich, so the paragraphs must not be changed while the look is
  // being filled in.
  const CRichTextStyle* first = nullptr;
  for (const CRichTextParagraph& paragraph : rich.GetParagraphs()) {
    // Testing the text, not the paragraph index, means empty paragraphs at the start add no line,
    // while later ones do: "a", "", "b" gives "a", a blank line, "b".
    if (!text.empty()) text += L'\n';
    for (const CRichTextSpan& span : paragraph.GetSpans()) {
      if (!first && !span.text.empty()) first = &span.style;
      text += span.text;
    }
  }
  const CRichTextStyle& base = rich.GetDefaultStyle();
  const CRichTextStyle& run = first ? *first : base;
  look.text = CPdfiumWideString(text);
  look.fontName = StandardFontOf(run, base);
  const CRichTextStyle& size = Giving(run, base, kRichFontSize);
  // A size of 0 or less counts as missing and leads to DA, not to the default style, when the run
  // itself carries it. If DA has no positive size either, look keeps its initial one.
  if (size.IsPresent(kRichFontSize) && size.GetFontSize() > 0) {
    look.fontSize = size.GetFontSize();
  } else {
    const float daSize = CPdfiumDefaultAppearance(annot->GetStringFor("DA")).GetFontSize();
    if (daSize > 0) look.fontSize = daSize;
  }
  const CRichTextStyle& colour = Giving(run, base, kRichColor);
  if (colour.IsPresent(kRichColor)) {
    const uint32_t color = colour.GetColor();
    // The colour is 0xAARRGGBB and its alpha is dropped: 0xFFFF8000 gives 1, about 0.502 and 0.
    look.rgb[0] = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
    look.rgb[1] = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
    look.rgb[2] = static_cast<float>(color & 0xFF) / 255.0f;
  }
  look.alignment = AlignmentOf(run, base, annot);
  return CPdfiumFreeTextAppearance::Generate(document, annot, look);
}
