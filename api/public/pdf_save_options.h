#pragma once

// The host's settings for a document's save through the library's own
// writer (IPdfDocument slot 44, SaveWithWriter). Hosts implement it; the
// document reads it by slot in the order 6, 7, 8, 9, 5, 10. Header-only.

#include <cstdint>

#include "pdf_unknown.h"

class IPdfSaveOptions : public IPdfUnknown {
 public:
  // Slot 5. How many settings the object gives: 2 or more makes the
  // document read the version of slot 10, fewer keeps PDF 1.7.
  virtual int32_t GetSettingCount() = 0;
  // Slot 6. Whether the cross-reference section is a stream (objects are
  // then packed into object streams); ignored below PDF 1.5.
  virtual bool UseCrossReferenceStream() = 0;
  // Slot 7. Whether that stream is compressed.
  virtual bool CompressCrossReferenceStream() = 0;
  // Slot 8. Whether the objects get new consecutive numbers.
  virtual bool RenumberObjects() = 0;
  // Slot 9. Objects per object stream (at most 100 are used).
  virtual uint32_t GetObjectsPerStream() = 0;
  // Slot 10. The PDF version to write: major 1 and minor 1 to 7, anything
  // else keeps the document's own.
  virtual void GetVersion(uint32_t* major, uint32_t* minor) = 0;
};
