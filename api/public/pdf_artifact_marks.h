#pragma once

// The marked-content marks of a page object and the tests for the
// artefacts the library writes (watermarks, backgrounds, headers,
// footers, Bates numbers and "Waister" texts: an "Artifact" mark whose
// property dictionary names the kind in its Subtype). Header-only: hosts
// include it.

#include <cstdint>

#include "pdf_unknown.h"

class IPdfByteString;
class IPdfDictionary;

class IPdfArtifactMarks : public IPdfUnknown {
 public:
  // Slot 5. The number of marks; 0xFFFFFFFF when the object has no mark
  // list. Last error 0.
  virtual uint32_t GetMarkCount() = 0;
  // Slot 6. A new dictionary object over the property dictionary of the
  // first mark tagged `tag`, not owning it: for "Artifact" an
  // IPdfArtifactProperties (pdf_artifact_properties.h), else a plain
  // dictionary. Null (last error 0) when there is none, null with
  // 0x80004003 for a null tag, 0x8007000e when out of memory. Release it
  // before changing the marks.
  virtual IPdfDictionary* GetMarkProperties(IPdfByteString* tag) = 0;
  // Slot 7. Appends a mark with `tag` and a copy of `properties` (any
  // dictionary object: the library's, or a host's read through its
  // entries), written inline with BDC; true. False with 0x80004003 when
  // either is null.
  virtual bool AddMark(IPdfByteString* tag, IPdfDictionary* properties) = 0;
  // Slot 8. Removes the last mark (an object without marks gets an empty
  // list); true.
  virtual bool RemoveLastMark() = 0;
  // Slots 9 to 14: the first "Artifact" mark's Subtype is "Watermark",
  // "Background", "BatesN", "Header", "Footer" or "Waister".
  virtual bool IsWatermark() = 0;     // slot 9
  virtual bool IsBackground() = 0;    // slot 10
  virtual bool IsBatesN() = 0;        // slot 11
  virtual bool IsHeader() = 0;        // slot 12
  virtual bool IsFooter() = 0;        // slot 13
  virtual bool IsWaister() = 0;       // slot 14
  // Slot 15. The object carries a mark tagged with the library's private
  // artefact tag.
  virtual bool HasPrivateTag() = 0;
};
