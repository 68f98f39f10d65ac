#pragma once

// Helpers of the pipeline tests: an in-memory image stream, the context of
// the plain page-image path, and encoded images read back by Pillow.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "layout/model/image_output_stream.h"
#include "tests/support/raster_compare.h"

class CEngineDocument;
class CLayoutContext;

namespace pipeline_test {

// Collects what a picture writes; `failWrites` makes every write short.
class MemoryImageStream final : public IImageOutputStream {
 public:
  size_t Write(const void* buffer, size_t count) override;
  bool Seek(int64_t offset, int origin) override;
  int64_t Tell() override { return static_cast<int64_t>(position); }
  bool Flush() override { return true; }

  std::vector<uint8_t> data;
  size_t position = 0;
  bool failWrites = false;
};

// A context of a conversion to page images without layout over the
// document (the default stages), at `resolution`.
std::shared_ptr<CLayoutContext> PageImageContext(CEngineDocument* document, int32_t resolution);

// What Pillow reads from encoded bytes: format, resolution (0 when none),
// and the pixels as RGB.
struct PilRead {
  bool ok = false;
  std::string format;
  int dpi = 0;
  bool jpegTablesAllOne = false;
  vantrel::testing::RgbImage image;
};
PilRead ReadThroughPil(const std::vector<uint8_t>& bytes, const std::string& extension);

}  // namespace pipeline_test
