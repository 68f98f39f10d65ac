// The rich-text object as a host uses it (made by CreateFactory): content
// of two paragraphs saved into a new free text of lo-report (RC checked
// with xmllint, Contents, DS, DA and Q), loaded back, loads from DA and Q
// alone, and the annotations and states it refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_annotation.h"
#include "api/public/pdf_annotation_properties.h"
#include "api/public/pdf_comment.h"
#include "api/public/pdf_default_appearance.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_annotations.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_rich_text.h"
#include "hostapi/annot/pdf_rich_text_objects.h"
#include "pdf/annot/richtext/rich_text_document.h"
#include "api/std_wide_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"
#include "tests/hostapi/annot/form_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using form_test::CorpusBytes;
using form_test::HostDocument;
using form_test::Wide;

// Takes over the reference a getter returns: `held` releases it on the way out, so callers can
// pass the raw result straight in. The length is passed on rather than looking for a terminator. A
// null becomes "<null>", so a getter that gave nothing shows in the failure message instead of
// crashing the test.
std::wstring Text(IPdfWideString* text) {
  PdfRef<IPdfWideString> held(text);
  return text ? std::wstring(text->GetString(), text->GetLength()) : L"<null>";
}

// Works on the first page of a document that has loaded: pages and page are used unchecked, while
// a missing list, entry or comment falls through to a null result. Callers therefore assert the
// returned reference before using it.
PdfRef<IPdfAnnotation> NewAnnotation(HostDocument& host, int32_t kind) {
  PdfRef<IPdfPages> pages(host.document->GetPages());
  PdfRef<IPdfPage> page(pages->GetPage(0));
  PdfRef<IPdfPageAnnotations> list(page->GetAnnotationList());
  PdfRef<IPdfAnnotationEntry> entry(list ? list->CreateAnnotation(kind) : nullptr);
  PdfRef<IPdfComment> comment(entry ? entry->GetComment() : nullptr);
  return PdfRef<IPdfAnnotation>(comment ? comment->GetAnnotation() : nullptr);
}

// The kind is checked before the downcast, because the static_cast is only valid for free text
// properties. Missing properties or another kind give an empty reference.
PdfRef<IPdfFreeTextFormat> Format(IPdfAnnotation* annotation) {
  PdfRef<IPdfAnnotationProperties> properties(annotation->GetProperties());
  if (!properties || properties->GetKind() != kPdfPropertiesFreeText) return PdfRef<IPdfFreeTextFormat>();
  return PdfRef<IPdfFreeTextFormat>(static_cast<IPdfFreeTextProperties*>(properties.Get())->GetFormat());
}

// Weight 700 stands for bold and 400 for regular. Size 14 matches CentredStyle and is what the
// appearance test looks for as " 14 Tf".
CRichTextSpan Span(const std::wstring& text, bool bold) {
  CRichTextSpan span;
  span.text = text;
  span.style.SetFontWeight(bold ? 700 : 400);
  span.style.SetFontSize(14.0f);
  return span;
}

// Content of two paragraphs: spans "ab" (bold) and "c", then "d".
PdfRef<IPdfRichTextContent> TwoParagraphs() {
  // The two spans of the first paragraph differ only in weight and text. That difference is what
  // lets the round trip show that span borders survive.
  CRichTextDocument document;
  CRichTextParagraph first;
  first.AppendSpan(Span(L"ab", true));
  first.AppendSpan(Span(L"c", false));
  CRichTextParagraph second;
  second.AppendSpan(Span(L"d", false));
  document.AppendParagraph(first);
  document.AppendParagraph(second);
  return PdfRef<IPdfRichTextContent>(NewRichTextContent(document));
}

// Each value has a counterpart after saving: centre becomes Q 1 and text-align in DS, 14 the DA
// font size, Helvetica the DA font name. The colour is not the one the text is drawn in: the spans
// set none, and the appearance test expects "0 0 0 rg".
PdfRef<IPdfRichTextStyle> CentredStyle() {
  CRichTextStyle style;
  style.SetTextAlign(kRichAlignCenter);
  style.SetFontSize(14.0f);
  style.SetFontFamily(L"Helvetica");
  style.SetColor(0xFF0000FF);
  return PdfRef<IPdfRichTextStyle>(NewRichTextStyle(style));
}

