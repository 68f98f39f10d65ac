// The Tesseract engine behind the OCR framework, on real scans: its words
// and boxes against the tesseract program on the same pixels and against
// the text layer of the document the scans were made from, its exports,
// cancelling through the progress advice, and hostile inputs.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <regex>
#include <sstream>

#include "platform/ocr/ocr_counted.h"
#include "platform/ocr/ocr_plain_text.h"
#include "platform/ocr/ocr_provider.h"
#include "platform/ocr/ocr_text.h"
#include "platform/pdf/render/pdfium_render_module.h"
#include "tests/platform/pdf/page/platform_environment.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/support/word_recall.h"

namespace {

using namespace ocr;
using vantrel::testing::CorpusPath;
using vantrel::testing::ScratchDir;

[[maybe_unused]] ::testing::Environment* const kPlatform =
    ::testing::AddGlobalTestEnvironment(new pagetest::PlatformEnvironment(&CPdfiumRenderModule::RegisterModule));

std::wstring Wide(const std::string& text) { return OcrWideFromUtf8(text.c_str()); }

std::string ReadText(const std::string& path) {
  auto bytes = vantrel::testing::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

struct Word {
  std::string text;
  int left, top, right, bottom;
};

// The words of an hOCR file with their pixel boxes, and the page's width.
std::vector<Word> HocrWords(const std::string& hocr, int* pageWidth) {
  std::smatch page;
  if (pageWidth && std::regex_search(hocr, page, std::regex("ocr_page[^>]*bbox 0 0 ([0-9]+) ([0-9]+)")))
    *pageWidth = std::stoi(page[1]);
  std::vector<Word> words;
  std::regex word("ocrx_word\"[^>]*title=\"bbox ([0-9]+) ([0-9]+) ([0-9]+) ([0-9]+)[^\"]*\">([^<]*)<");
  for (auto it = std::sregex_iterator(hocr.begin(), hocr.end(), word); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    std::string text = m[5];
    for (auto [from, to] : {std::pair<std::string, std::string>{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"},
                            {"&quot;", "\""}, {"&#39;", "'"}, {"&apos;", "'"}}) {
      for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
    }
    words.push_back({text, std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])});
  }
  return words;
}

// The words of `tesseract IMAGE - tsv`.
std::vector<Word> TesseractWords(const std::string& image) {
  auto result = vantrel::testing::RunTool({"tesseract", image, "-", "-l", "eng", "tsv"});
  std::vector<Word> words;
  std::istringstream lines(result.output);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    std::string cell;
    while (std::getline(fields, cell, '\t')) cells.push_back(cell);
    // Words of blanks only (tesseract reports them on rules) are no words.
    if (cells.size() < 12 || cells[0] != "5" || cells[11].find_first_not_of(" \t\r") == std::string::npos) continue;
    int left = std::stoi(cells[6]), top = std::stoi(cells[7]);
    words.push_back({cells[11], left, top, left + std::stoi(cells[8]), top + std::stoi(cells[9])});
  }
  return words;
}

// The words of pdftotext -bbox in points.
std::vector<Word> PdftotextWords(const std::string& pdf) {
  std::string html = vantrel::testing::RunTool({"pdftotext", "-bbox", "-f", "1", "-l", "1", pdf, "-"}).output;
  std::vector<Word> words;
  std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)<");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    // Kept in hundredths of a point.
    words.push_back({m[5], static_cast<int>(std::stod(m[1]) * 100), static_cast<int>(std::stod(m[2]) * 100),
                     static_cast<int>(std::stod(m[3]) * 100), static_cast<int>(std::stod(m[4]) * 100)});
  }
  return words;
}

class TesseractEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(InitializeOcrEngine(OcrEngineFolder().c_str(), engine_.Out()), kOcrOk) << OcrUtf8(GetOcrErrorText());
  }
  void TearDown() override {
    engine_.Reset();
    DeinitializeOcrEngine();
  }

  // Recognises `file` (an image or a PDF) and exports it in `kind` to a
  // scratch file, whose path it returns.
  std::string RecognizeAndExport(const std::string& file, uint32_t kind, const char* extension) {
    OcrPtr<IOcrDocument> document;
    EXPECT_EQ(engine_->CreateDocument(document.Out()), kOcrOk);
    if (!document) return "";
    EXPECT_EQ(document->AddImageFile(Wide(file).c_str(), nullptr, nullptr), kOcrOk) << OcrUtf8(GetOcrErrorText());
    EXPECT_EQ(document->Process(nullptr), kOcrOk) << OcrUtf8(GetOcrErrorText());
    std::string out = ScratchDir() + "/out." + extension;
    EXPECT_EQ(document->Export(Wide(out).c_str(), kind, nullptr), kOcrOk) << OcrUtf8(GetOcrErrorText());
    return out;
  }

  OcrPtr<IOcrEngine> engine_;
};

// Nearly every word of the tesseract program is found, with its box
// within 2 pixels, when both read the same gray page image.
TEST_F(TesseractEngine, WordsAndBoxesMatchTheTesseractProgram) {
  for (const char* scan : {"scan-jpeg.pdf", "scan-ccitt-g4.pdf", "scan-jpx.pdf"}) {
    SCOPED_TRACE(scan);
    std::string stem = ScratchDir() + "/page";
    auto rendered = vantrel::testing::RunToolUncached(
        {"pdftoppm", "-r", "300", "-gray", "-png", "-singlefile", CorpusPath(scan), stem});
    ASSERT_EQ(rendered.exitCode, 0) << rendered.output;
    std::string image = stem + ".png";
    std::vector<Word> ours = HocrWords(ReadText(RecognizeAndExport(image, kOcrExportHtml, "hocr")), nullptr);
    std::vector<Word> theirs = TesseractWords(image);
    ASSERT_GT(theirs.size(), 100u);
    size_t matched = 0;
    for (const Word& word : theirs) {
      for (const Word& candidate : ours) {
        if (candidate.text == word.text && std::abs(candidate.left - word.left) <= 2 &&
            std::abs(candidate.top - word.top) <= 2 && std::abs(candidate.right - word.right) <= 2 &&
            std::abs(candidate.bottom - word.bottom) <= 2) {
          ++matched;
          break;
        }
      }
    }
    EXPECT_GE(static_cast<double>(matched) / theirs.size(), 0.98) << matched << " of " << theirs.size();
  }
}

// The scans are page 1 of lo-report.pdf, printed to a larger page: the
// words lie where the text layer of the original puts them.
TEST_F(TesseractEngine, WordsLieWhereTheOriginalPutsThem) {
  std::vector<Word> reference = PdftotextWords(CorpusPath("lo-report.pdf"));
  ASSERT_GT(reference.size(), 100u);
  for (const char* scan : {"scan-ccitt-g4.pdf", "scan-jpx.pdf"}) {
    SCOPED_TRACE(scan);
    int pageWidth = 0;
    std::vector<Word> ours = HocrWords(ReadText(RecognizeAndExport(CorpusPath(scan), kOcrExportHtml, "hocr")), &pageWidth);
    ASSERT_GT(pageWidth, 0);
    ASSERT_FALSE(ours.empty());
    double scale = pageWidth / 612.0 / 100.0;  // hundredths of a point of the original to pixels
    size_t placed = 0;
    for (const Word& word : ours) {
      double half = (word.bottom - word.top) / 2.0;
      double x = (word.left + word.right) / 2.0, y = (word.top + word.bottom) / 2.0;
      for (const Word& original : reference) {
        if (original.text == word.text && std::abs((original.left + original.right) / 2.0 * scale - x) <= half &&
            std::abs((original.top + original.bottom) / 2.0 * scale - y) <= half) {
          ++placed;
          break;
        }
      }
    }
    EXPECT_GE(static_cast<double>(placed) / ours.size(), 0.9) << placed << " of " << ours.size();
  }
}

