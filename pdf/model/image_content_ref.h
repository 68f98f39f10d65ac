#pragma once

// CImageContentRef: a handle on an image XObject of a document for the
// export and import of its stream through the object archive.

#include <cstdint>
#include <memory>
#include <vector>

class CPdfiumImage;

class CImageContentRef {
 public:
  explicit CImageContentRef(CPdfiumImage* image) : image_(image) {}

  // The image stream as an object record; null when it cannot be written.
  std::unique_ptr<std::vector<uint8_t>> ExportArchive() const;
  // Reads one object record and makes the image's stream hold it in place
  // (the image reads its dictionary again). True when a stream was read.
  bool ImportArchive(const uint8_t* bytes, uint32_t size);

 private:
  CPdfiumImage* image_;
};
