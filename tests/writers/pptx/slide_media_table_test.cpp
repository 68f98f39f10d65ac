// Pictures moved or copied into media parts, and tables with their borders, spans,
// merges and fills.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "api/std_file_stream.h"
#include "tests/writers/pptx/slide_fixture.h"

namespace {

using namespace vantrel::testing;
using namespace pptx_test;

std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  return bytes;
}

// A stream over a file written with `bytes`.
std::shared_ptr<IBinaryStream> FileWith(const std::vector<uint8_t>& bytes) {
  std::string path = ScratchDir() + "/picture.jpg";
  WriteFileBytes(path, bytes.data(), bytes.size());
  return std::make_shared<CStdFileStream>(path, std::ios::in | std::ios::binary);
}

// A stream that reports a size and then reads nothing.
class ShortStream final : public IBinaryStream {
 public:
  uint32_t GetKind() override { return kBinaryStreamKindStandard; }
  bool IsOpen() override { return true; }
  void Destroy() override { delete this; }
  bool IsEnd() override { return false; }
  int64_t GetSize() override { return 10000; }
  int64_t Read(void*, int64_t) override { return 0; }
  int64_t Seek(int64_t, int32_t) override { return 0; }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Tell() override { return 0; }
  bool Flush() override { return true; }
};

// A package that holds its parts, and so made no folder for them, makes
// the media folder all the same.
TEST(Picture, BytesAreCopiedIntoAMediaPartAndEmbedded) {
  for (bool held : {false, true}) {
    SCOPED_TRACE(held);
    SlideFixture fixture(held);
    std::vector<uint8_t> bytes = Pattern(8192 + 17);
    auto picture = fixture.page->AddPicture();
    picture->SetName(L"0");
    picture->SetBounds({12700, 25400, 38100, 50800});
    picture->SetImage(FileWith(bytes), 10, 20);
    ParsedXml xml(fixture.SlideText());
    auto* pic = xml.First("p:sld/p:cSld/p:spTree/p:pic");
    ASSERT_TRUE(pic);
    EXPECT_EQ(ChildNames(pic), (std::vector<std::string>{"p:nvPicPr", "p:blipFill", "p:spPr"}));
    EXPECT_EQ(Attr(ParsedXml::Below(pic, "p:nvPicPr/p:cNvPicPr/a:picLocks")[0], "noChangeAspect"), "1");
    EXPECT_EQ(ChildNames(ParsedXml::Below(pic, "p:spPr")[0]),
              (std::vector<std::string>{"a:xfrm", "a:prstGeom", "a:noFill"}));
    std::string embed = Attr(ParsedXml::Below(pic, "p:blipFill/a:blip")[0], "r:embed");
    EXPECT_EQ(RelationshipOf(fixture.RelationshipsText(), embed), "image ../media/image1.jpg");
    EXPECT_EQ(ReadFileBytes(Narrow(fixture.package->GetFolder()) + "/ppt/media/image1.jpg"), bytes);
    auto* ext = ParsedXml::Below(pic, "p:spPr/a:xfrm/a:ext")[0];
    EXPECT_EQ(Attr(ext, "cx") + " " + Attr(ext, "cy"), "25400 25400");
    // The exporter's file moved into the package.
    EXPECT_FALSE(PathExists(ScratchDir() + "/picture.jpg"));
  }
}

