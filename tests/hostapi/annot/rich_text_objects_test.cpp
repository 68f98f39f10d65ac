// The rich-text tree handed to hosts: paragraphs and spans of parsed
// XHTML with their styles, the packed colour as an RGB colour object,
// and the two lists' walking rules and ids.

#include "hostapi/annot/pdf_rich_text_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/public/pdf_ref.h"
#include "pdf/annot/richtext/rich_text_document.h"
#include "pdf/annot/richtext/rich_text_style.h"
#include "pdf/annot/richtext/rich_text_xml.h"
#include "tests/support/slot_of.h"

namespace {

// Takes over the reference it is given, so a getter's result can be passed straight in. The
// characters are copied by length before owned goes out of scope, and a null string comes back as
// "<null>", which keeps it distinct from an empty one.
std::wstring Text(IPdfWideString* text) {
  PdfRef<IPdfWideString> owned(text);
  return text ? std::wstring(text->GetString(), text->GetLength()) : L"<null>";
}

// Gives a null reference when parsing fails, so callers assert on the result before using it. The
// document is a local, so the returned object must stay usable after it is destroyed.
PdfRef<IPdfRichTextContent> Parse(const std::string& xhtml) {
  CRichTextDocument document;
  if (!ParseRichTextUtf8(&document, xhtml)) return PdfRef<IPdfRichTextContent>();
  return PdfRef<IPdfRichTextContent>(NewRichTextContent(document));
}

// The spans of paragraph `index`.
PdfRef<IPdfRichTextSpanList> SpansOf(IPdfRichTextContent* content, int index) {
  PdfRef<IPdfRichTextParagraphList> paragraphs(content->GetParagraphs());
  PdfRef<IPdfRichTextParagraphEnumerator> cursor(paragraphs->CreateEnumerator());
  // A new cursor stands before the first paragraph, so reaching index takes index + 1 moves: index
  // 1 needs two. Running out of paragraphs yields a null list.
  for (int i = 0; i <= index; ++i) {
    if (!cursor->MoveNext()) return PdfRef<IPdfRichTextSpanList>();
  }
  PdfRef<IPdfRichTextParagraph> paragraph(cursor->GetCurrent());
  return PdfRef<IPdfRichTextSpanList>(paragraph->GetSpans());
}

// Walks with an enumerator of its own, so cursors the caller already holds on the list keep their
// place.
std::vector<std::wstring> Texts(IPdfRichTextSpanList* spans) {
  std::vector<std::wstring> texts;
  PdfRef<IPdfRichTextSpanEnumerator> cursor(spans->CreateEnumerator());
  while (cursor->MoveNext()) {
    PdfRef<IPdfRichTextSpan> span(cursor->GetCurrent());
    texts.push_back(Text(span->GetText()));
  }
  return texts;
}

}  // namespace

// Pins each listed method to its slot number. Adding, removing or reordering virtual methods ahead
// of one of these shifts its number and fails here.
TEST(RichTextObjects, SlotsAreInTheirFixedOrder) {
  vantrel::testing::ExpectSlots({
      SLOT(IPdfRichTextContent, GetParagraphs, 5), SLOT(IPdfRichTextParagraph, GetSpans, 5),
      SLOT(IPdfRichTextSpan, GetStyle, 5), SLOT(IPdfRichTextSpan, GetText, 6),
      SLOT(IPdfRichTextStyle, GetTextAlign, 5), SLOT(IPdfRichTextStyle, GetVerticalAlign, 6),
      SLOT(IPdfRichTextStyle, GetColor, 7), SLOT(IPdfRichTextStyle, GetFontSize, 8),
      SLOT(IPdfRichTextStyle, IsBold, 9), SLOT(IPdfRichTextStyle, IsItalic, 10),
      SLOT(IPdfRichTextStyle, GetFontFamily, 11), SLOT(IPdfRichTextStyle, GetTextDecoration, 12),
      SLOT(IPdfRichTextStyle, GetFontStretch, 13),
      SLOT(IPdfRichTextParagraphList, IsEmpty, 5), SLOT(IPdfRichTextParagraphList, CreateEnumerator, 6),
      SLOT(IPdfRichTextParagraphList, CreateEnumeratorAtEnd, 7), SLOT(IPdfRichTextParagraphList, GetCount, 8),
      SLOT(IPdfRichTextSpanEnumerator, MoveNext, 5), SLOT(IPdfRichTextSpanEnumerator, MovePrevious, 6),
      SLOT(IPdfRichTextSpanEnumerator, GetCurrent, 7), SLOT(IPdfRichTextSpanEnumerator, IsSamePosition, 8),
      SLOT(IPdfRichTextSpanEnumerator, SetPosition, 9), SLOT(IPdfRichTextSpanEnumerator, Clone, 10),
  });
}