// The cells of the page's table blocks, each as its words joined by a
// space, table by table.
std::vector<std::vector<std::string>> TableCells(IOcrLayout* layout) {
  std::vector<std::vector<std::string>> tables;
  OcrPtr<IOcrBlocks> blocks;
  int32_t count = 0;
  if (layout->GetBlocks(blocks.Out()) != kOcrOk || blocks->GetCount(&count) != kOcrOk) return tables;
  for (int32_t b = 0; b < count; ++b) {
    OcrPtr<IOcrBlock> block;
    OcrPtr<IOcrTableBlock> table;
    int32_t type = -1, cells = 0;
    if (blocks->GetItem(b, block.Out()) != kOcrOk || block->GetType(&type) != kOcrOk || type != kOcrBlockTable ||
        block->GetTableBlock(table.Out()) != kOcrOk || table->GetCellCount(&cells) != kOcrOk)
      continue;
    tables.emplace_back();
    for (int32_t c = 0; c < cells; ++c) {
      OcrPtr<IOcrBlock> cell;
      OcrPtr<IOcrTextBlock> textBlock;
      OcrPtr<IOcrText> text;
      OcrPtr<IOcrParagraph> paragraph;
      int32_t words = 0;
      std::string joined;
      if (table->GetCellBlock(c, cell.Out()) == kOcrOk && cell->GetTextBlock(textBlock.Out()) == kOcrOk &&
          textBlock->GetText(text.Out()) == kOcrOk && text->GetParagraph(0, paragraph.Out()) == kOcrOk &&
          paragraph->GetWordCount(&words) == kOcrOk) {
        for (int32_t w = 0; w < words; ++w) {
          OcrPtr<IOcrWord> word;
          wchar_t* value = nullptr;
          if (paragraph->GetWord(w, word.Out()) != kOcrOk || word->GetText(&value) != kOcrOk) continue;
          if (!joined.empty()) joined += ' ';
          joined += OcrUtf8(value);
          FreeOcrString(value);
        }
      }
      tables.back().push_back(joined);
    }
  }
  return tables;
}

// The cells of the table under `heading` on page 1 of a PDF, as
// pdftotext -layout lays them out (cells apart by two blanks or more),
// from the line `skip` lines below the heading to the next empty line.
std::vector<std::string> ReferenceCells(const std::string& pdf, const std::string& heading, int skip) {
  std::string text = vantrel::testing::RunTool({"pdftotext", "-layout", "-f", "1", "-l", "1", pdf, "-"}).output;
  std::istringstream lines(text);
  std::string line;
  std::vector<std::string> cells;
  int below = -1;
  while (std::getline(lines, line)) {
    if (below < 0) {
      if (line.find(heading) != std::string::npos) below = 0;
      continue;
    }
    if (line.find_first_not_of(' ') == std::string::npos) break;
    if (++below <= skip) continue;
    std::regex apart("\\S+( \\S+)*");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), apart); it != std::sregex_iterator(); ++it)
      cells.push_back(it->str());
  }
  return cells;
}

