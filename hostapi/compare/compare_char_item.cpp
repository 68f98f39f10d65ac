/*
 * Compares single characters of two documents by text, place and font style. Text and box are
 * worked out on first use and then kept, so an item must not be asked for them before its text
 * object is ready. IsSame runs the cheap tests first: kind, hash, text, then geometry unless the
 * state ignores positions, and font styles last.
 */
#include "hostapi/compare/compare_char_item.h"

#include <algorithm>
#include <new>

#include "api/last_error.h"
#include "api/public/pdf_document_compare.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/geometry_casts.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "hostapi/compare/compare_font_record.h"
#include "hostapi/compare/compare_predicates.h"
#include "hostapi/compare/compare_state.h"

namespace textedit::compare {

namespace {

// Sizes must agree far more closely than places: tops of 700 and 702 pass, but heights of 10 and
// 10.2 do not.
constexpr float kSizeTolerance = 0.1f;
constexpr float kPlaceTolerance = 2.1f;

bool IsTrimmed(wchar_t c) { return c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r' || c == L' '; }

}  // namespace

// Only the ends are trimmed; blanks inside stay, and text made up of blanks alone becomes empty.
std::wstring TrimCompareText(std::wstring_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsTrimmed(text[begin])) ++begin;
  while (end > begin && IsTrimmed(text[end - 1])) --end;
  return std::wstring(text.substr(begin, end - begin));
}

CCompareCharItem::CCompareCharItem(CPdfiumTextObject* object, int32_t index, std::shared_ptr<CCompareState> state,
                                   CCompareFontRecord* record, uint32_t pageIndex, const PdfMatrix& matrix)
    : CCompareItem(pageIndex, std::move(state), matrix), object_(object), index_(index), record_(record) {}

int32_t CCompareCharItem::GetKind() { return kPdfCompareCharacter; }

PdfRect CCompareCharItem::GetBBox() {
  if (!bounds_) {
    CTextObjectRef text(object_);
    CPdfiumRect box;
    if (!text.IsEmpty()) {
      const CPdfiumMatrix m = object_->GetTextMatrix() * CastToEngineMatrix(GetMatrix());
      box = text.GetCharBox(index_, index_, m);
    }
    PdfRect out = CastToPublicRect(box);
    // The combined matrix may flip an axis, and IsSame relies on ordered edges for widths and
    // heights.
    if (out.left > out.right) std::swap(out.left, out.right);
    if (out.bottom > out.top) std::swap(out.bottom, out.top);
    bounds_ = out;
  }
  return *bounds_;
}

const std::wstring& CCompareCharItem::GetCharText() {
  if (!text_) {
    CPdfiumWideString raw;
    CTextObjectRef(object_).GetText(&raw, index_, index_);
    text_ = TrimCompareText(raw.AsView());
  }
  return *text_;
}

// Hashes the same trimmed text that IsSame compares, so equal texts have equal hashes and a
// differing hash can reject a pair at once.
uint32_t CCompareCharItem::ComputeHash() {
  const std::wstring& text = GetCharText();
  static_assert(sizeof(wchar_t) == 4, "characters hash as UTF-32 code units");
  return HashBytes(text.data(), text.size() * sizeof(wchar_t));
}

bool CCompareCharItem::IsSame(CCompareItem* other) {
  if (!other || other->GetKind() != GetKind()) return false;
  if (other->GetHash() != GetHash()) return false;
  // The kind test above is what makes this cast valid.
  auto* that = static_cast<CCompareCharItem*>(other);
  // Different texts can share a hash, so a match still needs the full comparison.
  if (GetCharText() != that->GetCharText()) return false;
  if (!GetState()->IsIgnoreTextPosition()) {
    const PdfRect a = GetBBox();
    const PdfRect b = that->GetBBox();
    if (!NearlyEqual(a.top - a.bottom, b.top - b.bottom, kSizeTolerance) ||
        !NearlyEqual(a.right - a.left, b.right - b.left, kSizeTolerance) ||
        !NearlyEqual(a.top, b.top, kPlaceTolerance) || !NearlyEqual(a.left, b.left, kPlaceTolerance))
      return false;
  }
  // Styles count only when both sides have a font record; if either lacks one, the characters
  // already pass as the same.
  if (record_ && that->record_) return CompareFontStyles(record_, that->record_, object_, that->object_);
  return true;
}

// A character has no parts, so its list is empty; null means only that memory ran out.
std::shared_ptr<CCompareChildren> CCompareCharItem::BuildChildren() {
  try {
    return std::make_shared<CCompareChildren>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

CCompareCharItem* NewCharItem(CPdfiumTextObject* object, int32_t index, std::shared_ptr<CCompareState> state,
                              CCompareFontRecord* record, uint32_t pageIndex, const PdfMatrix& matrix) {
  auto* item = new (std::nothrow) CCompareCharItem(object, index, std::move(state), record, pageIndex, matrix);
  if (!item) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return item;
}

}  // namespace textedit::compare