TEST(RichTextObjects, ParagraphsSpansAndStylesOfParsedText) {
  auto content = Parse(
      "<body><p style=\"text-align:center\"><span style=\"font-size:12pt;font-weight:bold;"
      "font-family:Arial;color:#FF8000\">Hello </span><span style=\"font-style:italic;"
      "text-decoration:line-through\">world</span></p><p>two</p></body>");
  ASSERT_TRUE(content);
  PdfRef<IPdfRichTextParagraphList> paragraphs(content->GetParagraphs());
  EXPECT_EQ(paragraphs->GetCount(), 2u);
  auto first = SpansOf(content.Get(), 0);
  ASSERT_TRUE(first);
  // The space that ends "Hello " has to survive parsing.
  EXPECT_EQ(Texts(first.Get()), (std::vector<std::wstring>{L"Hello ", L"world"}));
  // The temporary list reference lives until the full expression ends, so the raw pointer stays
  // valid while Texts walks it.
  EXPECT_EQ(Texts(SpansOf(content.Get(), 1).Get()), (std::vector<std::wstring>{L"two"}));

  PdfRef<IPdfRichTextSpanEnumerator> cursor(first->CreateEnumerator());
  ASSERT_TRUE(cursor->MoveNext());
  PdfRef<IPdfRichTextSpan> hello(cursor->GetCurrent());
  PdfRef<IPdfRichTextStyle> bold(hello->GetStyle());
  ASSERT_TRUE(bold);
  // The alignment is set on the paragraph element, yet it is read here through the style of a span
  // inside it. Centre reads back as 2.
  EXPECT_EQ(bold->GetTextAlign(), 2u);
  EXPECT_FLOAT_EQ(bold->GetFontSize(), 12);
  EXPECT_EQ(bold->IsBold(), 1);
  EXPECT_EQ(bold->IsItalic(), 0);
  EXPECT_EQ(Text(bold->GetFontFamily()), L"Arial");
  PdfRef<IPdfColor> orange(bold->GetColor());
  ASSERT_TRUE(orange);
  float rgb[3] = {};
  ASSERT_TRUE(orange->GetComponents(rgb));
  EXPECT_FLOAT_EQ(rgb[0], 1.0f);
  // #FF8000 has green 0x80, which is 128, so the component is 128 / 255, about 0.50196. A float
  // can't hold that exactly, hence the tolerance.
  EXPECT_NEAR(rgb[1], 128 / 255.0, 1e-6);
  EXPECT_FLOAT_EQ(rgb[2], 0.0f);

  ASSERT_TRUE(cursor->MoveNext());
  PdfRef<IPdfRichTextSpan> world(cursor->GetCurrent());
  PdfRef<IPdfRichTextStyle> italic(world->GetStyle());
  // The second span carries its own style: italic is set, and bold from the span before it doesn't
  // carry over.
  EXPECT_EQ(italic->IsItalic(), 1);
  EXPECT_EQ(italic->IsBold(), 0);
  EXPECT_EQ(italic->GetTextDecoration(), 2u);
}

