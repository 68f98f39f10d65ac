#pragma once

// Helpers shared by the object tests.

#include <memory>
#include <string>

#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace pdfium_test {

// A reader that records its destruction, so that a test sees when the
// stream owning it is destroyed.
class TrackedReader : public CPdfiumMemoryFileRead {
 public:
  explicit TrackedReader(bool* destroyed) : CPdfiumMemoryFileRead("data", 4), destroyed_(destroyed) {}
  ~TrackedReader() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

// A direct value whose destruction sets *destroyed.
inline std::unique_ptr<CPdfiumStream> TrackedValue(bool* destroyed) {
  *destroyed = false;
  auto stream = std::make_unique<CPdfiumStream>();
  stream->SetDataFromReader(PdfiumFileReadPtr(new TrackedReader(destroyed)));
  stream->SetModified(0);
  return stream;
}

}  // namespace pdfium_test
