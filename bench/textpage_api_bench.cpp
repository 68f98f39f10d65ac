// Builds the text model of PDF pages through the public text page (page
// slot 30, Build, the block and paragraph collections walked element by
// element, every paragraph's line collection and every line's run list
// walked the same way, and a block and a paragraph hit test at the centre
// of every word pdftotext finds) against the engine's own build of the same pages
// (as textedit_build_bench does it) and against `pdftotext -bbox-layout`,
// in one run.
//
//   textpage_api_bench [--runs N] [FILE [FIRST-LAST]]
//
// Defaults: tests/corpus/real/luatex.pdf pages 1-40. Prints the engine
// build, the public build with its walk, the line and run walk, the hit
// tests and pdftotext's
// time (the fastest of N runs each), the counts, and last the figures:
// the public layer's time over the engine's (target at most 1.25).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "api/public/pdf_page.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_text_editor.h"
#include "api/public/pdf_text_line.h"
#include "api/public/pdf_text_page.h"
#include "bench/bench_helpers.h"
#include "bench/engine_document_load.h"
#include "bench/run_program.h"
#include "bench/textedit_page_build.h"
#include "bench/timed_program.h"
#include "lib/library_wiring.h"
#include "hostapi/document/pdf_page.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/page/pdfium_page.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_edit_page.h"

namespace {

struct Word {
  int page = 0;  // 1-based
  float x = 0;   // centre, pdftotext's space (top-left origin)
  float y = 0;
};

struct Counts {
  int pages = 0;
  size_t blocks = 0;
  size_t paragraphs = 0;
  size_t elements = 0;  // objects the collections gave out
  size_t lines = 0;
  size_t runs = 0;
  size_t blockHits = 0;
  size_t paragraphHits = 0;
  bool ok = false;
};

double Millis(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

Counts EngineBuild(const std::string& path, int first, int last) {
  Counts counts;
  CEngineDocument document;
  if (!bench::LoadEngineDocument(&document, path)) return counts;
  bench::BuildTextEditPages(document, first, last, &counts);
  counts.ok = true;
  return counts;
}

// Walks a collection front to back, taking every element (an object of the
// element's interface, released at once).
size_t WalkCollection(IPdfTextCollection* collection) {
  if (!collection) return 0;
  PdfRef<IPdfTextEnumerator> e(collection->GetForwardEnumerator());
  size_t taken = 0;
  while (e && e->MoveNext()) {
    IPdfUnknown* element = nullptr;
    if (e->GetCurrent(&element) && element) {
      ++taken;
      element->Release();
    }
  }
  return taken;
}

// Walks the line collection of every paragraph of the page and the run
// list of every line, taking each line and run object.
void WalkLinesAndRuns(IPdfPageParagraphCollection* paragraphs, Counts* counts) {
  PdfRef<IPdfTextEnumerator> p(paragraphs ? paragraphs->GetForwardEnumerator() : nullptr);
  while (p && p->MoveNext()) {
    IPdfTextEditor* paragraph = nullptr;
    if (!p->GetCurrent(&paragraph) || !paragraph) continue;
    PdfRef<IPdfTextEditor> held(paragraph);
    PdfRef<IPdfTextLineList> lines(held->GetLines());
    PdfRef<IPdfTextEnumerator> l(lines ? lines->GetForwardEnumerator() : nullptr);
    while (l && l->MoveNext()) {
      IPdfTextLine* line = nullptr;
      if (!l->GetCurrent(&line) || !line) continue;
      PdfRef<IPdfTextLine> heldLine(line);
      ++counts->lines;
      PdfRef<IPdfTextRunList> runs(heldLine->GetRuns());
      counts->runs += WalkCollection(runs.Get());
    }
  }
}

void ReleaseAny(void* object) {
  // Blocks and paragraphs derive from IPdfUnknown alone.
  if (object) static_cast<IPdfUnknown*>(object)->Release();
}

Counts PublicBuild(const std::string& path, int first, int last, const std::vector<Word>* words,
                   bool linesAndRuns = false) {
  Counts counts;
  CEngineDocument document;
  if (!bench::LoadEngineDocument(&document, path)) return counts;
  last = std::min(last, document.GetPageCount());
  size_t w = 0;
  for (int number = first; number <= last; ++number) {
    std::shared_ptr<CEnginePage> engine = document.GetPage(number - 1);
    if (!engine) continue;
    PdfRef<IPdfPage> page(NewPdfPage(&document, engine));
    if (!page || !page->ParseContent()) continue;
    PdfRef<IPdfTextPage> text(page->GetTextPage());
    if (!text || !text->Build(1, nullptr)) continue;
    ++counts.pages;
    PdfRef<IPdfPageBlockCollection> blocks(text->GetBlocks());
    PdfRef<IPdfPageParagraphCollection> paragraphs(text->GetParagraphs());
    counts.blocks += blocks ? static_cast<size_t>(blocks->GetCount()) : 0;
    counts.paragraphs += paragraphs ? static_cast<size_t>(paragraphs->GetCount()) : 0;
    counts.elements += WalkCollection(blocks.Get()) + WalkCollection(paragraphs.Get());
    if (linesAndRuns) WalkLinesAndRuns(paragraphs.Get(), &counts);
    if (!words) continue;
    float width = 0, height = 0;
    page->GetSize(&width, &height);
    for (; w < words->size() && (*words)[w].page < number; ++w) {
    }
    for (; w < words->size() && (*words)[w].page == number; ++w) {
      const float x = (*words)[w].x;
      const float y = height - (*words)[w].y;
      void* block = text->GetBlockAt(x, y);
      void* paragraph = text->GetParagraphAt(x, y);
      counts.blockHits += block != nullptr;
      counts.paragraphHits += paragraph != nullptr;
      ReleaseAny(block);
      ReleaseAny(paragraph);
    }
  }
  counts.ok = true;
  return counts;
}

float Attribute(const std::string& line, const char* name) {
  const size_t at = line.find(std::string(" ") + name + "=\"");
  return at == std::string::npos ? 0.0f : std::strtof(line.c_str() + at + std::strlen(name) + 3, nullptr);
}

// The centres of pdftotext's words, page by page.
std::vector<Word> PdftotextWords(const std::string& path, int first, int last) {
  const std::string html = bench::CaptureProgram(
      {"pdftotext", "-bbox", "-f", std::to_string(first), "-l", std::to_string(last), path, "-"});
  std::vector<Word> words;
  int page = first - 1;
  size_t start = 0;
  while (start < html.size()) {
    size_t end = html.find('\n', start);
    if (end == std::string::npos) end = html.size();
    const std::string line = html.substr(start, end - start);
    start = end + 1;
    if (line.find("<page ") != std::string::npos) {
      ++page;
    } else if (line.find("<word ") != std::string::npos) {
      words.push_back({page, (Attribute(line, "xMin") + Attribute(line, "xMax")) / 2,
                       (Attribute(line, "yMin") + Attribute(line, "yMax")) / 2});
    }
  }
  return words;
}

}  // namespace

int main(int argc, char** argv) {
  WireLibrary();
  std::unique_ptr<CPdfiumModuleManager> platform;
  bench::StartPagePlatform(&platform);
  int runs = 3;
  std::string path = "tests/corpus/real/luatex.pdf";
  int first = 1, last = 40;
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (positional == 0) {
      path = argv[i];
      ++positional;
    } else if (positional == 1 && bench::ParsePageRange(argv[i], &first, &last)) {
      ++positional;
    } else {
      std::fprintf(stderr, "usage: %s [--runs N] [FILE [FIRST-LAST]]\n", argv[0]);
      return 2;
    }
  }

