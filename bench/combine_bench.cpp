// The document combiner (pdf/writer/combine) joining whole files into one,
// against qpdf and mutool doing the same.
//
//   combine_bench [--runs N] [--out DIR] [FILE...]
//
// FILEs default to the real-world corpus's luatex.pdf, tug2003-slides.pdf
// and test-word-latinmodern_math.pdf. Each run loads every file through the
// engine document and combines all their pages into DIR/combine_bench.pdf
// (default DIR /tmp); then `qpdf --empty --pages FILE... -- OUT` and
// `mutool merge -o OUT FILE...` run N times each (default 3). Prints the
// best times, the sizes, this process's peak resident memory, the size
// ratio to qpdf's output, and last the time ratio to qpdf.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/peak_memory.h"
#include "bench/run_program.h"
#include "pdf/model/engine_document.h"
#include "pdf/writer/combine/pdf_combiner.h"
#include "pdf/writer/file_sink.h"
#include "pdf/writer/object_serializer.h"
#include "platform/pdf/codec/decode_stream.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Loads and combines the files into `out`; false with a message on failure.
bool CombineOnce(const std::vector<std::string>& files, const std::string& out) {
  FILE* file = std::fopen(out.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return false;
  }
  try {
    CPdfCombiner combiner;
    combiner.Begin(MakeFileSink(file), MakeObjectSerializer(), nullptr);
    for (const std::string& path : files) {
      CEngineDocument engine;
      if (engine.LoadFromPath(path.c_str(), nullptr, 0) != kEngineLoadSuccess) {
        std::fprintf(stderr, "cannot load %s\n", path.c_str());
        return false;
      }
      if (!combiner.AppendDocument(engine.GetPdfDocument(), CWriterObject(), nullptr, 0, {})) {
        std::fprintf(stderr, "cannot append %s\n", path.c_str());
        return false;
      }
    }
    combiner.Finish(CWriterObject(), {}, {});
  } catch (const std::exception& error) {
    std::fprintf(stderr, "combine failed: %s\n", error.what());
    return false;
  }
  return true;
}

// The best of `runs` runs of a program, in milliseconds; negative when it
// failed.
double BestRun(const std::vector<std::string>& argv, int runs) {
  double best = -1;
  for (int run = 0; run < runs; ++run) {
    const Clock::time_point start = Clock::now();
    if (bench::RunProgram(argv) != 0) return -1;
    const double ms = MillisecondsSince(start);
    best = best < 0 ? ms : std::min(best, ms);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  std::string outDir = "/tmp";
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
      outDir = argv[++i];
    } else {
      files.push_back(argv[i]);
    }
  }
  if (files.empty()) {
    files = {"tests/corpus/real/luatex.pdf", "tests/corpus/real/tug2003-slides.pdf",
             "tests/corpus/real/test-word-latinmodern_math.pdf"};
  }
  PdfiumInstallStreamDecoder();

  const std::string ours = outDir + "/combine_bench.pdf";
  double best = -1;
  for (int run = 0; run < runs; ++run) {
    const Clock::time_point start = Clock::now();
    if (!CombineOnce(files, ours)) return 1;
    const double ms = MillisecondsSince(start);
    best = best < 0 ? ms : std::min(best, ms);
  }
  const long peak = bench::ResidentPeakKiB();
  const long size = bench::FileSizeOf(ours);

  const std::string qpdfOut = outDir + "/combine_bench_qpdf.pdf";
  std::vector<std::string> qpdf = {"qpdf", "--empty", "--pages"};
  qpdf.insert(qpdf.end(), files.begin(), files.end());
  qpdf.insert(qpdf.end(), {"--", qpdfOut});
  const double qpdfBest = BestRun(qpdf, runs);
  const long qpdfSize = bench::FileSizeOf(qpdfOut);

  const std::string mutoolOut = outDir + "/combine_bench_mutool.pdf";
  std::vector<std::string> mutool = {"mutool", "merge", "-o", mutoolOut};
  mutool.insert(mutool.end(), files.begin(), files.end());
  const double mutoolBest = BestRun(mutool, runs);

  std::printf("combine %.1f ms, %ld bytes, peak resident %ld KiB\n", best, size, peak);
  std::printf("qpdf --empty --pages %.1f ms, %ld bytes\n", qpdfBest, qpdfSize);
  std::printf("mutool merge %.1f ms, %ld bytes\n", mutoolBest, bench::FileSizeOf(mutoolOut));
  std::printf("size ratio %.3f (ours / qpdf)\n", qpdfSize > 0 ? static_cast<double>(size) / qpdfSize : 0.0);
  std::printf("time ratio %.2f (ours / qpdf, target 0.7)\n", qpdfBest > 0 ? best / qpdfBest : 0.0);
  return 0;
}
