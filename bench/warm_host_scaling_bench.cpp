// Converts one PDF again and again in one process, as a long-lived host
// does: libvantrel.so is loaded once, a first conversion at every thread
// count warms what the process keeps (the library's pages, the font
// catalogue, the allocator's heaps), and each round then times one
// conversion per thread count (VANTREL_THREADS set before each), in turn.
// Prints, per thread count, the fastest and the median of the rounds in
// milliseconds and the ratio of the first count's median to its own.
//
//   warm_host_scaling_bench LIBRARY FILE.pdf FORMAT FIRST-LAST ROUNDS THREADS...
//
// FORMAT is txt, rtf, docx, pptx or xlsx.

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "api/public/converter.h"
#include "api/public/document_object_factory.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_string.h"
#include "bench/writer_output.h"

namespace {

// A new converter of `format`, or null for a format it does not know.
IPdfDocumentConverter* MakeConverter(IConverterFactory* engines, const std::string& format) {
  if (format == "txt") return engines->CreateTextConverter();
  if (format == "rtf") return engines->CreateRtfConverter();
  if (format == "docx") return engines->CreateDocxConverter();
  if (format == "pptx") return engines->CreatePptxConverter();
  if (format == "xlsx") return engines->CreateXlsxConverter();
  return nullptr;
}

// One conversion of `pages` on `threads` threads; its milliseconds, or a
// negative figure when it failed.
double TimedConversion(IConverterFactory* engines, const std::string& format, const std::string& input,
                       const std::string& output, const std::vector<uint32_t>& pages, int threads) {
  setenv("VANTREL_THREADS", std::to_string(threads).c_str(), 1);
  const auto start = std::chrono::steady_clock::now();
  bool converted = false;
  {
    // The converter goes before the clock stops: its end is the conversion's.
    PdfRef<IPdfDocumentConverter> converter(MakeConverter(engines, format));
    PdfRef<bench::CBenchWideText> in(new bench::CBenchWideText(input));
    PdfRef<bench::CBenchWideText> out(new bench::CBenchWideText(output));
    converted = converter && converter->Open(in.Get(), nullptr) == 1 &&
                converter->SetPageList(pages.data(), pages.size()) && converter->Convert(out.Get(), nullptr);
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return converted ? ms : -1.0;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) {
    std::fprintf(stderr, "usage: warm_host_scaling_bench LIBRARY FILE.pdf FORMAT FIRST-LAST ROUNDS THREADS...\n");
    return 2;
  }
  const std::string format = argv[3];
  int first = 0, last = 0;
  if (std::sscanf(argv[4], "%d-%d", &first, &last) != 2 || first < 1 || last < first) {
    std::fprintf(stderr, "pages: FIRST-LAST, from 1\n");
    return 2;
  }
  std::vector<uint32_t> pages;
  for (int page = first; page <= last; ++page) pages.push_back(static_cast<uint32_t>(page));
  const int rounds = std::max(1, std::atoi(argv[5]));
  std::vector<int> threads;
  for (int i = 6; i < argc; ++i) threads.push_back(std::max(1, std::atoi(argv[i])));

  void* handle = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  auto create = reinterpret_cast<CreateFactoryFunction>(dlsym(handle, kCreateFactorySymbol));
  if (!create) return 1;
  IPdfFactory* factory = create();
  int status = 0;
  {
    PdfRef<IDocumentObjectFactory> objects(factory->CreateDocumentObjectFactory());
    PdfRef<IConverterFactory> engines(objects ? objects->CreateConverterFactory(kConverterEngineDefault) : nullptr);
    const std::string output =
        std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/warm_host_scaling." + format;
    if (!engines) {
      std::fprintf(stderr, "the library made no converter factory\n");
      status = 1;
    } else if (!PdfRef<IPdfDocumentConverter>(MakeConverter(engines.Get(), format))) {
      std::fprintf(stderr, "format: txt, rtf, docx, pptx or xlsx\n");
      status = 2;
    }
    std::vector<std::vector<double>> times(threads.size());
    for (int round = 0; round <= rounds && status == 0; ++round) {
      for (size_t i = 0; i < threads.size(); ++i) {
        const double ms = TimedConversion(engines.Get(), format, argv[2], output, pages, threads[i]);
        if (ms < 0) {
          std::fprintf(stderr, "the conversion on %d threads failed\n", threads[i]);
          status = 1;
          break;
        }
        // Round 0 warms the process.
        if (round > 0) times[i].push_back(ms);
      }
    }
    std::remove(output.c_str());
    for (size_t i = 0; i < threads.size() && status == 0; ++i) {
      const double median = Median(times[i]);
      std::printf("%s pages %d-%d threads %d: fastest %.1f ms, median %.1f ms, %.2fx\n", format.c_str(), first, last,
                  threads[i], *std::min_element(times[i].begin(), times[i].end()), median,
                  median > 0 ? Median(times[0]) / median : 0.0);
    }
  }
  factory->Release();
  dlclose(handle);
  return status;
}