  Counts engine, pub, walked, hits;
  const double engineMs = bench::Fastest(runs, [&] {
    const auto start = std::chrono::steady_clock::now();
    engine = EngineBuild(path, first, last);
    return engine.ok ? Millis(start) : -1.0;
  });
  const double publicMs = bench::Fastest(runs, [&] {
    const auto start = std::chrono::steady_clock::now();
    pub = PublicBuild(path, first, last, nullptr);
    return pub.ok ? Millis(start) : -1.0;
  });
  const double walkMs = bench::Fastest(runs, [&] {
    const auto start = std::chrono::steady_clock::now();
    walked = PublicBuild(path, first, last, nullptr, true);
    return walked.ok ? Millis(start) : -1.0;
  });
  const int lastPage = first + std::max(engine.pages, 1) - 1;
  const std::vector<Word> words = PdftotextWords(path, first, lastPage);
  const double hitMs = bench::Fastest(runs, [&] {
    const auto start = std::chrono::steady_clock::now();
    hits = PublicBuild(path, first, lastPage, &words);
    return hits.ok ? Millis(start) : -1.0;
  });
  const double popplerMs = bench::Fastest(runs, [&] {
    return TimeProgram({"pdftotext", "-bbox-layout", "-f", std::to_string(first), "-l", std::to_string(lastPage),
                        path, "/dev/null"});
  });

  std::printf("%s pages %d-%d\n", path.c_str(), first, lastPage);
  std::printf("engine build\t%d pages\t%zu blocks\t%zu paragraphs\t%.1f ms\n", engine.pages, engine.blocks,
              engine.paragraphs, engineMs);
  std::printf("public build + walk\t%d pages\t%zu blocks\t%zu paragraphs\t%zu objects\t%.1f ms\n", pub.pages,
              pub.blocks, pub.paragraphs, pub.elements, publicMs);
  std::printf("public build + walk + lines and runs\t%zu lines\t%zu runs\t%.1f ms\n", walked.lines, walked.runs,
              walkMs);
  std::printf("public build + walk + hit tests\t%zu words\t%zu block hits\t%zu paragraph hits\t%.1f ms\n",
              words.size(), hits.blockHits, hits.paragraphHits, hitMs);
  std::printf("pdftotext -bbox-layout\t%.1f ms\n", popplerMs);
  std::printf(
      "public/engine %s (target 1.25)\tpublic with lines and runs/engine %s\tpublic with hit tests/engine %s\t"
      "public/pdftotext %s\n",
      bench::Ratio(publicMs, engineMs).c_str(), bench::Ratio(walkMs, engineMs).c_str(),
      bench::Ratio(hitMs, engineMs).c_str(), bench::Ratio(publicMs, popplerMs).c_str());
  return engine.ok && pub.ok && walked.ok ? 0 : 1;
}
