#pragma once

// The run of a page-by-page writer bench: pages first..last of a PDF laid
// out through the per-page pipeline for the writer's output kind and handed
// to the writer one by one, the save at the end, and LibreOffice's PDF
// import of the same pages beside it.
//
//   NAME [--no-office] FILE FIRST-LAST OUTPUT.EXT
//
// Prints one line per page (number, layout and writer milliseconds, or
// "failed" for a page the pipeline could not lay out), the save, the
// writer's share of the time (WritePage and Save against the whole), the
// peak resident memory of a fresh run over the first 10 and over all the
// pages, LibreOffice's time on the same pages, and last the milliseconds
// per page.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "api/public/pdf_ref.h"
#include "bench/bench_helpers.h"
#include "bench/peak_memory.h"
#include "bench/timed_program.h"
#include "bench/writer_output.h"
#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/pipeline/page_pipeline.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/io/pdfium_path_file_read.h"

namespace bench {

// What differs between the writers a bench drives.
struct PagedWriterRun {
  uint32_t outputKind = 0;    // the layout core's output kind for the writer
  std::string extension;      // of the output file, for the peak runs' files
  std::string officeFilter;   // LibreOffice's import filter for the same pages
  std::string officeFormat;   // and the format it converts them to
};

struct PagedWriterFigures {
  double layoutMs = 0;
  double writerMs = 0;
  int pages = 0;
  int failed = 0;
};

// The conversion of pages first..last of `file` into `output`; false when
// the document or the writer cannot be opened.
template <class Writer, class MakeWriter>
bool ConvertPages(const PagedWriterRun& run, MakeWriter makeWriter, const std::string& file, int first, int last,
                  const std::string& output, bool print, PagedWriterFigures* figures) {
  std::unique_ptr<CPdfiumModuleManager> platform;
  StartPagePlatform(&platform);

  CEngineDocument document;
  if (document.Load(CPdfiumPathFileRead::Open(file).release(), "", kPasswordNulTerminated, true) !=
      kEngineLoadSuccess) {
    std::fprintf(stderr, "%s: not loaded\n", file.c_str());
    return false;
  }
  auto context = std::make_shared<CLayoutContext>();
  InstallPagePipeline(*context);
  context->OpenDocument(&document);
  context->SetLayoutEnabled(1);
  context->SetOutputKind(run.outputKind);
  context->resolution = 96;

  Writer* writer = makeWriter();
  PdfRef<CBenchWideText> folder(new CBenchWideText());
  PdfRef<COutputFileHolder> holder(new COutputFileHolder(output));
  auto writerStart = std::chrono::steady_clock::now();
  if (!writer->Open(folder.Get()) || !writer->SetOutputStream(holder.Get())) {
    std::fprintf(stderr, "writer not opened\n");
    return false;
  }
  figures->writerMs += MillisecondsSince(writerStart);
  last = std::min(last, document.GetPageCount());
  for (int number = first; number <= last; ++number) {
    auto pageStart = std::chrono::steady_clock::now();
    std::shared_ptr<CEnginePage> page = document.GetPage(number - 1);
    auto layout = std::make_shared<CLayoutPage>();
    bool loaded = page && layout->Load(page, context);
    double layoutMs = MillisecondsSince(pageStart);
    if (!CountPageLayout(number, loaded, layoutMs, print, figures)) continue;
    auto writeStart = std::chrono::steady_clock::now();
    writer->WritePageInternal(layout.get());
    double writeMs = MillisecondsSince(writeStart);
    figures->writerMs += writeMs;
    if (print) std::printf("%d\t%.1f\t%.1f\n", number, layoutMs, writeMs);
  }
  return SaveWriter(writer, print, figures);
}

template <class Writer, class MakeWriter>
int RunPagedWriterBench(int argc, char** argv, const PagedWriterRun& run, MakeWriter makeWriter) {
  std::vector<std::string> args;
  bool office = true;
  std::string mode;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--no-office") {
      office = false;
    } else if (arg == "--peak") {
      mode = arg;
    } else {
      args.push_back(arg);
    }
  }
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: %s [--no-office] FILE FIRST-LAST OUTPUT.%s\n", argv[0], run.extension.c_str());
    return 2;
  }
  int first = 1;
  int last = 1;
  if (!ReadWriterPageRange(args[1], &first, &last)) return 2;
  PagedWriterFigures figures;
  if (mode == "--peak") {
    // A fresh process over the range: prints only its peak memory.
    bool converted = ConvertPages<Writer>(run, makeWriter, args[0], first, last, args[2], false, &figures);
    std::printf("%ld\n", ResidentPeakKiB());
    return converted ? 0 : 1;
  }

  auto start = std::chrono::steady_clock::now();
  bool converted = ConvertPages<Writer>(run, makeWriter, args[0], first, last, args[2], true, &figures);
  double totalMs = MillisecondsSince(start);
  std::printf("pages\t%d\npages failed\t%d\n", figures.pages, figures.failed);
  std::printf("layout ms\t%.1f\nwriter ms\t%.1f\ntotal ms\t%.1f\n", figures.layoutMs, figures.writerMs, totalMs);
  std::printf("writer share\t%.1f %%\n", totalMs > 0 ? 100.0 * figures.writerMs / totalMs : 0.0);
  long peak10 = SelfPeakKiB("--peak", {args[0], std::to_string(first) + "-" + std::to_string(std::min(last, first + 9)),
                                              args[2] + ".peak." + run.extension});
  long peakAll = SelfPeakKiB("--peak", {args[0], args[1], args[2] + ".peak." + run.extension});
  std::printf("peak rss kib, 10 pages\t%ld\npeak rss kib, all pages\t%ld\n", peak10, peakAll);
  if (peak10 > 0 && peakAll > 0) std::printf("rss growth kib\t%ld\n", peakAll - peak10);
  if (office) {
    // LibreOffice imports the same pages (cut out by qpdf) and converts them.
    std::string pages = args[2] + ".pages.pdf";
    std::string dir = args[2] + ".office";
    std::string range = std::to_string(first) + "-" + std::to_string(first + std::max(figures.pages, 1) - 1);
    double cut = TimeProgram({"qpdf", "--empty", "--pages", args[0], range, "--", pages});
    double officeMs = cut < 0 ? -1
                              : TimeProgram({"soffice", "-env:UserInstallation=file://" + dir + "/profile", "--headless",
                                             "--infilter=" + run.officeFilter, "--convert-to", run.officeFormat, "--outdir", dir,
                                             pages});
    std::printf("libreoffice ms\t%.1f\n", officeMs);
    if (officeMs > 0) std::printf("ratio to libreoffice\t%.2f\n", totalMs / officeMs);
  }
  std::printf("ms per page\t%.1f\n", figures.pages > 0 ? totalMs / figures.pages : 0.0);
  return converted ? 0 : 1;
}

}  // namespace bench
