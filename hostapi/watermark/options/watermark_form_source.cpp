/*
 * Stores what is needed to draw a PDF page or a list of page objects as a form, without parsing
 * either here. SetStream reads the host's stream completely into a private buffer, so later use
 * does not depend on that stream. Clones share the buffer and the object list by reference but get
 * their own password and page number. Apart from the comparison, the methods reset the last error
 * on entry, and a refused argument leaves the stored value as it was.
 */
#include "hostapi/watermark/options/watermark_form_source.h"

#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/std_wide_string.h"
#include "hostapi/watermark/options/keep_last_error.h"
#include "hostapi/watermark/options/option_limits.h"
#include "hostapi/watermark/options/option_strings.h"

namespace {

// Returns false so that a setter can set the error and leave in one statement.
bool Fail(uint32_t code) {
  SetPdfLastError(code);
  return false;
}

}  // namespace

uint32_t CWatermarkFormSource::GetSourceType() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return kPdfFormSource;
}

IPdfWatermarkSource* CWatermarkFormSource::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto* clone = new (std::nothrow) CWatermarkFormSource(kind_);
  if (!clone) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  // Copying the string may allocate and throw; the exception is turned into a null result here.
  try {
    clone->password_ = password_;
  } catch (const std::bad_alloc&) {
    // The destructor is private, so a half-built clone is given up through Release, not delete.
    clone->Release();
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  // Sharing the buffer is enough: SetStream puts a new buffer in place and never rewrites the old
  // one, so a later call on one source does not affect the other.
  clone->stream_ = stream_;
  clone->pageObjects_ = pageObjects_;
  clone->pageNumber_ = pageNumber_;
  if (!clone->Validate(nullptr)) {
    clone->Release();
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  return clone;
}

// Any two form sources draw alike as far as the elements can tell.
bool CWatermarkFormSource::IsEqual(IPdfWatermarkSource* other) {
  // Has to come before the GetSourceType call, which sets the last error.
  const CKeepLastError kept;
  return other && other->GetSourceType() == kPdfFormSource;
}

uint32_t CWatermarkFormSource::GetKind() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return kind_;
}

IPdfStream* CWatermarkFormSource::GetStream() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return PdfRef<CReadOnlyBufferStream>(stream_).Detach();
}

bool CWatermarkFormSource::SetStream(IPdfStream* stream) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!stream) return Fail(PdfErrorCode::kInvalidArgument);
  const int64_t size = stream->GetSize();
  // The size is checked before anything is allocated. Zero, a negative size and one above the
  // limit all end here.
  if (size <= 0 || size > kMaxFormSourceFileBytes) return false;
  std::vector<uint8_t> data;
  try {
    data.assign(static_cast<size_t>(size), 0);
  } catch (const std::bad_alloc&) {
    return Fail(PdfErrorCode::kOutOfMemory);
  }
  // The whole file is wanted, whatever position the host left the stream at. The host's position
  // is not restored.
  stream->Seek(0, kPdfSeekStart);
  const uint64_t read = stream->Read(data.data(), static_cast<uint64_t>(size));
  // A short read drops the data, and the previously stored stream stays in use.
  if (read != static_cast<uint64_t>(size)) return false;
  auto* copy = new (std::nothrow) CReadOnlyBufferStream(std::move(data));
  if (!copy) return Fail(PdfErrorCode::kOutOfMemory);
  stream_ = PdfRef<CReadOnlyBufferStream>(copy);
  return true;
}

int64_t CWatermarkFormSource::GetPageNumber() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return pageNumber_;
}

bool CWatermarkFormSource::SetPageNumber(int64_t page) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Pages count from 1, so 0 and negative numbers are refused. The field starts at 0, which
  // GetPageNumber returns until a page has been set.
  if (page < 1) return Fail(PdfErrorCode::kInvalidArgument);
  pageNumber_ = page;
  return true;
}

IPdfByteString* CWatermarkFormSource::GetPassword() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewByteStringFromCString(password_);
}

bool CWatermarkFormSource::SetPassword(IPdfByteString* password) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!password) return Fail(PdfErrorCode::kInvalidArgument);
  password_ = ReadOptionBytes(password);
  return true;
}

bool CWatermarkFormSource::Validate(IPdfUnknown*) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

IPdfPageObjectList* CWatermarkFormSource::GetPageObjects() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return PdfRef<IPdfPageObjectList>(pageObjects_).Detach();
}

bool CWatermarkFormSource::SetPageObjects(IPdfPageObjectList* objects) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!objects) return Fail(PdfErrorCode::kInvalidArgument);
  pageObjects_ = PdfRef<IPdfPageObjectList>::Share(objects);
  return true;
}