// A picture handed over as a link is copied: the package holds the bytes in
// a file of its own, and the link and its target stay.
TEST(Picture, ALinkIsCopiedNotMoved) {
  SlideFixture fixture;
  std::vector<uint8_t> bytes = Pattern(300);
  const std::string target = ScratchDir() + "/target.jpg";
  const std::string link = ScratchDir() + "/link.jpg";
  WriteFileBytes(target, bytes.data(), bytes.size());
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  auto picture = fixture.page->AddPicture();
  picture->SetBounds({0, 0, 100, 100});
  picture->SetImage(std::make_shared<CStdFileStream>(link, std::ios::in | std::ios::binary), 1, 1);
  const std::string media = Narrow(fixture.package->GetFolder()) + "/ppt/media/image1.jpg";
  EXPECT_EQ(ReadFileBytes(media), bytes);
  struct stat st {};
  ASSERT_EQ(lstat(media.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_TRUE(PathExists(target));
}

// Streams that cannot give their bytes: the picture leaves the slide with
// no relationship and no media file, and the next picture takes number 1.
TEST(Picture, HostileStreamsRemoveThePicture) {
  std::vector<std::shared_ptr<IBinaryStream>> streams = {
      nullptr, FileWith({}),
      std::make_shared<CStdFileStream>(ScratchDir() + "/missing.jpg", std::ios::in | std::ios::binary),
      std::make_shared<ShortStream>()};
  for (size_t i = 0; i < streams.size(); ++i) {
    SlideFixture fixture;
    auto picture = fixture.page->AddPicture();
    picture->SetBounds({0, 0, 100, 100});
    picture->SetImage(streams[i], 1, 1);
    ParsedXml xml(fixture.SlideText());
    EXPECT_TRUE(xml.All("p:sld/p:cSld/p:spTree/p:pic").empty()) << i;
    EXPECT_EQ(ParsedXml(fixture.RelationshipsText()).All("Relationships/Relationship").size(), 1u) << i;
    std::string media = Narrow(fixture.package->GetFolder()) + "/ppt/media/image1.jpg";
    EXPECT_FALSE(PathExists(media)) << i;
    auto next = fixture.page->AddPicture();
    next->SetImage(FileWith(Pattern(10)), 1, 1);
    EXPECT_TRUE(PathExists(media)) << i;
  }
}

TEST(Table, FrameGridRowsAndCells) {
  SlideFixture fixture;
  auto table = fixture.page->AddTable();
  ASSERT_TRUE(table);
  table->SetBounds({100, 200, 50, 500});
  table->SetRowCount(1);
  table->SetColumnCount(3);
  table->SetRowHeights({300});
  table->SetColumnWidths({10, 20, 30});
  auto row = table->NewRow();
  row->SetHeight(300);
  auto cell = row->NewCell();
  ASSERT_TRUE(cell->NewParagraph());
  row->NewCell()->SetEmpty();
  row->NewCell();  // never filled: keeps one empty paragraph
  table->Finish();
  ParsedXml xml(fixture.SlideText());
  auto* frame = xml.First("p:sld/p:cSld/p:spTree/p:graphicFrame");
  EXPECT_EQ(ChildNames(frame), (std::vector<std::string>{"p:nvGraphicFramePr", "p:xfrm", "a:graphic"}));
  EXPECT_EQ(Attr(ParsedXml::Below(frame, "p:nvGraphicFramePr/p:cNvPr")[0], "name"), "Table2");
  EXPECT_EQ(Attr(ParsedXml::Below(frame, "p:nvGraphicFramePr/p:cNvGraphicFramePr/a:graphicFrameLocks")[0], "noGrp"),
            "1");
  auto* off = ParsedXml::Below(frame, "p:xfrm/a:off")[0];
  auto* ext = ParsedXml::Below(frame, "p:xfrm/a:ext")[0];
  EXPECT_EQ(Attr(off, "x") + " " + Attr(off, "y") + " " + Attr(ext, "cx") + " " + Attr(ext, "cy"), "100 200 50 300");
  auto* data = ParsedXml::Below(frame, "a:graphic/a:graphicData")[0];
  EXPECT_EQ(Attr(data, "uri"), "http://schemas.openxmlformats.org/drawingml/2006/table");
  auto* tbl = ParsedXml::Below(data, "a:tbl")[0];
  EXPECT_EQ(ChildNames(tbl), (std::vector<std::string>{"a:tblPr", "a:tblGrid", "a:tr"}));
  EXPECT_EQ(Value(ParsedXml::Below(tbl, "a:tblPr/a:tableStyleId")[0]), "{2D5ABB26-0587-4C30-8999-92F81FD0307C}");
  auto columns = ParsedXml::Below(tbl, "a:tblGrid/a:gridCol");
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(Attr(columns[2], "w"), "30");
  EXPECT_EQ(Attr(ParsedXml::Below(tbl, "a:tr")[0], "h"), "300");
  auto cells = ParsedXml::Below(tbl, "a:tr/a:tc");
  ASSERT_EQ(cells.size(), 3u);
  for (auto* tc : cells) {
    EXPECT_EQ(ChildNames(tc), (std::vector<std::string>{"a:txBody", "a:tcPr"}));
    EXPECT_EQ(ParsedXml::Below(tc, "a:txBody/a:p").size(), 1u);
  }
  auto* empty = ParsedXml::Below(cells[1], "a:txBody/a:p")[0];
  EXPECT_EQ(Attr(ParsedXml::Below(empty, "a:pPr/a:lnSpc/a:spcPct")[0], "val"), "100000");
  EXPECT_EQ(Attr(ParsedXml::Below(empty, "a:endParaRPr")[0], "sz"), "600");
}

TEST(Table, CellBordersSpansMergesAndFill) {
  struct Border {
    float width;
    uint32_t color;
    std::string w;
    std::string rgb;
    std::string alpha;
  } borders[] = {
      {0.75f, 0xFF000000u, "9525", "000000", "100000"},
      {0.75f, 0u, "9525", "000000", "0"},
      {-0.5f, 0x80FF8000u, "0", "FF8000", "50196"},
      {2.25f, 0xFF123456u, "28575", "123456", "100000"},
  };
  for (const Border& b : borders) {
    SlideFixture fixture;
    auto cell = fixture.page->AddTable()->NewRow()->NewCell();
    TableCellBorder border;
    border.width = b.width;
    border.color = b.color;
    cell->SetRow(1);
    cell->SetColumn(2);
    cell->SetRowSpan(2);
    cell->SetColumnSpan(0);
    cell->SetHorizontalMerge(0);
    cell->SetVerticalMerge(1);
    cell->SetLeftBorder({}, border);
    cell->SetRightBorder({}, border);
    cell->SetTopBorder({}, border);
    cell->SetBottomBorder({}, border);
    cell->SetBounds({1, 2, 3, 4});
    cell->ClearLeftMargin();
    cell->ClearRightMargin();
    cell->ClearTopMargin();
    cell->ClearBottomMargin();
    cell->SetFillColor(0xAA, 0xBB, 0xCC);
    ParsedXml xml(fixture.SlideText());
    auto* tc = xml.First("p:sld/p:cSld/p:spTree/p:graphicFrame/a:graphic/a:graphicData/a:tbl/a:tr/a:tc");
    EXPECT_EQ(Attr(tc, "rowSpan"), "2");
    EXPECT_EQ(Attr(tc, "gridSpan"), "");
    EXPECT_EQ(Attr(tc, "hMerge"), "");
    EXPECT_EQ(Attr(tc, "vMerge"), "1");
    auto* properties = ParsedXml::Below(tc, "a:tcPr")[0];
    EXPECT_EQ(ChildNames(properties), (std::vector<std::string>{"a:lnL", "a:lnR", "a:lnT", "a:lnB", "a:solidFill"}));
    EXPECT_EQ(Attr(properties, "marL") + Attr(properties, "marR") + Attr(properties, "marT") +
                  Attr(properties, "marB"),
              "0000");
    auto* line = ParsedXml::Below(properties, "a:lnB")[0];
    EXPECT_EQ(ChildNames(line), (std::vector<std::string>{"a:solidFill", "a:prstDash"}));
    EXPECT_EQ(Attr(line, "w"), b.w);
    EXPECT_EQ(Attr(ParsedXml::Below(line, "a:solidFill/a:srgbClr")[0], "val"), b.rgb);
    EXPECT_EQ(Attr(ParsedXml::Below(line, "a:solidFill/a:srgbClr/a:alpha")[0], "val"), b.alpha);
    EXPECT_EQ(Attr(ParsedXml::Below(line, "a:prstDash")[0], "val"), "solid");
    EXPECT_EQ(Attr(ParsedXml::Below(properties, "a:solidFill/a:srgbClr")[0], "val"), "AABBCC");
  }
}

}  // namespace

// A cell's paragraph keeps its left indent (the text's inset, which the
// layout keeps narrow enough for the cell's lines); a right indent and a
// hanging first line are left out. A text box's paragraph keeps them all.
TEST(Table, CellParagraphsTakeNoRightIndentOrHangingLine) {
  SlideFixture fixture;
  auto cell = fixture.page->AddTable()->NewRow()->NewCell();
  auto format = cell->NewParagraph()->NewProperties();
  format->SetFrameLeftIndent(91440);
  format->SetFrameRightIndent(45720);
  format->SetFirstLineIndent(-30000);
  auto boxed = fixture.page->AddTextLine()->NewParagraph()->NewProperties();
  boxed->SetFrameLeftIndent(91440);
  boxed->SetFirstLineIndent(-30000);
  ParsedXml xml(fixture.SlideText());
  auto* inCell = xml.First("p:sld/p:cSld/p:spTree/p:graphicFrame/a:graphic/a:graphicData/a:tbl/a:tr/a:tc/a:txBody/a:p/a:pPr");
  ASSERT_TRUE(inCell);
  EXPECT_EQ(Attr(inCell, "marL") + "|" + Attr(inCell, "marR") + "|" + Attr(inCell, "indent"), "91440||0");
  auto* inBox = xml.First("p:sld/p:cSld/p:spTree/p:sp/p:txBody/a:p/a:pPr");
  ASSERT_TRUE(inBox);
  EXPECT_EQ(Attr(inBox, "marL") + "|" + Attr(inBox, "indent"), "91440|-30000");
}

// The space before a cell's first paragraph becomes the cell's top margin
// (Impress sets none above a box's first paragraph, so the line would rise
// by it), where the space and the line leave room in the cell (in a cell
// they fill, a margin makes Impress grow the row); later paragraphs and text boxes keep their space before.
TEST(Table, FirstCellParagraphsSpaceBeforeBecomesTheTopMargin) {
  struct Case {
    int32_t height;  // EMU
    int32_t pitch;   // hundredths of a point, 0 for none
    int32_t space;
    std::string marT;
  } cases[] = {
      {381000, 0, 870, "110490"},     // 8.7 points in a 30-point cell
      {381000, 1000, 870, "110490"},  // room enough beside a 10-point line
      {228600, 925, 582, "73914"},  // 18-point row, 9.25-point line
      {190500, 1402, 98, "0"},      // 15-point row that space and line fill
      {203200, 1402, 98, "0"},      // within two points of filling a 16-point row
      {381000, 0, 0, "0"},
      {381000, 0, -50, "0"},
      {381000, 0, 200000, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.space);
    SlideFixture fixture;
    auto cell = fixture.page->AddTable()->NewRow()->NewCell();
    cell->SetBounds({0, 0, 914400, c.height});
    cell->ClearTopMargin();
    auto first = cell->NewParagraph()->NewProperties();
    first->SetFrameSpaceBefore(c.space);
    if (c.pitch) first->SetFrameLineSpacing(c.pitch);
    cell->NewParagraph()->NewProperties()->SetFrameSpaceBefore(300);
    fixture.page->AddTextLine()->NewParagraph()->NewProperties()->SetFrameSpaceBefore(450);
    ParsedXml xml(fixture.SlideText());
    auto* tc = xml.First("p:sld/p:cSld/p:spTree/p:graphicFrame/a:graphic/a:graphicData/a:tbl/a:tr/a:tc");
    ASSERT_TRUE(tc);
    EXPECT_EQ(Attr(ParsedXml::Below(tc, "a:tcPr")[0], "marT"), c.marT);
    auto paragraphs = ParsedXml::Below(tc, "a:txBody/a:p/a:pPr");
    ASSERT_EQ(paragraphs.size(), 2u);
    // Where the space stays with the paragraph, it is written there.
    auto kept = ParsedXml::Below(paragraphs[0], "a:spcBef/a:spcPts");
    if (c.marT == "0" && c.space > 0) {
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(Attr(kept[0], "val"), std::to_string(std::min(c.space, 158400)));
    } else if (c.space > 0) {
      EXPECT_TRUE(kept.empty());
    }
    auto second = ParsedXml::Below(paragraphs[1], "a:spcBef/a:spcPts");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(Attr(second[0], "val"), "300");
    auto boxed = xml.All("p:sld/p:cSld/p:spTree/p:sp/p:txBody/a:p/a:pPr/a:spcBef/a:spcPts");
    ASSERT_EQ(boxed.size(), 1u);
    EXPECT_EQ(Attr(boxed[0], "val"), "450");
  }
}
