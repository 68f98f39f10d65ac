// A test driver writes pages through the element model into a streamed
// package, saving between pages: word/document.xml is a complete document
// after every save, and the finished package reads back in python-docx and
// LibreOffice with its texts, formatting, tables, sections and lists.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/office_tools.h"
#include "tests/writers/docx/docx_test_package.h"
#include "writers/docx/docx_default_content.h"
#include "writers/docx/docx_document_part.h"
#include "writers/docx/docx_numbering_part.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/vml/picture.h"
#include "writers/docx/vml/shape.h"
#include "writers/docx/wml/body.h"
#include "writers/docx/wml/border.h"
#include "writers/docx/wml/document.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/paragraph_properties.h"
#include "writers/docx/wml/run.h"
#include "writers/docx/wml/run_properties.h"
#include "writers/docx/wml/section_properties.h"
#include "writers/docx/wml/table.h"
#include "writers/docx/wml/table_cell.h"
#include "writers/docx/wml/table_cell_properties.h"
#include "writers/docx/wml/table_grid.h"
#include "writers/docx/wml/table_properties.h"
#include "writers/docx/wml/table_row.h"
#include "writers/docx/wml/table_row_properties.h"

namespace {

using namespace vantrel::testing;

struct PageSize {
  int32_t width, height;
};
// A4 portrait, Letter landscape, A4 portrait.
constexpr PageSize kSizes[] = {{11906, 16838}, {15840, 12240}, {11906, 16838}};

// A fresh streamed package as the writer opens it.
std::shared_ptr<CDocxPackage> OpenPackage() {
  auto package = CreateDocxPackage(L"");
  if (!package) return nullptr;
  WriteDefaultContent(*package);
  package->SetDefaultAppProperties();
  package->SetDefaultCoreProperties();
  package->SetOption2(true);
  package->SetStreamMode(true);
  return package;
}

std::shared_ptr<wml::CBody> Body(CDocxPackage& package) {
  return package.GetDocumentPart()->GetRoot()->GetBody();
}

void AddText(wml::CParagraph& paragraph, const std::wstring& text, bool bold, bool italic,
             int32_t halfPoints) {
  auto run = paragraph.AddRun();
  run->AddText(text, true);
  auto rPr = run->AddRPr();
  if (bold) rPr->AddB(true);
  if (italic) rPr->AddI(true);
  rPr->AddSz(halfPoints);
  rPr->SetRFontsAscii(L"Times New Roman");
}

void SetPage(wml::CSectionProperties& section, const PageSize& size) {
  section.SetPgSzW(size.width);
  section.SetPgSzH(size.height);
  section.SetPgMarTop(1440);
  section.SetPgMarRight(1800);
  section.SetPgMarBottom(1440);
  section.SetPgMarLeft(1800);
  section.SetPgMarHeader(851);
  section.SetPgMarFooter(992);
  section.SetPgMarGutter(0);
  section.AddType(3);
}

void AddListItem(CXmlDocument* doc, wml::CBody& body, uint32_t numId, const std::wstring& text) {
  auto p = body.AddParagraph();
  AddText(*p, text, false, false, 24);
  wml::CElement numPr(doc, p->AddPPr()->AddChildInOrder("w:numPr", true));
  CXmlNode(doc, numPr.AddChildInOrder("w:numId", true)).SetAttributeUInt("w:val", numId);
  CXmlNode(doc, numPr.AddChildInOrder("w:ilvl", true)).SetAttributeInt("w:val", 0);
}

NumberedListInfo Numbered(int32_t item, int32_t start) {
  NumberedListInfo info;
  info.fontName = L"Times New Roman";
  info.fontSize = 24;
  info.suffixKind = 1;
  info.numberFormat = 1;
  info.itemNumber = item;
  info.textAfter = L".";
  info.startValue = start;
  return info;
}

void AddTable(CXmlDocument* doc, wml::CBody& body, int page) {
  auto table = body.AddTable();
  auto grid = table->AddTblGrid();
  grid->AddGridCol(2880);
  grid->AddGridCol(2880);
  for (int r = 0; r < 3; ++r) {
    auto row = table->AddRow();
    for (int c = 0; c < 2; ++c) {
      auto cell = row->AddCell();
      AddText(*cell->AddParagraph(),
              L"p" + std::to_wstring(page) + L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c),
              false, false, 20);
      cell->AddTcPr()->AddTcW(1, 2880);
    }
    CXmlNode height(doc, row->AddTrPr()->AddChildInOrder("w:trHeight", true));
    height.SetAttributeInt("w:val", 400);
  }
  auto tblPr = table->AddTblPr();
  tblPr->AddTblLook(0x0660);
  tblPr->AddTblInd(1, 0);
  for (auto border : {tblPr->AddTopBorder(), tblPr->AddBottomBorder()}) {
    border->SetVal(0);
    border->SetSz(4);
  }
}

