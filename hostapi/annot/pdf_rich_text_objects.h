#pragma once

// The rich-text objects: CPdfRichTextContent over its paragraph list,
// CPdfRichTextParagraph over its span list, CPdfRichTextSpan with its
// style and text, CPdfRichTextStyle with the nine style values (the
// colour as a colour object). All are read-only once made; the lists are
// CPdfItemList snapshots answering the all-zero id. None of them touches
// the last error.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_rich_text.h"

class CRichTextDocument;
class CRichTextStyle;

class CPdfRichTextStyle final : public CPdfRefCounted<IPdfRichTextStyle> {
 public:
  // Adds a reference on each object given (each may be null).
  CPdfRichTextStyle(const CRichTextStyle& style, IPdfColor* color, IPdfWideString* family, IPdfWideString* stretch);

  uint32_t GetTextAlign() override { return textAlign_; }
  int32_t GetVerticalAlign() override { return verticalAlign_; }
  IPdfColor* GetColor() override;
  float GetFontSize() override { return fontSize_; }
  uint8_t IsBold() override { return bold_; }
  uint8_t IsItalic() override { return italic_; }
  IPdfWideString* GetFontFamily() override;
  uint32_t GetTextDecoration() override { return textDecoration_; }
  IPdfWideString* GetFontStretch() override;

 private:
  ~CPdfRichTextStyle() override;

  uint32_t textAlign_;
  int32_t verticalAlign_;
  IPdfColor* color_;
  float fontSize_;
  uint8_t bold_;
  uint8_t italic_;
  IPdfWideString* family_;
  uint32_t textDecoration_;
  IPdfWideString* stretch_;
};

class CPdfRichTextSpan final : public CPdfRefCounted<IPdfRichTextSpan> {
 public:
  // Adds a reference on each (either may be null).
  CPdfRichTextSpan(IPdfRichTextStyle* style, IPdfWideString* text);

  IPdfRichTextStyle* GetStyle() override;
  IPdfWideString* GetText() override;

 private:
  ~CPdfRichTextSpan() override;

  IPdfRichTextStyle* style_;
  IPdfWideString* text_;
};

class CPdfRichTextParagraph final : public CPdfRefCounted<IPdfRichTextParagraph> {
 public:
  // Takes over the reference of `spans` (not null).
  explicit CPdfRichTextParagraph(IPdfRichTextSpanList* spans) : spans_(spans) {}

  IPdfRichTextSpanList* GetSpans() override;

 private:
  ~CPdfRichTextParagraph() override { spans_->Release(); }

  IPdfRichTextSpanList* spans_;
};

class CPdfRichTextContent final : public CPdfRefCounted<IPdfRichTextContent> {
 public:
  // Takes over the reference of `paragraphs` (not null).
  explicit CPdfRichTextContent(IPdfRichTextParagraphList* paragraphs) : paragraphs_(paragraphs) {}

  IPdfRichTextParagraphList* GetParagraphs() override;

 private:
  ~CPdfRichTextContent() override { paragraphs_->Release(); }

  IPdfRichTextParagraphList* paragraphs_;
};

// A colour of the packed 0xAARRGGBB value: RGB, each byte / 255 (alpha is
// not carried); null when it cannot be allocated.
IPdfColor* NewRichTextColor(uint32_t argb);
// A style object with the values of `style`; null when out of memory.
IPdfRichTextStyle* NewRichTextStyle(const CRichTextStyle& style);
// The tree of `document`'s paragraphs and spans; null when any part of it
// cannot be allocated (nothing is left behind).
IPdfRichTextContent* NewRichTextContent(const CRichTextDocument& document);