// Tesseract marks the tables of the page as table regions (the ruled one
// with its rules read as bars): each becomes a table block whose cells are
// those of the original's text, row by row, with a title above the table
// as one cell more at most.
TEST_F(TesseractEngine, TableRegionsBecomeTablesOfTheOriginalsCells) {
  const std::string pdf = CorpusPath("rl-tables.pdf");
  struct Reference {
    const char* heading;
    std::vector<std::string> cells;
  };
  const Reference references[] = {
      {"Quarterly figures", ReferenceCells(pdf, "Quarterly figures", 0)},
      {"Horizontal rules only", ReferenceCells(pdf, "Horizontal rules only", 0)},
      {"No rules", ReferenceCells(pdf, "No rules", 0)},
  };
  ASSERT_EQ(references[0].cells.size(), 56u);
  ASSERT_EQ(references[1].cells.size(), 28u);
  ASSERT_EQ(references[2].cells.size(), 25u);

  OcrPtr<IOcrDocument> document;
  ASSERT_EQ(engine_->CreateDocument(document.Out()), kOcrOk);
  ASSERT_EQ(document->AddImageFile(Wide(pdf).c_str(), nullptr, nullptr), kOcrOk) << OcrUtf8(GetOcrErrorText());
  ASSERT_EQ(document->Process(nullptr), kOcrOk) << OcrUtf8(GetOcrErrorText());
  OcrPtr<IOcrPages> pages;
  OcrPtr<IOcrPage> page;
  OcrPtr<IOcrLayout> layout;
  ASSERT_EQ(document->GetPages(pages.Out()), kOcrOk);
  ASSERT_EQ(pages->GetItem(0, page.Out()), kOcrOk);
  ASSERT_EQ(page->GetLayout(layout.Out()), kOcrOk);
  const std::vector<std::vector<std::string>> tables = TableCells(layout.Get());

  for (const Reference& reference : references) {
    SCOPED_TRACE(reference.heading);
    // The table and the place in it where the most cells stand where the
    // original has them: a cell split or merged shifts every later one.
    size_t best = 0, bestSize = 0;
    for (const auto& table : tables) {
      for (size_t offset = 0; offset <= 1 && offset + reference.cells.size() <= table.size(); ++offset) {
        size_t same = 0;
        for (size_t i = 0; i < reference.cells.size(); ++i) same += table[offset + i] == reference.cells[i];
        if (same > best) best = same, bestSize = table.size();
      }
    }
    EXPECT_GE(best, reference.cells.size() * 9 / 10) << "cells in place";
    EXPECT_LE(bestSize, reference.cells.size() + 1) << "no cells beyond the title";
  }

  // The document's plain text holds the cells, each a paragraph, in order.
  OcrPtr<IOcrPlainText> plain;
  ASSERT_EQ(GetDocumentPlainText(engine_.Get(), document.Get(), plain.Out()), kOcrOk);
  wchar_t* raw = nullptr;
  ASSERT_EQ(plain->GetText(&raw), kOcrOk);
  const std::string text = OcrUtf8(raw);
  FreeOcrString(raw);
  for (const Reference& reference : references) {
    SCOPED_TRACE(reference.heading);
    size_t at = 0, found = 0;
    for (const std::string& cell : reference.cells) {
      size_t next = text.find("\u2029" + cell + "\u2029", at);
      if (next == std::string::npos) continue;
      ++found;
      at = next + 1;
    }
    EXPECT_GE(found, reference.cells.size() * 9 / 10);
  }

  // The text export writes a table row as a line of cells apart by tabs.
  const std::string exported = ReadText(RecognizeAndExport(pdf, kOcrExportText, "txt"));
  for (const char* row : {"\n8704\t4834\t5688\t6127\t3958\n", "\nWatermark\t38\t88.21\t39.8%\n",
                          "\nRegion 4\t8,225\t6,197\t83,159\t44,835\t$142,416.00\n"})
    EXPECT_NE(exported.find(row), std::string::npos) << row << " in\n" << exported;
}

