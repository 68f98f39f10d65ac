// Lays pages of a PDF out as the per-page pipeline's full mode does, as
// far as this build holds its stages: capture (elements, text frames,
// table grids), the pre filter, enclosed text, the middle filter, text
// layout, text effects, links, the post filter, graphic layout, image
// links, cell text, the text post pass and the right-to-left pass (ruled
// tables and the picture renders are left out);
// next to `mutool draw -F stext` and `pdftotext -bbox-layout` over the
// same pages, in one run.
//
//   layout_bench [--runs N] PDF FIRST-LAST
//
// Prints the milliseconds of each stage over all pages (fastest run), the
// tools' times and the ratios, the peak memory of ours and of the tools,
// and the totals last.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_helpers.h"
#include "bench/peak_memory.h"
#include "bench/timed_program.h"
#include "bench/run_option.h"
#include "layout/extract/capture_context.h"
#include "layout/extract/element_grouper.h"
#include "layout/extract/page_capture.h"
#include "layout/extract/page_element_filter.h"
#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_frame.h"
#include "layout/text/direction_pass.h"
#include "layout/text/graphic_element_layout.h"
#include "layout/text/process_link.h"
#include "layout/text/text_element_layout.h"
#include "layout/text/text_post_pass.h"
#include "layout/text/text_effects_identifier.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"

namespace {

// The stages timed, in the order they run on a page.
enum Stage {
  // Also takes the time spent opening the document and counting the words and paragraphs of a
  // page.
  kLoad,
  kCapture,
  // Charged three times per page, once for each of the pre, middle and post filters, so it is not
  // one unbroken stretch of time.
  kFilters,
  kEnclose,
  kLayout,
  kEffects,
  kLinks,
  kGraphics,
  kImageLinks,
  kCellText,
  kPostPass,
  kDirection,
  // Not a stage but their number; it sizes the arrays and ends the printing loop, so it has to
  // stay last.
  kStages
};
// Indexed by Stage, so the order must match the enum. A stage added there without a name here
// would leave a null pointer at the end of the array.
const char* const kStageNames[kStages] = {"load and parse", "capture",      "element filter", "enclosed text",
                                          "text layout",    "text effects", "links",          "graphic layout",
                                          "image links",    "cell text",    "text post pass", "direction pass"};

struct Run {
  double ms[kStages] = {};
  int pages = 0;
  size_t words = 0;
  size_t paragraphs = 0;
  // Set only once the page loop has ended; a document that fails to load leaves it false.
  bool ok = false;
};

// A lap timer: each Done charges the time since the previous Done, or since construction, to the
// stage it names. With laps ending at 5 ms for kLoad and 12 ms for kCapture, capture gets 7 ms.
// Work placed between two calls therefore lands on the stage named after it.
class StageClock {
 public:
  explicit StageClock(Run* run) : run_(run), last_(std::chrono::steady_clock::now()) {}
  void Done(Stage stage) {
    const auto now = std::chrono::steady_clock::now();
    // Added rather than assigned, since a stage comes up again on each page and some come up
    // several times on one page.
    run_->ms[stage] += std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
  }

