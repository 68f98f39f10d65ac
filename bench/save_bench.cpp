// Full save with object streams of one file, against qpdf doing the same.
//
//   save_bench [--password TEXT] [--security none|rc4|aes128|aes256] [FILE] [OUTPUT-DIR]
//
// Loads FILE (default: the real-world corpus's luatex.pdf), saves it once
// with object streams (every object written from the object model, flags
// 2 | 8) into memory, then runs `qpdf --object-streams=generate` on it once.
// With --security the save sets up new standard security (passwords
// "user" and "owner": RC4 128-bit, AES-128 or AES-256 revision 6) and qpdf
// encrypts the same way (`--encrypt user owner 128|256 ...`). Prints the
// load time, the save time, qpdf's time (load and save), the output sizes
// and the ratio of the two complete runs.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/run_program.h"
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

}  // namespace

// A security set-up: the creator's cipher and key length, and qpdf's
// arguments for the same.
struct Security {
  const char* name;
  int cipher;
  int keyBytes;
  std::vector<std::string> qpdf;
};

const Security kSecurities[] = {
    {"none", 0, 0, {}},
    {"rc4", 1, 16, {"--allow-weak-crypto", "--encrypt", "user", "owner", "128", "--use-aes=n", "--"}},
    {"aes128", 2, 16, {"--encrypt", "user", "owner", "128", "--use-aes=y", "--"}},
    {"aes256", 3, 32, {"--encrypt", "user", "owner", "256", "--"}},
};

int main(int argc, char** argv) {
  std::string password;
  const Security* security = &kSecurities[0];
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--password") && i + 1 < argc) {
      password = argv[++i];
    } else if (!std::strcmp(argv[i], "--security") && i + 1 < argc) {
      const char* name = argv[++i];
      security = nullptr;
      for (const Security& s : kSecurities) {
        if (!std::strcmp(s.name, name)) security = &s;
      }
      if (!security) {
        std::fprintf(stderr, "unknown security %s (none, rc4, aes128, aes256)\n", name);
        return 2;
      }
    } else {
      args.push_back(argv[i]);
    }
  }
  const std::string path = args.size() > 0 ? args[0] : "tests/corpus/real/luatex.pdf";
  const std::string outDir = args.size() > 1 ? args[1] : "/tmp";

  Clock::time_point start = Clock::now();
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(path);
  if (!reader) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return 1;
  }
  CPdfiumParser parser;
  parser.SetPassword(password);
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
  if (security->cipher != 0) {
    const uint8_t user[] = {'u', 's', 'e', 'r'};
    const uint8_t owner[] = {'o', 'w', 'n', 'e', 'r'};
    creator.ResetSecurity(nullptr, nullptr, 0);
    if (!creator.SetStandardSecurity(owner, sizeof owner, user, sizeof user, security->cipher, security->keyBytes,
                                     0xFFFFFFFC, 1)) {
      std::fprintf(stderr, "no security set-up\n");
      return 1;
    }
  }
  if (!creator.Start(&writer, kPdfiumCreatorNoSourceCopy | kPdfiumCreatorObjectStreams) ||
      creator.Continue(nullptr) != 0) {
    std::fprintf(stderr, "save failed\n");
    return 1;
  }
  const double saveMs = MillisecondsSince(start);

  const std::string qpdfOut = outDir + "/save_bench_qpdf.pdf";
  start = Clock::now();
  std::vector<std::string> qpdf = {"qpdf", "--object-streams=generate"};
  if (!password.empty()) qpdf.push_back("--password=" + password);
  qpdf.insert(qpdf.end(), security->qpdf.begin(), security->qpdf.end());
  qpdf.push_back(path);
  qpdf.push_back(qpdfOut);
  const int qpdfStatus = bench::RunProgram(qpdf);
  const double qpdfMs = MillisecondsSince(start);
  if (qpdfStatus != 0 && qpdfStatus != 3) {
    std::fprintf(stderr, "qpdf failed (%d)\n", qpdfStatus);
    return 1;
  }

  std::printf("file\t%s\nsecurity\t%s\n", path.c_str(), security->name);
  std::printf("load_ms\t%.1f\nsave_ms\t%.1f\nload_and_save_ms\t%.1f\n", loadMs, saveMs, loadMs + saveMs);
  std::printf("qpdf_ms\t%.1f\n", qpdfMs);
  std::printf("bytes\t%zu\nqpdf_bytes\t%ld\n", writer.GetBytes().size(), bench::FileSizeOf(qpdfOut));
  std::printf("time_ratio\t%.3f\n", (loadMs + saveMs) / qpdfMs);
  return 0;
}
