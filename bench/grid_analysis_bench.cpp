// Parses every page of PDF files and runs the page grid analysis over each
// (page-element mode, over the page's layer copy as capture makes it),
// then the ruled-box search over the page's paths (a path element for each
// path object of the copy, forms entered, that no grid took as a ruling),
// next to `mutool trace` and `pdftotext -bbox-layout` over the same files.
// Two generated pages join the files: a ruled 100 x 100 grid with a number
// in each cell, and 20,000 scattered hairlines; for those the peak memory
// of a process analysing them is reported beside mutool's.
//
//   grid_analysis_bench [--runs N] FILE...
//
// Prints per file: pages, grids, cells, boxes, our milliseconds for
// parsing alone, the box search's share and the whole (parsing, analysis
// and box search), mutool's and pdftotext's and the ratios; then the peaks
// (parsing alone, with analysis and box search, mutool); the totals last.

#include <unistd.h>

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
#include <set>

#include "layout/model/path_element.h"
#include "layout/table/grid/page_grid_analyzer.h"
#include "layout/table/ruled/ruled_box_search.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"

namespace {

struct Counts {
  int pages = 0;
  size_t grids = 0;
  size_t cells = 0;
  size_t boxes = 0;
  // Milliseconds of the box search alone.
  double boxMs = 0;
  bool ok = false;
};

// A path element for every path object of `list` (forms entered, with
// their matrices) except those at `skipped` positions.
void AddPathElements(CPdfiumPageObjects* list, const CPdfiumMatrix& matrix,
                     const std::set<PdfiumObjectPosition>& skipped, std::vector<std::shared_ptr<CPathElement>>& paths,
                     int depth = 0) {
  if (!list || depth > 32) return;
  for (auto pos = list->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object || skipped.count(pos)) continue;
    if (CPdfiumPathObject* path = object->AsPath()) {
      auto element = std::make_shared<CPathElement>(path, matrix);
      element->rect = matrix.TransformRect(path->GetBBox());
      element->rect.Normalize();
      element->orderNumber = paths.size() + 1;
      paths.push_back(std::move(element));
    } else if (CPdfiumFormObject* form = object->AsForm()) {
      AddPathElements(form->GetForm(), form->formMatrix * matrix, skipped, paths, depth + 1);
    }
  }
}

