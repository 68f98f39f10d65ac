// Fuzzes the page-object archive reader: the input is read record after
// record into page objects of a small page, every object read is written
// again into an archive and that archive read back. Nothing may crash,
// hang or allocate without bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS page_object_archive_fuzzer)

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz/text_edit_page_fuzz.h"
#include "pdf/model/page_object_archive_read_context.h"
#include "pdf/model/page_object_archive_write_context.h"
#include "platform/pdf/page/pdfium_page_object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzTextPage text;
  if (!text.Open()) return 0;
  CPageObjectArchiveReadContext reader(text.Platform(), data, size);
  CPageObjectArchiveWriteContext writer;
  std::vector<std::unique_ptr<CPdfiumPageObject>> read;
  // Each record takes bytes, so the loop ends with the data.
  while (std::unique_ptr<CPdfiumPageObject> object = reader.Read()) {
    writer.Write(object.get());
    read.push_back(std::move(object));
    if (read.size() % 8 == 0) reader.AdoptReadObjects();
  }
  const std::vector<uint8_t>& bytes = writer.GetBuffer();
  CPageObjectArchiveReadContext again(text.Platform(), bytes.data(), bytes.size());
  while (again.Read()) {
  }
  return 0;
}