// The result is copied into a std::string before the temporary converter dies, so it can be kept
// and written to a file.
std::string Utf8(const std::wstring& text) { return CPdfiumWideString(text).ToUTF8().c_str(); }

// The order matters: the refusals are tried while the object is still empty, then content and
// style are set and saved, then the entries are read from the live annotation, and last from a
// reopened file.
TEST(RichText, TwoParagraphsSavedIntoANewFreeText) {
  HostDocument host(CorpusBytes("lo-report.pdf"));
  ASSERT_TRUE(host.loaded);
  PdfRef<IPdfRichText> rich(host.factory->CreateRichText());
  ASSERT_TRUE(rich);
  EXPECT_FALSE(rich->GetContent());
  // Having no content is not a failure: the getter gives null and the last error stays at success.
  // Only the last error tells the two apart.
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  PdfRef<IPdfAnnotation> note = NewAnnotation(host, kPdfAnnotKindFreeText);
  ASSERT_TRUE(note);
  // Nothing to save yet.
  EXPECT_FALSE(rich->SaveToAnnotation(note.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  // A null argument and an object with nothing to save are reported differently: kInvalidArgument
  // here, kInvalidOperation above.
  EXPECT_FALSE(rich->SetContent(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);

  // The temporary reference lives only until the end of this statement, so the rich-text object
  // has to hold on to what it needs for the save below.
  ASSERT_TRUE(rich->SetContent(TwoParagraphs().Get()));
  ASSERT_TRUE(rich->SetDefaultStyle(CentredStyle().Get()));
  ASSERT_TRUE(rich->SaveToAnnotation(note.Get())) << std::hex << GetPdfLastError();
  // Contents is the plain text of the spans run together, "ab" + "c" + "d", with no separator
  // between the paragraphs.
  EXPECT_EQ(Text(note->GetContents()), L"abcd");
  PdfRef<IPdfFreeTextFormat> format = Format(note.Get());
  ASSERT_TRUE(format);
  EXPECT_EQ(format->GetQuadding(), 1u);
  const std::wstring rc = Text(format->GetRichText());
  const std::wstring ds = Text(format->GetDefaultStyle());
  EXPECT_NE(ds.find(L"text-align: center"), std::wstring::npos) << Utf8(ds);
  PdfRef<IPdfDefaultAppearance> da(format->GetDefaultAppearance());
  ASSERT_TRUE(da);
  // The default style also feeds DA, so size and font name must match CentredStyle and not the
  // bold first span.
  EXPECT_FLOAT_EQ(da->GetFontSize(), 14.0f);
  PdfRef<IPdfByteString> font(da->GetFontName());
  EXPECT_EQ(ReadByteArgument(font.Get()), "Helvetica");

  const std::string dir = vantrel::testing::ScratchDir();
  const std::string rcPath = dir + "/rich-rc.xml";
  const std::string rcBytes = Utf8(rc);
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(rcPath, rcBytes.data(), rcBytes.size()));
  if (vantrel::testing::ToolAvailable("xmllint")) {
    // With --noout xmllint only parses, and a non-zero exit code means that the RC is not
    // well-formed XML. A machine without the tool skips just this check.
    const auto lint = vantrel::testing::RunToolUncached({"xmllint", "--noout", rcPath});
    EXPECT_EQ(lint.exitCode, 0) << lint.output << rcBytes;
  }
  // "ab" stands directly between two tags, so the bold span kept an element of its own and was not
  // merged with "c".
  EXPECT_NE(rcBytes.find(">ab<"), std::string::npos) << rcBytes;

  // Saved, reopened and loaded: the same two paragraphs come back.
  const std::string path = host.SaveTo("rich-text.pdf");
  const auto qpdf = vantrel::testing::RunToolUncached({"qpdf", "--check", path});
  EXPECT_EQ(qpdf.exitCode, 0) << qpdf.output;
  // A second document is built from the saved bytes, so nothing held in memory by the first can
  // satisfy the checks below.
  HostDocument again(std::string([&] {
    const auto bytes = vantrel::testing::ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
  }()));
  PdfRef<IPdfPages> pages(again.document->GetPages());
  PdfRef<IPdfPage> page(pages->GetPage(0));
  PdfRef<IPdfPageAnnotations> list(page->GetAnnotationList());
  PdfRef<IPdfAnnotationEntry> tail(list->GetTail());
  // One step back from the tail reaches the last annotation of the page. This relies on the new
  // free text being the last one there.
  ASSERT_TRUE(tail->MovePrevious());
  PdfRef<IPdfComment> comment(tail->GetComment());
  PdfRef<IPdfAnnotation> reread(comment->GetAnnotation());
  PdfRef<IPdfRichText> loaded(again.factory->CreateRichText());
  ASSERT_TRUE(loaded->LoadFromAnnotation(reread.Get()));
  PdfRef<IPdfRichTextContent> content(loaded->GetContent());
  PdfRef<IPdfRichTextParagraphList> paragraphs(content->GetParagraphs());
  ASSERT_EQ(paragraphs->GetCount(), 2u);
  std::vector<std::wstring> texts;
  PdfRef<IPdfRichTextParagraphEnumerator> walk(paragraphs->CreateEnumerator());
  // The enumerators start before the first item, so MoveNext has to succeed before GetCurrent is
  // used.
  while (walk->MoveNext()) {
    PdfRef<IPdfRichTextParagraph> paragraph(walk->GetCurrent());
    PdfRef<IPdfRichTextSpanList> spans(paragraph->GetSpans());
    PdfRef<IPdfRichTextSpanEnumerator> at(spans->CreateEnumerator());
    std::wstring joined;
    while (at->MoveNext()) {
      PdfRef<IPdfRichTextSpan> span(at->GetCurrent());
      // A bar after each span makes the borders visible: two spans give "ab|c|", while a merged
      // one would give "abc|".
      joined += Text(span->GetText()) + L"|";
    }
    texts.push_back(joined);
  }
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"ab|c|", L"d|"}));
  PdfRef<IPdfRichTextStyle> style(loaded->GetDefaultStyle());
  EXPECT_EQ(style->GetTextAlign(), static_cast<uint32_t>(kRichAlignCenter));
}