// One pass over a file: every page parsed, copied and (unless
// `parseOnly`) analysed and searched for boxes.
Counts AnalyseFile(const std::string& path, bool parseOnly = false) {
  Counts counts;
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(path);
  if (!reader) return counts;
  CPdfiumParser parser;
  parser.StartParse(reader.release(), false, true);
  CPdfiumDocument* document = CPdfiumDocument::FromParser(&parser);
  if (!document) return counts;
  counts.pages = document->GetPageCount();
  const CPdfiumMatrix identity;
  for (int p = 0; p < counts.pages; ++p) {
    CPdfiumPage page;
    page.Load(document, document->GetPageDictionary(p), true);
    page.ParseContent();
    if (parseOnly) continue;
    CPdfiumRenderContext layers(&page);
    layers.AppendLayer(&page, identity);
    CPdfiumPageObjects* copy = layers.ReplaceLayerHolder(0);
    CPageGridAnalyzer analyzer(document, &page, &identity, 0);
    analyzer.SetObjectLists(copy);
    analyzer.Analyze(kGridPageElementMode);
    counts.grids += analyzer.grids.size();
    for (const auto& grid : analyzer.grids) counts.cells += grid->cells.size();
    std::vector<std::shared_ptr<CPathElement>> paths;
    AddPathElements(copy, identity, analyzer.CollectPageGrids(), paths);
    const auto start = std::chrono::steady_clock::now();
    counts.boxes += FindRuledBoxes(paths, page.GetBBox()).size();
    counts.boxMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  counts.ok = true;
  return counts;
}

double TimeOurs(const std::string& path, Counts* counts, bool parseOnly = false) {
  const auto start = std::chrono::steady_clock::now();
  *counts = AnalyseFile(path, parseOnly);
  if (!counts->ok) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Writes a one-page PDF drawing `content`; false on failure.
bool WritePdf(const std::string& path, float size, const std::string& content) {
  const std::string box = std::to_string(static_cast<int>(size));
  const std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + box + " " + box +
          "] /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> "
          "/Contents 4 0 R >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
  };
  const std::string pdf = parser_test::BuildPdf(bodies).bytes;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(pdf.data(), 1, pdf.size(), file) == pdf.size();
  return std::fclose(file) == 0 && written;
}

// A 100 x 100 table of 10 x 10 cells, each edge drawn cell by cell as
// spreadsheets export them, with a number in every cell.
std::string GridPage() {
  std::string content = "0.5 w\n";
  char line[96];
  for (int r = 0; r <= 100; ++r) {
    for (int c = 0; c < 100; ++c) {
      std::snprintf(line, sizeof line, "%d %d m %d %d l S\n", 50 + c * 10, 50 + r * 10, 60 + c * 10, 50 + r * 10);
      content += line;
      std::snprintf(line, sizeof line, "%d %d m %d %d l S\n", 50 + r * 10, 50 + c * 10, 50 + r * 10, 60 + c * 10);
      content += line;
    }
  }
  for (int r = 0; r < 100; ++r) {
    for (int c = 0; c < 100; ++c) {
      std::snprintf(line, sizeof line, "BT /F1 4 Tf %d %d Td (%d) Tj ET\n", 52 + c * 10, 53 + r * 10, (r * 100 + c) % 97);
      content += line;
    }
  }
  return content;
}

// 20,000 hairlines at scattered places, half horizontal, half vertical.
std::string HairlinePage() {
  std::string content = "0 w BT /F1 8 Tf 20 20 Td (hairlines) Tj ET\n";
  char line[96];
  uint32_t state = 25;
  auto next = [&state](uint32_t range) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % range);
  };
  for (int i = 0; i < 20000; ++i) {
    const int x = 40 + next(1000), y = 40 + next(1000), length = 20 + next(60);
    if (i % 2) {
      std::snprintf(line, sizeof line, "%d %d m %d %d l S\n", x, y, x + length, y);
    } else {
      std::snprintf(line, sizeof line, "%d %d m %d %d l S\n", x, y, x, y + length);
    }
    content += line;
  }
  return content;
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<CPdfiumModuleManager> platform;
  // The peak-memory run: one file analysed in a process of its own.
  // A tool's peak, measured from a process that is small when it starts
  // the tool (a spawned program's peak counts what its parent held).
  if (const int code = bench::RunToolPeakMode(argc, argv); code >= 0) return code;
  if (argc == 3 && (std::strcmp(argv[1], "--peak") == 0 || std::strcmp(argv[1], "--parse-peak") == 0)) {
    bench::StartPagePlatform(&platform);
    if (!AnalyseFile(argv[2], std::strcmp(argv[1], "--parse-peak") == 0).ok) return 1;
    std::printf("%ld\n", bench::ResidentPeakKiB());
    return 0;
  }
  int runs = 3;
  std::vector<std::string> files = bench::TakeRunsOption(argc, argv, &runs);
  char folder[] = "/tmp/grid_bench_XXXXXX";
  if (!mkdtemp(folder)) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string gridFile = std::string(folder) + "/grid-100x100.pdf";
  const std::string hairlineFile = std::string(folder) + "/hairlines-20000.pdf";
  const bool generated = WritePdf(gridFile, 1100, GridPage()) && WritePdf(hairlineFile, 1100, HairlinePage());
  if (!generated) {
    std::fprintf(stderr, "cannot write the generated pages\n");
    return 1;
  }
  files.push_back(gridFile);
  files.push_back(hairlineFile);
  struct Peaks {
    long parse, ours, mutool;
  };
  std::vector<Peaks> peaks;
  for (const std::string& file : {gridFile, hairlineFile}) {
    peaks.push_back({bench::SelfPeakKiB("--parse-peak", {file}), bench::SelfPeakKiB("--peak", {file}),
                     bench::SelfPeakKiB("--tool-peak", {"mutool", "trace", file})});
  }
  bench::StartPagePlatform(&platform);

  std::printf(
      "file\tpages\tgrids\tcells\tboxes\tparse ms\tbox search ms\tours ms\tmutool trace ms\tratio\t"
      "pdftotext -bbox-layout ms\tratio\n");
  double oursTotal = 0, mutoolTotal = 0, popplerTotal = 0;
  for (const std::string& file : files) {
    Counts counts, parsed;
    const double parse = bench::Fastest(runs, [&] { return TimeOurs(file, &parsed, true); });
    double boxMs = -1;
    const double ours = bench::Fastest(runs, [&] {
      const double ms = TimeOurs(file, &counts);
      if (ms >= 0 && (boxMs < 0 || counts.boxMs < boxMs)) boxMs = counts.boxMs;
      return ms;
    });
    const double mutool = bench::Fastest(runs, [&] { return TimeProgram({"mutool", "trace", file}); });
    const double poppler = bench::Fastest(runs, [&] { return TimeProgram({"pdftotext", "-bbox-layout", file, "-"}); });
    std::printf("%s\t%d\t%zu\t%zu\t%zu\t%.1f\t%.1f\t%.1f\t%.1f\t%s\t%.1f\t%s\n", file.c_str(), counts.pages,
                counts.grids, counts.cells, counts.boxes, parse, boxMs, ours, mutool, bench::Ratio(ours, mutool).c_str(),
                poppler, bench::Ratio(ours, poppler).c_str());
    if (ours >= 0 && mutool >= 0 && poppler >= 0) {
      oursTotal += ours;
      mutoolTotal += mutool;
      popplerTotal += poppler;
    }
  }
  std::printf("peak memory (KiB)\tparse only\tparse, analysis and box search\tmutool trace\n");
  const std::string generatedFiles[] = {gridFile, hairlineFile};
  for (size_t i = 0; i < 2; ++i) {
    std::printf("%s\t%ld\t%ld\t%ld\n", generatedFiles[i].c_str(), peaks[i].parse, peaks[i].ours, peaks[i].mutool);
  }
  std::remove(gridFile.c_str());
  std::remove(hairlineFile.c_str());
  rmdir(folder);
  std::printf("total: grid analysis and box search %.1f ms, mutool trace %.1f ms (ratio %s), pdftotext -bbox-layout %.1f ms (ratio %s)\n",
              oursTotal, mutoolTotal, bench::Ratio(oursTotal, mutoolTotal).c_str(), popplerTotal,
              bench::Ratio(oursTotal, popplerTotal).c_str());
  return 0;
}
