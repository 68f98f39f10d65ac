// Lays out a range of pages of a PDF through the per-page pipeline, as a
// conversion does, and encodes every picture the page carries as PNG.
//
//   pipeline_bench [--password TEXT] [--no-layout] [--out FOLDER] FILE FIRST-LAST KIND DPI
//
// KIND is the output kind (10 page images, 3 plain text, ...). With
// --no-layout every page takes its kind's path without layout (for kind 10
// one picture of the whole page). With an output folder, picture i of page
// N is written there as page-N-i.png; otherwise the encoded bytes are only
// counted. Prints one line per page (number, pictures, words of its text
// frames, milliseconds, or "failed" for a page the pipeline could not lay
// out), the peak resident memory, then the total time in milliseconds,
// loading included.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_helpers.h"
#include "bench/peak_memory.h"
#include "layout/model/image_output_stream.h"
#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/model/page_element.h"
#include "layout/model/text_frame.h"
#include "layout/pipeline/page_pipeline.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/io/pdfium_path_file_read.h"

namespace {

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// A picture's bytes into a file, or only counted without one.
class CBenchStream final : public IImageOutputStream {
 public:
  explicit CBenchStream(const std::string& path) : file_(path.empty() ? nullptr : std::fopen(path.c_str(), "wb")) {}
  ~CBenchStream() override {
    if (file_) std::fclose(file_);
  }
  bool Opened(const std::string& path) const { return path.empty() || file_; }
  size_t Write(const void* buffer, size_t count) override {
    bytes_ += count;
    return file_ ? std::fwrite(buffer, 1, count, file_) : count;
  }
  bool Seek(int64_t offset, int origin) override { return !file_ || std::fseek(file_, offset, origin) == 0; }
  int64_t Tell() override { return file_ ? std::ftell(file_) : static_cast<int64_t>(bytes_); }
  bool Flush() override { return !file_ || std::fflush(file_) == 0; }

 private:
  FILE* file_;
  size_t bytes_ = 0;
};

size_t LineWords(const CTextLineList& lines) {
  size_t words = 0;
  for (const auto& line : lines) words += line ? line->words.size() : 0;
  return words;
}

size_t ColumnWords(const CTextColumn& column) {
  size_t words = 0;
  for (const auto& paragraph : column.paragraphs) words += paragraph ? LineWords(paragraph->lines) : 0;
  return words;
}

// The words of the page's text frames.
size_t PageWords(const CLayoutPage& page) {
  size_t words = 0;
  for (const auto& frame : page.items) {
    if (!frame) continue;
    words += LineWords(frame->rawLines);
    for (const auto& band : frame->bands) {
      if (!band) continue;
      for (const auto& column : band->columns) words += column ? ColumnWords(*column) : 0;
    }
    for (const auto& column : frame->floatingLines) words += column ? ColumnWords(*column) : 0;
  }
  return words;
}

}  // namespace

int main(int argc, char** argv) {
  std::string password;
  std::string output;
  bool noLayout = false;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--password" && i + 1 < argc) {
      password = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      output = argv[++i];
    } else if (arg == "--no-layout") {
      noLayout = true;
    } else {
      args.push_back(arg);
    }
  }
  if (args.size() != 4) {
    std::fprintf(stderr, "usage: %s [--password TEXT] [--no-layout] [--out FOLDER] FILE FIRST-LAST KIND DPI\n",
                 argv[0]);
    return 2;
  }
  int first = 1;
  int last = 1;
  if (std::sscanf(args[1].c_str(), "%d-%d", &first, &last) < 2) last = first;
  const int kind = std::atoi(args[2].c_str());
  const int dpi = std::atoi(args[3].c_str());
  if (first < 1 || last < first || kind < 1 || dpi < 1) {
    std::fprintf(stderr, "bad page range, kind or resolution\n");
    return 2;
  }

  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<CPdfiumModuleManager> platform;
  bench::StartPagePlatform(&platform);

  CEngineDocument document;
  const int status = document.Load(CPdfiumPathFileRead::Open(args[0]).release(), password.c_str(),
                                   kPasswordNulTerminated, true);
  if (status != kEngineLoadSuccess) {
    std::fprintf(stderr, "%s: load status %d\n", args[0].c_str(), status);
    return 1;
  }
  auto context = std::make_shared<CLayoutContext>();
  InstallPagePipeline(*context);
  context->OpenDocument(&document);
  context->SetLayoutEnabled(noLayout ? 0 : 1);
  context->SetOutputKind(static_cast<uint32_t>(kind));
  context->resolution = dpi;

  last = std::min(last, document.GetPageCount());
  int failed = 0;
  for (int number = first; number <= last; ++number) {
    const auto pageStart = std::chrono::steady_clock::now();
    std::shared_ptr<CEnginePage> page = document.GetPage(number - 1);
    auto layout = std::make_shared<CLayoutPage>();
    if (!page || !layout->Load(page, context)) {
      ++failed;
      std::printf("%d\tfailed\t%.1f\n", number, Milliseconds(pageStart));
      continue;
    }
    size_t index = 0;
    for (const auto& picture : layout->pictureElements) {
      std::string path = output.empty() ? "" : output + "/page-" + std::to_string(number) + "-" +
                                                   std::to_string(++index) + ".png";
      CBenchStream stream(path);
      if (!stream.Opened(path) || !picture->WriteImage(&stream, PageImageType::kPng)) {
        std::fprintf(stderr, "page %d: picture %zu not written\n", number, index);
      }
    }
    std::printf("%d\t%zu\t%zu\t%.1f\n", number, layout->pictureElements.size(), PageWords(*layout),
                Milliseconds(pageStart));
  }
  std::printf("pages failed\t%d\n", failed);
  std::printf("peak rss kib\t%ld\n", bench::ResidentPeakKiB());
  std::printf("total ms\t%.1f\n", Milliseconds(start));
  return 0;
}
