/*
 * Measures a run segment by handing its character range and its object's text matrix to the
 * character box cache or to an object reference. A caller's matrix is multiplied on the right, so
 * it acts after the text matrix. A last index of -1 marks an open segment and is passed on instead
 * of being counted up. Rise and shift scale with the text-state font size, while decorations scale
 * with the effective size. UpdateSegmentLinePatterns stores the decoration widths that
 * GetLinePatternWidth later prefers over its own default.
 */
#include "textedit/layout/engine/segment_geometry.h"

#include <cmath>

#include "pdf/model/text_object_font.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/base/char_box_cache.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/base/scale_record.h"
#include "textedit/layout/base/text_attribute_record.h"
#include "textedit/layout/engine/text_run.h"

namespace textedit {

CPdfiumMatrix GetTextObjectMatrix(const CTextRunSegment& segment) { return GetEntryTextMatrix(segment.entry); }

CPdfiumRect GetSegmentBox(const CTextRunSegment& segment, const CPdfiumMatrix& m) {
  return GetCachedCharBox(segment.entry.object, segment.first, segment.last, GetTextObjectMatrix(segment) * m);
}

CPdfiumRect GetSegmentCharBox(const CTextRunSegment& segment, int32_t i, const CPdfiumMatrix& m) {
  // In a segment starting at character 5, i = 2 becomes object index 7. A negative i must not be
  // shifted, since -1 would turn into 4, a character before the segment.
  const int32_t index = i < 0 ? i : segment.first + i;
  return GetCachedCharBox(segment.entry.object, index, index, GetTextObjectMatrix(segment) * m);
}

CPdfiumPoint GetSegmentStartPoint(const CTextRunSegment& segment) {
  return GetSegmentOriginWith(segment, CPdfiumMatrix());
}

CPdfiumPoint GetSegmentEndPoint(const CTextRunSegment& segment) {
  // The end is the origin of the character after the last one, so a segment over 3 to 6 asks for
  // 7. An open segment keeps -1, because adding 1 would give 0, the object's first character.
  const int32_t end = segment.last != -1 ? segment.last + 1 : -1;
  return CTextObjectRef(segment.entry.object)
      .GetCharOriginOnPage(end, GetTextObjectMatrix(segment), segment.LastIndex());
}

CPdfiumPoint GetSegmentOriginWith(const CTextRunSegment& segment, const CPdfiumMatrix& m) {
  return CTextObjectRef(segment.entry.object)
      .GetCharOriginOnPage(segment.first, GetTextObjectMatrix(segment) * m, segment.first);
}

float GetSegmentBaselineOffset(const CTextRunSegment& segment, const CPdfiumMatrix& m) {
  return GetSegmentOriginWith(segment, m).y;
}

CPdfiumRect GetSegmentBounds(const CTextRunSegment& segment, const CPdfiumMatrix& m, CScaleRecord* scale) {
  const CPdfiumMatrix full = GetTextObjectMatrix(segment) * m;
  CTextObjectRef ref(segment.entry.object);
  CPdfiumRect box = GetCachedCharBox(segment.entry.object, segment.first, segment.last, full);
  // Characters with an empty box still need a place, so the origin after the last of them joins
  // the box as a point.
  if (box.IsEmpty()) {
    const int32_t end = segment.last != -1 ? segment.last + 1 : -1;
    const CPdfiumPoint next = ref.GetCharOriginOnPage(end, full, segment.LastIndex());
    box.Union(CPdfiumRect::FromLRBT(next.x, next.x, next.y, next.y));
  }
  const CPdfiumTextObject* text = EntryTextObject(segment.entry);
  if (!text || !scale) return box;
  CPdfiumPoint origin = ref.GetCharOrigin(segment.first, segment.first, true);
  float size = text->GetFontSize();
  // 0 stands for the normal base line, 1 for a raised and 2 for a lowered segment; a rise within
  // the tolerance counts as none.
  const uint32_t kind = std::fabs(segment.rise) <= kAxisTolerance ? 0 : (segment.rise > 0 ? 1 : 2);
  const bool vertical = IsVerticalCIDFont(text->GetFont());
  // Converts from the segment's kind to kind 0, so that a superscript adds the extents of its
  // normal size and base line, not those of its small raised characters.
  if (kind != 0) ConvertScriptPosition(&origin, &size, 0, kind, vertical);
  CPdfiumPoint down, up;
  GetCharExtentPointsCached(scale, text->GetFont(), full, origin, &down, &up, size, 1.0f);
  box.Union(CPdfiumRect::FromLRBT(down.x, down.x, down.y, down.y));
  box.Union(CPdfiumRect::FromLRBT(up.x, up.x, up.y, up.y));
  return box;
}

CPdfiumFont* GetSegmentFont(const CTextRunSegment& segment) {
  const CPdfiumTextObject* text = EntryTextObject(segment.entry);
  return text ? text->GetFont() : nullptr;
}

float GetSegmentFontSize(const CTextRunSegment& segment) {
  if (!EntryTextObject(segment.entry)) return 0.0f;
  return CTextObjectRef(segment.entry.object).GetEffectiveFontSize();
}

bool IsSegmentVertical(const CTextRunSegment& segment) { return IsVerticalCIDFont(GetSegmentFont(segment)); }

CPdfiumPoint GetSegmentRiseVector(const CTextRunSegment& segment) {
  const CPdfiumTextObject* text = EntryTextObject(segment.entry);
  // The rise is a fraction of the text-state size: 0.5 at size 12 gives 6, taken as x for a
  // vertical font and as y otherwise.
  const float r = segment.rise * (text ? text->GetFontSize() : 0.0f);
  return IsSegmentVertical(segment) ? CPdfiumPoint(r, 0) : CPdfiumPoint(0, r);
}

CPdfiumPoint GetSegmentShiftVector(const CTextRunSegment& segment, const CTextRunSegment& other) {
  // The size comes from `other`, but the direction below from `segment`; swapping the arguments
  // changes both.
  const CPdfiumTextObject* text = EntryTextObject(other.entry);
  const float s = segment.shift * (text ? text->GetFontSize() : 0.0f);
  return IsSegmentVertical(segment) ? CPdfiumPoint(0, s) : CPdfiumPoint(s, 0);
}

float GetLinePatternOffset(const CTextRunSegment& segment, bool underline) {
  const float e = GetSegmentFontSize(segment);
  const bool vertical = IsSegmentVertical(segment);
  if (underline) return (vertical ? kVerticalUnderlineOffsetFactor : kUnderlineOffsetFactor) * e;
  // At an effective size of 10 a horizontal strike-through sits 2.512 above the base line, and a
  // vertical one at offset 0.
  return vertical ? 0.0f : kStrikeThroughOffsetFactor * e;
}

float GetLinePatternWidth(const CTextRunSegment& segment, bool underline) {
  const CLinePatternItem& item = underline ? segment.underline : segment.strikeThrough;
  if (std::fabs(item.width) > kAxisTolerance) return item.width;
  return kDecorationWidthFactor * GetSegmentFontSize(segment);
}

void UpdateSegmentLinePatterns(CTextRunSegment* segment) {
  if (segment->underline.kind == 0 && segment->strikeThrough.kind == 0) return;
  CTextObjectRef ref(segment->entry.object);
  float width = kDecorationWidthFactor * GetSegmentFontSize(*segment);
  // Bold counts whether it comes from the font or from stroked outlines. At size 10 the width
  // grows from 0.5215 to 0.78225; GetLinePatternWidth has no such factor and sees it through the
  // stored width.
  if (ref.IsBold() || ref.CheckSizeRatio(0.02f)) width *= 1.5f;
  if (segment->underline.kind != 0) {
    segment->underline.width = width;
    segment->underline.offset = GetLinePatternOffset(*segment, true);
  }
  if (segment->strikeThrough.kind != 0) {
    segment->strikeThrough.width = width;
    segment->strikeThrough.offset = GetLinePatternOffset(*segment, false);
  }
}


}  // namespace textedit
