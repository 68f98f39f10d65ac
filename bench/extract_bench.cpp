// Page element extraction over a range of pages, as the pipeline runs it
// for a Word document: the document loaded, each page bound and parsed,
// captured (grid analysis, glyphs to words, lines and frames, paths and
// pictures) and passed through the element filter's three passes; next to
// mutool draw -F stext and pdftotext -bbox-layout over the same pages, in
// one run, with the peak resident memory of each.
//
//   extract_bench [--runs N] PDF FIRST-LAST
//
// Prints the counts of one run, then the figures; the last line is
// "extract X ms (mutool Y ms, pdftotext Z ms), ratio R to mutool".

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "api/pdf_factory.h"
#include "bench/peak_memory.h"
#include "bench/timed_program.h"
#include "layout/extract/capture_context.h"
#include "layout/extract/page_capture.h"
#include "layout/extract/page_element_filter.h"
#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_frame.h"
#include "lib/library_wiring.h"
#include "pdf/model/engine_document.h"

namespace {

struct Counts {
  int pages = 0;
  size_t words = 0;
  size_t lines = 0;
  size_t paths = 0;
  size_t graphics = 0;
  size_t tables = 0;
  bool ok = false;
};

// One run over pages [first, last] (zero-based).
Counts Extract(const std::string& path, int first, int last) {
  Counts counts;
  CEngineDocument document;
  if (document.LoadFromPath(path.c_str(), nullptr, 0) != kEngineLoadSuccess) return counts;
  auto context = std::make_shared<CLayoutContext>();
  context->OpenDocument(&document);
  context->SetOutputKind(static_cast<uint32_t>(LayoutOutputKind::kWord));
  last = std::min(last, document.GetPageCount() - 1);
  for (int p = first; p <= last; ++p) {
    CLayoutPage layout;
    if (!layout.Load(document.GetPage(p), nullptr)) continue;
    context->pageIndex = p;
    CCaptureContext capture(*context, layout);
    ExtractPageElements(capture, kCaptureFrameModeAxes);
    auto filter = CPageElementFilter::Create();
    filter->PreFilter(layout);
    filter->MidFilter(layout);
    filter->PostFilter(layout, true);
    ++counts.pages;
    for (const auto& frame : layout.items) {
      counts.lines += frame->rawLines.size();
      for (const auto& line : frame->rawLines) counts.words += line->words.size();
    }
    counts.paths += layout.pathElements.size();
    counts.graphics += layout.pictureElements.size() + filter->GetPictureElements().size();
    counts.tables += layout.tables.size();
  }
  counts.ok = true;
  return counts;
}

double TimeExtract(const std::string& path, int first, int last, Counts* counts) {
  const auto start = std::chrono::steady_clock::now();
  *counts = Extract(path, first, last);
  if (!counts->ok) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A number written to a file by a child; -1 when there is none.
long ReadNumber(const std::string& file) {
  FILE* in = std::fopen(file.c_str(), "r");
  if (!in) return -1;
  long value = -1;
  if (std::fscanf(in, "%ld", &value) != 1) value = -1;
  std::fclose(in);
  std::remove(file.c_str());
  return value;
}

// A tool's wall time, and its peak resident memory in KiB as
// /usr/bin/time reports it (a spawned process inherits the size of the
// one that started it, so the tool is started by a small one).
double TimeTool(const std::vector<std::string>& tool, const std::string& scratch, long* peakKiB) {
  std::vector<std::string> args = {"/usr/bin/time", "-f", "%M", "-o", scratch};
  args.insert(args.end(), tool.begin(), tool.end());
  const double ms = TimeProgram(args);
  *peakKiB = ReadNumber(scratch);
  return ms;
}

bool ParseRange(const char* text, int* first, int* last) {
  return std::sscanf(text, "%d-%d", first, last) == 2 && *first >= 1 && *last >= *first;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  std::string peakFile;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--peak-to") == 0 && i + 1 < argc) {
      peakFile = argv[++i];
    } else {
      args.push_back(argv[i]);
    }
  }
  int first = 0, last = 0;
  if (args.size() != 2 || !ParseRange(args[1].c_str(), &first, &last)) {
    std::fprintf(stderr, "usage: extract_bench [--runs N] PDF FIRST-LAST\n");
    return 2;
  }
  WireLibrary();
  IPdfFactory* factory = CreateFactoryInternal();
  const std::string& pdf = args[0];
  Counts counts;
  if (!peakFile.empty()) {
    // The peak-memory child: one run, its high-water mark to the file.
    const bool ok = TimeExtract(pdf, first - 1, last - 1, &counts) >= 0;
    FILE* out = std::fopen(peakFile.c_str(), "w");
    if (out) {
      std::fprintf(out, "%ld\n", bench::ResidentPeakKiB());
      std::fclose(out);
    }
    factory->Release();
    return ok ? 0 : 1;
  }
  char scratchName[] = "/tmp/extract_bench_XXXXXX";
  const int scratchFd = mkstemp(scratchName);
  if (scratchFd < 0) return 1;
  close(scratchFd);
  const std::string scratch = scratchName;

  // Warm the font catalogue and the caches once, as a converter does.
  TimeExtract(pdf, first - 1, last - 1, &counts);
  double ours = -1;
  for (int r = 0; r < runs; ++r) {
    const double ms = TimeExtract(pdf, first - 1, last - 1, &counts);
    if (ms >= 0 && (ours < 0 || ms < ours)) ours = ms;
  }
  long ourPeak = -1, mutoolPeak = -1, popplerPeak = -1;
  TimeProgram({"/proc/self/exe", "--peak-to", scratch, pdf, args[1]});
  ourPeak = ReadNumber(scratch);
  const std::string range = std::to_string(first) + "-" + std::to_string(last);
  const std::vector<std::string> mutoolArgs = {"mutool", "draw", "-q", "-F", "stext", "-o", "/dev/null", pdf, range};
  const std::vector<std::string> popplerArgs = {"pdftotext", "-bbox-layout", "-f", std::to_string(first), "-l",
                                                std::to_string(last), pdf, "/dev/null"};
  double mutool = -1, poppler = -1;
  for (int r = 0; r < runs; ++r) {
    const double m = TimeProgram(mutoolArgs);
    const double p = TimeProgram(popplerArgs);
    if (m >= 0 && (mutool < 0 || m < mutool)) mutool = m;
    if (p >= 0 && (poppler < 0 || p < poppler)) poppler = p;
  }
  TimeTool(mutoolArgs, scratch, &mutoolPeak);
  TimeTool(popplerArgs, scratch, &popplerPeak);
  std::printf("%s pages %s: %d pages, %zu raw lines, %zu words, %zu paths, %zu graphics, %zu tables\n", pdf.c_str(),
              range.c_str(), counts.pages, counts.lines, counts.words, counts.paths, counts.graphics, counts.tables);
  std::printf("peak memory: extract %ld KiB, mutool %ld KiB, pdftotext %ld KiB\n", ourPeak, mutoolPeak, popplerPeak);
  std::printf("extract %.1f ms (mutool %.1f ms, pdftotext %.1f ms), ratio %.2f to mutool\n", ours, mutool, poppler,
              mutool > 0 ? ours / mutool : -1.0);
  factory->Release();
  return counts.ok ? 0 : 1;
}
