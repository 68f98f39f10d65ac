// encrypt_bench PDF PRESET [OUT] [--runs N]: a full save of PDF by the
// writing library with new security (PRESET aes256 for AES-256 revision 6,
// rc4-128 for RC4 with a 128-bit key; user password "user", owner
// "owner"), from loading the file to the written output, as qpdf
// --encrypt does the same work. Prints the saved size and, last, the
// fastest run in milliseconds. run_all.sh times qpdf beside it.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/bench_helpers.h"
#include "lib/library_wiring.h"
#include "pdf/model/engine_document.h"
#include "pdf/writer/buffer_sink.h"
#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/flate_filter.h"
#include "pdf/writer/object_serializer.h"
#include "pdf/writer/save/document_encryptor.h"
#include "pdf/writer/save/pdf_saver.h"
#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

struct Options {
  const char* pdf = nullptr;
  const char* preset = nullptr;
  const char* out = nullptr;
  int runs = 3;
};

// One load, encrypted save and write; milliseconds, -1 on failure.
double RunOnce(const Options& options, size_t* savedSize) {
  const auto start = std::chrono::steady_clock::now();
  CEngineDocument document;
  if (document.LoadFromPath(options.pdf, nullptr, 0) != 0) {
    std::fprintf(stderr, "encrypt_bench: %s does not load\n", options.pdf);
    return -1;
  }
  CPdfiumDictionary* trailer = document.GetPdfDocument()->GetTrailer();
  CPdfiumArray* ids = trailer ? trailer->GetArrayFor("ID") : nullptr;
  if (!ids) return -1;
  const CWriterObject id = MakeWriterObject(ids, false);
  const uint32_t permissions = 0xFFFFF8C4u;
  const DocumentEncryptorHandle encryptor =
      std::strcmp(options.preset, "aes256") == 0
          ? CreateDocumentEncryptorAES256R6(id, permissions, "user", 4, "owner", 5, true)
          : CreateDocumentEncryptorRC4_128(id, permissions, "user", 4, "owner", 5);
  if (!encryptor) {
    std::fprintf(stderr, "encrypt_bench: no encryptor for %s\n", options.preset);
    return -1;
  }
  CPdfSaveOptions saveOptions;
  saveOptions.streamFilter = MakeFlateFilter(false);
  saveOptions.objectStreamFilter = saveOptions.streamFilter;
  ByteBufferHandle buffer = CByteBuffer::Create(1 << 20);
  if (SaveDocument(document.GetPdfDocument(), MakeBufferSink(buffer), MakeObjectSerializer(), encryptor,
                   &saveOptions) != 0) {
    std::fprintf(stderr, "encrypt_bench: the writer stopped\n");
    return -1;
  }
  *savedSize = CByteBuffer::GetSize(buffer);
  if (options.out) {
    FILE* file = std::fopen(options.out, "wb");
    if (!file) return -1;
    const bool written = std::fwrite(CByteBuffer::GetData(buffer), 1, *savedSize, file) == *savedSize;
    if (std::fclose(file) != 0 || !written) return -1;
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      options.runs = std::atoi(argv[++i]);
    } else if (positional == 0) {
      options.pdf = argv[i], ++positional;
    } else if (positional == 1) {
      options.preset = argv[i], ++positional;
    } else {
      options.out = argv[i], ++positional;
    }
  }
  if (!options.pdf || !options.preset ||
      (std::strcmp(options.preset, "aes256") != 0 && std::strcmp(options.preset, "rc4-128") != 0) ||
      options.runs < 1) {
    std::fprintf(stderr, "usage: encrypt_bench PDF aes256|rc4-128 [OUT] [--runs N]\n");
    return 2;
  }
  WireLibrary();
  // Object streams are read through the codec layer's stream decoder.
  PdfiumInstallStreamDecoder();
  size_t savedSize = 0;
  const double ms = bench::Fastest(options.runs, [&] { return RunOnce(options, &savedSize); });
  if (ms < 0) {
    std::fprintf(stderr, "encrypt_bench: the save failed\n");
    return 1;
  }
  std::printf("preset\t%s\nsaved_bytes\t%zu\nencrypt_ms\t%.1f\n", options.preset, savedSize, ms);
  return 0;
}
