// Builds the text-editing model of PDF pages (grid and region analysis,
// text collection, block analysis, spacing, script positions, decoration
// lines) next to `pdftotext -bbox-layout` and `mutool draw -F stext` over
// the same pages, in one run.
//
//   textedit_build_bench [--runs N] FILE:FIRST-LAST...
//
// Defaults: real/luatex.pdf pages 1-40, tex-article.pdf and lo-report.pdf
// whole, from tests/corpus. Prints per file: pages, blocks, paragraphs,
// our milliseconds (loading, parsing and the builds; the fastest of N
// runs), the tools' and the ratios; then the peak resident memory of a
// process doing each; the totals last. The target is at most 2x mutool's
// time.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_helpers.h"
#include "bench/textedit_page_build.h"
#include "bench/peak_memory.h"
#include "bench/timed_program.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/page/pdfium_page.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_edit_page.h"

namespace {

// One file to measure and its pages, 1-based with both ends included. `last` may lie past the end
// of the document, since the build stops at the last page.
struct Input {
  std::string path;
  int first = 1;
  int last = 1;
};

// BuildTextEditPages takes this type as a template argument and adds to `pages`, `blocks` and
// `paragraphs` by name, so those three names must stay. `ok` is set here alone, by BuildPages.
struct Counts {
  int pages = 0;
  size_t blocks = 0;
  size_t paragraphs = 0;
  bool ok = false;
};

// Opens the document afresh on every call, so each timed run pays for loading and parsing too, and
// starts from zeroed counts, so repeated runs do not add up.
Counts BuildPages(const Input& input) {
  Counts counts;
  CEngineDocument document;
  if (document.Load(CPdfiumPathFileRead::Open(input.path).release(), nullptr, kPasswordNulTerminated, true) !=
      kEngineLoadSuccess) {
    return counts;
  }
  bench::BuildTextEditPages(document, input.first, input.last, &counts);
  // Means the document loaded, not that pages were built: a range starting past the last page
  // gives ok with zero pages.
  counts.ok = true;
  return counts;
}

double Millis(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Splits at the last colon, so a path may hold colons itself if a range follows: "a:b.pdf:2-5"
// gives "a:b.pdf" and pages 2 to 5.
bool ParseInput(const std::string& text, Input* input) {
  const size_t colon = text.rfind(':');
  input->path = text.substr(0, colon);
  if (colon == std::string::npos) {
    // No range means the whole file; 1 << 20 (1048576) is an upper bound that the build cuts down
    // to the page count.
    input->first = 1;
    input->last = 1 << 20;
    return true;
  }
  return bench::ParsePageRange(text.c_str() + colon + 1, &input->first, &input->last);
}

// `last` is passed separately because in.last may be that open upper bound; main gives the last
// page worked out from our own build.
std::vector<std::string> PdftotextArgs(const Input& in, int last) {
  return {"pdftotext", "-bbox-layout", "-f", std::to_string(in.first), "-l", std::to_string(last), in.path, "/dev/null"};
}

std::vector<std::string> MutoolArgs(const Input& in, int last) {
  return {"mutool", "draw", "-q", "-F", "stext", "-o", "/dev/null", in.path,
          std::to_string(in.first) + "-" + std::to_string(last)};
}

}  // namespace

int main(int argc, char** argv) {
  // Has to precede the argument loop, which would take the mode's flag for a file name. A negative
  // code means an ordinary run.
  if (const int code = bench::RunToolPeakMode(argc, argv); code >= 0) return code;
  std::unique_ptr<CPdfiumModuleManager> platform;
  bench::StartPagePlatform(&platform);
  // The child side of the memory table: one build in a process of its own, because a peak never
  // falls and this process's would include every earlier run. Prints just the number.
  if (argc == 3 && std::strcmp(argv[1], "--ours-peak") == 0) {
    Input input;
    if (!ParseInput(argv[2], &input) || !BuildPages(input).ok) return 1;
    std::printf("%ld\n", bench::ResidentPeakKiB());
    return 0;
  }
  int runs = 3;
  std::vector<Input> inputs;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
      continue;
    }
    Input input;
    if (!ParseInput(argv[i], &input)) {
      std::fprintf(stderr, "usage: %s [--runs N] FILE:FIRST-LAST...\n", argv[0]);
      return 2;
    }
    inputs.push_back(input);
  }
  if (inputs.empty()) {
    for (const char* text : {"tests/corpus/real/luatex.pdf:1-40", "tests/corpus/tex-article.pdf:1-1",
                             "tests/corpus/lo-report.pdf:1-3"}) {
      Input input;
      ParseInput(text, &input);
      inputs.push_back(input);
    }
  }

  std::printf("PDF\tpages\tblocks\tparagraphs\tours ms\tpdftotext ms\tmutool ms\tours/pdftotext\tours/mutool\n");
  double oursTotal = 0, popplerTotal = 0, mutoolTotal = 0;
  std::vector<int> lasts;
  for (const Input& input : inputs) {
    Counts counts;
    // A negative time marks a failed run; `counts` keeps the result of the latest run.
    const double ours = bench::Fastest(runs, [&] {
      const auto start = std::chrono::steady_clock::now();
      counts = BuildPages(input);
      return counts.ok ? Millis(start) : -1.0;
    });
    // From page 1 with 3 pages built this gives 3. The floor of 1 keeps the range from running
    // backwards when nothing was built: from page 5 it stays 5.
    const int last = input.first + std::max(counts.pages, 1) - 1;
    lasts.push_back(last);
    const double poppler = bench::Fastest(runs, [&] { return TimeProgram(PdftotextArgs(input, last)); });
    const double mutool = bench::Fastest(runs, [&] { return TimeProgram(MutoolArgs(input, last)); });
    std::printf("%s\t%d\t%zu\t%zu\t%.1f\t%.1f\t%.1f\t%s\t%s\n", input.path.c_str(), counts.pages, counts.blocks,
                counts.paragraphs, ours, poppler, mutool, bench::Ratio(ours, poppler).c_str(),
                bench::Ratio(ours, mutool).c_str());
    // Failed measurements are negative and must not reduce the totals.
    if (ours > 0) oursTotal += ours;
    if (poppler > 0) popplerTotal += poppler;
    if (mutool > 0) mutoolTotal += mutool;
  }
  std::printf("total\t\t\t\t%.1f\t%.1f\t%.1f\t%s\t%s (target 2.00)\n", oursTotal, popplerTotal, mutoolTotal,
              bench::Ratio(oursTotal, popplerTotal).c_str(), bench::Ratio(oursTotal, mutoolTotal).c_str());

  std::printf("PDF\tpeak KiB ours\tpdftotext\tmutool\n");
  for (size_t i = 0; i < inputs.size(); ++i) {
    const Input& in = inputs[i];
    // Written in the form ParseInput reads, as the child parses it again; `lasts` runs parallel to
    // `inputs`.
    const std::string range = in.path + ":" + std::to_string(in.first) + "-" + std::to_string(lasts[i]);
    std::vector<std::string> poppler = PdftotextArgs(in, lasts[i]);
    std::vector<std::string> mutool = MutoolArgs(in, lasts[i]);
    std::printf("%s\t%ld\t%ld\t%ld\n", in.path.c_str(), bench::SelfPeakKiB("--ours-peak", {range}),
                bench::SelfPeakKiB("--tool-peak", poppler), bench::SelfPeakKiB("--tool-peak", mutool));
  }
  return 0;
}
