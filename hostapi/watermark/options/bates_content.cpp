/*
 * Clones and compares Bates contents and gives access to their prefix and suffix. Strings cross
 * the interface as string objects but are stored as std::wstring, so getters hand out a new object
 * each time and setters copy the text in.
 */
#include "hostapi/watermark/options/bates_content.h"

#include "hostapi/watermark/options/keep_last_error.h"

namespace {

IPdfWideString* Copy(const std::wstring& text) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewWideStringFromCString(text);
}

bool Store(IPdfWideString* text, std::wstring* target) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Null is refused and leaves the stored text alone; to clear a prefix or suffix, pass an empty
  // string object.
  if (!text) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  try {
    *target = ReadOptionWide(text);
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
  return true;
}

std::wstring Read(IPdfWideString* text) {
  // Takes over the reference the getter returned, so comparing does not leak a string object.
  PdfRef<IPdfWideString> held(text);
  return ReadOptionWide(held.Get());
}

}  // namespace

IPdfArtifactContent* CBatesContent::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto* clone = new (std::nothrow) CBatesContent;
  if (!clone) return CloneFailed();
  CopyLayoutTo(*clone);
  clone->everyPage_ = everyPage_;
  clone->increment_ = increment_;
  clone->decrement_ = decrement_;
  clone->digitCount_ = digitCount_;
  try {
    clone->suffix_ = suffix_;
    clone->prefix_ = prefix_;
  } catch (const std::bad_alloc&) {
    // The strings are the members whose copying can run out of memory here; the half-filled clone
    // is then released, never returned.
    clone->Release();
    return CloneFailed();
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return clone;
}

bool CBatesContent::IsEqual(IPdfArtifactContent* other) {
  const CKeepLastError kept;
  // The type must match before the cast to the Bates interface.
  if (!other || other->GetContentType() != kPdfBatesContent) return false;
  auto* theirs = static_cast<IPdfBatesContent*>(other);
  return LayoutEqual(theirs) && theirs->GetEveryPage() == everyPage_ && theirs->GetIncrement() == increment_ &&
         theirs->GetDecrement() == decrement_ && theirs->GetDigitCount() == digitCount_ &&
         Read(theirs->GetSuffix()) == suffix_ && Read(theirs->GetPrefix()) == prefix_;
}

IPdfWideString* CBatesContent::GetSuffix() { return Copy(suffix_); }

bool CBatesContent::SetSuffix(IPdfWideString* suffix) { return Store(suffix, &suffix_); }

IPdfWideString* CBatesContent::GetPrefix() { return Copy(prefix_); }

bool CBatesContent::SetPrefix(IPdfWideString* prefix) { return Store(prefix, &prefix_); }