// A packed colour keeps red, green and blue and drops alpha; its space
// is RGB.
TEST(RichTextObjects, PackedColourWithAlphaBecomesRgb) {
  CRichTextStyle style;
  // Read from the high byte down: 80 alpha, FF red, 80 green, 00 blue. Taking alpha for red would
  // give about 0.502 in rgb[0] instead of 1, and reversing the colour bytes would give 0.
  style.SetColor(0x80FF8000);
  PdfRef<IPdfRichTextStyle> object(NewRichTextStyle(style));
  ASSERT_TRUE(object);
  PdfRef<IPdfColor> color(object->GetColor());
  ASSERT_TRUE(color);
  EXPECT_EQ(color->GetComponentCount(), 3);
  float rgb[3] = {};
  ASSERT_TRUE(color->GetComponents(rgb));
  EXPECT_FLOAT_EQ(rgb[0], 1.0f);
  EXPECT_NEAR(rgb[1], 0.50196, 1e-5);
  EXPECT_FLOAT_EQ(rgb[2], 0.0f);
  // A null buffer is answered with false.
  EXPECT_FALSE(color->GetComponents(nullptr));
  PdfRef<IPdfColorSpace> space(color->GetColorSpace());
  ASSERT_TRUE(space);
  EXPECT_EQ(space->GetFamily(), 2u);
  EXPECT_EQ(space->GetComponentCount(), 3);
}

TEST(RichTextObjects, ListsWalkBothWaysAndAnswerTheZeroId) {
  auto content = Parse("<body><p><span>a</span><span>b</span><span>c</span></p></body>");
  ASSERT_TRUE(content);
  auto spans = SpansOf(content.Get(), 0);
  ASSERT_TRUE(spans && spans->GetCount() == 3u);
  // Starting out as its own address gives it a recognisable value, so the equality check below
  // shows that the call left it unwritten.
  void* out = &out;
  EXPECT_TRUE(spans->QueryInterface(kPdfRichTextListId, &out));
  EXPECT_EQ(out, &out);
  PdfRef<IPdfRichTextSpanEnumerator> cursor(spans->CreateEnumerator());
  // The empty body is deliberate: the loop only drives the cursor past the last span.
  while (cursor->MoveNext()) {
  }
  // After the last: nothing current, and one step back is the third.
  EXPECT_FALSE(PdfRef<IPdfRichTextSpan>(cursor->GetCurrent()));
  ASSERT_TRUE(cursor->MovePrevious());
  PdfRef<IPdfRichTextSpan> third(cursor->GetCurrent());
  EXPECT_EQ(Text(third->GetText()), L"c");

  PdfRef<IPdfRichTextSpanEnumerator> back(spans->CreateEnumeratorAtEnd());
  ASSERT_TRUE(back->MovePrevious());
  // The two cursors reached "c" separately, one by running off the end and one by starting there,
  // so sameness is judged by position and not by identity.
  EXPECT_TRUE(back->IsSamePosition(cursor.Get()));
  PdfRef<IPdfRichTextSpanEnumerator> clone(back->Clone());
  // The clone starts on "c" and steps to "b" while back stays put, which shows that the two move
  // independently.
  EXPECT_TRUE(clone->MovePrevious());
  EXPECT_FALSE(clone->IsSamePosition(back.Get()));
  EXPECT_TRUE(clone->MovePrevious());
  EXPECT_FALSE(clone->MovePrevious());  // off the first: as new
  // After the failed step the clone stands before the first span, so one move forward lands on "a"
  // again.
  ASSERT_TRUE(clone->MoveNext());
  PdfRef<IPdfRichTextSpan> first(clone->GetCurrent());
  EXPECT_EQ(Text(first->GetText()), L"a");

  // An empty list walks nowhere.
  auto empty = Parse("<body></body>");
  // A body without paragraphs still parses to a content object, whose paragraph list is empty and
  // not null.
  ASSERT_TRUE(empty);
  PdfRef<IPdfRichTextParagraphList> none(empty->GetParagraphs());
  EXPECT_TRUE(none->IsEmpty());
  PdfRef<IPdfRichTextParagraphEnumerator> walk(none->CreateEnumerator());
  EXPECT_FALSE(walk->MoveNext());
  EXPECT_FALSE(PdfRef<IPdfRichTextParagraph>(walk->GetCurrent()));
}
