// Times the sheet grid builder, form-field recognition and the frame
// region analysis over every page of PDF files, next to `pdftotext
// -layout` and `pdftotext -bbox-layout` over the same files, in one run.
//
//   sheet_forms_bench FILE...
//   sheet_forms_bench --many-runs
//
// The builder is timed alone: each page goes through the pipeline in sheet
// mode (kind 8), whose earlier stages run untimed around it. Recognition
// and the regions (a grid analysis with flags 0x14, then the frame
// analysis) run on each parsed page. Prints per file: pages, sheet cells,
// fields, regions, the three times, the two pdftotext times and the
// ratios against the targets (builder 0.5 of -layout, recognition 1.0 of
// -bbox-layout); the totals last. With --many-runs a generated page of
// 100,000 tiny text runs goes through all three and the process's peak
// memory is printed.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_helpers.h"
#include "bench/peak_memory.h"
#include "bench/timed_program.h"
#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/pipeline/page_pipeline.h"
#include "layout/pipeline/page_stages.h"
#include "layout/table/forms/form_field_recognizer.h"
#include "layout/table/regions/page_frame_analyzer.h"
#include "layout/table/sheet/sheet_table_builder.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

struct Figures {
  int pages = 0;
  size_t cells = 0;
  size_t fields = 0;
  size_t regions = 0;
  double builderMs = 0;
  double formsMs = 0;
  double regionsMs = 0;
};

// Runs the three over every page of a loaded document.
bool RunDocument(CEngineDocument& document, Figures* f) {
  // The default stages with the sheet stage timed.
  auto stages = std::make_shared<PageStages>(*DefaultPageStages());
  const auto sheet = stages->buildSheetTable;
  stages->buildSheetTable = [sheet, f](CLayoutPage& page, bool clearOptions) {
    const auto start = Clock::now();
    sheet(page, clearOptions);
    f->builderMs += Milliseconds(start);
  };
  auto context = std::make_shared<CLayoutContext>();
  InstallPagePipeline(*context, stages);
  context->OpenDocument(&document);
  context->SetOutputKind(8);
  context->resolution = 96;
  for (int i = 0; i < document.GetPageCount(); ++i) {
    std::shared_ptr<CEnginePage> page = document.GetPage(i);
    if (!page || !page->GetPlatformPage()) continue;
    ++f->pages;
    auto layout = std::make_shared<CLayoutPage>();
    if (layout->Load(page, context) && layout->sheetGrid) {
      f->cells += layout->sheetGrid->rows * layout->sheetGrid->columns;
    }
    CPdfiumPage* platform = page->GetPlatformPage();
    auto start = Clock::now();
    CFormFieldRecognizer recognizer(platform, i);
    recognizer.Recognize(0);
    for (const auto* list : {&recognizer.textFields, &recognizer.checkBoxes, &recognizer.radioButtons}) {
      for (const CRecognizedField& field : *list) f->fields += field.IsDiscarded() ? 0 : 1;
    }
    f->formsMs += Milliseconds(start);
    start = Clock::now();
    CPageGridAnalyzer grid(platform, nullptr);
    grid.Analyze(0x14);
    CPageFrameAnalyzer frames(grid);
    if (frames.Run(0x14) == 0) f->regions += frames.regions.size();
    f->regionsMs += Milliseconds(start);
  }
  return true;
}

int ManyRuns() {
  std::string content;
  content.reserve(100000 * 40);
  for (int i = 0; i < 100000; ++i) {
    content += "BT /F1 1 Tf " + std::to_string(20 + (i % 400) * 1.4) + " " + std::to_string(20 + (i / 400) * 3) +
               " Td (a) Tj ET\n";
  }
  const std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 << /Type /Font /Subtype "
      "/Type1 /BaseFont /Helvetica >> >> >> /Contents 4 0 R >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
  };
  const std::string pdf = parser_test::BuildPdf(bodies).bytes;
  CEngineDocument document;
  if (document.Load(new CPdfiumMemoryFileRead(pdf.data(), pdf.size()), "", 0, true) != kEngineLoadSuccess) {
    std::fprintf(stderr, "the generated page does not load\n");
    return 1;
  }
  Figures f;
  RunDocument(document, &f);
  std::printf("many runs: builder %.1f ms, recognition %.1f ms (%zu fields), regions %.1f ms\n", f.builderMs,
              f.formsMs, f.fields, f.regionsMs);
  std::printf("peak rss kib\t%ld\n", bench::ResidentPeakKiB());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<CPdfiumModuleManager> platform;
  bench::StartPagePlatform(&platform);
  if (argc == 2 && std::string(argv[1]) == "--many-runs") return ManyRuns();
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE... | --many-runs\n", argv[0]);
    return 2;
  }
  Figures total;
  double layoutTotal = 0;
  double bboxTotal = 0;
  std::printf("file\tpages\tcells\tfields\tregions\tbuilder ms\tforms ms\tregions ms\t-layout ms\t-bbox-layout ms\n");
  for (int a = 1; a < argc; ++a) {
    const std::string path = argv[a];
    CEngineDocument document;
    if (document.Load(CPdfiumPathFileRead::Open(path).release(), "", 0, true) != kEngineLoadSuccess) {
      std::printf("%s\tdoes not load\n", path.c_str());
      continue;
    }
    Figures f;
    RunDocument(document, &f);
    const double layoutMs = bench::Fastest(3, [&] { return TimeProgram({"pdftotext", "-layout", path, "/dev/null"}); });
    const double bboxMs =
        bench::Fastest(3, [&] { return TimeProgram({"pdftotext", "-bbox-layout", path, "/dev/null"}); });
    std::printf("%s\t%d\t%zu\t%zu\t%zu\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\n", path.c_str(), f.pages, f.cells, f.fields,
                f.regions, f.builderMs, f.formsMs, f.regionsMs, layoutMs, bboxMs);
    total.pages += f.pages;
    total.builderMs += f.builderMs;
    total.formsMs += f.formsMs;
    total.regionsMs += f.regionsMs;
    layoutTotal += layoutMs > 0 ? layoutMs : 0;
    bboxTotal += bboxMs > 0 ? bboxMs : 0;
  }
  std::printf("total: %d pages, builder %.1f ms vs pdftotext -layout %.1f ms (ratio %s, target 0.5); recognition "
              "%.1f ms vs pdftotext -bbox-layout %.1f ms (ratio %s, target 1.0); regions %.1f ms\n",
              total.pages, total.builderMs, layoutTotal, bench::Ratio(total.builderMs, layoutTotal).c_str(),
              total.formsMs, bboxTotal, bench::Ratio(total.formsMs, bboxTotal).c_str(), total.regionsMs);
  return 0;
}
