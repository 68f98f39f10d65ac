// Fuzzes one page's conversion through the library as a host makes it:
// the input is saved as a PDF in a scratch folder and its first page is
// converted by the default engine to one writer, picked by the input's
// size (docx, xlsx, pptx, txt, html), into the same folder. Every layout
// stage and the writer run on whatever the document holds; a conversion
// may fail, but nothing may crash, hang or allocate without bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS conversion_fuzzer)

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "api/public/converter.h"
#include "api/public/document_object_factory.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_ref.h"
#include "fuzz/fuzz_platform.h"
#include "fuzz/fuzz_scratch.h"

extern "C" IPdfFactory* CreateFactory();

namespace {

const std::string& Scratch() { return fuzz::ScratchFolder("conversion_fuzzer"); }

bool SaveInput(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = fwrite(data, 1, size, file) == size;
  return fclose(file) == 0 && written;
}

template <class Converter>
void Run(Converter* made, const std::string& input, const std::string& output) {
  PdfRef<Converter> converter(made);
  if (!converter) return;
  fuzz::CWideText path(input);
  if (converter->Open(&path, nullptr) != 1) return;
  const uint32_t first = 1;
  converter->SetPageList(&first, 1);
  fuzz::CWideText target(output);
  converter->Convert(&target, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static IConverterFactory* engines = [] {
    IPdfFactory* library = CreateFactory();
    PdfRef<IDocumentObjectFactory> objects(library->CreateDocumentObjectFactory());
    return objects ? objects->CreateConverterFactory(kConverterEngineDefault) : nullptr;
  }();
  if (!engines || Scratch().empty()) return 0;
  const std::string input = Scratch() + "/in.pdf";
  if (!SaveInput(input, data, size)) return 0;
  const std::string out = Scratch() + "/out";
  switch (size % 5) {
    case 0: Run(engines->CreateDocxConverter(), input, out + ".docx"); break;
    case 1: Run(engines->CreateXlsxConverter(), input, out + ".xlsx"); break;
    case 2: Run(engines->CreatePptxConverter(), input, out + ".pptx"); break;
    case 3: Run(engines->CreateTextConverter(), input, out + ".txt"); break;
    default: Run(engines->CreateHtmlConverter(), input, out + ".html"); break;
  }
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(Scratch(), ignored)) {
    if (entry.path() != input) std::filesystem::remove_all(entry.path(), ignored);
  }
  return 0;
}
