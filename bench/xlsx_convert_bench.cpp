// Converts a range of pages of a PDF to an Excel workbook the way a
// conversion does (each page laid out through the per-page pipeline for the
// sheet output, then handed to the spreadsheet writer in sheet mode 0 or 1,
// which saves the package at the end). With --synthetic the pages are
// sheet grids made here (60 rows of 8 cells of words and numbers), so the
// writer's share and memory can be measured without the layout stages.
//
//   xlsx_convert_bench [--synthetic] FILE FIRST-LAST MODE OUTPUT.xlsx
//
// Prints one line per page (number, layout and writer milliseconds, or
// "failed" for a page the pipeline could not lay out), the save, the
// writer's share of the time (WritePage and Save against the whole), the
// peak resident memory of a fresh run over the first 10 and over all the
// pages, and last the milliseconds per page. No Debian tool makes a
// spreadsheet from a PDF, so the figures stand alone.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "api/public/pdf_ref.h"
#include "bench/bench_helpers.h"
#include "bench/peak_memory.h"
#include "bench/writer_output.h"
#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_line.h"
#include "layout/model/text_word.h"
#include "layout/pipeline/page_pipeline.h"
#include "layout/table/sheet/sheet_grid.h"
#include "bench/engine_document_load.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "writers/xlsx/xlsx_writer.h"

