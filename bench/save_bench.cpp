// Full save with object streams of one file, against qpdf doing the same.
//
//   save_bench [FILE] [OUTPUT-DIR]
//
// Loads FILE (default: the real-world corpus's luatex.pdf), saves it once
// with object streams (every object written from the object model, flags
// 2 | 8) into memory, then runs `qpdf --object-streams=generate` on it once.
// Prints the load time, the save time, qpdf's time (load and save), the
// output sizes and the ratio of the two complete runs.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/pdf/creator/pdfium_creator.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs a program with its arguments (no shell); its exit status, -1 when it
// could not run.
int Run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

long FileSize(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return -1;
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fclose(f);
  return size;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "tests/corpus/real/luatex.pdf";
  const std::string outDir = argc > 2 ? argv[2] : "/tmp";

  Clock::time_point start = Clock::now();
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(path);
  if (!reader) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return 1;
  }
  CPdfiumParser parser;
  const int status = parser.StartParse(reader.release(), false, true);
  CPdfiumDocument* document = CPdfiumDocument::FromParser(&parser);
  if (status != kPdfiumParseSuccess || !document) {
    std::fprintf(stderr, "load status %d\n", status);
    return 1;
  }
  const double loadMs = MillisecondsSince(start);

  start = Clock::now();
  CPdfiumMemoryFileWrite writer;
  CPdfiumCreator creator(document);
  if (!creator.Start(&writer, kPdfiumCreatorNoSourceCopy | kPdfiumCreatorObjectStreams) ||
      creator.Continue(nullptr) != 0) {
    std::fprintf(stderr, "save failed\n");
    return 1;
  }
  const double saveMs = MillisecondsSince(start);

  const std::string qpdfOut = outDir + "/save_bench_qpdf.pdf";
  start = Clock::now();
  const int qpdfStatus = Run({"qpdf", "--object-streams=generate", path, qpdfOut});
  const double qpdfMs = MillisecondsSince(start);
  if (qpdfStatus != 0 && qpdfStatus != 3) {
    std::fprintf(stderr, "qpdf failed (%d)\n", qpdfStatus);
    return 1;
  }

  std::printf("file\t%s\n", path.c_str());
  std::printf("load_ms\t%.1f\nsave_ms\t%.1f\nload_and_save_ms\t%.1f\n", loadMs, saveMs, loadMs + saveMs);
  std::printf("qpdf_ms\t%.1f\n", qpdfMs);
  std::printf("bytes\t%zu\nqpdf_bytes\t%ld\n", writer.GetBytes().size(), FileSize(qpdfOut));
  std::printf("time_ratio\t%.3f\n", (loadMs + saveMs) / qpdfMs);
  return 0;
}
