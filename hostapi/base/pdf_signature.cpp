/*
 * Reads and edits the entries of one signature dictionary, and reports where its values lie in the
 * file and whether the document has changed since signing. The getters and setters set the last
 * error to success on entry, and a failing path then overwrites it, so a caller that gets null can
 * tell an absent entry from an error. Setters check their argument and build the complete new
 * value before they touch the dictionary, so a rejected call leaves the old entry in place. Text,
 * integer lists and file spans share keyed helpers, to which the header's accessors pass the entry
 * name.
 */
#include "hostapi/base/pdf_signature.h"

#include <new>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "pdf/annot/engine/sig_change_flags.h"
#include "hostapi/base/dict_value_span.h"
#include "hostapi/base/pdf_api_limits.h"
#include "hostapi/base/pdf_list.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_file_read.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "hostapi/base/private_ids.h"

namespace {

void Succeed() { SetPdfLastError(PdfErrorCode::kSuccess); }

bool Fail(uint32_t code) {
  SetPdfLastError(code);
  return false;
}

IPdfByteString* Bytes(const CPdfiumByteString& bytes) { return NewByteStringFromCString(bytes.AsView()); }

// Null text, or text with a null buffer, reads as empty. A length of kPdfLengthToNul means the
// text ends at its first NUL; with another length exactly that many bytes are taken, so NUL bytes
// inside binary data such as a certificate survive.
std::string ByteArgument(IPdfByteString* text) {
  const char* chars = text ? text->GetString() : nullptr;
  if (!chars) return std::string();
  const uint32_t length = text->GetLength();
  return length == kPdfLengthToNul ? std::string(chars) : std::string(chars, length);
}

}  // namespace

bool CPdfSignature::QueryInterface(const PdfInterfaceId& id, void**) { return id == kPdfSignatureId; }

// Without a dictionary this gives an empty string object and leaves the last error at success,
// where SetText fails with kInvalidOperation.
IPdfWideString* CPdfSignature::GetText(std::string_view key) {
  Succeed();
  return NewWideStringFromCString(dict_ ? dict_->GetUnicodeTextFor(key).ToStdWString() : std::wstring());
}

bool CPdfSignature::SetText(std::string_view key, IPdfWideString* text) {
  Succeed();
  if (!text) return Fail(PdfErrorCode::kNullOutPointer);
  if (!dict_) return Fail(PdfErrorCode::kInvalidOperation);
  const std::wstring value = ReadWideArgument(text);
  // Empty text deletes the entry instead of storing an empty string.
  if (value.empty()) {
    dict_->RemoveFor(key);
  } else {
    dict_->SetFor(key, CPdfiumString::FromUnicodeText(value));
  }
  return true;
}

IPdfWideString* CPdfSignature::GetSigningTime() {
  Succeed();
  const CPdfiumByteString stored = dict_ ? dict_->GetStringFor("M") : CPdfiumByteString();
  std::wstring text;
  // Each byte becomes one character of the same value, with no text decoding as in GetText. The
  // step through unsigned char matters where char is signed: byte 0xE9 must become 0x00E9, not a
  // sign-extended negative value.
  for (char c : stored.AsView()) text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return NewWideStringFromCString(text);
}

IPdfList* CPdfSignature::GetIntegers(std::string_view key) {
  Succeed();
  const CPdfiumArray* array = dict_ ? dict_->GetArrayFor(key) : nullptr;
  // An absent array is not an error: null is returned with the last error still at success.
  if (!array) return nullptr;
  std::vector<uint64_t> items;
  items.reserve(array->GetCount());
  for (size_t i = 0; i < array->GetCount(); ++i) {
    // Negative numbers are sign-extended to 64 bits, so -1 is listed as 0xFFFFFFFFFFFFFFFF.
    // SetChanges keeps the low 32 bits and so gets -1 back.
    items.push_back(static_cast<uint64_t>(static_cast<int64_t>(array->GetIntegerAt(i))));
  }
  auto* list = new (std::nothrow) CPdfList<PdfListFlavour::kValues>(std::move(items));
  if (!list) Fail(PdfErrorCode::kOutOfMemory);
  return list;
}

