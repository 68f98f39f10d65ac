/*
 * Turns one text object into glyph marks, underscore lines and text segments. Scan loads the font,
 * matrix and items, lists the real characters, then walks them once and calls the Add methods,
 * which measure and store. Positions pass through the text matrix first and the parent matrix
 * second. Results are appended and never cleared, so a scanner serves a single Scan.
 */
#include "layout/table/forms/text_object_scanner.h"

#include <algorithm>
#include <cmath>

#include "layout/table/forms/form_glyph_table.h"
#include "layout/table/forms/limits.h"
#include "layout/table/grid/line_segment.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_text_object.h"

namespace {

constexpr wchar_t kSpace = L' ';
constexpr wchar_t kUnderscore = L'_';

}  // namespace

CTextObjectScanner::CTextObjectScanner(CPdfiumTextObject* object, const CPdfiumMatrix* parent,
                                       const CGridTolerances& tolerances)
    : object_(object), parent_(parent), tolerances_(tolerances) {}

CPdfiumPoint CTextObjectScanner::Origin(int i) const {
  return CTextObjectRef(object_).GetItemOriginOnPage(realChars_[static_cast<size_t>(i)], textMatrix_);
}

CPdfiumRect CTextObjectScanner::CharBox(int i) {
  if (!boxesMeasured_) {
    CTextObjectRef(object_).GetCharBoxes(textMatrix_, &boxes_);
    boxesMeasured_ = true;
  }
  // Boxes count real characters; a lone kerning item has none.
  if (static_cast<size_t>(i) >= boxes_.size()) return textMatrix_.TransformRect(CPdfiumRect());
  return boxes_[static_cast<size_t>(i)];
}

void CTextObjectScanner::Scan() {
  if (!object_ || !parent_) return;
  font_ = object_->GetFont();
  textMatrix_ = object_->GetTextMatrix();
  itemCount_ = object_->CountItems();
  if (itemCount_ < 1) return;
  const auto& codes = object_->GetCharCodes();
  auto unicodeOf = [&](uint32_t code) {
    if (code == CPdfiumTextObject::kCharKerning || !font_) return CPdfiumWideString();
    return font_->UnicodeFromCharCode(code);
  };
  uint32_t flags = 0;
  if (itemCount_ == 1) {
    const CPdfiumWideString text = unicodeOf(codes[0]);
    if (!text.IsEmpty() && text.Front() == kSpace) return;
    realChars_.push_back(0);
    flags = kSegmentSingleItem;
  } else {
    for (size_t i = 0; i < itemCount_; ++i) {
      if (codes[i] != CPdfiumTextObject::kCharKerning) realChars_.push_back(static_cast<int>(i));
    }
  }
  charCount_ = static_cast<int>(realChars_.size());
  wchar_t prev = 0;
  int run = 0;
  int segStart = 0;
  for (int i = 0; i < charCount_; ++i) {
    const CPdfiumWideString text = unicodeOf(codes[static_cast<size_t>(realChars_[static_cast<size_t>(i)])]);
    if (text.IsEmpty()) continue;
    const wchar_t c = text.Front();
    if (c == prev) {
      ++run;
      continue;
    }
    // Runs before the segment is stored below, and flags is never reset: in "Yes", three spaces
    // and a box glyph, the segment "Yes" already gets kSegmentBoxGlyph.
    switch (ClassifyFormGlyph(static_cast<uint32_t>(c))) {
      case FormGlyphClass::kBox:
        AddBoxGlyph(i);
        flags |= kSegmentBoxGlyph;
        break;
      case FormGlyphClass::kCircle:
        AddCircleGlyph(i);
        flags |= kSegmentCircleGlyph;
        break;
      case FormGlyphClass::kNone:
        break;
    }
    // In "Name____Date" the D at index 8 ends a run of 4: segment [0, 4) and underscore run [4, 8)
    // are stored, and the next segment starts at 8.
    if (run >= 3) {
      if (prev == kUnderscore) {
        AddSegment(segStart, i - run, flags);
        AddUnderscoreRun(i - run, i);
        segStart = i;
      } else if (prev == kSpace) {
        AddSegment(segStart, i - run, flags);
        segStart = i;
      }
    }
    prev = c;
    run = 1;
  }
  const int n = charCount_;
  // At the end of the object the run length is not tested: a single trailing space is cut off, and
  // a single trailing underscore becomes an underscore run.
  if (prev == kSpace) {
    AddSegment(segStart, n - run, flags);
  } else if (prev == kUnderscore) {
    AddSegment(segStart, n - run, flags);
    AddUnderscoreRun(n - run, n);
  } else {
    AddSegment(segStart, n, flags);
  }
}

