// Loads libvantrel.so, converts a PDF to text through the public
// interfaces and unloads the library, ROUNDS times (50 by default), as a
// long-lived server that loads the library on demand does. Prints one line
// per round (round; resident memory in KiB, then its anonymous and file
// pages; the allocator's heap and the part of it in use, in KiB; the
// conversion's result), then the
// growth from the end of the first round to the end of the last.
//
//   unload_bench LIBRARY FILE.pdf [ROUNDS]

#include <dlfcn.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "api/public/converter.h"
#include "api/public/document_object_factory.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_string.h"
#include "bench/writer_output.h"

namespace {

// One field of /proc/self/status in KiB ("VmRSS:", "RssAnon:"); -1 when
// unknown.
long StatusKiB(const char* field) {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kib = -1;
  const size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, status)) {
    if (std::strncmp(line, field, length) == 0) kib = std::strtol(line + length, nullptr, 10);
  }
  std::fclose(status);
  return kib;
}

long ResidentKiB() { return StatusKiB("VmRSS:"); }

// One round; the conversion's answer, or -1 when the library did not load.
int Round(const char* library, const std::string& input, const std::string& output) {
  void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "%s\n", dlerror());
    return -1;
  }
  auto create = reinterpret_cast<CreateFactoryFunction>(dlsym(handle, kCreateFactorySymbol));
  int converted = -1;
  if (create) {
    IPdfFactory* factory = create();
    {
      PdfRef<IDocumentObjectFactory> objects(factory->CreateDocumentObjectFactory());
      PdfRef<IConverterFactory> engines(objects ? objects->CreateConverterFactory(kConverterEngineDefault) : nullptr);
      PdfRef<ITextConverter> converter(engines ? engines->CreateTextConverter() : nullptr);
      PdfRef<bench::CBenchWideText> in(new bench::CBenchWideText(input));
      PdfRef<bench::CBenchWideText> out(new bench::CBenchWideText(output));
      converted = converter && converter->Open(in.Get(), nullptr) == 1 && converter->Convert(out.Get(), nullptr);
    }
    factory->Release();
  }
  dlclose(handle);
  return converted;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: unload_bench LIBRARY FILE.pdf [ROUNDS]\n");
    return 2;
  }
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 50;
  const std::string output = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/unload_bench.txt";
  long first = -1, last = -1;
  for (int round = 1; round <= rounds; ++round) {
    // The conversion prints its progress lines; they are not the figures.
    std::fflush(stdout);
    int converted = Round(argv[1], argv[2], output);
    last = ResidentKiB();
    if (round == 1) first = last;
    struct mallinfo2 heap = mallinfo2();
    std::fprintf(stderr, "%d\t%ld\t%ld\t%ld\t%zu\t%zu\t%d\n", round, last, StatusKiB("RssAnon:"),
                 StatusKiB("RssFile:"), (heap.arena + heap.hblkhd) / 1024, heap.uordblks / 1024, converted);
    if (converted < 0) return 1;
  }
  std::remove(output.c_str());
  std::fprintf(stderr, "growth after the first round: %ld KiB over %d rounds\n", last - first, rounds - 1);
  return 0;
}
