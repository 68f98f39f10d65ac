// Caret and hit-test queries on the text-editing model of PDF pages, beside
// `pdftotext -bbox-layout` of the same pages, in one run.
//
//   textedit_query_bench [--runs N] [PDF [FIRST-LAST]]
//
// Default: tests/corpus/real/luatex.pdf pages 1-40. For every page the
// model is built once (not counted); then, for every word of the model (a
// run with characters that are not all blank), the caret at a click in its
// first character (PositionAtPointOnPage) and the paragraph hit test at its
// centre (CTextEditPage::HitTestParagraph) are timed, the fastest of N
// runs. pdftotext's time is the fastest of N runs, once for each page alone
// and once over all the pages. Prints per page the words, our query
// milliseconds and pdftotext's for that page; then the totals: pages,
// words, our query milliseconds (total and per page), pdftotext's over the
// range (total and per page) and the ratio; the figures last: the pages
// whose queries took at most pdftotext's time for them (the target) and
// the slowest page against pdftotext's.
//
// The block copy-and-paste column times every block of a page written to
// bytes, deleted and pasted back (the edits then undone, not timed).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_helpers.h"
#include "bench/textedit_block_copy_paste.h"
#include "bench/timed_program.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/page/pdfium_page.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/position_at_point.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/engine/text_cursor.h"
#include "textedit/layout/engine/text_edit_page.h"

namespace {

double Millis(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A click point of one word: in its first character, and its centre.
struct WordPoints {
  CPdfiumPoint first;
  CPdfiumPoint centre;
};

struct PageQueries {
  size_t words = 0;
  double queryMs = 0;
  // Filled by MeasureBlockCopyPaste; negative when not measured.
  double copyPasteMs = -1;
  // pdftotext -bbox-layout of this page alone.
  double toolMs = -1;
  bool ok = false;
};

std::vector<WordPoints> CollectWords(textedit::CTextEditPage* model) {
  std::vector<WordPoints> words;
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      for (const auto& paragraph : block->paragraphs) {
        for (const auto& line : paragraph->lines) {
          for (const auto& item : line->items) {
            if (!item->IsWord() || item->IsBlank() || item->GetCharCount() == 0) continue;
            const CPdfiumRect first = textedit::GetSegmentCharBox(item->Segments()[0], 0, CPdfiumMatrix());
            const CPdfiumRect box = item->GetPageBox();
            words.push_back({{first.left + (first.right - first.left) / 8, (first.bottom + first.top) / 2},
                             {(box.left + box.right) / 2, (box.bottom + box.top) / 2}});
          }
        }
      }
    }
  }
  return words;
}

// The caret and the hit test at each word; the count of valid carets and
// hits goes to `found` so the work cannot be dropped.
double TimeQueries(textedit::CTextEditPage* model, const std::vector<WordPoints>& words, size_t* found) {
  const auto start = std::chrono::steady_clock::now();
  size_t n = 0;
  for (const WordPoints& w : words) {
    if (textedit::PositionAtPointOnPage(model, w.first).IsValid()) ++n;
    if (model->HitTestParagraph(w.centre, 1.0f)) ++n;
  }
  *found = n;
  return Millis(start);
}

// The block copy-and-paste half: each block of the page written to bytes
// and pasted back, timed.
double MeasureBlockCopyPaste(textedit::CTextEditPage* model) {
  size_t pasted = 0;
  return bench::TimeBlockCopyPaste(model, &pasted);
}

std::vector<PageQueries> RunPages(const std::string& path, int first, int last, int runs, size_t* found) {
  std::vector<PageQueries> out;
  CEngineDocument document;
  if (document.Load(CPdfiumPathFileRead::Open(path).release(), nullptr, kPasswordNulTerminated, true) !=
      kEngineLoadSuccess) {
    return out;
  }
  last = std::min(last, document.GetPageCount());
  for (int number = first; number <= last; ++number) {
    PageQueries q;
    std::shared_ptr<CEnginePage> page = document.GetPage(number - 1);
    if (page) page->ParseContent();
    CPdfiumPage* platform = page ? page->GetPlatformPage() : nullptr;
    if (platform) {
      auto model = textedit::CTextEditPage::Create(&document, platform, 1);
      model->Build({});
      const std::vector<WordPoints> words = CollectWords(model.get());
      q.words = words.size();
      size_t pageFound = 0;
      q.queryMs = bench::Fastest(runs, [&] { return TimeQueries(model.get(), words, &pageFound); });
      *found += pageFound;
      q.copyPasteMs = MeasureBlockCopyPaste(model.get());
      q.ok = true;
    }
    out.push_back(q);
  }
  return out;
}

