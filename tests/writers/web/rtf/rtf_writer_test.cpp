// The RTF writer end to end over laid-out pages built in the tests: the
// document's header, tables and sections, streams that fail, and hostile
// pages.

#include "writers/web/rtf/rtf_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "layout/model/image_output_stream.h"
#include "layout/model/page_link.h"
#include "layout/model/path_element.h"
#include "layout/table/grid/table_cell.h"
#include "layout/table/grid/table_grid.h"
#include "writers/web/rtf/rtf_ahead_budget.h"
#include "writers/web/rtf/rtf_page_ahead.h"
#include "tests/layout/model/page_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/writers/web/rtf/rtf_metafile_reader.h"
#include "tests/writers/web/rtf/rtf_test_util.h"
#include "tests/writers/web/web_test_fixture.h"

namespace {

using namespace web_test;
using rtf_test::BracesBalance;
using rtf_test::Count;

constexpr char kHeader[] = "{\\rtf1\\mac\\deff0";
constexpr char kBlack[] = "{\\colortbl\\red0\\green0\\blue0;}";

struct Writer {
  Writer() {
    EXPECT_EQ(writer->GetType(), 9u);
    EXPECT_TRUE(writer->Open(nullptr));
    EXPECT_TRUE(writer->SetOutputStream(holder.Get()));
  }
  std::string Output() const { return Bytes(*holder->streams.at(0)); }
  PdfRef<Holder> holder{new Holder};
  PdfRef<CRtfWriter> writer{static_cast<CRtfWriter*>(NewRtfWriter())};
};

TEST(RtfWriter, PagesBecomeSectionsOfTheirDisplayedSize) {
  Writer w;
  TestPage first(612, 792);
  TestPage turned(612, 792, 90);
  ASSERT_TRUE(w.writer->WritePage(first.object(), nullptr));
  ASSERT_TRUE(w.writer->WritePage(turned.object(), nullptr));
  EXPECT_TRUE(w.writer->Save(nullptr));
  EXPECT_EQ(w.Output(), std::string(kHeader) + kBlack +
                            "\\paperw12240\\paperh15840\\margl0\\margr0\\margt0\\margb0\\sectd\\sbknone\\par"
                            "\\sect\\sectd\\sbkpage\\pgwsxn15840\\pghsxn12240\\par}");
  EXPECT_EQ(w.holder->streams[0]->refs, 0) << "the stream is released";
  EXPECT_GE(w.holder->streams[0]->flushes, 1);
  const std::string saved = w.Output();
  EXPECT_TRUE(w.writer->Save(nullptr)) << "a second Save changes nothing";
  EXPECT_EQ(w.Output(), saved);
}

// Readers draw a shape's dash style solid, so a dashed outline is written
// as its dashes (the pattern running on round the corners), after its
// fill without an outline; a translucent fill keeps its opacity.
TEST(RtfWriter, DashedOutlinesAreWrittenAsTheirDashesAndFillsKeepTheirAlpha) {
  Writer w;
  TestPage page;
  // The third fill lets half the page show through.
  page.laidOut->source = layout_test::LoadPage(layout_test::OnePagePdf(
      "/GS1 gs 1 0 0 rg 2 w [10 5] 0 d 100 100 m 150 100 l S\n"
      "[20 10] 5 d 100 300 40 40 re B\n"
      "/GS2 gs [] 0 d 300 300 40 40 re f\n",
      "<< /ExtGState << /GS1 << /ca 1 >> /GS2 << /ca 0.5 >> >> >>"));
  page.page().Load(page.laidOut->source.page, nullptr);
  page.AddPaths();
  ASSERT_EQ(page.page().pathElements.size(), 3u);
  ASSERT_TRUE(w.writer->WritePage(page.object(), nullptr));
  EXPECT_TRUE(w.writer->Save(nullptr));
  const std::string out = w.Output();
  EXPECT_TRUE(rtf_test::BracesBalance(out));
  // 50 points of [10 5]: dashes at 0, 15, 30 and 45 (the last cut to 5).
  EXPECT_EQ(rtf_test::Count(out, "{\\sp{\\sn shapeType}{\\sv 20}}"), 4u + 8u) << out;
  EXPECT_NE(out.find("\\shpleft2000\\shptop13840\\shpright2200\\shpbottom13840"), std::string::npos) << "first dash";
  EXPECT_NE(out.find("\\shpleft2900\\shptop13840\\shpright3000\\shpbottom13840"), std::string::npos) << "last dash, cut";
  // The square (160 points round, [20 10] from 5 in): dashes at 0 (15
  // long), 25, 55, 85, 115 and 145, the pattern going on round the
  // corners; the two dashes over the corners at 40 and 120 make two lines
  // each: eight lines.
  EXPECT_EQ(rtf_test::Count(out, "{\\sp{\\sn lineDashing}{\\sv 0}}"), rtf_test::Count(out, "lineDashing"))
      << "no dash style left to draw solid";
  EXPECT_EQ(rtf_test::Count(out, "{\\sp{\\sn shapeType}{\\sv 75}}"), 1u) << "the square's fill, as a picture";
  EXPECT_EQ(rtf_test::Count(out, "{\\sp{\\sn shapeType}{\\sv 0}}"), 1u) << "the translucent fill";
  EXPECT_NE(out.find("{\\sp{\\sn fillOpacity}{\\sv 32768}}"), std::string::npos) << "half the fill";
  EXPECT_EQ(rtf_test::Count(out, "{\\sp{\\sn fillOpacity}"), 1u);
}

// A page's shapes are written in drawing order, text boxes among them,
// before the body's text and without "\\shpz" (Writer stacks shapes that
// carry it out of order: fills over the body's text, pictures over the text
// boxes drawn over them). Within one z-index the page's order stays: a
// dashed outline's dashes come after its fill, over it.
TEST(RtfWriter, ShapesAreWrittenInDrawingOrder) {
  Writer w;
  TestPage page;
  page.laidOut->source =
      layout_test::LoadPage(layout_test::OnePagePdf("[10 5] 0 d 1 0 0 rg 300 300 40 40 re B\n"
                                                    "[] 0 d 100 100 m 200 200 l S\n",
                                                    "<< >>"));
  page.page().Load(page.laidOut->source.page, nullptr);
  page.AddPaths();
  ASSERT_EQ(page.page().pathElements.size(), 2u);
  page.page().pathElements[0]->orderNumber = 20;
  page.page().pathElements[1]->orderNumber = 30;
  AddTextParagraph(AddFrame(page.page()), {L"body"}, 72, 700);
  CTextParagraph& box = AddTextParagraph(AddFrame(page.page()), {L"boxed"}, 300, 320);
  box.orderNumber = 25;
  ASSERT_TRUE(w.writer->WritePage(page.object(), nullptr));
  ASSERT_TRUE(w.writer->Save(nullptr));
  const std::string out = w.Output();
  EXPECT_TRUE(rtf_test::BracesBalance(out));
  EXPECT_EQ(out.find("\\shpz"), std::string::npos);
  // The square's fill is a picture (RectangleFillsBecomePicturesBehindTheText).
  const size_t fill = out.find("{\\sp{\\sn shapeType}{\\sv 75}}");
  const size_t dash = out.find("{\\sp{\\sn shapeType}{\\sv 20}}");
  const size_t text = out.find("{\\sp{\\sn shapeType}{\\sv 202}}");
  // The stroke from (100, 100) to (200, 200), drawn last.
  const size_t line = out.find("\\shpleft2000\\shptop13840\\shpright4000\\shpbottom11840");
  ASSERT_NE(fill, std::string::npos) << out;
  ASSERT_NE(line, std::string::npos) << out;
  EXPECT_LT(fill, dash) << "the square's fill under its dashes";
  EXPECT_LT(dash, text) << "the text box over the square";
  EXPECT_LT(text, line) << "the line over the text box";
  EXPECT_LT(out.rfind("\\shp{"), out.find(" body}")) << "the body's text after every shape";
}

TEST(RtfWriter, TextUsesTheFontAndColourTablesInOrderOfUse) {
  Writer w;
  TestPage page;
  CTextParagraph& paragraph = AddTextParagraph(AddFrame(page.page()), {L"red", L"plain", L"again"}, 72, 700);
  CTextLine& line = *paragraph.lines.front();
  line.rect = CPdfiumRect::FromLRBT(72, 300, 697, 709);
  auto word = line.words.begin();
  (*word)->textColor = Rgb(1, 0, 0);
  (*word)->fontName = L"Caf\u00E9 {Bold}";
  ++word;
  (*word)->backgroundColor = Rgb(1, 1, 0);
  ++word;
  (*word)->fontName = L"liberation serif";
  ASSERT_TRUE(w.writer->WritePage(page.object(), nullptr));
  ASSERT_TRUE(w.writer->Save(nullptr));
  const std::string out = w.Output();
  EXPECT_NE(out.find("{\\fonttbl{\\f0 Caf\\u233? \\{Bold\\};}{\\f1 Liberation Serif;}{\\f2 liberation serif;}}"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red255\\green255\\blue0;}"),
            std::string::npos);
  EXPECT_NE(out.find("\\f0\\fs24\\cf1\\b0"), std::string::npos);
  EXPECT_NE(out.find("\\f1\\fs24\\cf0\\chcbpat2\\b0"), std::string::npos) << "black needs no new entry";
  EXPECT_EQ(out.substr(out.size() - 7), "again}}") << "the flow's last paragraph mark is taken off";
  for (unsigned char c : out) EXPECT_LT(c, 0x80);
}

// The shape ids are drawn at random: one document written twice differs
// only in them.
std::string WithoutShapeIds(const std::string& rtf) {
  static const std::regex ids("\\\\shplid[0-9]+|\\{\\\\sn lTxid\\}\\{\\\\sv [0-9]+\\}");
  return std::regex_replace(rtf, ids, "#");
}

CTextWord& WordAt(CTextParagraph& paragraph, size_t i) { return **std::next(paragraph.lines.front()->words.begin(), i); }

// Two pages that share a font and a colour and each bring new ones; the
// second one's table has text of its own.
struct TwoPages {
  TwoPages() {
    CTextParagraph& one = AddTextParagraph(AddFrame(first.page()), {L"red", L"plain"}, 72, 700);
    one.lines.front()->rect = CPdfiumRect::FromLRBT(72, 300, 697, 709);
    WordAt(one, 0).fontName = L"A";
    WordAt(one, 0).textColor = Rgb(1, 0, 0);
    WordAt(one, 1).fontName = L"B";
    CTextParagraph& two = AddTextParagraph(AddFrame(second.page()), {L"plain", L"green", L"red"}, 72, 700);
    two.lines.front()->rect = CPdfiumRect::FromLRBT(72, 300, 697, 709);
    WordAt(two, 0).fontName = L"B";
    WordAt(two, 1).fontName = L"C";
    WordAt(two, 1).textColor = Rgb(0, 1, 0);
    WordAt(two, 2).fontName = L"A";
    WordAt(two, 2).textColor = Rgb(1, 0, 0);
    WordAt(two, 2).backgroundColor = Rgb(0, 0, 1);
    CTableGrid& table = AddTable(second.page(), {100, 150}, {72, 172}, {{0, 1, 0, 1}});
    CTextParagraph& cell = AddParagraph(AddColumn(AddBand(*table.GetCellAt(0, 0)->CreateFrame(CTextFrame()))));
    CTextWord& word = AddWord(AddLine(cell), L"cell", CPdfiumRect::FromLRBT(80, 120, 120, 132));
    word.fontName = L"D";
    word.textColor = Rgb(0, 1, 0);
    cell.lines.front()->rect = word.rect;
  }
  TestPage first, second;
};

// A page built ahead, on the thread that laid it out, numbers its fonts
// and colours in tables of its own; written at its turn, those numbers
// become the document's: the document comes out as if every page had been
// written at its turn, also when the page kept nothing but what was built.
TEST(RtfWriter, PagesBuiltAheadGiveTheDocumentOfPagesWrittenAtTheirTurn) {
  std::vector<std::string> outputs;
  for (int ahead : {0, 1, 2, 3}) {
    TwoPages pages;
    Writer w;
    TestPage* both[] = {&pages.first, &pages.second};
    for (int i = 0; i < 2; ++i) {
      CLayoutPage& page = both[i]->page();
      if ((ahead >> i & 1) != 0) {
        w.writer->PreparePage(page);
        ASSERT_NE(dynamic_cast<CRtfPageAhead*>(page.writerAhead.get()), nullptr);
        page.KeepOnlyPrepared();
      }
      ASSERT_TRUE(w.writer->WritePage(both[i]->object(), nullptr)) << ahead << " " << i;
    }
    ASSERT_TRUE(w.writer->Save(nullptr));
    outputs.push_back(WithoutShapeIds(w.Output()));
  }
  for (size_t i = 1; i < outputs.size(); ++i) EXPECT_EQ(outputs[i], outputs[0]) << i;
  const std::string& out = outputs[0];
  // Page two's table (its shapes come before its text) brings D and green.
  EXPECT_NE(out.find("{\\fonttbl{\\f0 A;}{\\f1 B;}{\\f2 D;}{\\f3 C;}}"), std::string::npos) << out;
  EXPECT_NE(out.find("{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green255\\blue0;"
                     "\\red0\\green0\\blue255;}"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("{\\f2\\fs24\\cf2\\b0\\i0\\ul0\\strike0 cell}"), std::string::npos) << out;
  // The blank before a word, a run of the word before it, takes the page's
  // wider gap.
  EXPECT_NE(out.find("{\\f1\\fs24\\charscalex120\\cf0\\b0\\i0\\ul0\\strike0  }{\\f3\\fs24\\cf2\\b0\\i0\\ul0\\strike0 green}"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("{\\f0\\fs24\\cf1\\chcbpat3\\b0\\i0\\ul0\\strike0 red}"), std::string::npos)
      << "page one's font and colour again, a new background";
  EXPECT_NE(out.find("\\brdrcf0"), std::string::npos) << "the table's borders";
  for (unsigned char c : out) ASSERT_LT(c, 0x80) << "no number is left a mark";
}

// A page is built ahead only within bounds: one whose bytes would pass the
// limit of a page, or of all the pages held ahead, is left to its turn.
TEST(RtfWriter, APageTooLargeToHoldIsLeftToItsTurn) {
  TwoPages pages;
  EXPECT_EQ(CRtfPageAhead::Build(pages.second.page(), 64, nullptr), nullptr);
  const std::unique_ptr<CRtfPageAhead> built = CRtfPageAhead::Build(pages.second.page(), 1 << 20, nullptr);
  ASSERT_NE(built, nullptr);
  EXPECT_GT(built->Output().Bytes().size(), 64u);
  EXPECT_EQ(built->Output().OwnFonts().Entries(), (std::vector<std::string>{"D", "B", "C", "A"}))
      << "numbered in the page's order of use";

  // The pages of one output held ahead share a budget: a page that finds
  // no room is left to its turn, and each page gives its share back.
  auto budget = std::make_shared<CRtfAheadBudget>(size_t{100} << 10);
  std::unique_ptr<CRtfPageAhead> held = CRtfPageAhead::Build(pages.second.page(), 1 << 20, budget);
  ASSERT_NE(held, nullptr);
  const size_t share = budget->Held();
  EXPECT_GE(share, held->Output().Bytes().size());
  EXPECT_EQ(CRtfPageAhead::Build(pages.first.page(), 1 << 20, budget), nullptr) << "no room for a second page";
  EXPECT_EQ(budget->Held(), share) << "the page left to its turn holds nothing";
  held.reset();
  EXPECT_EQ(budget->Held(), 0u);
  EXPECT_NE(CRtfPageAhead::Build(pages.first.page(), 1 << 20, budget), nullptr) << "room again";
  EXPECT_EQ(budget->Held(), 0u);
}

TEST(RtfWriter, NothingIsWrittenWithoutPagesOrStream) {
  {
    Writer w;
    EXPECT_FALSE(w.writer->Save(nullptr)) << "no page, no document";
    EXPECT_TRUE(w.Output().empty());
  }
  PdfRef<Holder> holder(new Holder);
  PdfRef<CRtfWriter> writer(static_cast<CRtfWriter*>(NewRtfWriter()));
  TestPage page;
  EXPECT_FALSE(writer->WritePage(page.object(), nullptr)) << "before SetOutputStream";
  EXPECT_FALSE(writer->SetOutputStream(nullptr));
  holder->available = 0;
  EXPECT_FALSE(writer->SetOutputStream(holder.Get()));
  EXPECT_FALSE(writer->WritePage(page.object(), nullptr));
  EXPECT_FALSE(writer->WritePage(holder.Get(), nullptr)) << "not a page object";
  EXPECT_FALSE(writer->Save(nullptr));
}

TEST(RtfWriter, ReleaseWithoutSaveStillWritesTheDocument) {
  PdfRef<Holder> holder(new Holder);
  {
    PdfRef<CRtfWriter> writer(static_cast<CRtfWriter*>(NewRtfWriter()));
    ASSERT_TRUE(writer->SetOutputStream(holder.Get()));
    TestPage page;
    ASSERT_TRUE(writer->WritePage(page.object(), nullptr));
  }
  const std::string out = Bytes(*holder->streams[0]);
  EXPECT_EQ(out.rfind(kHeader, 0), 0u);
  EXPECT_EQ(out.back(), '}');
}

TEST(RtfWriter, AShortHostWriteFailsTheSave) {
  Writer w;
  TestPage page;
  AddTextParagraph(AddFrame(page.page()), {L"some", L"text"}, 72, 700);
  ASSERT_TRUE(w.writer->WritePage(page.object(), nullptr));
  w.holder->streams[0]->writeLimit = 40;
  EXPECT_FALSE(w.writer->Save(nullptr));
  EXPECT_EQ(w.Output().size(), 40u);
  EXPECT_NE(w.Output().back(), '}');
}

// A page whose picture the temporary file refuses (a file size limit of
// 16 KiB, below the 64 KiB picture and above the page's own text, stands in
// for a full disk) fails and is taken back, instead of being written with
// an empty picture; with room again the page is written with its data.
TEST(RtfWriterHostile, APictureTheDiskRefusesFailsThePage) {

  Writer w;
  TestPage page;
  AddTextParagraph(AddFrame(page.page()), {L"text"}, 72, 700);
  page.page().pictureElements.push_back(std::make_shared<LargePicture>());
  bool written = true;
  {
    vantrel::testing::FileSizeLimit full(16 * 1024);
    written = w.writer->WritePage(page.object(), nullptr);
  }
  EXPECT_FALSE(written);
  ASSERT_TRUE(w.writer->WritePage(page.object(), nullptr));
  EXPECT_TRUE(w.writer->Save(nullptr));
  const std::string out = w.Output();
  EXPECT_EQ(Count(out, "\\jpegblip"), 1u) << "the refused page was taken back";
  EXPECT_EQ(Count(out, "6a6a6a6a"), 1u << 14) << "the page written later holds the picture's bytes";
}

// A page holding everything the writer reads, with hostile values.
TEST(RtfWriterHostile, HostilePagesGiveBalancedAsciiDocuments) {
  Writer w;
  TestPage page(612, 792, 0, "1 0 0 rg 10 10 100 50 re f 0 0 m 10 10 l S");
  page.AddPaths();
  std::wstring text = L"a\x01\x1F{}\\";
  text += static_cast<wchar_t>(0xFFFE);
  text += static_cast<wchar_t>(0xD800);
  text += static_cast<wchar_t>(0xDFFF);
  text += static_cast<wchar_t>(0x7FFFFFFF);
  CTextFrame& frame = AddFrame(page.page());
  CTextParagraph& paragraph = AddTextParagraph(frame, {text, L"\\par}{\\rtf1", L"x"}, 72, 700);
  CTextLine& line = *paragraph.lines.front();
  line.rect = CPdfiumRect::FromLRBT(72, 300, 697, 709);
  std::vector<PageLink> links(6);
  const wchar_t* targets[] = {L"javascript:alert(1)", L"data:text/html,<b>", L"file:///etc/passwd",
                              L"\"}} {\\field x", L"a\\b{c}", L"6"};
  for (size_t i = 0; i < links.size(); ++i) {
    links[i].kind = static_cast<PageLinkKind>(1 + i % 4);
    links[i].target = targets[i];
  }
  size_t i = 0;
  for (auto& word : line.words) word->link = &links[i++ % links.size()];
  for (size_t k = 0; k < links.size(); ++k) {
    CTextWord& linked = AddWord(line, L"link", CPdfiumRect::FromLRBT(300 + 30 * k, 320 + 30 * k, 697, 709));
    linked.link = &links[k];
  }
  CTextWord& odd = AddWord(line, L"huge", CPdfiumRect::FromLRBT(1e30f, -1e30f, std::nanf(""), 1e30f));
  odd.fontSize = 1e30f;
  odd.fontName = L"}{\\";
  odd.enclosure = 99;
  CTextWord& negative = AddWord(line, L"neg", CPdfiumRect::FromLRBT(-50, -10, 900, 1000));
  negative.fontSize = -4;
  // Floating lines with a turned frame and a table with text.
  CTextParagraph& floating = AddParagraph(AddFloatingLine(AddFrame(page.page(), 3)));
  AddWord(AddLine(floating), L"side {note}", CPdfiumRect::FromLRBT(500, 512, 100, 300));
  CTableGrid& table = AddTable(page.page(), {100, 150, 200}, {72, 172, 272}, {{0, 2, 0, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}});
  AddTextParagraph(*table.GetCellAt(0, 0)->CreateFrame(CTextFrame()), {L"cell}{"}, 80, 120);
  ASSERT_TRUE(w.writer->WritePage(page.object(), nullptr));
  TestPage empty(0, 0);
  ASSERT_TRUE(w.writer->WritePage(empty.object(), nullptr));
  ASSERT_TRUE(w.writer->Save(nullptr));
  const std::string out = w.Output();
  EXPECT_TRUE(BracesBalance(out));
  for (unsigned char c : out) ASSERT_TRUE(c < 0x80) << "only ASCII";
  EXPECT_EQ(out.find("{\\rtf1", 1), std::string::npos) << "text stays text";
  EXPECT_EQ(Count(out, "HYPERLINK"), 8u) << "of nine linked words, the page link writes no field";
  EXPECT_NE(out.find("\\fs32766"), std::string::npos) << "the size is kept within range";
  EXPECT_NE(out.find("\\paperw12240"), std::string::npos);
}

// A page that fills a table of its own is not built ahead: its numbers
// past the full table would not be the document's 0.
TEST(RtfWriterHostile, ManyColoursReuseBlackBeyondTheTable) {
  for (bool ahead : {false, true}) {
    Writer w;
    TestPage page;
    CTextLine& line = AddLine(AddParagraph(AddColumn(AddBand(AddFrame(page.page())))));
    line.rect = CPdfiumRect::FromLRBT(0, 600, 100, 112);
    for (int i = 0; i < 70000; ++i) {
      CTextWord& word = AddWord(line, L"x", CPdfiumRect::FromLRBT(0, 1, 100, 112));
      word.textColor = Rgb((i & 255) / 255.0f, ((i >> 8) & 255) / 255.0f, ((i >> 16) & 255) / 255.0f);
    }
    if (ahead) {
      w.writer->PreparePage(page.page());
      EXPECT_EQ(page.page().writerAhead, nullptr);
    }
    ASSERT_TRUE(w.writer->WritePage(page.object(), nullptr));
    ASSERT_TRUE(w.writer->Save(nullptr));
    const std::string out = w.Output();
    EXPECT_TRUE(BracesBalance(out));
    EXPECT_EQ(Count(out, "\\red"), 65535u);
    EXPECT_EQ(out.find("\\cf65535"), std::string::npos);
  }
}

}  // namespace

// Writer brings freeforms anchored after the document's first text in
// front of the text, but keeps pictures behind it: a rectangle's opaque
// fill is written as a picture of one pixel in its colour, in a paragraph
// a twip high before the other shapes, kept a twip inside the page (a
// picture as large as the page goes to the next page). A fill drawn over
// a freeform stays a freeform, so that it stays over it, as does a fill
// drawn over a word and other figures and translucent fills; an outline
// is drawn apart, in front.
TEST(RtfWriter, RectangleFillsBecomePicturesBehindTheText) {
  Writer w;
  TestPage first;
  ASSERT_TRUE(w.writer->WritePage(first.object(), nullptr)) << "a page before, as Writer's first text";
  TestPage page;
  page.laidOut->source = layout_test::LoadPage(layout_test::OnePagePdf(
      "0 0 1 rg 0 0 612 792 re f\n"
      "0 1 0 rg 0 0 1 RG 100 600 m 300 600 l 300 700 l 100 700 l h B\n"
      "200 200 m 300 200 l 250 300 l h f\n"
      "1 0 0 rg 240 240 50 50 re f\n"
      "0 1 1 rg 400 100 100 100 re f\n"
      "/GS1 gs 400 400 50 50 re f\n",
      "<< /ExtGState << /GS1 << /ca 0.5 >> >> >>"));
  page.page().Load(page.laidOut->source.page, nullptr);
  page.AddPaths();
  ASSERT_EQ(page.page().pathElements.size(), 6u);
  for (size_t i = 0; i < 6; ++i) page.page().pathElements[i]->orderNumber = 10 * (i + 1);
  CTextFrame& frame = AddFrame(page.page());
  AddTextParagraph(frame, {L"body"}, 72, 700).lines.front()->words.front()->orderNumber = 45;
  // Drawn before the cyan square over it.
  AddTextParagraph(frame, {L"under"}, 420, 150).lines.front()->words.front()->orderNumber = 46;
  ASSERT_TRUE(w.writer->WritePage(page.object(), nullptr));
  ASSERT_TRUE(w.writer->Save(nullptr));
  const std::string out = w.Output();
  EXPECT_TRUE(rtf_test::BracesBalance(out));
  // A bitmap header of 40 bytes, then blue, green, red and padding.
  const std::string dib = "{\\pict\\dibitmap0\\picw1\\pich1\\picwgoal";
  EXPECT_EQ(rtf_test::Count(out, "{\\sp{\\sn shapeType}{\\sv 75}}"), 2u) << out;
  const size_t blue = out.find("\\shpleft1\\shptop1\\shpright12239\\shpbottom15839");
  ASSERT_NE(blue, std::string::npos) << out;
  const std::string header = "280000000100000001000000010018000000000004000000" + std::string(32, '0');
  EXPECT_NE(out.find(dib + "12238\\pichgoal15838 " + header + "ff000000}"), std::string::npos) << out;
  const size_t green = out.find("\\shpleft2000\\shptop1840\\shpright6000\\shpbottom3840");
  ASSERT_NE(green, std::string::npos) << out;
  EXPECT_NE(out.find(dib + "4000\\pichgoal2000 " + header + "00ff0000}", green), std::string::npos);
  const size_t band = out.rfind("\\pard\\plain\\sl-1 ", blue);
  ASSERT_NE(band, std::string::npos);
  EXPECT_EQ(out.find("\\par", band + 5), out.find("\\par", green)) << "both in the one paragraph";
  EXPECT_GT(band, out.find("\\sect\\sectd")) << "on the second page";
  // The green rectangle's outline, the triangle, the red square over it,
  // the cyan square over "under" and the translucent square stay
  // freeforms, after the pictures.
  EXPECT_EQ(rtf_test::Count(out, "{\\sp{\\sn shapeType}{\\sv 0}}"), 5u);
  EXPECT_NE(out.find("\\shpleft8000\\shptop11840\\shpright10000\\shpbottom13840"), std::string::npos) << out;
  EXPECT_EQ(rtf_test::Count(out, "{\\sp{\\sn fillOpacity}{\\sv 0}}"), 1u) << "the outline without its fill";
  EXPECT_GT(out.find("{\\sp{\\sn shapeType}{\\sv 0}}"), green);
  EXPECT_LT(out.rfind("\\shp{"), out.find(" body}"));
}

// The opaque fill of another figure than a rectangle with words drawn over
// it is written as a metafile picture behind the text, in the pictures'
// paragraph, its outline a freeform without fill; without words over it,
// or drawn over a word, it stays a freeform. A fill drawn over an outline
// (which Writer would bring in front of a picture) stays a freeform too,
// unless words lie on it.
TEST(RtfWriter, FillsOfOtherFiguresUnderWordsBecomeMetafiles) {
  Writer w;
  TestPage first;
  ASSERT_TRUE(w.writer->WritePage(first.object(), nullptr)) << "a page before, as Writer's first text";
  // A circle of four cubic quarters.
  auto circle = [](double cx, double cy, double r) {
    const double k = 0.5522847 * r;
    const double p[] = {cx + r, cy,     cx + r, cy + k, cx + k, cy + r, cx,     cy + r, cx - k, cy + r,
                        cx - r, cy + k, cx - r, cy,     cx - r, cy - k, cx - k, cy - r, cx,     cy - r,
                        cx + k, cy - r, cx + r, cy - k, cx + r, cy};
    std::string path = std::to_string(p[0]) + " " + std::to_string(p[1]) + " m";
    for (int i = 2; i < 26; i += 2) {
      path += " " + std::to_string(p[i]) + " " + std::to_string(p[i + 1]);
      if (i % 6 == 0) path += " c";
    }
    return path + " ";
  };
  TestPage page;
  page.laidOut->source = layout_test::LoadPage(layout_test::OnePagePdf(
      "1 1 0 rg " + circle(200, 500, 60) + "f\n" +
          "0 1 0 rg 400 400 m 500 400 l 450 480 l h f\n"
          "0 0 1 rg " +
          circle(200, 200, 40) + "f\n" + "1 0 0 rg 0 0 0 RG " + circle(400, 200, 40) + "B\n" +
          "50 650 100 50 re S 0 1 1 rg 100 660 100 30 re f\n"
          "300 650 100 50 re S 350 660 100 30 re f\n",
      "<< >>"));
  page.page().Load(page.laidOut->source.page, nullptr);
  page.AddPaths();
  ASSERT_EQ(page.page().pathElements.size(), 8u);
  for (size_t i = 0; i < 8; ++i) page.page().pathElements[i]->orderNumber = 10 * (i + 1);
  CTextFrame& frame = AddFrame(page.page());
  const struct {
    const wchar_t* text;
    float x, y;
    uint64_t order;
  } words[] = {{L"over", 170, 497, 15}, {L"under", 180, 197, 25}, {L"red", 390, 197, 45}, {L"cyan", 360, 672, 85}};
  for (const auto& word : words)
    AddTextParagraph(frame, {word.text}, word.x, word.y).lines.front()->words.front()->orderNumber = word.order;
  ASSERT_TRUE(w.writer->WritePage(page.object(), nullptr));
  ASSERT_TRUE(w.writer->Save(nullptr));
  const std::string out = w.Output();
  EXPECT_TRUE(rtf_test::BracesBalance(out));
  // The yellow circle under "over" and the red one under "red".
  ASSERT_EQ(rtf_test::Count(out, "\\wmetafile8"), 2u) << out;
  const size_t yellow = out.find("\\shpleft2800\\shptop4640\\shpright5200\\shpbottom7040");
  const size_t red = out.find("\\shpleft7200\\shptop11040\\shpright8800\\shpbottom12640");
  ASSERT_NE(yellow, std::string::npos) << out;
  ASSERT_NE(red, std::string::npos) << out;
  EXPECT_LT(yellow, red) << "in drawing order";
  const rtf_test::Metafile under = rtf_test::ReadMetafile(out, yellow);
  const rtf_test::Metafile redUnder = rtf_test::ReadMetafile(out, red);
  ASSERT_TRUE(under.valid);
  ASSERT_TRUE(redUnder.valid);
  EXPECT_EQ(under.brushColor, 0x00FFFFu);
  EXPECT_EQ(redUnder.brushColor, 0x0000FFu);
  ASSERT_EQ(under.polygons.size(), 1u);
  const double area = std::numbers::pi * 1200 * 1200;
  EXPECT_NEAR(std::abs(rtf_test::TwiceArea(under.polygons[0])) / 2, area, 0.002 * area);
  // The cyan rectangle under "cyan" lies over an outline, but words are on
  // it; the one under no word stays a freeform.
  EXPECT_EQ(rtf_test::Count(out, "\\dibitmap0"), 1u);
  EXPECT_NE(out.find("\\shpleft7000\\shptop2040\\shpright9000\\shpbottom2640"), std::string::npos);
  // All in the pictures' paragraph of the second page, before the other
  // shapes and the body.
  const size_t band = out.rfind("\\pard\\plain\\sl-1 ", yellow);
  ASSERT_NE(band, std::string::npos);
  EXPECT_GT(band, out.find("\\sect\\sectd"));
  EXPECT_EQ(out.find("\\par", band + 5), out.find("\\par", red));
  EXPECT_LT(out.find("\\par", red), out.find("{\\sp{\\sn shapeType}{\\sv 0}}"));
  // The triangle, the blue circle drawn over "under", the red circle's
  // outline, both outlines and the cyan rectangle over the first one.
  EXPECT_EQ(rtf_test::Count(out, "{\\sp{\\sn shapeType}{\\sv 0}}"), 6u);
  EXPECT_EQ(rtf_test::Count(out, "{\\sp{\\sn fillOpacity}{\\sv 0}}"), 3u) << "three outlines without fill";
  EXPECT_LT(out.rfind("\\shp{"), out.find(" over}"));
}
