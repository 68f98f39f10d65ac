// Typing into a long paragraph of a page as an editor does it: one
// character inserted through the block after the ones typed before (the
// first after the first word's first letter; the letters of "lorem ipsum
// dolor sit amet " in turn), then the block laid out again from the caret
// (the paragraph re-flowed, its lines arranged, the paragraphs stacked and
// the decoration paths rebuilt), repeated; the page's text-editing build
// measured in the same run as the yardstick (no Debian tool edits PDF text
// in place); and the content regenerated and the document saved, beside
// `qpdf IN OUT`.
//
//   textedit_edit_bench PDF [PAGE] [COUNT]
//
// PAGE is 1-based (default 1), COUNT the characters typed (default
// 1000). The keystrokes go into typing records as an editor keeps them
// (a new record where a keystroke does not continue the last one). Prints
// the build time (and the first build's), the median and slowest typed
// character, their ratio to the build, the records and their commands,
// the heap that grew while typing (typed objects, measure caches and the
// records) and the heap the records alone hold (what dropping them frees),
// both also per 1,000 characters, the regeneration-and-save time, qpdf's
// time and the ratio, whether undoing every record gives the built
// content back byte for byte, and last the median typed character in
// milliseconds.

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "api/public/pdf_factory.h"
#include "bench/bench_helpers.h"
#include "bench/timed_program.h"
#include "fonts/font_substitution.h"
#include "pdf/model/content/page_content_generator.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/page/pdfium_page.h"
#include "tests/textedit/layout/typing_caret.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/page_position.h"
#include "textedit/layout/base/text_attribute_record.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/text_insertion.h"
#include "textedit/layout/engine/typing_record.h"

extern "C" IPdfFactory* CreateFactory();