TEST_F(TesseractEngine, ExportKinds) {
  std::string reference =
      vantrel::testing::RunTool({"pdftotext", "-f", "1", "-l", "1", CorpusPath("lo-report.pdf"), "-"}).output;
  std::string scan = CorpusPath("scan-jpx.pdf");
  EXPECT_GE(vantrel::testing::WordRecall(reference, ReadText(RecognizeAndExport(scan, kOcrExportText, "txt"))), 0.9);

  // The searchable PDF: the page image with the words as invisible text.
  std::string pdf = RecognizeAndExport(scan, kOcrExportPdf, "pdf");
  EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", pdf}).exitCode, 0);
  EXPECT_GE(vantrel::testing::WordRecall(reference, vantrel::testing::RunToolUncached({"pdftotext", pdf, "-"}).output),
            0.9);
  auto images = vantrel::testing::RunToolUncached({"pdfimages", "-list", pdf});
  EXPECT_NE(images.output.find("image"), std::string::npos) << images.output;

  // TSV: a header, then one row per page, block, paragraph, line and word;
  // the word rows (level 5) hold the page's words with their boxes.
  std::istringstream rows(ReadText(RecognizeAndExport(scan, kOcrExportTsv, "tsv")));
  std::string row;
  ASSERT_TRUE(std::getline(rows, row));
  EXPECT_EQ(row, "level\tpage_num\tblock_num\tpar_num\tline_num\tword_num\tleft\ttop\twidth\theight\tconf\ttext");
  std::string tsvWords;
  int pageRows = 0;
  while (std::getline(rows, row)) {
    std::vector<std::string> cells;
    std::istringstream fields(row);
    for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
    ASSERT_GE(cells.size(), 11u) << row;
    if (cells[0] == "1") ++pageRows;
    if (cells[0] != "5") continue;
    ASSERT_EQ(cells.size(), 12u) << row;
    EXPECT_GT(std::stoi(cells[8]), 0) << row;
    EXPECT_GT(std::stoi(cells[9]), 0) << row;
    tsvWords += cells[11] + " ";
  }
  EXPECT_EQ(pageRows, 1);
  EXPECT_GE(vantrel::testing::WordRecall(reference, tsvWords), 0.9);

  // ALTO and PAGE XML: well-formed, each word once (String CONTENT, Word
  // Unicode), as the text export reads them.
  const struct {
    uint32_t kind;
    const char* extension;
    const char* root;
    const char* wordStart;
    const char* wordEnd;
  } xmlKinds[] = {{kOcrExportAlto, "alto", "<alto xmlns=\"http://www.loc.gov/standards/alto/ns-v3#\"", "CONTENT=\"", "\""},
                  {kOcrExportPageXml, "page.xml", "<PcGts xmlns=\"http://schema.primaresearch.org/PAGE/gts/pagecontent/2019-07-15\"",
                   "<TextEquiv conf=", "</Unicode>"}};
  for (const auto& item : xmlKinds) {
    SCOPED_TRACE(item.extension);
    const std::string path = RecognizeAndExport(scan, item.kind, item.extension);
    EXPECT_EQ(vantrel::testing::RunToolUncached({"xmllint", "--noout", path}).exitCode, 0);
    const std::string xml = ReadText(path);
    EXPECT_NE(xml.find(item.root), std::string::npos);
    std::string words;
    for (size_t at = xml.find(item.wordStart); at != std::string::npos; at = xml.find(item.wordStart, at + 1)) {
      size_t start = at + std::strlen(item.wordStart);
      if (item.kind == kOcrExportPageXml) start = xml.find("<Unicode>", at) + 9;
      words += xml.substr(start, xml.find(item.wordEnd, start) - start) + " ";
    }
    EXPECT_GE(vantrel::testing::WordRecall(reference, words), 0.9);
  }

  OcrPtr<IOcrDocument> document;
  ASSERT_EQ(engine_->CreateDocument(document.Out()), kOcrOk);
  ASSERT_EQ(document->AddImageFile(Wide(scan).c_str(), nullptr, nullptr), kOcrOk);
  ASSERT_EQ(document->Process(nullptr), kOcrOk);
  for (uint32_t kind : std::vector<uint32_t>{kOcrExportRtf, kOcrExportXls, kOcrExportDocx, kOcrExportXlsx, kOcrExportPptx, 99}) {
    std::string out = ScratchDir() + "/kind";
    EXPECT_EQ(document->Export(Wide(out).c_str(), kind, nullptr), kOcrNotImplemented) << kind;
    EXPECT_FALSE(vantrel::testing::ReadFileBytes(out).size()) << kind;
  }
}

// Cancels at the first progress report.
class CancellingEvents final : public IOcrDocumentEvents {
 public:
  OcrResult QueryInterface(const OcrInterfaceId& id, void** out) override {
    if (!out) return kOcrPointer;
    *out = id == kOcrDocumentEventsId ? this : nullptr;
    return *out ? kOcrOk : kOcrNoInterface;
  }
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
  OcrResult OnProgress(int32_t, int32_t, int16_t* cancel) override {
    ++reports;
    *cancel = kOcrTrue;
    return kOcrOk;
  }
  OcrResult OnCancelQuery(int32_t, int32_t, int32_t, int16_t* cancel) override {
    *cancel = kOcrTrue;
    return kOcrOk;
  }
  OcrResult OnEnd() override { return kOcrOk; }
  int reports = 0;
};

TEST_F(TesseractEngine, ACancelInTheProgressAdviceStopsRecognition) {
  OcrPtr<IOcrDocument> document;
  ASSERT_EQ(engine_->CreateDocument(document.Out()), kOcrOk);
  ASSERT_EQ(document->AddImageFile(Wide(CorpusPath("scan-ccitt-g4.pdf")).c_str(), nullptr, nullptr), kOcrOk);
  CancellingEvents events;
  uint32_t cookie = 0;
  ASSERT_EQ(document->Advise(&events, &cookie), kOcrOk);
  EXPECT_EQ(document->Process(nullptr), kOcrAborted);
  EXPECT_GE(events.reports, 1);
  EXPECT_EQ(document->Unadvise(cookie), kOcrOk);
}

