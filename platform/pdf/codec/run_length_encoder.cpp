#include "platform/pdf/codec/run_length_encoder.h"

namespace {

constexpr size_t kMaxRun = 128;

}  // namespace

std::vector<uint8_t> PdfiumRunLengthEncode(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out;
  out.reserve(size + size / kMaxRun + 2);
  size_t i = 0;
  while (i < size) {
    size_t run = 1;
    while (i + run < size && run < kMaxRun && data[i + run] == data[i]) ++run;
    if (run >= 2) {
      out.push_back(static_cast<uint8_t>(257 - run));
      out.push_back(data[i]);
      i += run;
      continue;
    }
    // A literal run extends until two equal bytes start a repeat run.
    size_t start = i;
    size_t length = 0;
    while (i < size && length < kMaxRun) {
      if (i + 1 < size && data[i] == data[i + 1]) break;
      ++i;
      ++length;
    }
    out.push_back(static_cast<uint8_t>(length - 1));
    out.insert(out.end(), data + start, data + start + length);
  }
  out.push_back(128);
  return out;
}
