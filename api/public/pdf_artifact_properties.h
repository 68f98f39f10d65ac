#pragma once

// The property list of an "Artifact" mark (pdf_artifact_marks.h): a
// dictionary whose Type, Subtype and BBox entries have their own
// accessors. The dictionary slots 5 to 10 are those of IPdfDictionary;
// the artefact slots follow them, so any dictionary object can be called
// by its IPdfDictionary slots. Hosts call the operations by position, so
// the slot order is fixed. Header-only: hosts include it.

#include <cstdint>

#include "pdf_dictionary.h"
#include "pdf_geometry.h"

class IPdfByteString;

class IPdfArtifactProperties : public IPdfDictionary {
 public:
  // Slot 11. 1: this dictionary is an artefact property list.
  virtual int32_t IsArtifactProperties() = 0;
  // Slot 12. A new string of the "Type" entry (empty when absent); last
  // error 0, null with 0x8007000e when out of memory.
  virtual IPdfByteString* GetType() = 0;
  // Slot 13. Stores `type` as the name "Type" (a null or empty string
  // gives an empty name); true.
  virtual bool SetType(IPdfByteString* type) = 0;
  // Slot 14. A new string of the "Subtype" entry, as slot 12.
  virtual IPdfByteString* GetSubtype() = 0;
  // Slot 15. Stores `subtype` as the name "Subtype", as slot 13.
  virtual bool SetSubtype(IPdfByteString* subtype) = 0;
  // Slot 16. The "BBox" rectangle; all zero when absent.
  virtual PdfRect GetBound() = 0;
  // Slot 17. Stores `bound` as "BBox"; true.
  virtual bool SetBound(const PdfRect& bound) = 0;
  // Slot 18. The "Attached" names: not implemented (0x80004001, null).
  virtual IPdfUnknown* GetAttached() = 0;
};
