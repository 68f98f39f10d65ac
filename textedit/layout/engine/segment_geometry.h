#pragma once

// Measuring one run segment through its text object: its matrix, boxes,
// origins, size and writing direction, its underline and strike-through
// geometry, and moving its object through a recorded transform.

#include <cstdint>
#include <memory>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumFont;

namespace textedit {

struct CScaleRecord;
struct CTextRunSegment;

// Fractions of the effective font size.
inline constexpr float kDecorationWidthFactor = 0.05215f;
inline constexpr float kUnderlineOffsetFactor = -0.1824f;
inline constexpr float kVerticalUnderlineOffsetFactor = -0.5644f;
inline constexpr float kStrikeThroughOffsetFactor = 0.2512f;

// The object's text matrix with its position; the identity without one.
CPdfiumMatrix GetTextObjectMatrix(const CTextRunSegment& segment);
// The box of the segment's characters through the text matrix followed
// by `m`.
CPdfiumRect GetSegmentBox(const CTextRunSegment& segment, const CPdfiumMatrix& m);
// The box of character first + i (i as is when negative).
CPdfiumRect GetSegmentCharBox(const CTextRunSegment& segment, int32_t i, const CPdfiumMatrix& m);
// The page point of the segment's first character, and the point after
// its last one (character last + 1, or the object's end for an open
// segment).
CPdfiumPoint GetSegmentStartPoint(const CTextRunSegment& segment);
CPdfiumPoint GetSegmentEndPoint(const CTextRunSegment& segment);
// The first character's origin through the text matrix followed by `m`.
CPdfiumPoint GetSegmentOriginWith(const CTextRunSegment& segment, const CPdfiumMatrix& m);
// The y of the first character's origin after `m`.
float GetSegmentBaselineOffset(const CTextRunSegment& segment, const CPdfiumMatrix& m);
// The segment's box through the text matrix and `m`, reaching the next
// character's origin when empty, grown by the ascent and descent of its
// font at its normal (unscripted) size and base line.
CPdfiumRect GetSegmentBounds(const CTextRunSegment& segment, const CPdfiumMatrix& m, CScaleRecord* scale);
CPdfiumFont* GetSegmentFont(const CTextRunSegment& segment);
// The effective font size; 0 without an object.
float GetSegmentFontSize(const CTextRunSegment& segment);
bool IsSegmentVertical(const CTextRunSegment& segment);
// rise x the text-state size across the writing direction.
CPdfiumPoint GetSegmentRiseVector(const CTextRunSegment& segment);
// shift x the other segment's text-state size along the writing
// direction.
CPdfiumPoint GetSegmentShiftVector(const CTextRunSegment& segment, const CTextRunSegment& other);
// The default offset of the underline (flag set) or strike-through.
float GetLinePatternOffset(const CTextRunSegment& segment, bool underline);
// The stored width when above 5e-7 in magnitude, else 0.05215 x the
// effective size.
float GetLinePatternWidth(const CTextRunSegment& segment, bool underline);
// Rewrites width and offset of the decorations present (the width 1.5
// times for bold text).
void UpdateSegmentLinePatterns(CTextRunSegment* segment);

}  // namespace textedit