namespace {

constexpr uint32_t kSheetOutputKind = 8;
constexpr int kSyntheticRows = 60;
constexpr int kSyntheticColumns = 8;

using bench::Clock;
using bench::CountPageLayout;
using bench::MillisecondsSince;

// A laid-out page holding a sheet grid of words and numbers, made without
// a document (identity transforms).
struct SyntheticPage {
  explicit SyntheticPage(int number) {
    auto grid = std::make_shared<CSheetGrid>();
    grid->rows = kSyntheticRows;
    grid->columns = kSyntheticColumns;
    grid->columnWidths.assign(kSyntheticColumns, 60.0f);
    grid->rowHeights.assign(kSyntheticRows, 12.0f);
    grid->rowBlockCounts.assign(kSyntheticRows, 1);
    for (int r = 0; r < kSyntheticRows; ++r) {
      grid->cells.emplace_back(kSyntheticColumns);
      for (int c = 0; c < kSyntheticColumns; ++c) {
        CSheetCell& cell = grid->cells[r][c];
        const float left = 60.0f * c, top = 12.0f * r;
        cell.rect = CPdfiumRect::FromLRBT(left, left + 60.0f, top, top + 12.0f);
        auto word = std::make_unique<CTextWord>();
        word->rect = CPdfiumRect::FromLRBT(left + 2, left + 50, top + 2, top + 10);
        word->text = c % 2 ? std::to_wstring(number * 1000 + r * 10 + c) + L".25" : L"item" + std::to_wstring(r);
        word->fontName = L"Liberation Sans";
        word->fontSize = 9.0f;
        auto line = std::make_unique<CTextLine>();
        line->rect = word->rect;
        line->words.push_back(std::move(word));
        cell.blocks.push_back(line.get());
        lines.push_back(std::move(line));
      }
    }
    page.sheetGrid = grid;
  }
  CLayoutPage page;
  std::vector<std::unique_ptr<CTextLine>> lines;
};

struct Figures {
  double layoutMs = 0;
  double writerMs = 0;
  int pages = 0;
  int failed = 0;
};

struct Run {
  std::string file;
  int first = 1;
  int last = 1;
  uint32_t mode = 0;
  std::string output;
  bool synthetic = false;
};

// The conversion of the run's pages into its output; false when the
// document or the writer cannot be opened or the save fails.
bool Convert(const Run& run, bool print, Figures* figures) {
  std::unique_ptr<CPdfiumModuleManager> platform;
  bench::StartPagePlatform(&platform);
  CEngineDocument document;
  auto context = std::make_shared<CLayoutContext>();
  int last = run.last;
  if (!run.synthetic) {
    if (!bench::LoadEngineDocument(&document, run.file)) return false;
    InstallPagePipeline(*context);
    context->OpenDocument(&document);
    context->SetLayoutEnabled(1);
    context->SetOutputKind(kSheetOutputKind);
    last = std::min(last, document.GetPageCount());
  }

  auto* writer = static_cast<CXlsxWriter*>(NewXlsxWriter());
  PdfRef<bench::CBenchWideText> folder(new bench::CBenchWideText());
  PdfRef<bench::COutputFileHolder> holder(new bench::COutputFileHolder(run.output));
  auto writerStart = Clock::now();
  writer->SetSheetMode(run.mode);
  if (!writer->Open(folder.Get()) || !writer->SetOutputStream(holder.Get())) {
    std::fprintf(stderr, "writer not opened\n");
    writer->Release();
    return false;
  }
  figures->writerMs += MillisecondsSince(writerStart);
  for (int number = run.first; number <= last; ++number) {
    auto pageStart = Clock::now();
    std::unique_ptr<SyntheticPage> synthetic;
    auto layout = std::make_shared<CLayoutPage>();
    CLayoutPage* page = layout.get();
    bool loaded = true;
    if (run.synthetic) {
      synthetic = std::make_unique<SyntheticPage>(number);
      page = &synthetic->page;
    } else {
      std::shared_ptr<CEnginePage> engine = document.GetPage(number - 1);
      loaded = engine && layout->Load(engine, context);
    }
    double layoutMs = MillisecondsSince(pageStart);
    if (!CountPageLayout(number, loaded, layoutMs, print, figures)) continue;
    auto writeStart = Clock::now();
    writer->WritePageInternal(page);
    double writeMs = MillisecondsSince(writeStart);
    figures->writerMs += writeMs;
    if (print) std::printf("%d\t%.1f\t%.1f\n", number, layoutMs, writeMs);
  }
  return bench::SaveWriter(writer, print, figures);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  bool peakOnly = false;
  Run run;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--synthetic") {
      run.synthetic = true;
    } else if (arg == "--peak") {
      peakOnly = true;
    } else {
      args.push_back(arg);
    }
  }
  if (args.size() != 4) {
    std::fprintf(stderr, "usage: %s [--synthetic] FILE FIRST-LAST MODE OUTPUT.xlsx\n", argv[0]);
    return 2;
  }
  run.file = args[0];
  if (std::sscanf(args[1].c_str(), "%d-%d", &run.first, &run.last) < 2) run.last = run.first;
  run.mode = static_cast<uint32_t>(std::atoi(args[2].c_str()));
  run.output = args[3];
  if (run.first < 1 || run.last < run.first) {
    std::fprintf(stderr, "bad page range\n");
    return 2;
  }
  Figures figures;
  if (peakOnly) {
    // A fresh process over the range: prints only its peak memory.
    bool converted = Convert(run, false, &figures);
    std::printf("%ld\n", bench::ResidentPeakKiB());
    return converted ? 0 : 1;
  }

  auto start = Clock::now();
  bool converted = Convert(run, true, &figures);
  double totalMs = MillisecondsSince(start);
  std::printf("pages\t%d\npages failed\t%d\n", figures.pages, figures.failed);
  std::printf("layout ms\t%.1f\nwriter ms\t%.1f\ntotal ms\t%.1f\n", figures.layoutMs, figures.writerMs, totalMs);
  std::printf("writer share\t%.1f %%\n", totalMs > 0 ? 100.0 * figures.writerMs / totalMs : 0.0);
  std::vector<std::string> flags;
  if (run.synthetic) flags.push_back("--synthetic");
  auto peakOf = [&](int last) {
    std::vector<std::string> peakArgs = flags;
    for (const std::string& a : {run.file, std::to_string(run.first) + "-" + std::to_string(last), args[2],
                                 run.output + ".peak.xlsx"}) {
      peakArgs.push_back(a);
    }
    return bench::SelfPeakKiB("--peak", peakArgs);
  };
  long peak10 = peakOf(std::min(run.last, run.first + 9));
  long peakAll = peakOf(run.last);
  std::printf("peak rss kib, 10 pages\t%ld\npeak rss kib, all pages\t%ld\n", peak10, peakAll);
  if (peak10 > 0 && peakAll > 0) std::printf("rss growth kib\t%ld\n", peakAll - peak10);
  std::printf("ms per page\t%.1f\n", figures.pages > 0 ? totalMs / figures.pages : 0.0);
  return converted ? 0 : 1;
}
