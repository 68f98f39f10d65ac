// Word pages streamed through the element model into a docx package.
//
//   docx_package_bench [PAGES] [OUTPUT-DIR]
//
// Builds PAGES pages (default 200), each of 50 paragraphs of 10 formatted
// runs and a 5x5 table, into the main document part, saving the part after
// every page as the writer does, then saves the package as OUTPUT-DIR/
// docx_package_bench.docx (default /tmp). bench/docx_package_bench.py builds
// the same body with python-docx for bench/run_all.sh. Prints one figure
// per line, peak RSS last.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "writers/docx/docx_default_content.h"
#include "writers/docx/docx_document_part.h"
#include "writers/docx/docx_package.h"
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

namespace {

using Clock = std::chrono::steady_clock;

// With these sizes a page holds 500 word runs and 25 cell runs.
constexpr int kParagraphs = 50;
constexpr int kRuns = 10;
constexpr int kTableSize = 5;

// On Linux ru_maxrss is already in KiB, so it needs no scaling. It is the highest value of the
// whole process so far, which is why main reads it last.
long PeakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The index alone decides the formatting, so the same index gives the same properties on every
// page. Of indexes 0 to 9, 0, 3, 6 and 9 are bold and 1, 5 and 9 are italic, so 9 is both.
void AddRun(wml::CParagraph& paragraph, const std::wstring& text, int index) {
  auto run = paragraph.AddRun();
  auto rPr = run->AddRPr();
  rPr->SetRFontsAscii(L"Times New Roman");
  rPr->SetRFontsHAnsi(L"Times New Roman");
  rPr->AddBCs(true);
  if (index % 3 == 0) rPr->AddB(true);
  if (index % 4 == 1) rPr->AddI(true);
  rPr->AddKern(0);
  // Sizes are in half points and cycle through 20, 22, 24 and 26, that is 10 to 13 pt.
  rPr->AddSz(20 + index % 4 * 2);
  // Blue rises by 16 with each index, up to 144 at index 9. From index 16 on, the cast to a byte
  // would wrap round to 0.
  rPr->SetColorVal(false, 0x20, 0x30, static_cast<uint8_t>(index * 16));
  run->AddText(text, true);
}

// Elements land in the body in the order of the calls: a paragraph that carries only section
// properties, the text, the table, then a paragraph that closes the page's section.
void BuildPage(wml::CBody& body, int page) {
  auto heading = body.AddParagraph();
  auto headingProperties = heading->AddPPr();
  headingProperties->AddSectPr()->AddType(3);
  for (int p = 0; p < kParagraphs; ++p) {
    auto paragraph = body.AddParagraph();
    auto pPr = paragraph->AddPPr();
    pPr->SetSpacingBefore(0);
    pPr->SetSpacingAfter(0);
    pPr->SetSpacingLine(276);
    pPr->SetSpacingLineRule(1);
    pPr->AddJc(p % 2 == 0 ? 4 : 0);
    for (int r = 0; r < kRuns; ++r) {
      // The number runs from 0 to 499 across the page, so no two word runs have the same text:
      // page 2, paragraph 3, run 4 gives "word2.34 ".
      AddRun(*paragraph,
             L"word" + std::to_wstring(page) + L"." + std::to_wstring(p * kRuns + r) + L" ", r);
    }
  }
  auto table = body.AddTable();
  auto tblPr = table->AddTblPr();
  tblPr->AddTblInd(1, 0);
  tblPr->AddTblLook(0x0660);
  auto grid = table->AddTblGrid();
  // The 1700 here is also the width set on every cell below; change both together.
  for (int c = 0; c < kTableSize; ++c) grid->AddGridCol(1700);
  for (int r = 0; r < kTableSize; ++r) {
    auto row = table->AddRow();
    for (int c = 0; c < kTableSize; ++c) {
      auto cell = row->AddCell();
      auto tcPr = cell->AddTcPr();
      tcPr->AddTcW(1, 1700);
      // Both borders are created, top then bottom, before the loop body runs for the first time.
      for (auto border : {tcPr->AddTopBorder(), tcPr->AddBottomBorder()}) {
        border->SetVal(0);
        border->SetSz(4);
      }
      // The column serves as the index, so columns 0 and 3 are bold and column 1 is italic in
      // every row.
      AddRun(*cell->AddParagraph(), L"cell " + std::to_wstring(r) + L"," + std::to_wstring(c), c);
    }
  }
  // Section properties inside a paragraph's properties end the section at that paragraph, so each
  // page carries its own size and margins. The lengths are twentieths of a point: 11906 by 16838
  // is A4, and 1440 is one inch.
  auto section = body.AddParagraph()->AddPPr()->AddSectPr();
  section->SetPgSzW(11906);
  section->SetPgSzH(16838);
  section->SetPgMarTop(1440);
  section->SetPgMarBottom(1440);
  section->SetPgMarLeft(1800);
  section->SetPgMarRight(1800);
  section->AddType(0);
}

}  // namespace

int main(int argc, char** argv) {
  int pages = argc > 1 ? std::atoi(argv[1]) : 200;
  std::string output = argc > 2 ? argv[2] : "/tmp";
  // atoi gives 0 for text that is not a number, so such an argument falls back to 200 pages, as
  // zero and negative ones do.
  if (pages <= 0) pages = 200;

  auto start = Clock::now();
  auto package = CreateDocxPackage(L"");
  if (!package) {
    std::fprintf(stderr, "cannot make the package\n");
    return 1;
  }
  // The default content and the options are set before the first page, so they are in place when
  // the main part is first saved.
  WriteDefaultContent(*package);
  package->SetDefaultAppProperties();
  package->SetDefaultCoreProperties();
  package->SetOption2(true);
  package->SetStreamMode(true);
  for (int page = 0; page < pages; ++page) {
    // The save at the start of a page covers the pages before it. With 200 pages it runs 199
    // times, and the last page is left to SaveToPath.
    if (page > 0 && !package->SaveMainPart()) {
      std::fprintf(stderr, "page %d did not save\n", page);
      return 1;
    }
    // The body is looked up again for each page, so nothing here depends on SaveMainPart leaving
    // the earlier body object in place.
    BuildPage(*package->GetDocumentPart()->GetRoot()->GetBody(), page);
  }
  // This splits the two figures: the first covers making the package, building the pages and the
  // saves in between, while the total adds SaveToPath.
  auto built = Clock::now();
  std::string docx = output + "/docx_package_bench.docx";
  std::wstring path(docx.begin(), docx.end());
  if (!package->SaveToPath(path)) {
    std::fprintf(stderr, "cannot save %s\n", docx.c_str());
    return 1;
  }
  auto saved = Clock::now();
  double buildMs = std::chrono::duration<double, std::milli>(built - start).count();
  double totalMs = std::chrono::duration<double, std::milli>(saved - start).count();
  std::printf("pages\t%d\n", pages);
  std::printf("build_and_stream_ms\t%.1f\n", buildMs);
  std::printf("total_ms\t%.1f\n", totalMs);
  // Pages per second use the total: 200 pages in 4000 ms give 50.0.
  std::printf("pages_per_second\t%.1f\n", pages / (totalMs / 1000.0));
  std::printf("peak_rss_kib\t%ld\n", PeakRssKiB());
  return 0;
}
