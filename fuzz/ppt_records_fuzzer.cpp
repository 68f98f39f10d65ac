// The PowerPoint 97 document-level readers on arbitrary bytes: the first
// byte picks the document container, current user record, persist
// directory, or slide and main master reader; what reads is written back.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/record_round_trip.h"
#include "writers/office97/ppt/records/document_container.h"
#include "writers/office97/ppt/records/persist_records.h"
#include "writers/office97/ppt/records/slides.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTripRecords(
      data, size,
      {[](const ppt97::Stream& stream, const ppt97::Stream& out) {
         auto document = std::make_shared<ppt97::DocumentContainer>();
         ppt97::ReadDocumentContainer(*document, stream);
         ppt97::WriteDocumentContainer(*document, out);
       },
       [](const ppt97::Stream& stream, const ppt97::Stream& out) {
         ppt97::CurrentUserAtom user;
         ppt97::ReadCurrentUserAtom(user, stream);
         ppt97::WriteCurrentUserAtom(user, out);
       },
       [](const ppt97::Stream& stream, const ppt97::Stream& out) {
         ppt97::PersistDirectoryAtom directory;
         ppt97::ReadPersistDirectoryAtom(directory, stream);
         ppt97::WritePersistDirectoryAtom(directory, out);
       },
       [](const ppt97::Stream& stream, const ppt97::Stream& out) {
         ppt97::SlideOrMainMaster record;
         ppt97::ReadSlideOrMainMaster(stream, record);
         ppt97::WriteSlideOrMainMaster(out, record);
       }});
}