// Finds the value in the bytes of the loaded file, not in the dictionary in memory, so an entry
// edited since loading is still reported where the file has it. For an object at offset 1000 whose
// value covers bytes 40 to 60 of the object, the result is offset 1040 and length 20.
bool CPdfSignature::GetSpan(std::string_view key, uint64_t* offset, uint64_t* length) {
  Succeed();
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  CPdfiumParser* parser = pdf ? pdf->GetParser() : nullptr;
  IPdfiumFileRead* file = parser ? parser->GetFileAccess() : nullptr;
  if (!file) return Fail(PdfErrorCode::kInvalidOperation);
  const uint32_t number = dict_ ? dict_->GetObjNum() : 0;
  const int64_t start = number ? parser->GetObjectOffset(number) : 0;
  const int64_t size = number ? parser->GetObjectSize(number) : 0;
  // A dictionary without an object number of its own has start and size 0 and ends here. The size
  // is bounded before the buffer is allocated, because it comes from the parsed file and could
  // otherwise ask for a huge block.
  if (start < 1 || size < 1 || static_cast<uint64_t>(size) > pdf_api_limits::kMaxSignatureObjectBytes)
    return Fail(PdfErrorCode::kLoadFailed);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!file->ReadBlock(bytes.data(), start, bytes.size())) return Fail(PdfErrorCode::kLoadFailed);
  size_t begin = 0;
  size_t end = 0;
  if (!FindDictValueSpan(bytes, key, &begin, &end)) return Fail(PdfErrorCode::kLoadFailed);
  // Either output may be null, and neither is written unless the whole search succeeded.
  if (offset) *offset = static_cast<uint64_t>(start) + begin;
  if (length) *length = end - begin;
  return true;
}

IPdfByteString* CPdfSignature::GetFilter() {
  Succeed();
  return Bytes(dict_ ? dict_->GetNameFor("Filter") : CPdfiumByteString());
}

bool CPdfSignature::SetFilter(IPdfByteString* filter) {
  Succeed();
  if (!filter) return Fail(PdfErrorCode::kNullOutPointer);
  const std::string name = ByteArgument(filter);
  // An empty name leaves the stored filter as it is and still counts as success, even without a
  // dictionary; SetSubFilter removes its entry in that case.
  if (name.empty()) return true;
  if (!dict_) return Fail(PdfErrorCode::kInvalidOperation);
  dict_->SetNewFor<CPdfiumName>("Filter", CPdfiumByteString(name));
  return true;
}

IPdfByteString* CPdfSignature::GetSubFilter() {
  Succeed();
  return Bytes(dict_ ? dict_->GetNameFor("SubFilter") : CPdfiumByteString());
}

bool CPdfSignature::SetSubFilter(IPdfByteString* subFilter) {
  Succeed();
  if (!subFilter) return Fail(PdfErrorCode::kNullOutPointer);
  if (!dict_) return Fail(PdfErrorCode::kInvalidOperation);
  const std::string name = ByteArgument(subFilter);
  if (name.empty()) {
    dict_->RemoveFor("SubFilter");
  } else {
    dict_->SetNewFor<CPdfiumName>("SubFilter", CPdfiumByteString(name));
  }
  return true;
}

bool CPdfSignature::SetChanges(IPdfList* changes) {
  Succeed();
  if (!changes) return Fail(PdfErrorCode::kNullOutPointer);
  // The list must report exactly three items; other counts are refused before an iterator is asked
  // for.
  if (changes->GetCount() != 3) return Fail(PdfErrorCode::kInvalidArgument);
  IPdfListIterator* walk = changes->GetEnumerator();
  if (!walk) return Fail(PdfErrorCode::kInvalidArgument);
  auto array = std::make_unique<CPdfiumArray>();
  // A host list that keeps going past its count is read for its three.
  for (int i = 0; i < 3 && walk->MoveNext(); ++i) {
    // Only the low 32 bits of the item are kept and read as signed: 0xFFFFFFFF is stored as -1.
    array->AppendNew<CPdfiumNumber>(static_cast<int32_t>(static_cast<uint32_t>(walk->GetCurrent())));
  }
  // The iterator is released before the dictionary check, so the failing return below does not
  // leak it.
  walk->Release();
  if (!dict_) return Fail(PdfErrorCode::kInvalidOperation);
  dict_->SetFor("Changes", std::move(array));
  return true;
}

IPdfByteString* CPdfSignature::GetContents() {
  Succeed();
  return Bytes(dict_ ? dict_->GetStringFor("Contents") : CPdfiumByteString());
}

