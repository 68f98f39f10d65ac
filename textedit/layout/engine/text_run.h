#pragma once

// CTextRun: an element of a line. A run with segments is a word: each
// segment names a character range of one platform text object, in reading
// order. A run without segments is a space item that stands for the white
// space between two words by a width and a start point. The queries here
// count, locate, read and measure a run; runs are changed only through
// recorded commands.
//
// The segment list keeps two records inside the run and moves to one heap
// block from the third on.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"
#include "textedit/layout/engine/text_object_entry.h"

class CPdfiumFont;
class CPdfiumPageObjects;

namespace textedit {

class CEditLine;
class CUndoGroup;
struct CScaleRecord;

// An underline or strike-through of a segment: kind 0 for none, its line
// width and its offset from the base line (negative below), in text-space
// units.
struct CLinePatternItem {
  int32_t kind = 0;
  float width = 0.0f;
  float offset = 0.0f;
  bool operator==(const CLinePatternItem& other) const = default;
};

struct CTextRunSegment {
  // The text object, its page-object index and the style cache.
  CTextObjectEntry entry;
  // Object character indices; last -1 means through the object's end.
  int32_t first = 0;
  int32_t last = -1;
  // Base-line shift as a fraction of the font size: above 5e-7 raised,
  // below -5e-7 lowered.
  float rise = 0.0f;
  // Shift along the writing direction from the preceding normal segment,
  // in units of a font size.
  float shift = 0.0f;
  CLinePatternItem underline;
  CLinePatternItem strikeThrough;

  // The persistent fields (everything but the style cache) equal.
  bool SameValue(const CTextRunSegment& other) const;
  // A copy with the style cache cleared.
  CTextRunSegment CopyValue() const;
  // The segment's length: last - first + 1, or the object's character
  // count - first for an open segment.
  int32_t Length() const;
  // The object's index of the last character.
  int32_t LastIndex() const;
};

// The segment rule of the page build: a segment holding character
// `index` of the entry's object alone (style fields from `style`), and
// whether the character extends `segment` (the same object, the character
// after its last, the same style; an open segment takes nothing more).
CTextRunSegment StartSegment(const CTextObjectEntry& entry, int32_t index, const CTextRunSegment& style = {});
bool ExtendSegment(CTextRunSegment* segment, const CTextObjectEntry& entry, int32_t index,
                   const CTextRunSegment& style = {});

// A list of segment records with room for two inside it.
class CSegmentList {
 public:
  CSegmentList() = default;
  CSegmentList(const CSegmentList& other);
  CSegmentList& operator=(const CSegmentList& other);
  ~CSegmentList() = default;

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  bool IsInline() const { return !heap_; }
  CTextRunSegment* data() { return heap_ ? heap_.get() : inline_; }
  const CTextRunSegment* data() const { return heap_ ? heap_.get() : inline_; }
  CTextRunSegment& operator[](size_t i) { return data()[i]; }
  const CTextRunSegment& operator[](size_t i) const { return data()[i]; }
  CTextRunSegment& front() { return data()[0]; }
  const CTextRunSegment& front() const { return data()[0]; }
  CTextRunSegment& back() { return data()[count_ - 1]; }
  const CTextRunSegment& back() const { return data()[count_ - 1]; }
  const CTextRunSegment* begin() const { return data(); }
  const CTextRunSegment* end() const { return data() + count_; }

  // Inserts at `index` (at most size()), moving later records up.
  void Insert(size_t index, const CTextRunSegment& segment);
  void PushBack(const CTextRunSegment& segment) { Insert(count_, segment); }
  // Removes `count` records from `index`; a list of two or fewer moves
  // back inside.
  void Erase(size_t index, size_t count);
  void Clear() { Erase(0, count_); }

 private:
  void Reserve(size_t capacity);

  CTextRunSegment inline_[2];
  std::unique_ptr<CTextRunSegment[]> heap_;
  size_t count_ = 0;
  size_t capacity_ = 2;
};

class CTextRun {
 public:
  CTextRun() = default;
  CTextRun(const CTextRun&) = default;
  CTextRun& operator=(const CTextRun&) = default;

  CSegmentList& Segments() { return segments_; }
  const CSegmentList& Segments() const { return segments_; }
  bool IsWord() const { return !segments_.empty(); }
  // The width of a space item along the line, and where it starts.
  float width = 0.0f;
  CPdfiumPoint startPoint;
  // What fitting a line that ran a little long changed: for a space item
  // the width it had before it was narrowed, for a word the horizontal
  // scale it was condensed by; 0 when the item was not fitted.
  float fitted = 0.0f;

  // Appends a copy of `segment` with its style cache cleared.
  void AppendSegment(const CTextRunSegment& segment);
  // Makes the segments again from the run's text objects by the page
  // build's segment rule: each segment keeps the characters its object
  // still has (an open one runs to the object's end again), neighbouring
  // characters of one object in one style join into one segment, and a
  // segment whose object has no character left goes. Not recorded: it
  // repairs a run whose objects were changed outside the model. True when
  // the run has segments afterwards; false for a space item and for a run
  // left without characters. `changed` tells whether the segments moved.
  bool Rebuild(bool* changed = nullptr);

