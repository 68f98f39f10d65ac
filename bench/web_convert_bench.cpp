// Converts a range of pages of a PDF to plain text, RTF, HTML or EPUB the
// way a conversion does (each page laid out for the writer's output kind,
// then handed to the writer), timing the writer apart from the layout.
//
//   web_convert_bench FORMAT FILE FIRST-LAST OUTPUT
//
// FORMAT is txt, rtf, html or epub; OUTPUT the file (a folder for html).
// Prints: format, file, pages, layout ms, writer ms, writer share, and last
// the milliseconds per page (loading, layout and writing).

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <string>

#include "api/public/pdf_ref.h"
#include "bench/bench_helpers.h"
#include "bench/writer_output.h"
#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/pipeline/page_pipeline.h"
#include "bench/engine_document_load.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "writers/web/epub/epub_writer.h"
#include "writers/web/html/html_writer.h"
#include "writers/web/rtf/rtf_writer.h"
#include "writers/web/text/text_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s txt|rtf|html|epub FILE FIRST-LAST OUTPUT\n", argv[0]);
    return 2;
  }
  const std::string format = argv[1];
  int first = 1, last = 1;
  // A single number means one page: "7" matches one field, so the range becomes 7-7. Text with no
  // leading number leaves both at 1.
  if (std::sscanf(argv[3], "%d-%d", &first, &last) < 2) last = first;
  const std::string output = argv[4];
  IDocumentObject* made = format == "txt"    ? NewTextWriter()
                          : format == "rtf"  ? NewRtfWriter()
                          : format == "html" ? NewHtmlWriter()
                          : format == "epub" ? NewEpubWriter()
                                             : nullptr;
  if (!made || first < 1 || last < first) {
    std::fprintf(stderr, "unknown format or bad page range\n");
    return 2;
  }
  PdfRef<IDocumentWriter> writer(static_cast<IDocumentWriter*>(made));
  // The clock starts before the platform and document load, so the per-page figure at the end
  // includes loading as well as layout and writing.
  const auto start = Clock::now();
  // Declared before the document so that it is destroyed after it.
  std::unique_ptr<CPdfiumModuleManager> platform;
  CEngineDocument document;
  if (!bench::StartPlatformAndLoad(&platform, &document, argv[2])) return 1;
  auto context = std::make_shared<CLayoutContext>();
  InstallPagePipeline(*context);
  context->OpenDocument(&document);
  context->SetLayoutEnabled(1);
  // The kind comes from the chosen writer's own type, and is set before the first page loads
  // because each layout is built with this context.
  context->SetOutputKind(OutputKindForWriterType(static_cast<int32_t>(writer->GetType()), 0));

  Clock::duration writing{};
  // Runs one writer step, adds its time to the running sum whether or not it succeeds, and passes
  // its result on. Opening, page writing and saving all go through here, which keeps layout out of
  // the writer's figure.
  auto timed = [&writing](auto step) {
    const auto begin = Clock::now();
    const bool ok = step();
    writing += Clock::now() - begin;
    return ok;
  };
  PdfRef<bench::CBenchWideText> folder(new bench::CBenchWideText(format == "html" ? output : output + ".work"));
  std::error_code ignored;
  if (format == "epub") std::filesystem::create_directories(output + ".work", ignored);
  PdfRef<bench::COutputFileHolder> holder(new bench::COutputFileHolder(output, "wb+"));
  if (!timed([&] { return writer->Open(folder.Get()) && writer->SetOutputStream(holder.Get()); })) {
    std::fprintf(stderr, "the writer cannot be opened\n");
    return 1;
  }
  // A range past the end is cut: 5-20 of a 12-page file becomes 5-12. If the first page is already
  // past the end, the loop does not run and the writer saves with no pages.
  last = std::min(last, document.GetPageCount());
  int pages = 0, failed = 0;
  Clock::duration layoutTime{};
  for (int number = first; number <= last; ++number) {
    const auto begin = Clock::now();
    // Page numbers count from 1 on the command line, but the document's index starts at 0.
    std::shared_ptr<CEnginePage> page = document.GetPage(number - 1);
    auto layout = std::make_shared<CLayoutPage>();
    const bool laidOut = page && layout->Load(page, context);
    layoutTime += Clock::now() - begin;
    if (!laidOut) {
      ++failed;
      continue;
    }
    // Counts pages laid out, before writing. A page whose write fails is therefore in both counts,
    // while one whose layout fails is only in the failed count.
    ++pages;
    bool written = false;
    // The cast is unchecked and relies on the same format string having chosen the writer above,
    // so a new format needs a matching line here; without one, each page counts as failed.
    if (format == "txt") written = timed([&] { return static_cast<CTextWriter*>(writer.Get())->WritePageInternal(layout.get()); });
    if (format == "rtf") written = timed([&] { return static_cast<CRtfWriter*>(writer.Get())->WritePageInternal(layout.get()); });
    if (format == "html") written = timed([&] { return static_cast<CHtmlWriter*>(writer.Get())->WritePageInternal(layout.get()); });
    if (format == "epub") written = timed([&] { return static_cast<CEpubWriter*>(writer.Get())->WritePageInternal(layout.get()); });
    if (!written) ++failed;
  }
  const bool saved = timed([&] { return writer->Save(nullptr); });
  // Our reference goes before the work folder is removed and before the total is read.
  writer.Reset();
  if (format == "epub") std::filesystem::remove_all(output + ".work", ignored);
  const double total = Milliseconds(Clock::now() - start);
  const double writerMs = Milliseconds(writing);
  std::printf("format\t%s\nfile\t%s\npages\t%d\nfailed\t%d\nsaved\t%d\n", format.c_str(), argv[2], pages, failed,
              saved ? 1 : 0);
  // The share is of the whole run, loading included: 30 ms of writing in 120 ms gives 0.250, and
  // the rest is not all layout.
  std::printf("layout ms\t%.1f\nwriter ms\t%.1f\nwriter share\t%.3f\n", Milliseconds(layoutTime), writerMs,
              total > 0 ? writerMs / total : 0.0);
  std::printf("ms per page\t%.1f\n", pages ? total / pages : 0.0);
  return saved && failed == 0 ? 0 : 1;
}
