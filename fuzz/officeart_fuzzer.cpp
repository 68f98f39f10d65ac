// The OfficeArt drawing readers on arbitrary bytes: the first byte picks
// the drawing group, drawing, shape container or client text box reader;
// what reads is written back.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "api/byte_vector_stream.h"
#include "writers/office97/officeart/client_textbox.h"
#include "writers/office97/officeart/dg_container.h"
#include "writers/office97/officeart/dgg_container.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::vector<uint8_t> bytes(data + 1, data + size);
  const ppt97::Stream stream = std::make_shared<CByteVectorStream>(bytes);
  const ppt97::Stream out = std::make_shared<CByteVectorStream>(uint32_t{0});
  try {
    switch (data[0] % 4) {
      case 0: {
        officeart::CDggContainerData dgg;
        officeart::ReadDggContainer(dgg, stream);
        officeart::WriteDggContainer(dgg, out);
        break;
      }
      case 1: {
        officeart::CDgContainerData drawing;
        officeart::ReadDgContainer(drawing, stream);
        officeart::WriteDgContainer(drawing, out);
        break;
      }
      case 2: {
        officeart::CSpContainerData shape;
        officeart::ReadSpContainerRecord(shape, stream);
        officeart::WriteSpContainerRecord(shape, out);
        break;
      }
      default: {
        ppt97::OfficeArtClientTextbox textbox;
        ppt97::ReadClientTextbox(textbox, stream);
        ppt97::WriteClientTextbox(textbox, out);
        break;
      }
    }
  } catch (const ppt97::CFormatError&) {
  }
  return 0;
}