  // --- Counting and location ---
  // The sum of the segment lengths; 0 for a space item.
  int32_t GetCharCount() const;
  // The offset of run character `index` in the segment holding it (a
  // negative index: the last character), with a copy of that segment, its
  // index and its length; -1 when there is none (outputs untouched).
  int32_t GetSegment(int32_t index, CTextRunSegment* outSegment, int32_t* outSegmentIndex,
                     int32_t* outLength) const;
  // `base` plus the run index of the segment's first character; 0 for a
  // segment index out of range.
  int32_t GetSegmentStart(int32_t segmentIndex, int32_t base) const;
  // first + offset; the segment's last for a negative offset; 0 for a
  // segment index out of range.
  int32_t GetObjectCharIndex(int32_t segmentIndex, int32_t offset) const;

  // --- Text ---
  // Appends the text of every segment.
  void GetText(CPdfiumWideString* out) const;
  // Appends run characters first..last (last -1 or beyond: to the end);
  // a first index outside the run empties the string.
  void GetTextRange(CPdfiumWideString* out, int32_t first, int32_t last) const;
  // True for a space item, or when every character is blank (a space or
  // white space by its text); a run whose segments hold no characters is
  // not blank.
  bool IsBlank() const;

  // --- Geometry ---
  // The union of the segments' character boxes through their text
  // matrices followed by `m`; the zero-size box at the start point mapped
  // through `m` for a space item.
  CPdfiumRect GetBounds(const CPdfiumMatrix& m) const;
  // GetBounds on the page.
  CPdfiumRect GetPageBox() const { return GetBounds(CPdfiumMatrix()); }
  // The union of the segments' line boxes (their boxes grown by the
  // font's ascent and descent) through `m`.
  CPdfiumRect GetLineBox(const CPdfiumMatrix& m, CScaleRecord* scale) const;
  // The page point of the first character; the start point of a space
  // item.
  CPdfiumPoint GetStartPoint() const;
  // The page point of run character `index` and its object's text matrix;
  // past the run, the point after the last character; the start point
  // (identity matrix) for a space item.
  CPdfiumPoint GetCharOrigin(int32_t index, CPdfiumMatrix* outTextMatrix) const;
  // The box of run character `index` on the page; the zero-size box at
  // the start point when there is none.
  CPdfiumRect GetCharRect(int32_t index, CPdfiumMatrix* outTextMatrix) const;
  // The point after the last character with the rise taken off; the
  // start point for a space item.
  CPdfiumPoint GetEndPoint() const;
  CPdfiumPoint GetEndPointPlain() const;

  // --- Measures ---
  // Average advance per character, at least the digit-zero width.
  float GetCharPitch() const;
  // The width of the digit zero in the last segment's object; 0 for a
  // space item.
  float GetDigitWidth() const;
  // The largest effective font size over the segments; 0 for a space
  // item.
  float GetMaxFontSize() const;

  // --- Space items (this run) next to a word (`neighbour`) ---
  // min(0.666666 x the space width of the neighbour's last segment, the
  // width); 0 when not a space item or without neighbour segments.
  float GetGapSpaceLimit(const CTextRun* neighbour) const;
  // How many characters the space item counts as.
  uint32_t GetGapCharCount(const CTextRun* neighbour, bool countEmptyAsOne, bool useLastSegment) const;

  // --- Edits, recorded in `group`; the run is item `elementIndex` of
  // `line` ---
  // Splits segment `segmentIndex` before object character `splitIndex`
  // (first < splitIndex <= last); both parts keep the object. Returns the
  // first part in the run's storage, null when the index is not inside.
  CTextRunSegment* SplitSegment(CUndoGroup* group, CEditLine* line, int32_t segmentIndex, int32_t splitIndex);
  // The operation of the range walker: (run, element index, first and
  // last segment of the range, -1 for the last).
  using RangeOperation = std::function<void(CTextRun*, int32_t, int32_t, int32_t)>;
  // Brings run characters first..last onto segment and object boundaries
  // (in split mode onto an item of their own) and calls `operation`.
  void ForRange(const RangeOperation& operation, CUndoGroup* group, CEditLine* line, int32_t elementIndex,
                int32_t first, int32_t last, bool splitRun);
  // Deletes run characters first..last (last -1: to the end) with their
  // characters' text objects.
  void DeleteRange(int32_t first, int32_t last, CUndoGroup* group, CEditLine* line, int32_t elementIndex);
  // Maps the run's text objects (each once), or a space item's start
  // point, through `m`.
  void Transform(const CPdfiumMatrix& m, CUndoGroup* group, CEditLine* line, int32_t elementIndex);
  // One matrix per distinct text object; nothing unless there are as many
  // matrices as segments.
  void TransformObjects(const std::vector<CPdfiumMatrix>& matrices, CUndoGroup* group, CEditLine* line,
                        int32_t elementIndex);
  void SetGapOrigin(const CPdfiumPoint& origin, CEditLine* line, CUndoGroup* group);
  // A new run over copies of the segments' characters appended to `list`
  // (owned by the caller).
  std::unique_ptr<CTextRun> CloneToPage(CUndoGroup* group, CPdfiumPageObjects* list) const;

 private:
  CPdfiumPoint EndPoint(bool trailing) const;

  CSegmentList segments_;
};

}  // namespace textedit
