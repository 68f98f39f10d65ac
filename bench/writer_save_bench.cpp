// The library's own full save (pdf/writer/save) of one file with the
// defaults of the public document's save, against qpdf doing the same.
//
//   writer_save_bench [--runs N] [FILE] [OUTPUT-DIR]
//
// Loads FILE (default: the real-world corpus's luatex.pdf) through the
// engine document and saves it N times (default 3) into memory: the
// file's own version, object streams of up to 100 objects, a compressed
// cross-reference stream, new numbers, Flate for unfiltered streams. Then
// runs `qpdf --object-streams=generate` on it N times. Prints the best
// save time, qpdf's best time (load and save), both sizes, this process's
// peak resident memory, and last the ratio of the times.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/run_program.h"
#include "bench/bench_helpers.h"
#include "bench/peak_memory.h"
#include "pdf/model/engine_document.h"
#include "pdf/writer/buffer_sink.h"
#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/flate_filter.h"
#include "pdf/writer/object_serializer.h"
#include "pdf/writer/save/pdf_saver.h"
#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace {

using bench::Clock;
using bench::MillisecondsSince;

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      args.push_back(argv[i]);
    }
  }
  const std::string path = args.size() > 0 ? args[0] : "tests/corpus/real/luatex.pdf";
  const std::string outDir = args.size() > 1 ? args[1] : "/tmp";

  PdfiumInstallStreamDecoder();
  Clock::time_point start = Clock::now();
  CEngineDocument engine;
  if (engine.LoadFromPath(path.c_str(), nullptr, 0) != kEngineLoadSuccess) {
    std::fprintf(stderr, "cannot load %s\n", path.c_str());
    return 1;
  }
  const double loadMs = MillisecondsSince(start);
  const int version = engine.GetParser() ? engine.GetParser()->GetFileVersion() : 17;

  CPdfSaveOptions options;
  options.minorVersion = version >= 10 && version <= 16 ? static_cast<uint32_t>(version - 10) : 7;
  options.crossReferenceStream = options.minorVersion >= 5 ? 1 : 0;
  options.objectsPerObjectStream = 100;
  const StreamFilterHandle flate = MakeFlateFilter(false);
  options.streamFilter = flate;
  options.objectStreamFilter = flate;

  double best = 0;
  uint32_t size = 0;
  ByteBufferHandle kept;
  for (int run = 0; run < runs; ++run) {
    ByteBufferHandle buffer = CByteBuffer::Create(1 << 20);
    start = Clock::now();
    const int32_t result =
        SaveDocument(engine.GetPdfDocument(), MakeBufferSink(buffer), MakeObjectSerializer(), nullptr, &options);
    const double ms = MillisecondsSince(start);
    if (result != 0) {
      std::fprintf(stderr, "save failed\n");
      return 1;
    }
    best = run == 0 ? ms : std::min(best, ms);
    size = CByteBuffer::GetSize(buffer);
    kept = buffer;
  }
  const std::string ours = outDir + "/writer_save_bench.pdf";
  if (FILE* f = std::fopen(ours.c_str(), "wb")) {
    std::fwrite(CByteBuffer::GetData(kept), 1, size, f);
    std::fclose(f);
  }
  kept.reset();
  const long peak = bench::ResidentPeakKiB();

  const std::string theirs = outDir + "/writer_save_bench_qpdf.pdf";
  double qpdfBest = 0;
  for (int run = 0; run < runs; ++run) {
    start = Clock::now();
    if (bench::RunProgram({"qpdf", "--object-streams=generate", path, theirs}) > 3) {
      std::fprintf(stderr, "qpdf failed\n");
      return 1;
    }
    const double ms = MillisecondsSince(start);
    qpdfBest = run == 0 ? ms : std::min(qpdfBest, ms);
  }
  const long qpdfSize = bench::FileSizeOf(theirs);

  std::printf("load %.1f ms\n", loadMs);
  std::printf("writer save %.1f ms, %u bytes, peak resident %ld KiB\n", best, size, peak);
  std::printf("qpdf --object-streams=generate %.1f ms, %ld bytes\n", qpdfBest, qpdfSize);
  std::printf("size ratio %.3f\n", qpdfSize > 0 ? static_cast<double>(size) / static_cast<double>(qpdfSize) : 0.0);
  std::printf("time ratio %.2f (save / qpdf)\n", qpdfBest > 0 ? best / qpdfBest : 0.0);
  return 0;
}
