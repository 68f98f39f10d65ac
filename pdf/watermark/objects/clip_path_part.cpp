/*
 * Answers the clip path slots of a page object straight from the engine object that core_ holds,
 * with no copy of the clip kept here. Indexes are checked against the engine's current counts
 * before use, and failures are reported through the last error along with a null or false result.
 * Slots that need a path interface answer kNotImplemented.
 */
#include "pdf/watermark/objects/clip_path_part.h"

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_text_object.h"
#include "pdf/model/clip_path_ref.h"
#include "pdf/watermark/objects/page_object_core.h"
#include "pdf/watermark/objects/page_objects.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"

// Valid indexes run from 0 to count - 1, so an empty clip refuses every index. The sign is tested
// first because -1 cast to unsigned would become a huge number. On success the last error is left
// as it was.
bool CClipPathPart::CheckPathIndex(int64_t index) {
  const size_t count = core_->GetObject()->clipPath.GetPathCount();
  if (index < 0 || static_cast<uint64_t>(index) >= count) {
    SetPdfLastError(PdfErrorCode::kIndexOutOfRange);
    return false;
  }
  return true;
}

int64_t CClipPathPart::GetPathCount() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return static_cast<int64_t>(core_->GetObject()->clipPath.GetPathCount());
}

IPdfPath* CClipPathPart::GetPath(int64_t index) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // An object without a clip gives null with kSuccess, whatever the index; callers tell this from
  // a failure by the last error.
  if (!core_->GetObject()->clipPath.HasRef()) return nullptr;
  if (!CheckPathIndex(index)) return nullptr;
  // Path objects come with their own interface; until then: 0x80004001.
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return nullptr;
}

// False means either a fill mode other than even-odd or a bad index; only the bad index sets
// kIndexOutOfRange.
bool CClipPathPart::IsPathEvenOdd(int64_t index) {
  if (!CheckPathIndex(index)) return false;
  return core_->GetObject()->clipPath.GetClipType(static_cast<size_t>(index)) == PdfiumFillMode::kEvenOdd;
}

int64_t CClipPathPart::GetTextCount() {
  return static_cast<int64_t>(core_->GetObject()->clipPath.GetTextCount());
}

IPdfTextObject* CClipPathPart::GetText(int64_t index) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumClipPath& clip = core_->GetObject()->clipPath;
  if (!clip.HasRef()) return nullptr;
  if (index < 0 || static_cast<uint64_t>(index) >= clip.GetTextCount()) {
    SetPdfLastError(PdfErrorCode::kIndexOutOfRange);
    return nullptr;
  }
  CPdfiumTextObject* text = clip.GetText(static_cast<size_t>(index));
  IPdfPageObjectMain* object = CreatePageObject(core_->GetDocument(), text, nullptr, false);
  // The cast down relies on the wrapped engine object being a text object, which the type returned
  // by the clip's GetText ensures.
  return static_cast<IPdfTextObject*>(object);
}

// The index is ignored; a null path is refused as an invalid argument before the general
// kNotImplemented answer.
bool CClipPathPart::SetPath(int64_t, IPdfPath* path) {
  if (!path) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  // Host paths are read through the path interface; until it is built:
  // 0x80004001.
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return false;
}

bool CClipPathPart::SetPathEvenOdd(int64_t index, bool evenOdd) {
  if (!CheckPathIndex(index)) return false;
  if (!CClipPathRef(&core_->GetObject()->clipPath).SetPathEvenOdd(static_cast<int>(index), evenOdd)) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
  return true;
}
