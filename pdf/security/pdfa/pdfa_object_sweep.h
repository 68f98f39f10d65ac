#pragma once

// CPdfAObjectSweep: the last repair over every indirect object of the
// document and every direct object inside it. Metadata entries go (the
// document's own packet is written again afterwards), name values with
// bytes of 0x80 and above become generated ASCII names (one per distinct
// name within a conversion), and streams with a filter that PDF/A does not
// allow are stored decoded. For PDF/A-1 the transparency entries go too.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/pdf/base/pdfium_byte_string.h"

class CPdfAConverter;
class CPdfiumArray;
class CPdfiumDictionary;
class CPdfiumName;
class CPdfiumObject;
class CPdfiumStream;

// Where a visited object sits: in a dictionary under a key, in an array at
// an index, or at the top (neither).
struct CPdfAObjectSlot {
  CPdfiumObject* object = nullptr;
  CPdfiumDictionary* parentDict = nullptr;
  CPdfiumByteString key;
  CPdfiumArray* parentArray = nullptr;
  uint32_t index = 0xFFFFFFFF;
};

// True for a filter name that a PDF/A stream may keep.
bool IsAllowedPdfAFilter(std::string_view name);

class CPdfAObjectSweep {
 public:
  explicit CPdfAObjectSweep(CPdfAConverter* converter) : converter_(converter) {}

  // Sweeps objects 1 to the last object number. False without a document,
  // at a null object met inside a container, a stream without dictionary or
  // one whose data cannot be decoded within the decode cap.
  bool Run();
  bool SweepObject(const CPdfAObjectSlot& slot, size_t depth = 0);
  bool SweepDictionary(CPdfiumDictionary* dict, size_t depth = 0);
  bool SweepStream(const CPdfAObjectSlot& slot, CPdfiumStream* stream, size_t depth = 0);
  bool FixNameObject(const CPdfAObjectSlot& slot, const CPdfiumName* name);
  // PDF/A-1 allows no transparency: soft masks (a graphics state's set to
  // None, an image's removed), constant alpha below 1 (set to 1), blend
  // modes other than Normal and Compatible (set to Normal) and
  // transparency groups of pages and forms (removed) go from `dict`.
  static void RemoveTransparency(CPdfiumDictionary* dict);

 private:
  CPdfAConverter* converter_;
};
