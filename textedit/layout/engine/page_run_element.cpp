/*
 * Measures a run once, at construction, and gives the analysis the stored values. The order key
 * and the blank answer are read from the run at the first request, so the run must live until
 * then, and later changes to it do not show. GetElement leads from an analysis element back to its
 * run.
 */
#include "textedit/layout/engine/page_run_element.h"

#include "pdf/model/text_object_ref.h"
#include "platform/pdf/base/pdfium_wide_string.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/base/scale_record.h"
#include "textedit/layout/base/text_attribute_record.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/engine/text_run.h"

namespace textedit {

namespace {

// The segment's object box in the frame, grown to the ascent and descent
// points of its first character at its script size.
CPdfiumRect SegmentRect(const CTextRunSegment& s, const CPdfiumMatrix& m, CScaleRecord* scale) {
  // The object's bounds need just the frame `m`, while the character's extent points also need the
  // text object's own matrix.
  const CPdfiumMatrix n = GetTextObjectMatrix(s) * m;
  CPdfiumRect rect = m.TransformRect(GetEntryObjectBounds(s.entry));
  const CPdfiumTextObject* text = EntryTextObject(s.entry);
  if (!text) return rect;
  CTextObjectRef ref(s.entry.object);
  CPdfiumPoint origin = ref.GetCharOrigin(s.first, s.first, true);
  float size = text->GetFontSize();
  // State 1 is raised, 2 lowered and 0 on the baseline within the tolerance; the conversion then
  // adjusts origin and size before the extents are taken.
  const uint32_t state = s.rise > kAxisTolerance ? 1u : (s.rise < -kAxisTolerance ? 2u : 0u);
  ConvertScriptPosition(&origin, &size, state, 0, scale->vertical != 0);
  CPdfiumPoint down, up;
  GetCharExtentPointsCached(scale, text->GetFont(), n, origin, &down, &up, size, 1.0f);
  rect.Union(CPdfiumRect::FromLRBT(down.x, down.x, down.y, down.y));
  rect.Union(CPdfiumRect::FromLRBT(up.x, up.x, up.y, up.y));
  return rect;
}

}  // namespace

CPageRunElement::CPageRunElement(CTextRun* run, const CPdfiumMatrix& m, CScaleRecord* scale) : run_(run) {
  CPdfiumWideString text;
  run->GetText(&text);
  text_ = text.ToStdWString();
  pitch_ = run->GetCharPitch();
  digitWidth_ = run->GetDigitWidth();
  size_ = run->GetMaxFontSize();
  charCount_ = run->GetCharCount();
  frameRect_ = run->GetLineBox(m, scale);
  if (frameRect_.IsEmpty()) {
    frameRect_ = CPdfiumRect();
    const CSegmentList& segments = run->Segments();
    for (size_t i = 0; i < segments.size(); ++i) {
      const CPdfiumRect r = SegmentRect(segments[i], m, scale);
      // The first box replaces the default rectangle, whose own coordinates would otherwise enter
      // the union.
      if (i == 0) {
        frameRect_ = r;
      } else {
        frameRect_.Union(r);
      }
    }
  }
  if (charCount_ > 0) {
    // Stands in for a pitch or digit width below 0.1: a box 30 wide with 5 characters gives 6. The
    // count check keeps the division from zero.
    const float perChar = frameRect_.Width() / static_cast<float>(charCount_);
    if (pitch_ < 0.1f) pitch_ = perChar;
    if (digitWidth_ < 0.1f) digitWidth_ = perChar;
  }
}

int32_t CPageRunElement::GetOrderKey() {
  // A flag of its own marks the value as known, since 0 is a possible mean. Orders 4, 5 and 7 give
  // 16 / 3, cut to 5.
  if (!orderKnown_) {
    uint32_t sum = 0;
    for (const CTextRunSegment& s : run_->Segments()) sum += s.entry.order;
    orderMean_ = TruncatingMean(sum, run_->Segments().size());
    orderKnown_ = true;
  }
  return orderMean_;
}

bool CPageRunElement::IsBlank() {
  if (!blankKnown_) {
    blank_ = run_->IsBlank();
    blankKnown_ = true;
  }
  return blank_;
}

CTextRun* GetElement(const std::shared_ptr<analysis::CRunElement>& element) {
  const auto* item = dynamic_cast<const CPageRunElement*>(element.get());
  return item ? item->GetElement() : nullptr;
}

}  // namespace textedit
