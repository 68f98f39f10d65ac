// Pages of a PDF made into page trees from pdftotext -bbox-layout and
// pdfimages (tests/support/hwpx_page_maker.h), then written through the
// HWPX plug-in into one package: Open, one WritePage per page, Close.
// Trees are made ten pages at a time, outside the timing; the figures are
// the building and writing time per page and, last, the peak RSS.
//
//   hwpx_plugin_bench FILE.pdf FIRST-LAST OUTPUT.hwpx

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "api/pdf_ref_counted.h"
#include "api/utf8_conversion.h"
#include "tests/support/hwpx_page_maker.h"
#include "writers/hwpx_iterator/iterator/document_iterator.h"

namespace {

class CWidePath final : public CPdfRefCounted<IPdfWideString> {
 public:
  explicit CWidePath(std::wstring text) : text_(std::move(text)) {}
  const wchar_t* GetString() override { return text_.c_str(); }
  uint32_t GetLength() override { return static_cast<uint32_t>(text_.size()); }

 private:
  std::wstring text_;
};

}  // namespace

int main(int argc, char** argv) {
  int first = 0, last = 0;
  if (argc != 4 || std::sscanf(argv[2], "%d-%d", &first, &last) != 2 || first < 1 || last < first) {
    std::fprintf(stderr, "usage: hwpx_plugin_bench FILE.pdf FIRST-LAST OUTPUT.hwpx\n");
    return 2;
  }
  const std::string pdf = argv[1];
  const std::string output = argv[3];
  char scratchTemplate[] = "/tmp/hwpx-bench-XXXXXX";
  if (!mkdtemp(scratchTemplate)) {
    std::fprintf(stderr, "cannot make a scratch folder\n");
    return 1;
  }
  const std::string scratch = scratchTemplate;
  hwpx_iterator::IDocumentIterator* doc = hwpx_iterator::CreateHwpxDocumentIterator();
  std::wstring wide;
  Utf8ToWide(output.data(), output.size(), &wide);
  auto* path = new CWidePath(wide);
  using Clock = std::chrono::steady_clock;
  Clock::duration spent{};
  auto start = Clock::now();
  bool ok = doc->Open(path, hwpx_iterator::kIteratorWrite) == 1;
  spent += Clock::now() - start;
  path->Release();
  int pages = 0;
  for (int from = first; ok && from <= last; from += 10) {
    int to = std::min(last, from + 9);
    vantrel::testing::HwpxMadePages made = vantrel::testing::MakeHwpxPageTrees(pdf, from, to, scratch);
    if (made.pages.empty()) break;
    start = Clock::now();
    for (const auto& page : made.pages) {
      auto* holder = new hwpx_iterator::CIteratorPageHolder();
      holder->page = page;
      ok = doc->WritePage(static_cast<uint32_t>(++pages), holder, nullptr) == 1 && ok;
      holder->Release();
    }
    spent += Clock::now() - start;
  }
  start = Clock::now();
  doc->Close();
  spent += Clock::now() - start;
  doc->Release();
  std::system(("rm -rf '" + scratch + "'").c_str());
  if (!ok || pages == 0) {
    std::fprintf(stderr, "writing the package failed\n");
    return 1;
  }
  double ms = std::chrono::duration<double, std::milli>(spent).count();
  std::printf("pages\t%d\n", pages);
  std::printf("total_ms\t%.1f\n", ms);
  std::printf("ms_per_page\t%.3f\n", ms / pages);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak_rss_kib\t%ld\n", usage.ru_maxrss);
  return 0;
}
