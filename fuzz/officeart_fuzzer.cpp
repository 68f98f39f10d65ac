// The OfficeArt drawing readers on arbitrary bytes: the first byte picks
// the drawing group, drawing, shape container or client text box reader;
// what reads is written back.

#include <cstddef>
#include <cstdint>

#include "fuzz/record_round_trip.h"
#include "writers/office97/officeart/client_textbox.h"
#include "writers/office97/officeart/dg_container.h"
#include "writers/office97/officeart/dgg_container.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTripRecords(
      data, size,
      {[](const ppt97::Stream& stream, const ppt97::Stream& out) {
         officeart::CDggContainerData dgg;
         officeart::ReadDggContainer(dgg, stream);
         officeart::WriteDggContainer(dgg, out);
       },
       [](const ppt97::Stream& stream, const ppt97::Stream& out) {
         officeart::CDgContainerData drawing;
         officeart::ReadDgContainer(drawing, stream);
         officeart::WriteDgContainer(drawing, out);
       },
       [](const ppt97::Stream& stream, const ppt97::Stream& out) {
         officeart::CSpContainerData shape;
         officeart::ReadSpContainerRecord(shape, stream);
         officeart::WriteSpContainerRecord(shape, out);
       },
       [](const ppt97::Stream& stream, const ppt97::Stream& out) {
         ppt97::OfficeArtClientTextbox textbox;
         ppt97::ReadClientTextbox(textbox, stream);
         ppt97::WriteClientTextbox(textbox, out);
       }});
}