// A small JPEG made by poppler from a corpus page.
std::string MakeJpeg() {
  std::string base = ScratchDir() + "/picture";
  RunToolUncached({"pdftoppm", "-jpeg", "-r", "10", "-f", "1", "-l", "1", "-singlefile",
                   CorpusPath("rl-images.pdf"), base});
  return base + ".jpg";
}

void AddPicture(CXmlDocument* doc, wml::CBody& body, uint64_t relationship) {
  auto run = body.AddParagraph()->AddRun();
  wml::CPicture pict(doc, run->AddChildInOrder("w:pict", false));
  auto shape = pict.AddShape();
  shape->SetStyle("width:100pt;height:120pt");
  CXmlNode image(doc, shape->AddChild("v:imagedata"));
  image.SetAttributeRelId("r:id", static_cast<int64_t>(relationship));
  image.SetAttributeString("o:title", "");
}

// Builds page `page` into the body; the content of the page-level tests.
void BuildPage(CDocxPackage& package, int page, bool last) {
  auto body = Body(package);
  CXmlDocument* doc = body->GetDocument();
  auto heading = body->AddParagraph();
  AddText(*heading, L"Page " + std::to_wstring(page + 1), true, false, 32);
  auto mixed = body->AddParagraph();
  mixed->AddPPr()->AddJc(1);
  AddText(*mixed, L"plain ", false, false, 22);
  AddText(*mixed, L"italic ", false, true, 22);
  AddText(*mixed, L"both", true, true, 22);
  AddTable(doc, *body, page);
  auto numbering = package.GetOrCreateNumberingPart();
  if (page == 0) {
    for (int item = 1; item <= 3; ++item) {
      AddListItem(doc, *body, numbering->AddNumberedList(Numbered(item, 1)),
                  L"numbered item " + std::to_wstring(item));
    }
  } else if (page == 1) {
    AddListItem(doc, *body, numbering->AddNumberedList(Numbered(5, 5)), L"item five");
    BulletListInfo bullet;
    bullet.fontName = L"Times New Roman";
    bullet.fontSize = 24;
    bullet.bulletText = L"\u2022";
    for (const wchar_t* text : {L"first bullet", L"second bullet"}) {
      AddListItem(doc, *body, numbering->AddBulletList(bullet), text);
    }
  } else {
    std::wstring path;
    uint64_t id = package.ReserveImage(path);
    ASSERT_NE(id, 0u);
    std::vector<uint8_t> jpeg = ReadFileBytes(MakeJpeg());
    ASSERT_FALSE(jpeg.empty());
    ASSERT_TRUE(WriteFileBytes(Narrow(path), jpeg.data(), jpeg.size()));
    AddPicture(doc, *body, id);
  }
  if (last) {
    SetPage(*body->AddSectPr(), kSizes[page % 3]);
  } else {
    SetPage(*body->AddParagraph()->AddPPr()->AddSectPr(), kSizes[page % 3]);
  }
}

