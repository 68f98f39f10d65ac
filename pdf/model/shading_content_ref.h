#pragma once

// CShadingContentRef: a handle on a shading pattern of a document for the
// export and import of its shading object as an object record. Objects
// read back keep their recorded numbers: in the document they came from a
// number already present stands for the archived object.

#include <cstdint>
#include <memory>
#include <vector>

class CPdfiumShadingPattern;

class CShadingContentRef {
 public:
  explicit CShadingContentRef(CPdfiumShadingPattern* shading) : shading_(shading) {}

  // The shading object as an object record; null without one.
  std::unique_ptr<std::vector<uint8_t>> ExportArchive() const;
  // Reads one object record into the shading's document; true when an
  // object was read.
  bool ImportArchive(const uint8_t* bytes, uint32_t size);

 private:
  CPdfiumShadingPattern* shading_;
};
