// The plain-text writer: byte-order mark, page separators with the pages'
// own numbers, one line per paragraph, pages prepared ahead written as
// they would be unprepared, short writes, and texts that are not valid
// UTF-32.

#include "writers/web/text/text_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/writers/web/web_test_fixture.h"
#include "writers/ooxml/xml_text.h"

namespace {

using namespace web_test;

std::string Separator(int page) {
  return std::string(53, '-') + " Page " + std::to_string(page) + " " + std::string(53, '-') + "\r\n";
}

// A document of `count` empty letter pages, its pages laid out (bound,
// nothing on them) as the page source hands them out.
struct Document {
  explicit Document(int count) {
    std::string kids;
    std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
    for (int i = 0; i < count; ++i) {
      kids += std::to_string(i + 3) + " 0 R ";
      bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
    }
    bodies[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>";
    EXPECT_EQ(model_test::LoadBytes(*document, model_test::BuildPdf(bodies).bytes), kEngineLoadSuccess);
    EXPECT_EQ(document->GetPageCount(), count);
  }
  // Page `index` (from 0), laid out afresh.
  LaidOut& Page(int index) {
    auto laidOut = std::make_shared<LaidOut>();
    EXPECT_TRUE(laidOut->page.Load(document->GetPage(index), nullptr));
    objects.emplace_back(NewPageObject(laidOut));
    return *laidOut;
  }
  IPdfUnknown* Last() { return objects.back().Get(); }

  std::unique_ptr<CEngineDocument> document = std::make_unique<CEngineDocument>();
  std::vector<PdfRef<CLayoutPageObject>> objects;
};

struct Writer {
  Writer() {
    EXPECT_EQ(writer->GetType(), 10u);
    EXPECT_TRUE(writer->Open(nullptr));
    EXPECT_TRUE(writer->SetOutputStream(holder.Get()));
  }
  std::string Output() const { return Bytes(*holder->streams.at(0)); }
  // The holder owns the streams, so it outlives the writer.
  PdfRef<Holder> holder{new Holder};
  PdfRef<CTextWriter> writer{static_cast<CTextWriter*>(NewTextWriter())};
};

TEST(TextWriter, PagesAreSeparatedAndEachParagraphIsOneLine) {
  Writer w;
  Document document(10);
  LaidOut& first = document.Page(0);
  CTextFrame& frame = AddFrame(first.page);
  CTextParagraph& paragraph = AddTextParagraph(frame, {L"Hello", L"world"}, 72, 700);
  AddWord(AddLine(paragraph), L"again", CPdfiumRect::FromLRBT(72, 122, 680, 692));
  AddTextParagraph(frame, {L"\u4E2D\u6587"}, 72, 600);
  CTextParagraph& floating = AddParagraph(AddFloatingLine(frame));
  AddWord(AddLine(floating), L"aside", CPdfiumRect::FromLRBT(400, 450, 100, 112));
  // Paragraphs, floating lines and tables of all frames go from the top of
  // the page down; the table's cells (from the top row, each cell once)
  // stand in the table's place.
  AddTextParagraph(AddFrame(first.page), {L"second"}, 72, 500);
  CTableGrid& table = AddTable(first.page, {100, 150, 200}, {72, 172, 272}, {{0, 2, 0, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}});
  AddTextParagraph(*table.GetCellAt(0, 0)->CreateFrame(CTextFrame()), {L"tall"}, 80, 120);
  AddTextParagraph(*table.GetCellAt(1, 1)->CreateFrame(CTextFrame()), {L"upper"}, 180, 180);
  AddTextParagraph(*table.GetCellAt(0, 1)->CreateFrame(CTextFrame()), {L"lower"}, 180, 120);
  ASSERT_TRUE(w.writer->WritePage(document.Last(), nullptr));

  for (int page = 2; page <= 10; ++page) {
    document.Page(page - 1);
    ASSERT_TRUE(w.writer->WritePage(document.Last(), nullptr));
  }
  std::string expected = "\xEF\xBB\xBF" + Separator(1) + "Hello world again \r\n" +
                         "\xE4\xB8\xAD\xE6\x96\x87 \r\n" + "second \r\n" + "tall \r\n" + "upper \r\n" + "lower \r\n" + "aside \r\n";
  for (int page = 2; page <= 10; ++page) expected += "\f\r\n" + Separator(page);
  EXPECT_EQ(w.Output(), expected);

  EXPECT_TRUE(w.writer->Save(nullptr));
  EXPECT_EQ(w.holder->streams[0]->refs, 0) << "Save lets the stream go";
  EXPECT_FALSE(w.writer->WritePage(document.Last(), nullptr)) << "no stream after Save";
}

// A line of words, each given by its text and its left and right edges on
// one baseline (12-point words).
CTextParagraph& AddPlacedLine(CTextParagraph& paragraph, const std::vector<std::pair<std::wstring, std::pair<float, float>>>& words,
                              float baseline) {
  CTextLine& line = AddLine(paragraph);
  for (const auto& [text, edges] : words) AddWord(line, text, CPdfiumRect::FromLRBT(edges.first, edges.second, baseline - 3, baseline + 9));
  return paragraph;
}

TEST(TextWriter, WordsJoinAsTheyStandAndSplitWordsJoinAgain) {
  const struct {
    const char* name;
    std::vector<std::vector<std::pair<std::wstring, std::pair<float, float>>>> lines;
    std::string text;
  } cases[] = {
      {"a word space", {{{L"two", {72, 100}}, {L"words", {103, 140}}}}, "two words"},
      {"a font change inside a word", {{{L"ASN1_", {72, 110}}, {L"SUCCESS", {110.2f, 160}}, {L"if", {164, 170}}}},
       "ASN1_SUCCESS if"},
      {"punctuation after a letter", {{{L"\u03C3\u03BA\u03CD\u03BB", {72, 100}}, {L"\u03BF.", {100, 108}}}},
       "\xCF\x83\xCE\xBA\xCF\x8D\xCE\xBB\xCE\xBF."},
      {"East Asian letters spaced out", {{{L"\u4E2D", {72, 84}}, {L"\u6587", {90, 102}}}}, "\xE4\xB8\xAD\xE6\x96\x87"},
      {"Korean words keep their spaces", {{{L"\uD55C\uAD6D\uC5B4", {72, 100}}, {L"\uBB38\uC11C", {104, 124}}}},
       "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xEB\xAC\xB8\xEC\x84\x9C"},
      {"a hyphen splitting a word at the line end", {{{L"po-", {72, 90}}}, {{L"sition", {72, 110}}}}, "position"},
      {"a dash at the line end", {{{L"one", {72, 90}}, {L"-", {94, 100}}}, {{L"two", {72, 90}}}}, "one - two"},
      {"East Asian text running on", {{{L"\u4E2D", {72, 84}}}, {{L"\u6587", {72, 84}}}}, "\xE4\xB8\xAD\xE6\x96\x87"},
  };
  for (const auto& c : cases) {
    Writer w;
    TestPage page;
    CTextParagraph& paragraph = AddParagraph(AddColumn(AddBand(AddFrame(page.page()))));
    float baseline = 700;
    for (const auto& line : c.lines) {
      AddPlacedLine(paragraph, line, baseline);
      baseline -= 14;
    }
    ASSERT_TRUE(w.writer->WritePage(page.object(), nullptr)) << c.name;
    EXPECT_EQ(w.Output(), "\xEF\xBB\xBF" + Separator(1) + c.text + " \r\n") << c.name;
  }
}

TEST(TextWriter, ColumnsAreReadInTheirOrder) {
  // Two columns side by side, each a paragraph of two lines; the layout
  // numbered the left one first although the right one starts higher. A
  // heading above both comes first.
  Writer w;
  TestPage page;
  CTextFrame& frame = AddFrame(page.page());
  CTextParagraph& heading = AddTextParagraph(frame, {L"Heading"}, 72, 740);
  heading.orderNumber = 1;
  CTextBand& band = AddBand(frame);
  CTextParagraph& left = AddParagraph(AddColumn(band));
  AddPlacedLine(left, {{L"left", {72, 100}}, {L"one", {104, 130}}}, 700);
  AddPlacedLine(left, {{L"left", {72, 100}}, {L"two", {104, 130}}}, 686);
  left.orderNumber = 2;
  CTextParagraph& right = AddParagraph(AddColumn(band));
  AddPlacedLine(right, {{L"right", {320, 350}}, {L"one", {354, 380}}}, 710);
  AddPlacedLine(right, {{L"right", {320, 350}}, {L"two", {354, 380}}}, 696);
  right.orderNumber = 3;
  ASSERT_TRUE(w.writer->WritePage(page.object(), nullptr));
  EXPECT_EQ(w.Output(), "\xEF\xBB\xBF" + Separator(1) + "Heading \r\nleft one left two \r\nright one right two \r\n");
}

// A range of pages keeps the pages' numbers in their document.
TEST(TextWriter, APageRangeKeepsTheSourcePageNumbers) {
  Writer w;
  Document document(7);
  for (int index : {3, 4, 6}) {
    AddTextParagraph(AddFrame(document.Page(index).page), {L"p" + std::to_wstring(index + 1)}, 72, 700);
    ASSERT_TRUE(w.writer->WritePage(document.Last(), nullptr));
  }
  EXPECT_EQ(w.Output(), "\xEF\xBB\xBF" + Separator(4) + "p4 \r\n\f\r\n" + Separator(5) + "p5 \r\n\f\r\n" +
                            Separator(7) + "p7 \r\n");
}

// Pages that belong to no document are numbered in the order written, from
// 1 again after Open.
TEST(TextWriter, OpenRestartsTheNumberingOfPagesWithoutADocument) {
  Writer w;
  PdfRef<CLayoutPageObject> page(new CLayoutPageObject(std::make_shared<CLayoutPage>()));
  ASSERT_TRUE(w.writer->WritePage(page.Get(), nullptr));
  ASSERT_TRUE(w.writer->WritePage(page.Get(), nullptr));
  EXPECT_TRUE(w.writer->Open(nullptr));
  ASSERT_TRUE(w.writer->WritePage(page.Get(), nullptr));
  EXPECT_EQ(w.Output(), "\xEF\xBB\xBF" + Separator(1) + "\f\r\n" + Separator(2) + Separator(1));
}

// A page prepared on another thread (a layout lane) comes out with the
// bytes it would have unprepared, its number in its document kept, even
// once everything but the prepared part has left the page.
TEST(TextWriter, APreparedPageIsWrittenAsItWouldBeUnprepared) {
  Writer plain, ahead;
  Document document(5);
  for (int index : {1, 4}) {
    LaidOut& laidOut = document.Page(index);
    CTextFrame& frame = AddFrame(laidOut.page);
    AddTextParagraph(frame, {L"page", std::to_wstring(index + 1)}, 72, 700);
    AddTextParagraph(frame, {L"more"}, 72, 600);
    ASSERT_TRUE(plain.writer->WritePage(document.Last(), nullptr));
    ahead.writer->PreparePage(laidOut.page);
    ASSERT_TRUE(laidOut.page.writerAhead);
    laidOut.page.KeepOnlyPrepared();
    EXPECT_TRUE(laidOut.page.items.empty());
    ASSERT_TRUE(ahead.writer->WritePage(document.Last(), nullptr));
  }
  EXPECT_EQ(ahead.Output(), plain.Output());
  EXPECT_EQ(plain.Output(), "\xEF\xBB\xBF" + Separator(2) + "page 2 \r\nmore \r\n\f\r\n" + Separator(5) +
                                "page 5 \r\nmore \r\n");
  EXPECT_TRUE(ahead.writer->PreparedPageStandsAlone());
}

TEST(TextWriter, MissingStreamsAndShortWritesFail) {
  PdfRef<Holder> holder(new Holder);
  PdfRef<CTextWriter> writer(static_cast<CTextWriter*>(NewTextWriter()));
  TestPage page;
  AddTextParagraph(AddFrame(page.page()), {L"text"}, 72, 700);
  EXPECT_FALSE(writer->WritePage(page.object(), nullptr)) << "no stream yet";
  EXPECT_FALSE(writer->SetOutputStream(nullptr));
  PdfRef<Holder> none(new Holder);
  none->available = 0;
  EXPECT_FALSE(writer->SetOutputStream(none.Get())) << "a holder without a stream";

  holder->writeLimit = 2;
  EXPECT_FALSE(writer->SetOutputStream(holder.Get())) << "the mark cut short";
  // The stream is still held; now the page breaks off after two letters.
  holder->streams[0]->writeLimit = Separator(1).size() + 2;
  EXPECT_FALSE(writer->WritePage(page.object(), nullptr)) << "the text cut short";
  holder->streams[0]->writeLimit = UINT64_MAX;
  ASSERT_TRUE(writer->WritePage(page.object(), nullptr));
  std::string out = Bytes(*holder->streams[0]);
  EXPECT_NE(out.find(Separator(1) + "te" + Separator(1) + "text \r\n"), std::string::npos)
      << "the failed page keeps its number";
  EXPECT_FALSE(writer->WritePage(holder.Get(), nullptr)) << "not a page object";
  EXPECT_FALSE(writer->WritePage(nullptr, nullptr));
}

TEST(TextWriterHostile, TextsThatAreNotUnicodeStayValidUtf8) {
  Writer w;
  TestPage page;
  std::wstring hostile = L"a\x01\x1F";
  hostile += static_cast<wchar_t>(0xFFFE);
  hostile += static_cast<wchar_t>(0xD800);  // lone high surrogate
  hostile += L"b";
  hostile += static_cast<wchar_t>(0xDC00);  // lone low surrogate
  hostile += static_cast<wchar_t>(0x110000);
  hostile += static_cast<wchar_t>(0xD83D);  // a pair is joined
  hostile += static_cast<wchar_t>(0xDE00);
  AddTextParagraph(AddFrame(page.page()), {hostile, L""}, 72, 700);
  ASSERT_TRUE(w.writer->WritePage(page.object(), nullptr));
  std::string out = w.Output();
  EXPECT_NE(out.find("a\x01\x1F\xEF\xBF\xBE" "b\xEF\xBF\xBD\xF0\x9F\x98\x80  \r\n"), std::string::npos);
  // Every byte sequence decodes.
  const auto* p = reinterpret_cast<const unsigned char*>(out.data());
  for (size_t i = 0; i < out.size();) {
    uint32_t cp = 0;
    i += DecodeUtf8(p + i, out.size() - i, &cp);
    ASSERT_NE(cp, kInvalidUtf8) << "at byte " << i;
    ASSERT_FALSE(cp >= 0xD800 && cp <= 0xDFFF);
  }
}

}  // namespace