// A BMP header claiming `width` x `height` 24-bit pixels and no pixel data.
std::vector<uint8_t> BmpHeader(int32_t width, int32_t height) {
  std::vector<uint8_t> bmp(54, 0);
  auto put32 = [&](size_t at, uint32_t value) { std::memcpy(&bmp[at], &value, 4); };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, 54);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  bmp[26] = 1;
  bmp[28] = 24;
  return bmp;
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST_F(TesseractEngine, HostileImagesAreRefusedWithoutWork) {
  OcrPtr<IOcrImageDocument> bitmap;
  uint8_t pixel = 0;
  EXPECT_LT(engine_->OpenBitmapBits(kOcrBitmapGray8, 0, 0, 1, 300, 300, &pixel, 0, bitmap.Out()), 0);
  EXPECT_LT(engine_->OpenBitmapBits(kOcrBitmapGray8, 1, 1, 1, 300, 300, nullptr, 0, bitmap.Out()), 0);
  EXPECT_LT(engine_->OpenBitmapBits(kOcrBitmapGray8, 4, 4, 2, 300, 300, &pixel, 0, bitmap.Out()), 0) << "short stride";
  EXPECT_EQ(engine_->OpenBitmapBits(kOcrBitmapGray8, 100000, 100000, 100000, 300, 300, &pixel, 0, bitmap.Out()),
            kOcrOutOfMemory);
  EXPECT_FALSE(bitmap);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    OcrResult expected;
  };
  const Case cases[] = {
      {"empty.bmp", BmpHeader(0, 0), kOcrFail},
      {"huge.bmp", BmpHeader(100000, 100000), kOcrOutOfMemory},
      {"junk.png", {0x89, 'P', 'N', 'G', 1, 2, 3}, kOcrFail},
      {"nothing.tif", {}, kOcrFail},
  };
  long before = PeakRssKb();
  for (const Case& c : cases) {
    std::string path = ScratchDir() + "/" + c.name;
    ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, c.bytes.data(), c.bytes.size()));
    OcrPtr<IOcrDocument> document;
    ASSERT_EQ(engine_->CreateDocument(document.Out()), kOcrOk);
    OcrResult added = document->AddImageFile(Wide(path).c_str(), nullptr, nullptr);
    if (added >= 0) added = document->Process(nullptr);
    // Refused, either where the file is added or where it is recognised.
    EXPECT_EQ(added < 0 ? (added == kOcrOutOfMemory ? kOcrOutOfMemory : kOcrFail) : kOcrOk, c.expected) << c.name;
    EXPECT_FALSE(GetOcrErrorText().empty()) << c.name;
  }
  EXPECT_LT(PeakRssKb() - before, 512 * 1024) << "no page-sized allocation for a refused image";
  EXPECT_EQ(engine_->CreateDocument(nullptr), kOcrPointer);
}

// A page far above the pixel cap is recognised at a lower resolution.
TEST_F(TesseractEngine, AHugePageIsRecognisedWithinThePixelCap) {
  std::string pdf = ScratchDir() + "/huge.pdf";
  std::string content = "BT /F1 600 Tf 1000 10000 Td (HUGE) Tj ET";
  std::string objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 14400 14400] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
  };
  std::string file = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < std::size(objects); ++i) {
    offsets.push_back(file.size());
    file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  size_t xref = file.size();
  file += "xref\n0 6\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[32];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    file += line;
  }
  file += "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(pdf, file.data(), file.size()));

  long before = PeakRssKb();
  std::string text = ReadText(RecognizeAndExport(pdf, kOcrExportText, "txt"));
  EXPECT_NE(text.find("HUGE"), std::string::npos) << text;
  EXPECT_LT(PeakRssKb() - before, 2L * 1024 * 1024) << "peak RSS under 2 GiB";
}

}  // namespace