// One annotation serves three loads in turn: from DA and Q, then with a DS added, then with a
// broken RC. Each stage builds on the entries left by the one before.
TEST(RichText, LoadWithoutRcOrDsTakesDaAndQ) {
  HostDocument host(CorpusBytes("lo-report.pdf"));
  PdfRef<IPdfAnnotation> note = NewAnnotation(host, kPdfAnnotKindFreeText);
  ASSERT_TRUE(note);
  PdfRef<IPdfFreeTextFormat> format = Format(note.Get());
  ASSERT_TRUE(format);
  ASSERT_TRUE(note->SetContents(Wide(L"Plain note").Get()));
  ASSERT_TRUE(format->SetQuadding(1));
  // RC and DS are emptied explicitly, so the fallback is tested whatever a newly created free text
  // carries.
  ASSERT_TRUE(format->SetRichText(Wide(L"").Get()));
  ASSERT_TRUE(format->SetDefaultStyle(Wide(L"").Get()));
  PdfRef<IPdfDefaultAppearance> da(format->GetDefaultAppearance());
  ASSERT_TRUE(da);
  PdfRef<IPdfByteString> helvetica(NewByteStringFromCString("Helvetica"));
  ASSERT_TRUE(da->SetFontName(helvetica.Get()));
  ASSERT_TRUE(da->SetFontSize(12.0f));
  PdfRef<IPdfColor> red(NewRichTextColor(0xFFFF0000));
  ASSERT_TRUE(da->SetFillColor(red.Get()));
  // The edited appearance is handed back to the format before the load, since LoadFromAnnotation
  // reads the annotation and not this object.
  ASSERT_TRUE(format->SetDefaultAppearance(da.Get()));

  PdfRef<IPdfRichText> rich(host.factory->CreateRichText());
  ASSERT_TRUE(rich->LoadFromAnnotation(note.Get()));
  PdfRef<IPdfRichTextStyle> style(rich->GetDefaultStyle());
  EXPECT_EQ(style->GetTextAlign(), static_cast<uint32_t>(kRichAlignCenter));
  EXPECT_FLOAT_EQ(style->GetFontSize(), 12.0f);
  EXPECT_EQ(Text(style->GetFontFamily()), L"Helvetica");
  PdfRef<IPdfColor> colour(style->GetColor());
  float parts[4] = {};
  ASSERT_TRUE(colour && colour->GetComponents(parts));
  // 0xFFFF0000 comes back as first component 1 and second 0, so the byte below the top one is red.
  EXPECT_FLOAT_EQ(parts[0], 1.0f);
  EXPECT_FLOAT_EQ(parts[1], 0.0f);
  PdfRef<IPdfRichTextContent> content(rich->GetContent());
  PdfRef<IPdfRichTextParagraphList> paragraphs(content->GetParagraphs());
  // With no RC, the plain Contents text becomes a single paragraph.
  ASSERT_EQ(paragraphs->GetCount(), 1u);

  // A DS decides alone; an RC the reader refuses leaves the object as it was.
  ASSERT_TRUE(format->SetDefaultStyle(Wide(L"text-align:right").Get()));
  ASSERT_TRUE(rich->LoadFromAnnotation(note.Get()));
  PdfRef<IPdfRichTextStyle> fromDs(rich->GetDefaultStyle());
  // Q still says centre (1) at this point, so a right-aligned result shows that DS wins over it.
  EXPECT_EQ(fromDs->GetTextAlign(), static_cast<uint32_t>(kRichAlignRight));
  // Neither element is closed, so the text is not well-formed XML and the load must fail.
  ASSERT_TRUE(format->SetRichText(Wide(L"<body><p>unclosed").Get()));
  EXPECT_FALSE(rich->LoadFromAnnotation(note.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  PdfRef<IPdfRichTextContent> kept(rich->GetContent());
  PdfRef<IPdfRichTextParagraphList> keptParagraphs(kept->GetParagraphs());
  EXPECT_EQ(keptParagraphs->GetCount(), 1u);
  PdfRef<IPdfRichTextStyle> keptStyle(rich->GetDefaultStyle());
  // Pointers are compared, not values: after the failed load the object still holds the very style
  // it handed out before.
  EXPECT_EQ(keptStyle.Get(), fromDs.Get());
}

// The saved rich text is drawn as the annotation's appearance: the first
// run's face (bold Helvetica), size and colour (the runs are written
// black), centred by Q, each paragraph on a line of its own, so that
// pdftotext and printing show it.
TEST(RichText, SavedRichTextGetsAnAppearance) {
  HostDocument host(CorpusBytes("lo-report.pdf"));
  ASSERT_TRUE(host.loaded);
  PdfRef<IPdfAnnotation> note = NewAnnotation(host, kPdfAnnotKindFreeText);
  ASSERT_TRUE(note);
  PdfRef<IPdfAnnotationProperties> properties(note->GetProperties());
  // The first two numbers are the horizontal extent, 100 to 400, which gives the 300-unit width
  // used below. The rectangle is set before the save here, the reverse of the next test.
  const PdfRect rect{100, 400, 100, 200};
  ASSERT_TRUE(properties && properties->SetRect(&rect));
  PdfRef<IPdfRichText> rich(host.factory->CreateRichText());
  ASSERT_TRUE(rich->SetContent(TwoParagraphs().Get()));
  ASSERT_TRUE(rich->SetDefaultStyle(CentredStyle().Get()));
  ASSERT_TRUE(rich->SaveToAnnotation(note.Get())) << std::hex << GetPdfLastError();

  const std::string path = host.SaveTo("rich-text-appearance.pdf");
  const std::string qdf = path + "-qdf.pdf";
  // The QDF form leaves streams uncompressed, and without object streams the font dictionary is
  // plain text too. Otherwise the searches below would find nothing.
  ASSERT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", path, qdf}).exitCode, 0);
  const auto bytes = vantrel::testing::ReadFileBytes(qdf);
  const std::string text(bytes.begin(), bytes.end());
  // Both spans of the first paragraph are drawn as one string, although only "ab" is bold.
  const size_t abc = text.find("(abc) Tj");
  ASSERT_NE(abc, std::string::npos) << "no appearance drawing the first paragraph";
  // Searching from `abc` onwards also requires the second paragraph to be drawn after the first.
  const size_t d = text.find("(d) Tj", abc);
  EXPECT_NE(d, std::string::npos);
  // The nearest BT before the string opens its text object, so `head` holds just the operators
  // that set font, colour and position for this line.
  const size_t begin = text.rfind("BT", abc);
  ASSERT_NE(begin, std::string::npos);
  const std::string head = text.substr(begin, abc - begin);
  EXPECT_NE(head.find(" 14 Tf"), std::string::npos) << head;
  EXPECT_NE(head.find("0 0 0 rg"), std::string::npos) << head;
  // Centred: the first line starts well inside the 300-unit box.
  const size_t td = head.rfind(" Td");
  ASSERT_NE(td, std::string::npos);
  const size_t line = head.rfind('\n', td);
  // At size 14 "abc" is about 24 units wide in bold Helvetica, so a centred line starts near (300
  // - 24) / 2 = 138 from the box's left edge. If no newline precedes the Td, npos + 1 wraps to 0
  // and the number is read from the start of `head`.
  EXPECT_GT(std::stof(head.substr(line + 1)), 100.0f) << head;
  EXPECT_NE(text.find("/BaseFont /Helvetica-Bold"), std::string::npos);
  const std::string shown = vantrel::testing::RunToolUncached({"pdftotext", "-f", "1", "-l", "1", path, "-"}).output;
  EXPECT_NE(shown.find("abc"), std::string::npos) << shown;
}

// Rich text given before the rectangle (no box to draw into yet) is drawn
// when the document is saved, once the new annotation has its Rect.
TEST(RichText, RichTextGivenBeforeTheRectIsDrawnOnSave) {
  HostDocument host(CorpusBytes("lo-report.pdf"));
  ASSERT_TRUE(host.loaded);
  PdfRef<IPdfAnnotation> note = NewAnnotation(host, kPdfAnnotKindFreeText);
  ASSERT_TRUE(note);
  PdfRef<IPdfRichText> rich(host.factory->CreateRichText());
  ASSERT_TRUE(rich->SetContent(TwoParagraphs().Get()));
  ASSERT_TRUE(rich->SetDefaultStyle(CentredStyle().Get()));
  // The save must succeed even though nothing can be drawn yet.
  ASSERT_TRUE(rich->SaveToAnnotation(note.Get())) << std::hex << GetPdfLastError();
  PdfRef<IPdfAnnotationProperties> properties(note->GetProperties());
  const PdfRect rect{100, 400, 100, 200};
  ASSERT_TRUE(properties && properties->SetRect(&rect));

  const std::string path = host.SaveTo("rich-text-late-rect.pdf");
  const std::string shown = vantrel::testing::RunToolUncached({"pdftotext", "-f", "1", "-l", "1", path, "-"}).output;
  EXPECT_NE(shown.find("abc"), std::string::npos) << shown;
  const std::string qdf = path + "-qdf.pdf";
  ASSERT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", path, qdf}).exitCode, 0);
  const auto bytes = vantrel::testing::ReadFileBytes(qdf);
  // The drawing operator is looked for as well, because extracted text alone would not show that
  // the line was drawn as one string.
  EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("(abc) Tj"), std::string::npos);
}

TEST(RichText, OtherAnnotationsAreRefused) {
  HostDocument host(CorpusBytes("lo-report.pdf"));
  PdfRef<IPdfAnnotation> line = NewAnnotation(host, kPdfAnnotKindText);
  ASSERT_TRUE(line);
  PdfRef<IPdfRichText> rich(host.factory->CreateRichText());
  ASSERT_TRUE(rich->SetContent(TwoParagraphs().Get()));
  ASSERT_TRUE(rich->SetDefaultStyle(CentredStyle().Get()));
  // Content and style are both set beforehand, so the annotation's kind is the only reason left
  // for the refusal. It counts as a wrong argument, not a wrong state.
  EXPECT_FALSE(rich->SaveToAnnotation(line.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(rich->LoadFromAnnotation(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // With no out pointer to fill, the query has to return false without writing through it.
  EXPECT_FALSE(rich->QueryInterface(kPdfRichTextListId, nullptr));
}

}  // namespace