 private:
  Run* run_;
  std::chrono::steady_clock::time_point last_;
};

// One pass over pages [first, last] (1-based) of the file.
Run LayOutPages(const std::string& path, int first, int last) {
  Run run;
  // Started before the document is opened, so that opening and parsing count under kLoad.
  StageClock clock(&run);
  CEngineDocument document;
  if (document.LoadFromPath(path.c_str(), nullptr, 0) != kEngineLoadSuccess) return run;
  auto context = std::make_shared<CLayoutContext>();
  context->OpenDocument(&document);
  context->SetOutputKind(static_cast<uint32_t>(LayoutOutputKind::kWord));
  clock.Done(kLoad);
  const int pageCount = document.GetPageCount();
  // Turns the 1-based inclusive range into 0-based indexes: pages 3-5 give 2, 3 and 4. The end is
  // cut to the page count, so a range wholly past the end lays out nothing and still returns ok.
  for (int index = std::max(first, 1) - 1; index < std::min(last, pageCount); ++index) {
    std::shared_ptr<CEnginePage> page = document.GetPage(index);
    // A page that cannot be had is skipped and left out of the page count.
    if (!page) continue;
    CLayoutPage layout;
    layout.Load(page, nullptr);
    context->pageIndex = index;
    clock.Done(kLoad);
    {
      // The inner block destroys the capture before the clock is read, so its teardown counts as
      // capture time. Its rasterized text count has to be copied to the layout while it still
      // exists.
      CCaptureContext capture(*context, layout);
      ExtractPageElements(capture, kCaptureFrameModeAxes);
      layout.rasterizedTextCount = capture.rasterizedTextCount;
    }
    clock.Done(kCapture);
    // One filter object serves the three filter passes of a page, which run between other stages;
    // the clock is read around each to keep their times apart.
    CPageElementFilter filter;
    filter.PreFilter(layout);
    clock.Done(kFilters);
    CTextSpecialEffectsIdentifier().IdentifyEncloseText(&layout);
    clock.Done(kEnclose);
    filter.MidFilter(layout);
    clock.Done(kFilters);
    CTextElementLayout().Layout(&layout);
    clock.Done(kLayout);
    CTextSpecialEffectsIdentifier().Identify(&layout);
    clock.Done(kEffects);
    // The links of this page go through context->links, which the text link call below and the
    // image link call after graphic layout are both given, so this call has to come first.
    CProcessLink::TakeoutLinks(&context->links, &document, index);
    CProcessLink::SetTextLink(&context->links, &layout);
    clock.Done(kLinks);
    filter.PostFilter(layout, true);
    clock.Done(kFilters);
    CGraphicElementLayout().Layout(&layout);
    clock.Done(kGraphics);
    CProcessLink::SetImageLink(&context->links, &layout);
    clock.Done(kImageLinks);
    CElementGrouper(&layout).Run();
    clock.Done(kCellText);
    CTextPostPass().Run(&layout);
    clock.Done(kPostPass);
    MakeDirectionPass(2)->Run(&layout);
    clock.Done(kDirection);
    ++run.pages;
    // Counted after the last stage, so the figures describe the finished page.
    for (const auto& frame : layout.items) {
      for (const auto& band : frame->bands) {
        for (const auto& column : band->columns) {
          run.paragraphs += column->paragraphs.size();
          for (const auto& paragraph : column->paragraphs) {
            for (const auto& line : paragraph->lines) run.words += line->words.size();
          }
        }
      }
    }
    // Books the counting under kLoad, which keeps it out of the direction pass and the text
    // stages, though it remains in the total.
    clock.Done(kLoad);
  }
  run.ok = true;
  return run;
}

double Total(const Run& run) {
  double total = 0;
  for (double ms : run.ms) total += ms;
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<CPdfiumModuleManager> platform;
  // A result of zero or more ends the program with that exit code; a negative one lets the run go
  // on.
  if (const int code = bench::RunToolPeakMode(argc, argv); code >= 0) return code;
  int first = 0, last = 0;
  // In this mode the pages are laid out once and the peak in KiB is the only output, with no stage
  // figures or tool times.
  if (bench::StartPeakRun(argc, argv, &platform, &first, &last)) {
    if (!LayOutPages(argv[2], first, last).ok) return 1;
    std::printf("%ld\n", bench::ResidentPeakKiB());
    return 0;
  }
  int runs = 3;
  const std::vector<std::string> rest = bench::TakeRunsOption(argc, argv, &runs);
  if (rest.size() != 2 || !bench::ParsePageRange(rest[1].c_str(), &first, &last)) {
    std::fprintf(stderr, "usage: layout_bench [--runs N] PDF FIRST-LAST\n");
    return 2;
  }
  const std::string& pdf = rest[0];
  const std::string from = std::to_string(first);
  const std::string to = std::to_string(last);
  const std::vector<std::string> mutool = {"mutool", "draw",      "-q", "-F",           "stext",
                                           "-o",     "/dev/null", pdf,  from + "-" + to};
  const std::vector<std::string> poppler = {"pdftotext", "-bbox-layout", "-f", from, "-l", to, pdf, "/dev/null"};
  // The three peaks are taken before this process starts the page platform and begins its timed
  // runs.
  const long oursPeak = bench::SelfPeakKiB("--peak", {pdf, rest[1]});
  std::vector<std::string> mutoolPeakArgs = mutool;
  std::vector<std::string> popplerPeakArgs = poppler;
  const long mutoolPeak = bench::SelfPeakKiB("--tool-peak", mutoolPeakArgs);
  const long popplerPeak = bench::SelfPeakKiB("--tool-peak", popplerPeakArgs);

  bench::StartPagePlatform(&platform);
  Run best;
  // Negative means no run has been kept yet, so the first one is taken whatever its time.
  double bestTotal = -1;
  for (int i = 0; i < runs; ++i) {
    const Run run = LayOutPages(pdf, first, last);
    if (!run.ok) {
      std::fprintf(stderr, "cannot load %s\n", pdf.c_str());
      return 1;
    }
    // Keeps the fastest run whole instead of the fastest time of each stage, so the printed stages
    // add up to the printed total.
    if (bestTotal < 0 || Total(run) < bestTotal) {
      best = run;
      bestTotal = Total(run);
    }
  }
  // The tools get the same number of runs as the layout, and their fastest is used as well.
  const double mutoolMs = bench::Fastest(runs, [&] { return TimeProgram(mutool); });
  const double popplerMs = bench::Fastest(runs, [&] { return TimeProgram(poppler); });

  std::printf("%s pages %d-%d: %d pages laid out, %zu paragraphs, %zu words\n", pdf.c_str(), first, last, best.pages,
              best.paragraphs, best.words);
  std::printf("stage\tms\n");
  for (int stage = 0; stage < kStages; ++stage) std::printf("%s\t%.1f\n", kStageNames[stage], best.ms[stage]);
  // What remains after loading, capture and filtering; with a total of 100 ms and 20, 30 and 10 ms
  // for those, 40 ms. Graphic layout and image links are still part of it.
  const double textStages = bestTotal - best.ms[kLoad] - best.ms[kCapture] - best.ms[kFilters];
  std::printf("text stages\t%.1f\n", textStages);
  std::printf("peak memory (KiB)\tours %ld\tmutool draw -F stext %ld\tpdftotext -bbox-layout %ld\n", oursPeak,
              mutoolPeak, popplerPeak);
  // The target is only printed; missing it does not change the exit status.
  std::printf(
      "total: ours %.1f ms, mutool draw -F stext %.1f ms (ratio %s, target 2), pdftotext -bbox-layout %.1f ms "
      "(ratio %s)\n",
      bestTotal, mutoolMs, bench::Ratio(bestTotal, mutoolMs).c_str(), popplerMs,
      bench::Ratio(bestTotal, popplerMs).c_str());
  return 0;
}