std::string Figure(double ms) {
  if (ms < 0) return "-";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", ms);
  return buffer;
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<CPdfiumModuleManager> platform;
  bench::StartPagePlatform(&platform);
  int runs = 3;
  std::string path = "tests/corpus/real/luatex.pdf";
  int first = 1;
  int last = 40;
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
      continue;
    }
    rest.push_back(argv[i]);
  }
  if (!rest.empty()) path = rest[0];
  if (rest.size() > 1 && !bench::ParsePageRange(rest[1].c_str(), &first, &last)) {
    std::fprintf(stderr, "usage: %s [--runs N] [PDF [FIRST-LAST]]\n", argv[0]);
    return 2;
  }
  if (rest.size() > 2) {
    std::fprintf(stderr, "usage: %s [--runs N] [PDF [FIRST-LAST]]\n", argv[0]);
    return 2;
  }

  size_t found = 0;
  const std::vector<PageQueries> pages = RunPages(path, first, last, runs, &found);
  if (pages.empty()) {
    std::fprintf(stderr, "%s: cannot open\n", path.c_str());
    return 1;
  }
  const int lastPage = first + static_cast<int>(pages.size()) - 1;
  const double poppler = bench::Fastest(runs, [&] {
    return TimeProgram({"pdftotext", "-bbox-layout", "-f", std::to_string(first), "-l", std::to_string(lastPage), path,
                        "/dev/null"});
  });

  std::vector<PageQueries> timed = pages;
  for (size_t i = 0; i < timed.size(); ++i) {
    const std::string n = std::to_string(first + static_cast<int>(i));
    timed[i].toolMs =
        bench::Fastest(runs, [&] { return TimeProgram({"pdftotext", "-bbox-layout", "-f", n, "-l", n, path, "/dev/null"}); });
  }

  std::printf("page\twords\tqueries ms\tpdftotext ms\tcopy/paste ms\n");
  size_t words = 0;
  size_t within = 0;
  double slowestRatio = 0, slowestTool = 0;
  int slowestPage = 0;
  double queries = 0, slowest = 0, copyPaste = 0;
  bool copyPasteMeasured = true;
  for (size_t i = 0; i < timed.size(); ++i) {
    const PageQueries& q = timed[i];
    std::printf("%d\t%zu\t%s\t%s\t%s\n", first + static_cast<int>(i), q.words, Figure(q.ok ? q.queryMs : -1).c_str(),
                Figure(q.toolMs).c_str(), Figure(q.copyPasteMs).c_str());
    words += q.words;
    queries += q.queryMs;
    if (q.toolMs > 0 && q.queryMs <= q.toolMs) ++within;
    if (q.toolMs > 0 && q.queryMs / q.toolMs > slowestRatio) {
      slowestRatio = q.queryMs / q.toolMs;
      slowest = q.queryMs;
      slowestTool = q.toolMs;
      slowestPage = first + static_cast<int>(i);
    }
    if (q.copyPasteMs < 0) copyPasteMeasured = false;
    copyPaste += std::max(q.copyPasteMs, 0.0);
  }
  const double count = static_cast<double>(pages.size());
  std::printf("PDF\tpages\twords\tqueries ms\tper page\tpdftotext ms\tper page\tqueries/pdftotext\tcopy/paste ms\n");
  std::printf("%s\t%zu\t%zu\t%.1f\t%.2f\t%.1f\t%.2f\t%s\t%s\n", path.c_str(), pages.size(), words, queries,
              queries / count, poppler, poppler / count, bench::Ratio(queries, poppler).c_str(),
              copyPasteMeasured ? Figure(copyPaste).c_str() : "-");
  std::printf("%zu carets and hits found for %zu words\n", found, words);
  std::printf("pages whose queries took at most pdftotext's time for them: %zu of %zu (target: all); the slowest, "
              "page %d: %.2f ms against %.2f ms (%.2fx)\n",
              within, timed.size(), slowestPage, slowest, slowestTool, slowestRatio);
  return 0;
}
