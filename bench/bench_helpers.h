#pragma once

// Small helpers the layout benchmarks share: page ranges, the PDF platform
// started with the modules page work needs, the wall clock, the fastest of
// several runs, the count of laid-out pages, and ratios as the figures
// print them.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/pdf/base/pdfium_module_manager.h"
#include "platform/pdf/codec/pdfium_codec_module.h"
#include "platform/pdf/font/pdfium_cmap_module.h"
#include "platform/pdf/font/pdfium_graphics_module.h"
#include "platform/pdf/page/pdfium_page_module.h"
#include "platform/pdf/render/pdfium_render_module.h"

namespace bench {

// Says "usage: LINE" on standard error; the exit status of a command line
// the bench cannot use.
inline int Usage(const char* line) {
  std::fprintf(stderr, "usage: %s\n", line);
  return 2;
}

// Reads a page range "FIRST-LAST" (1-based, FIRST <= LAST).
inline bool ParsePageRange(const char* text, int* first, int* last) {
  return std::sscanf(text, "%d-%d", first, last) == 2 && *first >= 1 && *last >= *first;
}

// Reads a writer bench's page range, "FIRST-LAST" or a lone "FIRST"
// (1-based, FIRST <= LAST); says "bad page range" on standard error when
// it is none.
inline bool ReadWriterPageRange(const std::string& text, int* first, int* last) {
  *first = 1;
  *last = 1;
  if (std::sscanf(text.c_str(), "%d-%d", first, last) < 2) *last = *first;
  if (*first >= 1 && *last >= *first) return true;
  std::fprintf(stderr, "bad page range\n");
  return false;
}

// Registers the codec, graphics, CMap, page and render modules and starts
// the platform; it runs while *manager lives.
inline void StartPagePlatform(std::unique_ptr<CPdfiumModuleManager>* manager) {
  CPdfiumCodecModule::RegisterModule();
  CPdfiumGraphicsModule::RegisterModule();
  CPdfiumCMapModule::RegisterModules();
  CPdfiumPageModule::RegisterModule();
  CPdfiumRenderModule::RegisterModule();
  *manager = std::make_unique<CPdfiumModuleManager>(PdfiumStartOptions());
  (*manager)->Start();
}

using Clock = std::chrono::steady_clock;

// Milliseconds from `start` to now.
inline double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Counts the layout of page `number` (`layoutMs`, `loaded` or not) in
// `figures` (layoutMs, pages, failed); false for a page that failed, after
// printing it when `print` is set.
template <class Figures>
bool CountPageLayout(int number, bool loaded, double layoutMs, bool print, Figures* figures) {
  figures->layoutMs += layoutMs;
  ++figures->pages;
  if (loaded) return true;
  ++figures->failed;
  if (print) std::printf("%d\tfailed\t%.1f\n", number, layoutMs);
  return false;
}

// For the fresh process a bench runs as "--peak PDF FIRST-LAST" to measure
// its peak memory: reads the range and starts the page platform in
// *manager. False for any other command line.
inline bool StartPeakRun(int argc, char** argv, std::unique_ptr<CPdfiumModuleManager>* manager, int* first,
                         int* last) {
  if (argc != 4 || std::strcmp(argv[1], "--peak") != 0 || !ParsePageRange(argv[3], first, last)) return false;
  StartPagePlatform(manager);
  return true;
}

// Saves `writer` and releases it, the save's time added to
// figures->writerMs and printed when `print` is set; whether it saved.
template <class Writer, class Figures>
bool SaveWriter(Writer* writer, bool print, Figures* figures) {
  const auto saveStart = Clock::now();
  const bool saved = writer->Save(nullptr);
  const double saveMs = MillisecondsSince(saveStart);
  figures->writerMs += saveMs;
  writer->Release();
  if (print) std::printf("save ms\t%.1f%s\n", saveMs, saved ? "" : " (failed)");
  return saved;
}

// ours / theirs with two decimals; "n/a" when either is unknown.
inline std::string Ratio(double ours, double theirs) {
  if (ours < 0 || theirs <= 0) return "n/a";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", ours / theirs);
  return text;
}

// The fastest of `runs` calls of `run` (milliseconds); -1 when one fails.
template <typename F>
double Fastest(int runs, F run) {
  double best = -1;
  for (int i = 0; i < runs; ++i) {
    const double ms = run();
    if (ms < 0) return -1;
    if (best < 0 || ms < best) best = ms;
  }
  return best;
}

}  // namespace bench