namespace {

using Clock = std::chrono::steady_clock;
using namespace textedit;
using textedit_test::CaretAfter;
using textedit_test::LongestParagraph;

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

size_t HeapInUse() { return mallinfo2().uordblks; }

// The heap the undo records hold: what dropping them frees, measured in a
// forked copy of the process so that this one keeps them (dropping
// applied records frees only their own state; the typed objects stay on
// the page). 0 when the copy cannot be made.
size_t RecordsHeap(std::vector<std::unique_ptr<CTypingRecord>>* records) {
  int channel[2];
  if (pipe(channel) != 0) return 0;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    close(channel[0]);
    close(channel[1]);
    return 0;
  }
  if (child == 0) {
    close(channel[0]);
    const size_t before = HeapInUse();
    records->clear();
    const size_t freed = before - std::min(before, HeapInUse());
    const ssize_t written = write(channel[1], &freed, sizeof freed);
    _exit(written == static_cast<ssize_t>(sizeof freed) ? 0 : 1);
  }
  close(channel[1]);
  size_t freed = 0;
  if (read(channel[0], &freed, sizeof freed) != static_cast<ssize_t>(sizeof freed)) freed = 0;
  close(channel[0]);
  waitpid(child, nullptr, 0);
  return freed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: textedit_edit_bench PDF [PAGE] [COUNT]\n");
    return 2;
  }
  const char* pdf = argv[1];
  const int pageNumber = argc > 2 ? std::atoi(argv[2]) : 1;
  const int count = argc > 3 ? std::atoi(argv[3]) : 1000;
  if (pageNumber < 1 || count < 1) {
    std::fprintf(stderr, "textedit_edit_bench: PAGE and COUNT must be positive\n");
    return 2;
  }
  CreateFactory();
  PdfiumInstallStreamDecoder();
  CEngineDocument document;
  if (document.LoadFromPath(pdf, nullptr, 0) != 0) {
    std::fprintf(stderr, "textedit_edit_bench: %s does not load\n", pdf);
    return 1;
  }
  std::shared_ptr<CEnginePage> page = document.GetPage(pageNumber - 1);
  if (!page) {
    std::fprintf(stderr, "textedit_edit_bench: %s has no page %d\n", pdf, pageNumber);
    return 1;
  }
  page->ParseContent();
  CPdfiumPage* platform = page->GetPlatformPage();

  // The yardstick: the fastest of three builds of the page (the later
  // ones measure characters the first one measured already; the first is
  // printed too).
  double buildMs = -1;
  double firstBuildMs = -1;
  std::shared_ptr<CTextEditPage> model;
  for (int run = 0; run < 3; ++run) {
    model.reset();
    const auto start = Clock::now();
    model = CTextEditPage::Create(&document, platform, 1);
    model->Build({});
    const double ms = Since(start);
    if (run == 0) firstBuildMs = ms;
    if (buildMs < 0 || ms < buildMs) buildMs = ms;
  }
  CEditParagraph* paragraph = LongestParagraph(model.get());
  if (!paragraph) {
    std::fprintf(stderr, "textedit_edit_bench: page %d has no paragraph to type into\n", pageNumber);
    return 1;
  }
  auto substitution = GetFontSubstitution(&document, 1338);
  CTextAttributeRecord none;
  CPageContentGenerator builtGenerator(platform, false);
  builtGenerator.GenerateContent();
  const std::string builtContent = builtGenerator.GetContent();
  const size_t heapBefore = HeapInUse();
  // One undo record per stretch of consecutive keystrokes, as an editor
  // keeps them.
  std::vector<std::unique_ptr<CTypingRecord>> records;
  std::vector<double> times;
  times.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // The caret after the characters typed so far, inside the paragraph's
    // first word (after its first character at the start), as a typist's
    // caret advances.
    const CPagePosition caret = CaretAfter(paragraph, i);
    CBaseBlock* block = paragraph->block;
    const auto start = Clock::now();
    if (records.empty() || !records.back()->Continues(caret)) records.push_back(std::make_unique<CTypingRecord>());
    CTypingRecord* record = records.back().get();
    const int64_t offset = GetParagraphOffset(caret);
    static const wchar_t kText[] = L"lorem ipsum dolor sit amet ";
    const wchar_t typed = kText[static_cast<size_t>(i) % (sizeof kText / sizeof kText[0] - 1)];
    const int64_t n = block->InsertText(&typed, 1, caret, none, record, &document, substitution.get());
    block->RelayoutFrom(caret, record);
    record->NoteTyped(caret.paragraph, offset, n);
    times.push_back(Since(start));
    if (n == 0) {
      std::fprintf(stderr, "textedit_edit_bench: typing stopped after %d characters\n", i);
      break;
    }
  }
  const size_t heapAfter = HeapInUse();
  const double recordsKib = static_cast<double>(RecordsHeap(&records)) / 1024.0;
  size_t commands = 0;
  for (const auto& record : records) commands += record->GetCount();
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted.empty() ? -1 : sorted[sorted.size() / 2];
  const double slowest = sorted.empty() ? -1 : sorted.back();

  const auto saveStart = Clock::now();
  CPageContentGenerator generator(platform, false);
  generator.GenerateContent();
  const double generateMs = Since(saveStart);
  CPdfiumMemoryFileWrite writer;
  const bool saved = document.Save(&writer, nullptr, nullptr, false, false, false, nullptr) != 0;
  const double saveMs = Since(saveStart);
  const std::vector<uint8_t> bytes = writer.TakeBytes();
  const std::string out = "/tmp/textedit_edit_bench_qpdf.pdf";
  const double qpdfMs = TimeProgram({"qpdf", pdf, out});
  std::remove(out.c_str());

  std::printf("pdf\t%s\npage\t%d\ntyped\t%zu\n", pdf, pageNumber, times.size());
  std::printf("build_ms\t%.2f\nfirst_build_ms\t%.2f\n", buildMs, firstBuildMs);
  std::printf("typed_char_median_ms\t%.3f\ntyped_char_slowest_ms\t%.3f\n", median, slowest);
  std::printf("typed_char_to_build\t%s\n", bench::Ratio(median, buildMs).c_str());
  std::printf("undo_records\t%zu\nundo_commands\t%zu\n", records.size(), commands);
  const double undoKib = (static_cast<double>(heapAfter) - static_cast<double>(heapBefore)) / 1024.0;
  std::printf("heap_growth_kib\t%.1f\n", undoKib);
  std::printf("undo_records_kib\t%.1f\n", recordsKib);
  const double per1000 = 1000.0 / static_cast<double>(std::max<size_t>(1, times.size()));
  std::printf("heap_growth_mib_per_1000\t%.2f\n", undoKib / 1024.0 * per1000);
  std::printf("undo_mib_per_1000\t%.2f\n", recordsKib / 1024.0 * per1000);
  std::printf("regenerate_save_ms\t%.2f\nsaved_bytes\t%zu\nsaved\t%s\n", saveMs, bytes.size(), saved ? "yes" : "no");
  std::printf("qpdf_ms\t%.2f\nsave_to_qpdf\t%s\n", qpdfMs, bench::Ratio(saveMs, qpdfMs).c_str());
  // Undo of every record, last first, gives the built content back.
  bool undone = true;
  for (size_t r = records.size(); r-- > 0;) undone = records[r]->Revert() != 0 && undone;
  CPageContentGenerator undoGenerator(platform, false);
  undoGenerator.GenerateContent();
  const bool restored = undone && undoGenerator.GetContent() == builtContent;
  std::printf("generate_ms\t%.2f\n", generateMs);
  std::printf("undo_restores_bytes\t%s\n", restored ? "yes" : "no");
  std::printf("%.3f\n", median);
  return 0;
}
