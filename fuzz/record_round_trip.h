#pragma once

// The body of the Office 97 record fuzz targets: the first byte picks one
// of the target's readers, which reads the rest of the bytes; what reads is
// written back. A format error ends the step, as it ends a real read.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "api/byte_vector_stream.h"
#include "writers/office97/officeart/format_error.h"
#include "writers/office97/officeart/record_framework.h"

namespace fuzz {

// Reads a structure from `in` and writes it to `out`.
using RecordStep = void (*)(const ppt97::Stream& in, const ppt97::Stream& out);

inline int RoundTripRecords(const uint8_t* data, size_t size, std::initializer_list<RecordStep> steps) {
  if (size < 1) return 0;
  const std::vector<uint8_t> bytes(data + 1, data + size);
  const ppt97::Stream stream = std::make_shared<CByteVectorStream>(bytes);
  const ppt97::Stream out = std::make_shared<CByteVectorStream>(uint32_t{0});
  try {
    steps.begin()[data[0] % steps.size()](stream, out);
  } catch (const ppt97::CFormatError&) {
  }
  return 0;
}

}  // namespace fuzz
