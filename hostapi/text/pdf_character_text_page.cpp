/*
 * Gives read access to the characters, text and rectangles of a page through a CTextPageRef that
 * the object owns. CreateCharacterTextPage builds the ref from an engine page and hands it to the
 * new object, whose methods forward to it and give a fallback value when it is missing.
 * GetEngineTextPageRef goes the other way and gets the ref back out of a public object through
 * QueryInterface.
 */
#include "hostapi/text/pdf_character_text_page.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/engine_access.h"
#include "api/std_wide_string.h"
#include "pdf/model/text_page_ref.h"

namespace {

// The result is filled by position, so this order has to match the order of PdfRect's fields.
PdfRect ToRect(const CPdfiumRect& r) { return {r.left, r.right, r.bottom, r.top}; }

CPdfiumRect ToEngineRect(const PdfRect& r) { return CPdfiumRect::FromLRBT(r.left, r.right, r.bottom, r.top); }

}  // namespace

CPdfCharacterTextPage::CPdfCharacterTextPage(std::unique_ptr<CTextPageRef> ref) : ref_(std::move(ref)) {}
CPdfCharacterTextPage::~CPdfCharacterTextPage() = default;

bool CPdfCharacterTextPage::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kCharacterTextPageId)) return false;
  // Hands out the engine ref itself, without adding a reference. It stays owned by this object and
  // must not be used after the object is gone.
  if (out) *out = ref_.get();
  return true;
}

// With 5 characters the indexes 0 to 4 pass, while -1 and 5 fail.
bool CPdfCharacterTextPage::HasChar(int32_t index) const {
  return ref_ && index >= 0 && index < ref_->CountChars();
}

int32_t CPdfCharacterTextPage::CountChars() { return ref_ ? ref_->CountChars() : 0; }

uint32_t CPdfCharacterTextPage::GetUnicode(int32_t index) {
  return HasChar(index) ? static_cast<uint32_t>(ref_->GetUnicode(index)) : 0;
}

float CPdfCharacterTextPage::GetFontSize(int32_t index) { return HasChar(index) ? ref_->GetFontSize(index) : 0.0f; }

PdfRect CPdfCharacterTextPage::GetCharBox(int32_t index) {
  PdfRect box;
  if (HasChar(index)) ref_->GetCharBox(index, &box.left, &box.top, &box.right, &box.bottom);
  return box;
}

int32_t CPdfCharacterTextPage::GetCharIndex(int32_t textIndex) {
  if (!ref_) return -1;
  // A ref without a text page answers -3, apart from the -1 for no ref at all.
  if (!ref_->GetTextPage()) return -3;
  return ref_->GetCharIndexFromTextIndex(textIndex);
}

int32_t CPdfCharacterTextPage::CountRects(int32_t start, int32_t count) {
  return ref_ ? ref_->CountRangeRects(start, count) : 0;
}

// Takes only an index; the range is the one given to CountRects, which has to be called first.
PdfRect CPdfCharacterTextPage::GetRect(int32_t index) { return ref_ ? ToRect(ref_->GetRangeRect(index)) : PdfRect{}; }

IPdfWideString* CPdfCharacterTextPage::GetText(int32_t start, int32_t count) {
  if (!ref_ || !ref_->GetTextPage()) return nullptr;
  CPdfiumWideString text;
  ref_->GetPageText(start, count, &text);
  return NewWideStringFromCString(text.AsView());
}

int32_t CPdfCharacterTextPage::CountRectsInArea(const PdfRect* area) {
  if (!ref_ || !area) return 0;
  return ref_->CountRectsInArea(ToEngineRect(*area));
}

// Reads from the area last given to CountRectsInArea, not from the range of CountRects.
PdfRect CPdfCharacterTextPage::GetRectInArea(int32_t index) { return ref_ ? ToRect(ref_->GetRect(index)) : PdfRect{}; }

IPdfWideString* CPdfCharacterTextPage::GetTextInArea(const PdfRect* area) {
  if (!ref_ || !ref_->GetTextPage() || !area) return nullptr;
  CPdfiumWideString text;
  ref_->GetBoundedText(ToEngineRect(*area), &text);
  return NewWideStringFromCString(text.AsView());
}

int32_t CPdfCharacterTextPage::GetCharIndexAtPos(const PdfPoint* point, float toleranceX, float toleranceY, bool) {
  if (!ref_ || !point) return -1;
  const int index = ref_->GetCharIndexAtPos(point->x, point->y, toleranceX, toleranceY);
  // Folds all negative results into -1, whereas GetCharIndex passes them on unchanged.
  return index < 0 ? -1 : index;
}

IPdfCharacterTextPage* CreateCharacterTextPage(IPdfCharacterTextPage** out, CEnginePage* page) {
  if (out) *out = nullptr;
  // A null page gives null without setting the last error here.
  if (!page) return nullptr;
  std::unique_ptr<CTextPageRef> ref(new (std::nothrow) CTextPageRef());
  if (!ref) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  if (!ref->Create(page)) return nullptr;
  // If this allocation fails, the unique_ptr still frees the ref.
  auto* object = new (std::nothrow) CPdfCharacterTextPage(std::move(ref));
  if (!object) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  // `out` and the return value are the same pointer, and no second reference is added for it.
  if (out) *out = object;
  return object;
}

IPdfCharacterTextPage* CreateCharacterTextPage(IPdfCharacterTextPage** out, IPdfUnknown* page) {
  return CreateCharacterTextPage(out, GetEnginePage(page));
}

CTextPageRef* GetEngineTextPageRef(IPdfUnknown* page) {
  void* out = nullptr;
  if (!page || !page->QueryInterface(kCharacterTextPageId, &out)) return nullptr;
  return static_cast<CTextPageRef*>(out);
}