std::string DocumentFile(CDocxPackage& package) {
  return ReadText(Narrow(package.GetFolder()) + "/word/document.xml");
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(DocxStream, PagesWrittenThroughTheElementModelReadBack) {
  auto package = OpenPackage();
  ASSERT_TRUE(package);
  const int pages = 3;
  for (int page = 0; page < pages; ++page) {
    if (page > 0) {
      ASSERT_TRUE(package->SaveMainPart());
      std::string file = DocumentFile(*package);
      EXPECT_EQ(PartProblems("word/document.xml", file), "") << page;
      EXPECT_EQ(Count(file, "<?xml"), 1u);
      EXPECT_EQ(Count(file, "<w:document"), 1u);
      EXPECT_EQ(file.substr(file.size() - 26), "\t</w:body>\n</w:document>\n\n");
      // The first page was printed whole; every later one leaves a line of
      // two tabs behind it.
      EXPECT_EQ(Count(file, "\n\t\t\n"), static_cast<size_t>(page - 1));
      EXPECT_TRUE(Body(*package)->GetParagraphs().empty()) << "the body is dropped once saved";
    }
    BuildPage(*package, page, page == pages - 1);
  }
  std::string docx = ScratchDir() + "/streamed.docx";
  ASSERT_TRUE(package->SaveToPath(Wide(docx)));
  EXPECT_EQ(RunToolUncached({"unzip", "-tq", docx}).exitCode, 0);
  for (const std::string& entry : ZipEntries(docx)) {
    if (entry.back() == '/' || entry.find(".jpg") != std::string::npos) continue;
    EXPECT_EQ(PartProblems(entry, ZipEntry(docx, entry)), "");
  }
  std::string file = ZipEntry(docx, "word/document.xml");
  EXPECT_EQ(Count(file, "\n\t\t\n"), 2u);

  auto read = RunDebianPython(
      "import docx, sys\n"
      "d = docx.Document(sys.argv[1])\n"
      "print('|'.join(p.text for p in d.paragraphs if p.text))\n"
      "for p in d.paragraphs[:2]:\n"
      "  print([(r.text, r.bold, r.italic, r.font.size.pt) for r in p.runs])\n"
      "print(len(d.tables), [(len(t.rows), len(t.columns)) for t in d.tables],\n"
      "      d.tables[2].cell(2, 1).text)\n"
      "print([(s.page_width.twips, s.page_height.twips, s.start_type) for s in d.sections])\n"
      "print(len(d.inline_shapes))\n",
      {docx});
  EXPECT_EQ(read.exitCode, 0) << read.output;
  EXPECT_EQ(read.output,
            "Page 1|plain italic both|numbered item 1|numbered item 2|numbered item 3|Page 2|"
            "plain italic both|item five|first bullet|second bullet|Page 3|plain italic both\n"
            "[('Page 1', True, None, 16.0)]\n"
            "[('plain ', None, None, 11.0), ('italic ', None, True, 11.0), ('both', True, True, "
            "11.0)]\n"
            "3 [(3, 2), (3, 2), (3, 2)] p2r2c1\n"
            "[(11906, 16838, 2), (15840, 12240, 2), (11906, 16838, 2)]\n"
            "0\n");

  std::string pdf = ConvertWithLibreOffice(docx);
  std::string text = PdfText(pdf);
  EXPECT_EQ(PdfPageCount(pdf), 3);
  for (const char* seen : {"1.", "2.", "3.", "5.", "\xE2\x80\xA2", "p0r0c0", "p2r2c1", "Page 3"}) {
    EXPECT_NE(text.find(seen), std::string::npos) << seen << "\n" << text;
  }
  EXPECT_EQ(text.find("4."), std::string::npos) << text;
}

TEST(DocxStream, AOnePageDocumentIsPrintedWhole) {
  auto package = OpenPackage();
  ASSERT_TRUE(package);
  BuildPage(*package, 0, true);
  std::string docx = ScratchDir() + "/one.docx";
  ASSERT_TRUE(package->SaveToPath(Wide(docx)));
  std::string file = ZipEntry(docx, "word/document.xml");
  EXPECT_EQ(Count(file, "\n\t\t\n"), 0u);
  EXPECT_EQ(file.substr(file.size() - 26), "\t</w:body>\n</w:document>\n\n");
  EXPECT_EQ(PartProblems("word/document.xml", file), "");
}

// A save that runs out of room leaves the file as the last save completed
// it and keeps the body, which the next save writes.
TEST(DocxStream, DamagedStreamSaveKeepsTheLastCompleteFile) {
  auto package = OpenPackage();
  ASSERT_TRUE(package);
  BuildPage(*package, 0, false);
  ASSERT_TRUE(package->SaveMainPart());
  std::string complete = DocumentFile(*package);
  BuildPage(*package, 1, false);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto previous = signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  tight.rlim_cur = complete.size() + 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  bool saved1 = package->SaveMainPart();
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(saved1);
  EXPECT_EQ(DocumentFile(*package), complete);
  EXPECT_FALSE(Body(*package)->GetParagraphs().empty());

  ASSERT_TRUE(package->SaveMainPart());
  std::string both = DocumentFile(*package);
  EXPECT_EQ(PartProblems("word/document.xml", both), "");
  EXPECT_NE(both.find("Page 2"), std::string::npos);
  EXPECT_EQ(both.rfind(complete.substr(0, complete.size() - 26), 0), 0u);

  // A file changed behind the package's back is not written over.
  std::string path = Narrow(package->GetFolder()) + "/word/document.xml";
  std::string tampered = both.substr(0, both.size() - 1);
  ASSERT_TRUE(WriteFileBytes(path, tampered.data(), tampered.size()));
  BuildPage(*package, 2, true);
  EXPECT_FALSE(package->SaveMainPart());
  EXPECT_EQ(ReadText(path), tampered);
}

// Pages saved ahead (printed on a helper thread while the next page is
// built in the part's other document) give the file that pages saved in
// turn give, byte for byte, and a save in turn writes what is still printed.
TEST(DocxStream, PagesSavedAheadGiveTheFileOfPagesSavedInTurn) {
  setenv("VANTREL_THREADS", "4", 1);
  auto inTurn = OpenPackage();
  auto ahead = OpenPackage();
  ASSERT_TRUE(inTurn && ahead);
  const int pages = 3;
  for (int page = 0; page < pages; ++page) {
    if (page > 0) {
      ASSERT_TRUE(inTurn->SaveMainPart());
      ASSERT_TRUE(ahead->SaveMainPartAhead());
      EXPECT_TRUE(Body(*ahead)->GetParagraphs().empty()) << page;
    }
    BuildPage(*inTurn, page, page == pages - 1);
    BuildPage(*ahead, page, page == pages - 1);
  }
  // The page saved ahead last is in the file once a save in turn returns.
  ASSERT_TRUE(ahead->SaveMainPart());
  ASSERT_TRUE(inTurn->SaveMainPart());
  EXPECT_EQ(DocumentFile(*ahead), DocumentFile(*inTurn));
  EXPECT_EQ(PartProblems("word/document.xml", DocumentFile(*ahead)), "");
  unsetenv("VANTREL_THREADS");
}

// A page saved ahead is appended by its printer once the file has changed
// since the last save (made in turn, or by an earlier printer the save in
// turn waited for): the file is never written over, and the saves from the
// one that waits for that print on fail. (A change made while a printer
// appends is another writer of the part file, which nothing guards.)
TEST(DocxStream, AFileChangedBeforeAPagePrintedAheadIsAppendedFailsTheSavesAfter) {
  setenv("VANTREL_THREADS", "4", 1);
  for (bool printedBefore : {false, true}) {
    SCOPED_TRACE(printedBefore ? "changed after a printer's append" : "changed after a save in turn");
    auto package = OpenPackage();
    ASSERT_TRUE(package);
    BuildPage(*package, 0, false);
    ASSERT_TRUE(package->SaveMainPart());
    std::string path = Narrow(package->GetFolder()) + "/word/document.xml";
    if (printedBefore) {
      BuildPage(*package, 1, false);
      ASSERT_TRUE(package->SaveMainPartAhead());
      // The save in turn waits for that page's printer to append it.
      BuildPage(*package, 2, false);
      ASSERT_TRUE(package->SaveMainPart());
    }
    std::string tampered = ReadText(path) + "x";
    ASSERT_TRUE(WriteFileBytes(path, tampered.data(), tampered.size()));
    BuildPage(*package, 3, false);
    package->SaveMainPartAhead();
    BuildPage(*package, 4, true);
    EXPECT_FALSE(package->SaveMainPart());
    EXPECT_FALSE(package->SaveToPath(Wide(ScratchDir() + "/x.docx")));
    EXPECT_EQ(ReadText(path), tampered);
  }
  unsetenv("VANTREL_THREADS");
}

// A page of text alone: a heading, a table and `paragraphs` paragraphs
// naming the page, then the page's section.
void BuildTextPage(CDocxPackage& package, int page, bool last, int paragraphs = 40) {
  auto body = Body(package);
  AddText(*body->AddParagraph(), L"Page " + std::to_wstring(page + 1), true, false, 32);
  AddTable(body->GetDocument(), *body, page);
  for (int n = 0; n < paragraphs; ++n) {
    AddText(*body->AddParagraph(), L"page " + std::to_wstring(page + 1) + L" line " + std::to_wstring(n),
            n % 2 == 0, n % 3 == 0, 22);
  }
  const PageSize& size = kSizes[page % 3];
  if (last) {
    SetPage(*body->AddSectPr(), size);
  } else {
    SetPage(*body->AddParagraph()->AddPPr()->AddSectPr(), size);
  }
}

// With more worker threads several pages saved ahead print at once (up to
// four, with a thread left for the page being built); the part is appended
// in page order all the same: byte for byte the file of pages saved in
// turn, at a save in between and at the end, and in the finished package.
TEST(DocxStream, PagesPrintedSeveralAtOnceGiveTheFileOfPagesSavedInTurn) {
  for (const char* threads : {"2", "3", "8"}) {
    SCOPED_TRACE(std::string("threads ") + threads);
    setenv("VANTREL_THREADS", threads, 1);
    auto inTurn = OpenPackage();
    auto ahead = OpenPackage();
    ASSERT_TRUE(inTurn && ahead);
    const int pages = 11;
    for (int page = 0; page < pages; ++page) {
      if (page > 0) {
        ASSERT_TRUE(inTurn->SaveMainPart());
        // A save in turn in the middle appends every print still pending
        // first.
        if (page == 6) {
          ASSERT_TRUE(ahead->SaveMainPart());
          EXPECT_EQ(DocumentFile(*ahead), DocumentFile(*inTurn));
        } else {
          ASSERT_TRUE(ahead->SaveMainPartAhead()) << page;
        }
        EXPECT_TRUE(Body(*ahead)->GetParagraphs().empty()) << page;
      }
      BuildTextPage(*inTurn, page, page == pages - 1, 20 + page * 7);
      BuildTextPage(*ahead, page, page == pages - 1, 20 + page * 7);
    }
    std::string aheadDocx = ScratchDir() + "/ahead" + threads + ".docx";
    std::string inTurnDocx = ScratchDir() + "/inturn" + threads + ".docx";
    ASSERT_TRUE(ahead->SaveToPath(Wide(aheadDocx)));
    ASSERT_TRUE(inTurn->SaveToPath(Wide(inTurnDocx)));
    std::string file = ZipEntry(aheadDocx, "word/document.xml");
    EXPECT_EQ(file, ZipEntry(inTurnDocx, "word/document.xml"));
    EXPECT_EQ(PartProblems("word/document.xml", file), "");
    EXPECT_EQ(Count(file, "Page "), static_cast<size_t>(pages));
    EXPECT_LT(file.find("page 10 line 82"), file.find("page 11 line 0"));
  }
  unsetenv("VANTREL_THREADS");
}

// A page printed ahead whose append runs out of room (a file size limit
// between the first and the second pending page) fails the save that
// appends it, whether that is the SaveAhead that finds the ring full (two
// threads: one pending print) or the next save in turn (eight threads: all
// three pending). The file stays the complete document of the pages before
// it, no later page is appended behind the gap (the page after it is small
// enough to fit), and every later save fails.
TEST(DocxStream, DamageAMiddlePrintThatCannotBeAppendedFailsTheSaves) {
  const int paragraphs[] = {40, 40, 80, 0, 0};
  for (const char* threads : {"2", "8"}) {
    SCOPED_TRACE(std::string("threads ") + threads);
    setenv("VANTREL_THREADS", threads, 1);
    // The file after pages 1 and 2, from pages saved in turn.
    auto inTurn = OpenPackage();
    ASSERT_TRUE(inTurn);
    std::vector<std::string> files;
    for (int page = 0; page < 3; ++page) {
      BuildTextPage(*inTurn, page, false, paragraphs[page]);
      ASSERT_TRUE(inTurn->SaveMainPart());
      files.push_back(DocumentFile(*inTurn));
    }

    auto package = OpenPackage();
    ASSERT_TRUE(package);
    BuildTextPage(*package, 0, false, paragraphs[0]);
    ASSERT_TRUE(package->SaveMainPart());
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previous = signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    tight.rlim_cur = (files[1].size() + files[2].size()) / 2;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    bool allAhead = true;
    for (int page = 1; page < 4; ++page) {
      BuildTextPage(*package, page, false, paragraphs[page]);
      allAhead = package->SaveMainPartAhead() && allAhead;
    }
    BuildTextPage(*package, 4, true, paragraphs[4]);
    bool last = package->SaveMainPart();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    signal(SIGXFSZ, previous);

    EXPECT_EQ(allAhead, std::string(threads) == "8");
    EXPECT_FALSE(last);
    std::string path = Narrow(package->GetFolder()) + "/word/document.xml";
    EXPECT_EQ(ReadText(path), files[1]);
    EXPECT_FALSE(package->SaveMainPart());
    EXPECT_FALSE(package->SaveToPath(Wide(ScratchDir() + "/gap.docx")));
    EXPECT_EQ(ReadText(path), files[1]);
  }
  unsetenv("VANTREL_THREADS");
}

TEST(DocxStream, HostileLinksInThePackageFolderAreNotFollowed) {
  std::string outside = ScratchDir();
  ASSERT_TRUE(WriteFileBytes(outside + "/victim.xml", "keep", 4));

  auto linkedDocument = OpenPackage();
  ASSERT_TRUE(linkedDocument);
  std::string folder = Narrow(linkedDocument->GetFolder());
  ASSERT_EQ(symlink((outside + "/victim.xml").c_str(), (folder + "/word/document.xml").c_str()), 0);
  BuildPage(*linkedDocument, 0, false);
  EXPECT_FALSE(linkedDocument->SaveMainPart());
  EXPECT_FALSE(linkedDocument->SaveToPath(Wide(ScratchDir() + "/x.docx")));
  EXPECT_EQ(ReadText(outside + "/victim.xml"), "keep");

  auto linkedMedia = OpenPackage();
  ASSERT_TRUE(linkedMedia);
  folder = Narrow(linkedMedia->GetFolder());
  ASSERT_EQ(symlink(outside.c_str(), (folder + "/word/media").c_str()), 0);
  ASSERT_EQ(symlink((outside + "/victim.xml").c_str(), (folder + "/word/planted.xml").c_str()), 0);
  std::wstring path;
  EXPECT_EQ(linkedMedia->ReserveImage(path), 0u);
  EXPECT_EQ(linkedMedia->AddImage(Wide(outside + "/victim.xml")), 0u);
  std::string docx = ScratchDir() + "/linked.docx";
  ASSERT_TRUE(linkedMedia->SaveToPath(Wide(docx)));
  for (const std::string& entry : ZipEntries(docx)) {
    EXPECT_EQ(entry.find("planted"), std::string::npos);
    EXPECT_EQ(entry.find("media"), std::string::npos);
  }
  EXPECT_EQ(RunToolUncached({"sh", "-c", "ls \"$1\"", "sh", outside}).output, "victim.xml\n");
}

}  // namespace
