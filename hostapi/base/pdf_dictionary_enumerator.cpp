#include "hostapi/base/pdf_dictionary_enumerator.h"

#include <new>

#include "api/last_error.h"
#include "hostapi/base/pdf_value_conversion.h"
#include "api/std_wide_string.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "hostapi/base/private_ids.h"

namespace {

const CPdfDictionaryEnumerator::Position* PositionOf(IPdfDictionaryEnumerator* other) {
  void* position = nullptr;
  if (!other || !other->QueryInterface(kPdfDictionaryEnumeratorId, &position)) return nullptr;
  return static_cast<const CPdfDictionaryEnumerator::Position*>(position);
}

}  // namespace

bool CPdfDictionaryEnumerator::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfDictionaryEnumeratorId)) return false;
  if (out) *out = &position_;
  return true;
}

bool CPdfDictionaryEnumerator::CurrentAt(size_t* at) const {
  if (position_.state == kNotStarted || position_.next == 0 || !position_.dictionary) return false;
  *at = position_.next - 1;
  return *at < position_.dictionary->GetCount();
}

bool CPdfDictionaryEnumerator::MoveNext() {
  if (position_.state == kFinished) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  const size_t count = position_.dictionary ? position_.dictionary->GetCount() : 0;
  if (position_.state == kNotStarted) {
    if (count == 0) return false;
    position_.state = kRunning;
    position_.next = 1;
    return true;
  }
  if (position_.next < count) {
    ++position_.next;
    return true;
  }
  position_.state = kFinished;
  return false;
}

uint32_t CPdfDictionaryEnumerator::GetCurrent(IPdfByteString** name, PdfValue* value) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  size_t at = 0;
  const bool onEntry = CurrentAt(&at);
  if (name) {
    *name = NewByteStringFromCString(onEntry ? position_.dictionary->GetKeyAt(at).AsView() : std::string_view());
  }
  const uint32_t type =
      onEntry ? ReadPdfValue(position_.dictionary->GetValueAt(at), false, value ? &value->payload : nullptr)
              : kPdfValueNothing;
  if (value) value->type = type;
  return type;
}

bool CPdfDictionaryEnumerator::IsSamePosition(IPdfDictionaryEnumerator* other) {
  if (!other) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  const Position* theirs = PositionOf(other);
  if (!theirs || theirs->dictionary != position_.dictionary || theirs->state != position_.state) return false;
  return position_.state == kNotStarted || theirs->next == position_.next;
}

bool CPdfDictionaryEnumerator::SetPosition(IPdfDictionaryEnumerator* other) {
  const Position* theirs = PositionOf(other);
  if (!theirs) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  position_ = *theirs;
  return true;
}

IPdfDictionaryEnumerator* CPdfDictionaryEnumerator::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto* copy = new (std::nothrow) CPdfDictionaryEnumerator(position_);
  if (!copy) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return copy;
}
