// The plain-text writer: byte-order mark, page separators with the pages'
// own numbers, one line per paragraph, short writes, and texts that are
// not valid UTF-32.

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
    objects.emplace_back(new CLayoutPageObject(laidOut));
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
  // A second frame follows the first one's floating lines; the table's
  // cells (from the top row, each cell once) come before the first
  // paragraph below the table's top: the floating one, whose box is empty.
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
                         "\xE4\xB8\xAD\xE6\x96\x87 \r\n" + "tall \r\n" + "upper \r\n" + "lower \r\n" + "aside \r\n" + "second \r\n";
  for (int page = 2; page <= 10; ++page) expected += "\f\r\n" + Separator(page);
  EXPECT_EQ(w.Output(), expected);

  EXPECT_TRUE(w.writer->Save(nullptr));
  EXPECT_EQ(w.holder->streams[0]->refs, 0) << "Save lets the stream go";
  EXPECT_FALSE(w.writer->WritePage(document.Last(), nullptr)) << "no stream after Save";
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
  PdfRef<CLayoutPageObject> page(new CLayoutPageObject(std::make_shared<LaidOut>()));
  ASSERT_TRUE(w.writer->WritePage(page.Get(), nullptr));
  ASSERT_TRUE(w.writer->WritePage(page.Get(), nullptr));
  EXPECT_TRUE(w.writer->Open(nullptr));
  ASSERT_TRUE(w.writer->WritePage(page.Get(), nullptr));
  EXPECT_EQ(w.Output(), "\xEF\xBB\xBF" + Separator(1) + "\f\r\n" + Separator(2) + Separator(1));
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
