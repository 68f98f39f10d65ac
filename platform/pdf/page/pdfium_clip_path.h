#pragma once

// CPdfiumClipPath: the shared clip of page objects: paths in page space,
// each with its fill rule (1 even-odd, 2 nonzero winding), and the text
// objects that clip (render modes 4 to 7), groups of them separated by
// null entries. The object is clipped by the intersection of all of them.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/page/pdfium_path_data.h"
#include "platform/pdf/page/pdfium_shared_state.h"

class CPdfiumTextObject;

struct CPdfiumClipPathData {
  CPdfiumClipPathData();
  // Copies the paths (shared) and clones the text objects.
  CPdfiumClipPathData(const CPdfiumClipPathData& other);
  CPdfiumClipPathData& operator=(const CPdfiumClipPathData& other);
  ~CPdfiumClipPathData();

  struct Entry {
    CPdfiumPath path;
    PdfiumFillMode rule = PdfiumFillMode::kWinding;
  };
  std::vector<Entry> paths;
  // Clip text objects (owned); null entries separate groups.
  std::vector<std::unique_ptr<CPdfiumTextObject>> texts;
};

class CPdfiumClipPath : public CPdfiumSharedState<CPdfiumClipPathData> {
 public:
  size_t GetPathCount() const { return HasRef() ? GetObject()->paths.size() : 0; }
  // The path at `index` (an empty handle out of range).
  CPdfiumPath GetPath(size_t index) const;
  PdfiumFillMode GetClipType(size_t index) const;
  size_t GetTextCount() const { return HasRef() ? GetObject()->texts.size() : 0; }
  // The clip text object at `index`; null for a separator or out of range.
  CPdfiumTextObject* GetText(size_t index) const;

  // Copy-on-write: appends a path with its rule.
  void AppendPath(CPdfiumPath path, PdfiumFillMode rule);
  // Copy-on-write: when the last path is a rectangle, it becomes its
  // intersection with `rect` (nonzero winding), so that nested rectangles
  // clip as one; false, nothing changed, otherwise.
  bool IntersectLastRect(const CPdfiumRect& rect);
  // Copy-on-write: appends clip text objects (taken over) and a null
  // separator after them.
  void AppendTexts(std::vector<std::unique_ptr<CPdfiumTextObject>> texts);
  // Copy-on-write: maps every path and text object through `matrix`.
  void Transform(const CPdfiumMatrix& matrix);

  // The box the clip lets through: the intersection of the boxes of its
  // paths and of its text groups (each group the union of its objects).
  // Without a clip, or with nothing in it, `fallback` is returned.
  CPdfiumRect GetClipBox(const CPdfiumRect& fallback) const;
};
