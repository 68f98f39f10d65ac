// Fuzzes the XFDF reader: the input is an XFDF file read into a two-page
// document (annotations created and inserted, field values collected),
// whose annotations are then written out again. Nothing may crash, hang or
// allocate without bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS xfdf_reader_fuzzer)

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_platform.h"
#include "fuzz/fuzz_scratch.h"
#include "lib/library_wiring.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/annot/xfdf/xfdf_document.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/io/pdfium_buffer_file_read.h"

namespace {

constexpr char kTwoPages[] =
    "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
    "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >> endobj\n"
    "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
    "4 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
    "trailer << /Root 1 0 R >>\n%%EOF\n";

// The input's file in the scratch folder; empty without one.
const std::string& ScratchPath() {
  static const std::string path = [] {
    const std::string& folder = fuzz::ScratchFolder("xfdf_reader_fuzzer");
    return folder.empty() ? std::string() : folder + "/in.xfdf";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  static bool ready = (fuzz::StartPlatform(), WireLibrary(), true);
  (void)ready;
  const std::string& path = ScratchPath();
  if (path.empty()) return 0;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  CEngineDocument document;
  if (document.Load(new CPdfiumBufferFileRead(reinterpret_cast<const uint8_t*>(kTwoPages), sizeof(kTwoPages) - 1),
                    "", 0, true) != kEngineLoadSuccess) {
    return 0;
  }
  XfdfDocumentData read;
  std::wstring wide(path.begin(), path.end());
  if (!ReadXfdfDocument(&read, wide, &document)) return 0;
  XfdfDocumentData written;
  for (int page = 0; page < document.GetPageCount(); ++page) {
    std::shared_ptr<CEnginePage> engine = document.GetPage(page);
    CPageAnnotList* list = engine ? engine->GetAnnotList() : nullptr;
    if (list == nullptr) continue;
    for (int32_t i = 0; i < list->GetAnnotCount(); ++i) {
      if (auto handler = MakeXfdfWriteHandler(list->GetAnnotAt(i), list, static_cast<uint32_t>(page))) {
        written.annots.push_back(handler);
      }
    }
  }
  WriteXfdfDocument(written, wide + L".out");
  return 0;
}
