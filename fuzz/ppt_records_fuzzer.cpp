// The PowerPoint 97 document-level readers on arbitrary bytes: the first
// byte picks the document container, current user record, persist
// directory, or slide and main master reader; what reads is written back.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "api/byte_vector_stream.h"
#include "writers/office97/ppt/records/document_container.h"
#include "writers/office97/ppt/records/persist_records.h"
#include "writers/office97/ppt/records/slides.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::vector<uint8_t> bytes(data + 1, data + size);
  const ppt97::Stream stream = std::make_shared<CByteVectorStream>(bytes);
  const ppt97::Stream out = std::make_shared<CByteVectorStream>(uint32_t{0});
  try {
    switch (data[0] % 4) {
      case 0: {
        auto document = std::make_shared<ppt97::DocumentContainer>();
        ppt97::ReadDocumentContainer(*document, stream);
        ppt97::WriteDocumentContainer(*document, out);
        break;
      }
      case 1: {
        ppt97::CurrentUserAtom user;
        ppt97::ReadCurrentUserAtom(user, stream);
        ppt97::WriteCurrentUserAtom(user, out);
        break;
      }
      case 2: {
        ppt97::PersistDirectoryAtom directory;
        ppt97::ReadPersistDirectoryAtom(directory, stream);
        ppt97::WritePersistDirectoryAtom(directory, out);
        break;
      }
      default: {
        ppt97::SlideOrMainMaster record;
        ppt97::ReadSlideOrMainMaster(stream, record);
        ppt97::WriteSlideOrMainMaster(out, record);
        break;
      }
    }
  } catch (const ppt97::CFormatError&) {
  }
  return 0;
}
