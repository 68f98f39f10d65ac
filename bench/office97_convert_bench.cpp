// Converts a range of pages of a PDF to a Word 97 document, an Excel 97
// workbook or a PowerPoint 97 presentation the way a conversion does (each
// page laid out through the per-page pipeline for the output, handed to
// the Office 97 writer, which saves the file at the end), and beside it the
// reference on the same pages: LibreOffice's PDF import writing .doc or
// .ppt, or the project's xlsx writer for .xls (no Debian tool makes a
// spreadsheet from a PDF). For .ppt it also times one text box filled with
// 200 and with 2,000 runs, whose text records are rebuilt run by run.
//
//   office97_convert_bench [--no-office] [--no-reference] FILE FIRST-LAST doc|xls|ppt OUTPUT
//
// --no-office leaves LibreOffice out; --no-reference leaves out every
// reference (LibreOffice and the xlsx writer), so that a profile of the
// run holds the Office 97 writer's conversion alone.
//
// Prints one line per page (number, layout and writer milliseconds, or
// "failed" for a page the pipeline could not lay out), the time the
// writer takes to make its blank document from the stored template (the
// creation's and Open's), the save, the writer's share of the time
// (template, WritePage and Save against the whole), the peak resident
// memory of a fresh run over the first 10 and over all the pages, the
// reference's time and the ratio to it, and last the milliseconds per
// page.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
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
#include "bench/engine_document_load.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "layout/export/text_targets.h"
#include "writers/office97/doc_writer.h"
#include "writers/office97/ppt/builder/ppt_layout_page.h"
#include "writers/office97/ppt/builder/ppt_layout_target.h"
#include "writers/office97/ppt_writer.h"
#include "writers/office97/xls_writer.h"
#include "writers/xlsx/xlsx_writer.h"