void CTextObjectScanner::AddBoxGlyph(int i) {
  if (i < 0 || i >= charCount_) return;
  boxGlyphs.push_back({parent_->TransformRect(CharBox(i)), 0});
}

void CTextObjectScanner::AddCircleGlyph(int i) {
  if (i < 0 || i >= charCount_) return;
  circleGlyphs.push_back({parent_->TransformRect(CharBox(i)), 0});
}

void CTextObjectScanner::AddSegment(int first, int end, uint32_t segmentFlags) {
  const int n = charCount_;
  // Drops empty ranges, such as the one before underscores that open the object, so Scan need not
  // check for them.
  if (!(first < end && end <= n)) return;
  CPdfiumRect rect = object_->GetBBox();
  uint32_t range = CTextSegment::kWholeObject;
  if (first != 0 || end != n) {
    // Character ranges hold 16 bits per end.
    if (static_cast<uint32_t>(first) > form_limits::kMaxRangeIndex) return;
    segmentFlags |= kSegmentPart;
    // Characters [8, 12) give 0x000B0008. The cap keeps the last index from becoming 0xFFFF, which
    // would read as "to the end".
    const uint32_t last = std::min(static_cast<uint32_t>(end - 1), form_limits::kMaxRangeIndex);
    range = static_cast<uint32_t>(first) | (last << 16);
    if (end < n) {
      // The segment reaches from its first origin to that of the character after it; across the
      // writing direction the object's box is kept. A difference in y marks vertical text.
      const CPdfiumPoint s = Origin(first);
      const CPdfiumPoint e = Origin(end);
      if (std::fabs(e.y - s.y) > 0.001f) {
        rect.bottom = std::min(s.y, e.y);
        rect.top = std::max(s.y, e.y);
      } else {
        rect.left = std::min(s.x, e.x);
        rect.right = std::max(s.x, e.x);
      }
    } else if (end - 1 <= first) {
      // One character gives no second origin to tell the direction from, so its own box is used.
      rect = CharBox(first);
    } else {
      const CPdfiumPoint s = Origin(first);
      const CPdfiumPoint l = Origin(end - 1);
      if (std::fabs(l.y - s.y) > 0.001f) {
        // No character follows, so the far edge stays that of the object's box and just the
        // starting side moves, chosen by the direction of the text.
        if (l.y > s.y) rect.bottom = s.y;
        else rect.top = s.y;
      } else {
        if (l.x > s.x) rect.left = s.x;
        else rect.right = s.x;
      }
    }
  }
  rect = parent_->TransformRect(rect);
  // Drops rectangles without height in display space; the negated form also rejects NaN.
  if (!(rect.top > rect.bottom + 0.001f)) return;
  CTextSegment segment;
  segment.flags = segmentFlags;
  segment.characterRange = range;
  // Kept as a plain pointer, so the text object must outlive the segment.
  segment.textObject = object_;
  segment.rect = rect;
  segment.parent = *parent_;
  segments.push_back(segment);
}

void CTextObjectScanner::AddUnderscoreRun(int first, int end) {
  const int n = charCount_;
  if (!(first < end && end <= n)) return;
  const CPdfiumPoint start = Origin(first);
  CPdfiumPoint stop;
  if (end < n) {
    stop = Origin(end);
  } else {
    // The last underscore's origin is its starting side, so the line is extended to the edge of
    // the object's box in the writing direction.
    stop = Origin(end - 1);
    const CPdfiumRect box = object_->GetBBox();
    if (std::fabs(stop.y - start.y) <= 0.001f) stop.x = start.x > stop.x ? box.left : box.right;
    else stop.y = start.y > stop.y ? box.bottom : box.top;
  }
  // Judged after the parent transform, so text that runs vertically in the content but
  // horizontally on display still gives a line.
  const CLineSegment segment(parent_->Transform(start), parent_->Transform(stop), 0xFFFFFFFFu, 0.0f, tolerances_);
  if (segment.kind != CLineSegment::kHorizontal) return;
  CRulingLine line;
  line.id = -1;
  line.halfWidth = 0.0f;
  line.start = std::min(segment.start.x, segment.end.x);
  line.end = std::max(segment.start.x, segment.end.x);
  line.position = (segment.start.y + segment.end.y) / 2.0f;
  underscoreRuns.push_back(line);
}
