/*
 * Reads and changes the clip of a page object directly in the engine object, so nothing is cached
 * here and each call sees the current clip. Failures are reported twice, by the return value and
 * by the thread's or library's last error code. Path indexes go through one shared range check,
 * while setting a path accepts indexes outside the range.
 */
#include "hostapi/pageobjects/clip_path_part.h"

#include <cstdint>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_text_object.h"
#include "pdf/model/clip_path_ref.h"
#include "hostapi/pageobjects/page_object_core.h"
#include "hostapi/pageobjects/page_objects.h"
#include "hostapi/pageobjects/pdf_path.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"

bool CClipPathPart::CheckPathIndex(int64_t index) {
  const size_t count = core_->GetObject()->clipPath.GetPathCount();
  // The sign is tested first, because -1 cast to unsigned would become a huge number. With 3
  // paths, 0 to 2 pass and 3 fails.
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
  // An object without a clip gives null with the success code, unlike a bad index, which sets an
  // error.
  if (!core_->GetObject()->clipPath.HasRef()) return nullptr;
  if (!CheckPathIndex(index)) return nullptr;
  return CreatePageObjectItemRef(core_->GetObject()->clipPath.GetPath(static_cast<size_t>(index)));
}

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
  // The factory returns the general page object interface. The downcast relies on the object
  // having been made from an engine text object.
  return static_cast<IPdfTextObject*>(object);
}

bool CClipPathPart::SetPath(int64_t index, IPdfPath* path) {
  CPdfiumPath engine = GetEnginePath(path);
  // A path without engine data is refused before the clip is touched.
  if (!engine.HasRef()) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  // Below 0 puts the path first; past the paths appends it.
  const int place = index < 0 ? -1 : index > INT32_MAX ? INT32_MAX : static_cast<int>(index);
  // The index is narrowed by clamping, not by a plain cast: -5 becomes -1 and 3000000000 becomes
  // 2147483647, so a large index cannot wrap to a negative one.
  if (!CClipPathRef(&core_->GetObject()->clipPath).SetPath(place, engine)) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
  return true;
}

bool CClipPathPart::SetPathEvenOdd(int64_t index, bool evenOdd) {
  if (!CheckPathIndex(index)) return false;
  if (!CClipPathRef(&core_->GetObject()->clipPath).SetPathEvenOdd(static_cast<int>(index), evenOdd)) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
  return true;
}
