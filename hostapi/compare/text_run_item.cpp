/*
 * Decides whether two text runs count as the same, by trimmed text, then position, then style. Box
 * and text are worked out on first use and cached, so later changes to the run don't show in the
 * item. IsSame orders its tests so that the kind and hash settle most of the work before text,
 * geometry and font segments are looked at, and the state's options can switch off the last two.
 */
#include "hostapi/compare/text_run_item.h"

#include <algorithm>
#include <new>

#include "api/last_error.h"
#include "api/public/pdf_document_compare.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/geometry_casts.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "hostapi/compare/compare_char_item.h"
#include "hostapi/compare/compare_predicates.h"
#include "hostapi/compare/compare_state.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/base/scale_record.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/text_object_entry.h"
#include "textedit/layout/engine/text_run.h"

namespace textedit::compare {

namespace {

constexpr float kPlaceTolerance = 2.1f;
constexpr float kAdvanceTolerance = 0.1f;

// The font record of a segment's text object, made when absent.
CCompareFontRecord* SegmentRecord(CCompareFontRecordMap* fonts, const CTextRunSegment& segment) {
  // A segment whose entry has no text object is looked up under a null font.
  CPdfiumTextObject* text = EntryTextObject(segment.entry);
  return FindOrAddFontRecord(fonts, text ? text->GetFont() : nullptr);
}

// The run index one past the segment's last character.
int32_t SegmentEnd(const CSegmentList& segments, size_t index, int32_t start) {
  return start + segments[index].Length();
}

}  // namespace

CTextRunItem::CTextRunItem(textedit::CTextRun* run, textedit::CEditLine* line, std::shared_ptr<CCompareState> state,
                           std::shared_ptr<CCompareFontRecordMap> fonts, std::shared_ptr<CTextEditPage> model,
                           uint32_t pageIndex, const PdfMatrix& matrix)
    : CCompareItem(pageIndex, std::move(state), matrix), run_(run), line_(line), fonts_(std::move(fonts)),
      model_(std::move(model)) {}

int32_t CTextRunItem::GetKind() { return kPdfCompareTextRun; }

PdfRect CTextRunItem::GetBBox() {
  // An item without a run caches a zero rectangle.
  if (!bounds_) {
    PdfRect out{};
    if (run_) {
      const CPdfiumMatrix m = CastToEngineMatrix(GetMatrix());
      textedit::CScaleRecord scale;
      textedit::SeedLineScale(line_, &scale);
      CPdfiumRect box = run_->GetLineBox(m, &scale);
      const CPdfiumPoint end = m.Transform(run_->GetEndPoint());
      // The end point joins as a zero-size rectangle, which stretches the box to reach the run's
      // end.
      box.Union(CPdfiumRect::FromLRBT(end.x, end.x, end.y, end.y));
      out = CastToPublicRect(box);
    }
    // A mirroring matrix can turn the edges around; ordering them keeps the height in
    // CompareRunStyle from going negative.
    if (out.left > out.right) std::swap(out.left, out.right);
    if (out.bottom > out.top) std::swap(out.bottom, out.top);
    bounds_ = out;
  }
  return *bounds_;
}

const std::wstring& CTextRunItem::GetRunText() {
  if (!text_) {
    CPdfiumWideString raw;
    if (run_) run_->GetText(&raw);
    // Hash and comparison both use the trimmed text, so runs that differ only in what the trimming
    // removes still match.
    text_ = TrimCompareText(raw.AsView());
  }
  return *text_;
}

uint32_t CTextRunItem::ComputeHash() {
  const std::wstring& text = GetRunText();
  static_assert(sizeof(wchar_t) == 4, "runs hash as UTF-32 code units");
  // The length is in bytes: 5 characters hash as 20 bytes.
  return HashBytes(text.data(), text.size() * sizeof(wchar_t));
}

std::shared_ptr<CCompareChildren> CTextRunItem::BuildChildren() {
  try {
    return std::make_shared<CCompareChildren>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

bool CTextRunItem::CompareRunGeometry(CTextRunItem* other) {
  const PdfRect a = GetBBox();
  const PdfRect b = other->GetBBox();
  // The right edge isn't tested; spacing is judged below by the first character's advance.
  if (!NearlyEqual(a.left, b.left, kPlaceTolerance) || !NearlyEqual(a.top, b.top, kPlaceTolerance) ||
      !NearlyEqual(a.bottom, b.bottom, kPlaceTolerance))
    return false;
  // An advance needs two characters, so for shorter runs the box alone decides.
  if (!run_ || !other->run_ || run_->GetCharCount() < 2 || other->run_->GetCharCount() < 2) return true;
  const float advanceA = run_->GetCharOrigin(1, nullptr).x - run_->GetCharOrigin(0, nullptr).x;
  const float advanceB = other->run_->GetCharOrigin(1, nullptr).x - other->run_->GetCharOrigin(0, nullptr).x;
  return NearlyEqual(advanceA, advanceB, kAdvanceTolerance);
}

// Walks both segment lists in step by character position, so that each overlapping pair is
// compared even when the runs are split differently. Lengths 3, 5 against 4, 4 compare first with
// first (ends 3 and 4), second with first (8 and 4), then second with second (8 and 8).
bool CTextRunItem::CompareRunStyle(CTextRunItem* other) {
  const PdfRect a = GetBBox();
  const PdfRect b = other->GetBBox();
  if (!NearlyEqual(a.top - a.bottom, b.top - b.bottom, kPlaceTolerance)) return false;
  if (!run_ || !other->run_) return true;
  const CSegmentList& sa = run_->Segments();
  const CSegmentList& sb = other->run_->Segments();
  size_t i = 0;
  size_t j = 0;
  int32_t startA = 0;
  int32_t startB = 0;
  while (i < sa.size() && j < sb.size()) {
    // Each side looks up its font in its own item's map.
    CCompareFontRecord* ra = SegmentRecord(fonts_.get(), sa[i]);
    CCompareFontRecord* rb = SegmentRecord(other->fonts_.get(), sb[j]);
    if (!CompareFontStyles(ra, rb, EntryTextObject(sa[i].entry), EntryTextObject(sb[j].entry))) return false;
    const int32_t endA = SegmentEnd(sa, i, startA);
    const int32_t endB = SegmentEnd(sb, j, startB);
    // The segment that ends first moves on; on equal ends both tests hold and both sides move, so
    // every pass advances at least one list.
    if (endA <= endB) {
      startA = endA;
      ++i;
    }
    if (endB <= endA) {
      startB = endB;
      ++j;
    }
  }
  return true;
}

bool CTextRunItem::IsSame(CCompareItem* other) {
  if (!other || other->GetKind() != GetKind()) return false;
  // Different hashes rule out equal text cheaply; equal hashes can still collide, so the text
  // itself is compared below.
  if (other->GetHash() != GetHash()) return false;
  // A run group reports the same kind but has no run to compare, so it drops out here.
  auto* that = dynamic_cast<CTextRunItem*>(other);
  if (!that) return false;
  if (GetRunText() != that->GetRunText()) return false;
  if (!GetState()->IsIgnoreTextPosition() && !CompareRunGeometry(that)) return false;
  // When only position is ignored, the style comparison still runs, including its check of the box
  // heights.
  if (GetState()->IsIgnoreTextStyle()) return true;
  return CompareRunStyle(that);
}

CTextRunItem* NewTextRunItem(textedit::CTextRun* run, textedit::CEditLine* line, std::shared_ptr<CCompareState> state,
                             std::shared_ptr<CCompareFontRecordMap> fonts, std::shared_ptr<CTextEditPage> model,
                             uint32_t pageIndex, const PdfMatrix& matrix) {
  auto* item = new (std::nothrow)
      CTextRunItem(run, line, std::move(state), std::move(fonts), std::move(model), pageIndex, matrix);
  if (!item) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return item;
}

}  // namespace textedit::compare