namespace {

// The layout core's output kinds of the conversion codes 11, 12 and of the
// xlsx writer.
constexpr uint32_t kDocOutputKind = 4;
constexpr uint32_t kXlsOutputKind = 9;
constexpr uint32_t kXlsxOutputKind = 8;
constexpr uint32_t kPptOutputKind = 12;

using bench::Clock;
using bench::CountPageLayout;
using bench::MillisecondsSince;

struct Figures {
  double templateMs = 0;
  double layoutMs = 0;
  double writerMs = 0;
  double saveMs = 0;
  int pages = 0;
  int failed = 0;
};

// One writer as the bench drives it.
struct WriterCalls {
  uint32_t outputKind = 0;
  int resolution = 0;  // 0 keeps the context's own
  std::function<IDocumentWriter*()> make;
  std::function<void(IDocumentWriter*, CLayoutPage*)> writePage;
};

WriterCalls CallsFor(const std::string& format) {
  WriterCalls calls;
  if (format == "doc") {
    calls.outputKind = kDocOutputKind;
    calls.resolution = 96;
    calls.make = [] { return static_cast<IDocumentWriter*>(office97::NewDocWriter()); };
    calls.writePage = [](IDocumentWriter* writer, CLayoutPage* page) {
      static_cast<office97::CDocWriter*>(writer)->WriteLayoutPage(page, 0);
    };
  } else if (format == "xls") {
    calls.outputKind = kXlsOutputKind;
    calls.make = [] { return static_cast<IDocumentWriter*>(office97::NewXlsWriter()); };
    calls.writePage = [](IDocumentWriter* writer, CLayoutPage* page) {
      static_cast<office97::CXlsWriter*>(writer)->WriteLayoutPage(page, 0);
    };
  } else if (format == "ppt") {
    calls.outputKind = kPptOutputKind;
    calls.make = [] { return static_cast<IDocumentWriter*>(office97::NewPptWriter()); };
    calls.writePage = [](IDocumentWriter* writer, CLayoutPage* page) {
      static_cast<office97::CPptWriter*>(writer)->WriteLayoutPage(page, 0);
    };
  } else if (format == "xlsx") {
    calls.outputKind = kXlsxOutputKind;
    calls.make = [] { return static_cast<IDocumentWriter*>(NewXlsxWriter()); };
    calls.writePage = [](IDocumentWriter* writer, CLayoutPage* page) {
      static_cast<CXlsxWriter*>(writer)->WritePageInternal(page);
    };
  }
  return calls;
}

// The conversion of pages first..last of `file` into `output`; false when
// the document or the writer cannot be opened or the save fails.
bool Convert(const WriterCalls& calls, const std::string& file, int first, int last, const std::string& output,
             bool print, Figures* figures) {
  std::unique_ptr<CPdfiumModuleManager> platform;
  CEngineDocument document;
  if (!bench::StartPlatformAndLoad(&platform, &document, file)) return false;
  auto context = std::make_shared<CLayoutContext>();
  InstallPagePipeline(*context);
  context->OpenDocument(&document);
  context->SetLayoutEnabled(1);
  context->SetOutputKind(calls.outputKind);
  if (calls.resolution > 0) context->resolution = calls.resolution;

  // The creation and Open each make the blank document from the template,
  // as a conversion's task does.
  auto writerStart = Clock::now();
  IDocumentWriter* writer = calls.make();
  if (!writer) return false;
  PdfRef<bench::CBenchWideText> folder(new bench::CBenchWideText());
  PdfRef<bench::COutputFileHolder> holder(new bench::COutputFileHolder(output));
  if (!writer->Open(folder.Get())) {
    std::fprintf(stderr, "writer not opened\n");
    writer->Release();
    return false;
  }
  figures->templateMs += MillisecondsSince(writerStart);
  if (!writer->SetOutputStream(holder.Get())) {
    std::fprintf(stderr, "no output stream\n");
    writer->Release();
    return false;
  }
  last = std::min(last, document.GetPageCount());
  for (int number = first; number <= last; ++number) {
    auto pageStart = Clock::now();
    std::shared_ptr<CEnginePage> page = document.GetPage(number - 1);
    auto layout = std::make_shared<CLayoutPage>();
    const bool loaded = page && layout->Load(page, context);
    const double layoutMs = MillisecondsSince(pageStart);
    if (!CountPageLayout(number, loaded, layoutMs, print, figures)) continue;
    auto writeStart = Clock::now();
    calls.writePage(writer, layout.get());
    const double writeMs = MillisecondsSince(writeStart);
    figures->writerMs += writeMs;
    if (print) std::printf("%d\t%.1f\t%.1f\n", number, layoutMs, writeMs);
  }
  auto saveStart = Clock::now();
  const bool saved = writer->Save(nullptr);
  figures->saveMs = MillisecondsSince(saveStart);
  writer->Release();
  return saved;
}

// Milliseconds to fill one slide text box with `runs` runs of five
// characters (best of three).
double RunFillMs(int runs) {
  double best = -1;
  for (int round = 0; round < 3; ++round) {
    auto target = ppt97::CreatePptLayoutTarget();
    auto page = target->StartPage();
    if (!page) return -1;
    auto line = page->AddTextLine();
    if (!line) return -1;
    auto start = Clock::now();
    auto paragraph = line->NewParagraph();
    for (int i = 0; i < runs; ++i) paragraph->NewRun(0)->SetText(L"word ", 1);
    // The box completes its records when the page export lets it go.
    paragraph.reset();
    line.reset();
    const double ms = MillisecondsSince(start);
    if (best < 0 || ms < best) best = ms;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  bool office = true;
  bool peakOnly = false;
  bool reference = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--no-office") {
      office = false;
    } else if (arg == "--no-reference") {
      office = false;
      reference = false;
    } else if (arg == "--peak") {
      peakOnly = true;
    } else {
      args.push_back(arg);
    }
  }
  if (args.size() != 4 ||
      (args[2] != "doc" && args[2] != "xls" && args[2] != "ppt" && (!peakOnly || args[2] != "xlsx"))) {
    std::fprintf(stderr, "usage: %s [--no-office] [--no-reference] FILE FIRST-LAST doc|xls|ppt OUTPUT\n", argv[0]);
    return 2;
  }
  const std::string& file = args[0];
  const std::string& format = args[2];
  const std::string& output = args[3];
  int first = 1;
  int last = 1;
  if (!bench::ReadWriterPageRange(args[1], &first, &last)) return 2;
  const WriterCalls calls = CallsFor(format);
  Figures figures;
  if (peakOnly) {
    // A fresh process over the range: prints only its peak memory.
    const bool converted = Convert(calls, file, first, last, output, false, &figures);
    std::printf("%ld\n", bench::ResidentPeakKiB());
    return converted ? 0 : 1;
  }

