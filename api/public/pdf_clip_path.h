#pragma once

// The clip of one page object: its clip paths with their fill rules and the
// text objects that clip. Changes copy the clip first, so objects that
// shared it keep theirs. Indices are 64-bit. Header-only: hosts include it.

#include <cstdint>

#include "pdf_unknown.h"

class IPdfPath;
class IPdfTextObject;

class IPdfClipPath : public IPdfUnknown {
 public:
  // Slot 5. The number of clip paths; 0 without a clip. Last error 0.
  virtual int64_t GetPathCount() = 0;
  // Slot 6. Path `index`, sharing its data; null (last error 0) without a
  // clip, null with 0x80131508 for an index outside the paths.
  virtual IPdfPath* GetPath(int64_t index) = 0;
  // Slot 7. True when path `index` is filled even-odd; false with
  // 0x80131508 for an index outside the paths.
  virtual bool IsPathEvenOdd(int64_t index) = 0;
  // Slot 8. The number of clipping text objects.
  virtual int64_t GetTextCount() = 0;
  // Slot 9. Clipping text object `index` (not owned by the result); null
  // (last error 0) without a clip, null with 0x80131508 for a bad index.
  virtual IPdfTextObject* GetText(int64_t index) = 0;
  // Slot 10. Replaces path `index` (keeping its rule), or puts the path
  // first for a negative index, or appends it (non-zero winding) for any
  // other; false with 0x80070057 for a null path.
  virtual bool SetPath(int64_t index, IPdfPath* path) = 0;
  // Slot 11. Sets the rule of path `index` (true even-odd, false non-zero
  // winding); false with 0x80131508 for an index outside the paths.
  virtual bool SetPathEvenOdd(int64_t index, bool evenOdd) = 0;
  // Slot 12. Reserved: answers 0.
  virtual int32_t Reserved12() = 0;
};
