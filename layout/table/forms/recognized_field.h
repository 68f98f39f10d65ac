#pragma once

// CRecognizedField: one form field found on a page: its kind, comb cells,
// multi-line use and rotation packed in `flags` (0 marks a discarded
// record, which stays in its list and is skipped), its widget rectangle,
// the id of the drawn mark it came from, its name and its label.

#include <cstdint>

#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"

// Field kinds (the low four bits of the flags): the field type codes of the
// form interface.
enum RecognizedFieldKind : uint32_t {
  kFieldCheckBox = 2,
  kFieldRadioButton = 3,
  kFieldText = 6,
  kFieldSignature = 7,
};

// Other bits of the flags.
enum RecognizedFieldFlags : uint32_t {
  kFieldKindMask = 0x0F,
  kFieldMultiLine = 0x10,
  // Number of comb cells minus one; 0 for no comb.
  kFieldCombMask = 0xFF00,
  kFieldCombShift = 8,
  // Rotation in degrees (9 bits), written when the rectangles go back to
  // user space.
  kFieldRotationShift = 16,
};

struct CRecognizedField {
  uint32_t flags = 0;
  // Display space during recognition, user space after it.
  CPdfiumRect rect;
  // The mark record's id for boxes and circles drawn as paths; else 0.
  uint32_t markId = 0;
  CPdfiumWideString name;
  CPdfiumWideString label;

  uint32_t Kind() const { return flags & kFieldKindMask; }
  void SetKind(uint32_t kind) { flags = (flags & ~static_cast<uint32_t>(kFieldKindMask)) | (kind & kFieldKindMask); }
  uint32_t CombBits() const { return flags & kFieldCombMask; }
  // Comb cells (1 for a field that is no comb).
  uint32_t CombCells() const { return ((flags & kFieldCombMask) >> kFieldCombShift) + 1; }
  uint32_t Rotation() const { return flags >> kFieldRotationShift; }
  bool IsDiscarded() const { return flags == 0; }
};
