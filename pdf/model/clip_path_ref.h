#pragma once

// CClipPathRef: a handle on the clip of one page object (its shared clip
// slot): replaces or adds clip paths and reads and sets their fill rules.
// Changes copy the clip on write, so that objects sharing it keep theirs.

#include <cstddef>

#include "platform/pdf/page/pdfium_path_data.h"

class CPdfiumClipPath;

class CClipPathRef {
 public:
  explicit CClipPathRef(CPdfiumClipPath* slot) : slot_(slot) {}

  // Puts `path` at `index` (keeping that entry's fill rule) when the
  // index is within the paths; otherwise adds it with the nonzero rule, at
  // the front for a negative index, else at the end. An object without
  // clip gets one. False for an empty handle or when memory runs out.
  bool SetPath(int index, const CPdfiumPath& path);
  // True when path `index` is filled even-odd; false without a clip or
  // for an index outside 0 .. count - 1.
  bool IsPathEvenOdd(int index) const;
  // Sets the rule of path `index` (1 even-odd, 2 nonzero winding). False
  // for an empty handle, without a clip or for an index outside the paths.
  bool SetPathEvenOdd(int index, bool evenOdd);

 private:
  CPdfiumClipPath* slot_;
};
