// Walks the page objects of a document's pages 1 to 100 through the public
// page-object lists (type, box, matrix, graph state and, for text objects,
// every character), then builds 10,000 objects on a page through its
// content builder and regenerates that page's content. With
// --compare, `mutool trace` walks the same pages in the same run.
//
//   pageobj_bench [--runs N] [--compare] FILE
//
// Prints the counts, mutool's time and our ratio to it, then the time of
// the fastest run in milliseconds, last.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/pdf_ref_counted.h"
#include "api/public/pdf_color.h"
#include "api/public/pdf_content_builder.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_graph_state.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_stream.h"
#include "api/public/pdf_text_object.h"
#include "bench/bench_bytes_stream.h"
#include "bench/timed_program.h"
#include "api/public/pdf_factory.h"

// Times one workload over a PDF held in memory: load it, read its page objects, add new ones to
// the first page and regenerate that page. main reads the file and creates the factory once,
// outside the timed part, then calls Run repeatedly with the same bytes. Each Run loads its own
// document, so objects built in one run are not in the next. The counts come back by value, while
// the shortest time is kept in main for the closing figures and the optional mutool ratio.
extern "C" IPdfFactory* CreateFactory();

namespace {

constexpr int kPages = 100;
constexpr int kBuilt = 10000;

struct Counts {
  long objects = 0;
  long chars = 0;
  long built = 0;
  bool generated = false;
};

Counts Run(IPdfFactory* factory, const std::string& bytes) {
  Counts counts;
  PdfRef<IPdfDocument> document(factory->CreateDocument());
  PdfRef<bench::CBenchBytesStream> stream(new bench::CBenchBytesStream(bytes));
  const uint32_t loaded = document->Load(stream.Get(), "", 0);
  // A failed load returns the counts at their defaults: zeros, and generated false.
  if (loaded != kPdfLoadSuccess) {
    std::fprintf(stderr, "pageobj_bench: the document does not load (%u)\n", loaded);
    return counts;
  }
  PdfRef<IPdfPages> pages(document->GetPages());
  const int64_t last = std::min<int64_t>(pages->GetCount(), kPages);
  double sink = 0;
  for (int64_t index = 0; index < last; ++index) {
    PdfRef<IPdfPage> page(pages->GetPage(index));
    // A null page gives a null list, so both cases reach the one message below and only that page
    // is skipped.
    PdfRef<IPdfPageObjectList> list(page ? page->GetPageObjects() : nullptr);
    if (!list) {
      std::fprintf(stderr, "pageobj_bench: page %lld lists no objects (0x%08X)\n", static_cast<long long>(index + 1),
                   GetPdfLastError());
      continue;
    }
    PdfRef<IPdfPageObjectRef> position(list->GetStart());
    // MoveNext comes before the first GetObject as well, so the loop body is never entered for a
    // list without objects.
    while (position->MoveNext()) {
      PdfRef<IPdfPageObjectMain> object(position->GetObject());
      ++counts.objects;
      const PdfRect box = object->GetBBox();
      const PdfMatrix m = object->GetMatrix();
      // The temporary reference to the page object lives until the end of this statement, so it is
      // still held while GetGraphState runs on it.
      PdfRef<IPdfGraphState> state(PdfRef<IPdfPageObject>(object->GetPageObject())->GetGraphState());
      sink += box.left + m.e + state->GetLineWidth();
      if (object->GetType() != kPdfPageObjectText) continue;
      // The cast relies on the type check just above; the pointer is borrowed, and object keeps
      // the reference through the character loop.
      auto* text = static_cast<IPdfTextObject*>(object.Get());
      const int32_t count = text->GetCharCount();
      for (int32_t i = 0; i < count; ++i) sink += text->GetCharItem(i).x;
      counts.chars += count;
    }
  }
  // 10,000 objects on page 1 through its content builder: rectangles and
  // lines in turn, each colour and width set first.
  PdfRef<IPdfPage> first(pages->GetPage(0));
  PdfRef<IPdfContentBuilder> builder(first->GetContentBuilder());
  if (builder) {
    for (int i = 0; i < kBuilt; ++i) {
      // Lays the objects on a grid of 100 columns and 100 rows, 5 by 7 units a cell. For i = 257,
      // x is 57 * 5 = 285 and y is 2 * 7 = 14; the gray is 0.7, the width 2.5 and, i being odd, a
      // line runs to (289, 20).
      const float x = static_cast<float>(i % 100) * 5, y = static_cast<float>(i / 100) * 7;
      const float gray[1] = {static_cast<float>(i % 10) / 10};
      builder->SetFillColor(kPdfColorSpaceDeviceGray, gray, 1);
      builder->SetLineWidth(static_cast<float>(i % 3) + 0.5f);
      const bool made = i % 2 ? builder->AddLine(x, y, x + 4, y + 6) : builder->FillRect(x, y, 4, 6);
      if (made) ++counts.built;
    }
    counts.generated = first->GenerateContent();
  }
  // Reading the sum here gives the values gathered in the walk a visible use, so the compiler
  // cannot discard the additions as dead.
  if (sink == 0.123456) std::printf(" ");
  return counts;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  bool compare = false;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      // Zero, a negative number or text that is no number becomes one run, so the timing loop runs
      // at least once.
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--compare")) {
      compare = true;
    } else {
      file = argv[i];
    }
  }
  if (file.empty()) {
    std::fprintf(stderr, "usage: pageobj_bench [--runs N] [--compare] FILE\n");
    return 2;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  const std::string bytes = content.str();
  // An unopened file and an empty one both end here, as neither puts bytes into the stream.
  if (bytes.empty()) {
    std::fprintf(stderr, "pageobj_bench: cannot read %s\n", file.c_str());
    return 1;
  }
  IPdfFactory* factory = CreateFactory();
  if (!factory) {
    std::fprintf(stderr, "pageobj_bench: the library does not start\n");
    return 1;
  }
  double best = 1e300;
  Counts counts;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    counts = Run(factory, bytes);
    // The clock is read after Run has returned, so releasing its document and other local
    // references counts towards the time.
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::printf("objects %ld, characters %ld, built %ld, regenerated %s\n", counts.objects, counts.chars, counts.built,
              counts.generated ? "yes" : "no");
  if (compare) {
    double mutool = 1e300;
    for (int run = 0; run < runs; ++run) {
      const double ms = TimeProgram({"mutool", "trace", file, "1-" + std::to_string(kPages)});
      // A negative time is left out, so it cannot become the minimum.
      if (ms >= 0) mutool = std::min(mutool, ms);
    }
    // A ratio below 1 means this library was faster: 50 ms against 200 ms prints 0.25.
    std::printf("mutool trace pages 1-%d: %.0f ms; ratio %.2f\n", kPages, mutool, best / mutool);
  }
  std::printf("%.0f ms\n", best);
  return 0;
}