  if (format == "xls" && reference) {
    // The process's one-time start-up (font catalogue, CMaps) is paid before
    // either timed run, so that .xls and its xlsx reference compare alike.
    Figures warmUp;
    Convert(CallsFor("xlsx"), file, first, last, output + ".warm-up.xlsx", false, &warmUp);
    std::remove((output + ".warm-up.xlsx").c_str());
  }
  auto start = Clock::now();
  const bool converted = Convert(calls, file, first, last, output, true, &figures);
  const double totalMs = MillisecondsSince(start);
  const double writerMs = figures.templateMs + figures.writerMs + figures.saveMs;
  std::printf("save ms\t%.1f%s\n", figures.saveMs, converted ? "" : " (failed)");
  std::printf("pages\t%d\npages failed\t%d\n", figures.pages, figures.failed);
  std::printf("template load ms\t%.1f\n", figures.templateMs);
  std::printf("layout ms\t%.1f\nwriter ms\t%.1f\ntotal ms\t%.1f\n", figures.layoutMs, writerMs, totalMs);
  std::printf("writer share\t%.1f %%\n", totalMs > 0 ? 100.0 * writerMs / totalMs : 0.0);
  auto peakOf = [&](const std::string& kind, int upTo) {
    return bench::SelfPeakKiB("--peak", {file, std::to_string(first) + "-" + std::to_string(upTo), kind,
                                         output + ".peak." + kind});
  };
  const long peak10 = peakOf(format, std::min(last, first + 9));
  const long peakAll = peakOf(format, last);
  std::printf("peak rss kib, 10 pages\t%ld\npeak rss kib, all pages\t%ld\n", peak10, peakAll);
  if (peak10 > 0 && peakAll > 0) std::printf("rss growth kib\t%ld\n", peakAll - peak10);

  if (format == "xls" && reference) {
    // The xlsx writer on the same pages, a sheet per page as well.
    Figures reference;
    auto referenceStart = Clock::now();
    Convert(CallsFor("xlsx"), file, first, last, output + ".reference.xlsx", false, &reference);
    const double referenceMs = MillisecondsSince(referenceStart);
    std::printf("xlsx writer ms\t%.1f\n", referenceMs);
    if (referenceMs > 0) std::printf("ratio to xlsx writer\t%.2f\n", totalMs / referenceMs);
  } else if (office) {
    // LibreOffice imports the same pages (cut out by qpdf) and converts them.
    const std::string pages = output + ".pages.pdf";
    const std::string dir = output + ".office";
    const std::string range = std::to_string(first) + "-" + std::to_string(first + std::max(figures.pages, 1) - 1);
    const double cut = TimeProgram({"qpdf", "--empty", "--pages", file, range, "--", pages});
    const bool ppt = format == "ppt";
    const double officeMs =
        cut < 0 ? -1
                : TimeProgram({"soffice", "-env:UserInstallation=file://" + dir + "/profile", "--headless",
                               ppt ? "--infilter=impress_pdf_import" : "--infilter=writer_pdf_import",
                               "--convert-to", ppt ? "ppt" : "doc", "--outdir", dir, pages});
    std::printf("libreoffice ms\t%.1f\n", officeMs);
    if (officeMs > 0) std::printf("ratio to libreoffice\t%.2f\n", totalMs / officeMs);
  }
  if (format == "ppt") {
    const double few = RunFillMs(200);
    const double many = RunFillMs(2000);
    std::printf("text box ms, 200 runs\t%.2f\ntext box ms, 2000 runs\t%.2f\n", few, many);
    if (few > 0) std::printf("ratio 2000 to 200 runs\t%.1f\n", many / few);
  }
  std::printf("ms per page\t%.1f\n", figures.pages > 0 ? totalMs / figures.pages : 0.0);
  return converted ? 0 : 1;
}