// The entry may be a single string or an array of strings; both come back as a list, the single
// string as a list of one. An entry of another kind gives an empty list, and an absent one gives
// null with success.
IPdfList* CPdfSignature::GetCert() {
  Succeed();
  const CPdfiumObject* cert = dict_ ? dict_->GetDirectObjectFor("Cert") : nullptr;
  if (!cert) return nullptr;
  std::vector<CPdfiumByteString> values;
  if (cert->IsString()) {
    values.push_back(cert->GetString());
  } else if (const CPdfiumArray* array = cert->AsArray()) {
    for (size_t i = 0; i < array->GetCount(); ++i) values.push_back(array->GetStringAt(i));
  }
  std::vector<uint64_t> items;
  for (const CPdfiumByteString& value : values) {
    IPdfByteString* item = Bytes(value);
    if (!item) {
      // The items made so far each hold a reference that no list has taken over yet, so they are
      // released one by one.
      for (uint64_t made : items) PdfListObject<IPdfUnknown>(made)->Release();
      return nullptr;
    }
    items.push_back(PdfListItem(item));
  }
  // On success the list takes over the item references, which is why only the failure branch
  // releases them.
  auto* list = new (std::nothrow) CPdfList<PdfListFlavour::kOwnedInterfaces>(items);
  if (!list) {
    for (uint64_t made : items) PdfListObject<IPdfUnknown>(made)->Release();
    Fail(PdfErrorCode::kOutOfMemory);
  }
  return list;
}

bool CPdfSignature::SetCert(IPdfList* certificates) {
  Succeed();
  if (!certificates) return Fail(PdfErrorCode::kNullOutPointer);
  IPdfListIterator* walk = certificates->GetEnumerator();
  if (!walk) return Fail(PdfErrorCode::kInvalidArgument);
  auto array = std::make_unique<CPdfiumArray>();
  bool complete = true;
  for (uint64_t steps = 0; walk->MoveNext(); ++steps) {
    // The test runs after MoveNext has delivered an item, so a list of exactly kMaxListItems is
    // accepted and one more item makes the call fail. It also ends the walk of a host iterator
    // that never finishes.
    if (steps >= pdf_api_limits::kMaxListItems) {
      complete = false;
      break;
    }
    auto* item = PdfListObject<IPdfByteString>(walk->GetCurrent());
    if (!item) {
      complete = false;
      break;
    }
    array->AppendNew<CPdfiumString>(CPdfiumByteString(ByteArgument(item)));
    // The bytes have been copied into the array, so the reference that came with the current item
    // is given back here.
    item->Release();
  }
  walk->Release();
  // A list that is too long or has a null item is refused as a whole; the partly filled array is
  // dropped and the stored certificates stay.
  if (!complete) return Fail(PdfErrorCode::kInvalidArgument);
  if (!dict_) return Fail(PdfErrorCode::kInvalidOperation);
  dict_->SetFor("Cert", std::move(array));
  return true;
}

uint32_t CPdfSignature::GetModificationState() {
  Succeed();
  if (!dict_ || !document_) {
    Fail(PdfErrorCode::kInvalidOperation);
    return kPdfSignatureUnknown;
  }
  const uint32_t flags = GetSigChangeFlags(dict_, document_);
  // The graver group is tested first, so it wins when both are present: a changed page together
  // with a changed annotation gives kPdfSignatureModified.
  if (flags & (kSigChangePages | kSigChangeContent | kSigChangeNewWidgets | kSigChangeRemovedWidgets | kSigChangeOther))
    return kPdfSignatureModified;
  if (flags & (kSigChangeAnnots | kSigChangeWidgets)) return kPdfSignatureAllowedChanges;
  return kPdfSignatureUnchanged;
}

IPdfSignature* NewSignature(CPdfiumDictionary* dict, CEngineDocument* document) {
  auto* signature = new (std::nothrow) CPdfSignature(dict, document);
  if (!signature) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return signature;
}

CPdfSignature* GetSignatureImpl(IPdfUnknown* object) {
  if (!object || !object->QueryInterface(kPdfSignatureId, nullptr)) return nullptr;
  // The downcast is valid only because the object has just answered to kPdfSignatureId. The
  // reference added next belongs to the caller, who must release it.
  auto* own = static_cast<CPdfSignature*>(static_cast<IPdfSignature*>(object));
  own->AddRef();
  return own;
}
