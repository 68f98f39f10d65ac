#include "hostapi/base/pdf_embedded_file.h"

#include <memory>
#include <new>

#include "api/last_error.h"
#include "hostapi/base/memory_stream.h"
#include "hostapi/base/pdf_api_limits.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "pdf/actions/embedded_file_params.h"
#include "platform/pdf/codec/flate_encoder.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {

constexpr uint32_t kAbsent = 0xFFFFFFFF;

uint32_t FromSigned(int32_t value) { return value < 0 ? kAbsent : static_cast<uint32_t>(value); }

// Clears the last error and reads a host stream argument; false with
// 0x80004003 for null, or when the read fails.
bool ReadArgumentStream(IPdfStream* stream, std::vector<uint8_t>* data, bool* complete) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!stream) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return false;
  }
  return ReadHostStream(stream, data, complete);
}

// Stores a host byte string through `Set` of the file's parameters, an
// empty one removing the entry; false with 0x80004003 for null.
template <auto Set>
bool StoreBytes(CPdfiumStream* stream, IPdfByteString* text) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!text) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return false;
  }
  const CPdfiumByteString value(ReadByteArgument(text));
  CEmbeddedFileParams params(stream);
  (params.*Set)(value.IsEmpty() ? nullptr : &value);
  return true;
}

// Stores a count through `Set` of the file's parameters; kAbsent removes
// the entry, other counts keep their low 31 bits.
template <auto Set>
bool StoreCount(CPdfiumStream* stream, uint32_t count) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CEmbeddedFileParams params(stream);
  (params.*Set)(count == kAbsent ? -1 : static_cast<int32_t>(count & 0x7FFFFFFF));
  return true;
}

// Stores a four-character code through `Set` of the file's parameters.
template <auto Set>
bool StoreCode(CPdfiumStream* stream, uint32_t code) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CEmbeddedFileParams params(stream);
  (params.*Set)(static_cast<int32_t>(code));
  return true;
}

}  // namespace

bool ReadHostStream(IPdfStream* stream, std::vector<uint8_t>* out, bool* complete) {
  out->clear();
  *complete = false;
  const int64_t size = stream->IsReadable() ? stream->GetSize() : -1;
  if (size < 0 || static_cast<uint64_t>(size) > pdf_api_limits::kMaxDecodedStreamBytes) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  try {
    out->resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
  uint64_t done = 0;
  while (done < out->size()) {
    const uint64_t got = stream->Read(out->data() + done, out->size() - done);
    if (got == 0 || got > out->size() - done) break;
    done += got;
  }
  out->resize(static_cast<size_t>(done));
  *complete = done == static_cast<uint64_t>(size);
  return true;
}

uint32_t CPdfEmbeddedFile::GetObjectNumber() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return stream_ ? stream_->GetObjNum() : 0;
}

IPdfStream* CPdfEmbeddedFile::GetData() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewMemoryStream(stream_);
}

bool CPdfEmbeddedFile::SetData(IPdfStream* stream) {
  std::vector<uint8_t> data;
  bool complete = false;
  if (!ReadArgumentStream(stream, &data, &complete)) return false;
  if (!stream_ || data.empty() || !complete) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return false;
  }
  std::vector<uint8_t> packed;
  if (!PdfiumFlateEncode(data.data(), data.size(), &packed)) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return false;
  }
  CPdfiumDictionary* dict = stream_->GetDict();
  dict->RemoveFor("DecodeParms");
  dict->SetNewFor<CPdfiumName>("Filter", "FlateDecode");
  dict->SetNewFor<CPdfiumNumber>("Length", static_cast<int32_t>(packed.size()));
  dict->SetNewFor<CPdfiumNumber>("DL", static_cast<int32_t>(data.size()));
  stream_->SetData(std::move(packed), true);
  return true;
}

uint32_t CPdfEmbeddedFile::GetDataLength() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return FromSigned(CEmbeddedFileParams(stream_).GetDataLength());
}

bool CPdfEmbeddedFile::SetDataLength(uint32_t length) {
  return StoreCount<&CEmbeddedFileParams::SetDataLength>(stream_, length);
}

IPdfByteString* CPdfEmbeddedFile::GetSubtype() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewByteStringFromCString(CEmbeddedFileParams(stream_).GetSubtype().AsView());
}

bool CPdfEmbeddedFile::SetSubtype(IPdfByteString* subtype) {
  return StoreBytes<&CEmbeddedFileParams::SetSubtype>(stream_, subtype);
}

uint32_t CPdfEmbeddedFile::GetSize() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return FromSigned(CEmbeddedFileParams(stream_).GetSize());
}

bool CPdfEmbeddedFile::SetSize(uint32_t size) { return StoreCount<&CEmbeddedFileParams::SetSize>(stream_, size); }

IPdfWideString* CPdfEmbeddedFile::GetCreationDate() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewWideStringFromCString(CEmbeddedFileParams(stream_).GetCreationDate().AsView());
}

IPdfWideString* CPdfEmbeddedFile::GetModDate() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewWideStringFromCString(CEmbeddedFileParams(stream_).GetModDate().AsView());
}

bool CPdfEmbeddedFile::SetDate(IPdfWideString* date, bool creation) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!date) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return false;
  }
  const CPdfiumWideString value(ReadWideArgument(date));
  const CPdfiumWideString* stored = value.IsEmpty() ? nullptr : &value;
  CEmbeddedFileParams params(stream_);
  if (creation) {
    params.SetCreationDate(stored);
  } else {
    params.SetModDate(stored);
  }
  return true;
}

bool CPdfEmbeddedFile::SetCreationDate(IPdfWideString* date) { return SetDate(date, true); }
bool CPdfEmbeddedFile::SetModDate(IPdfWideString* date) { return SetDate(date, false); }

IPdfByteString* CPdfEmbeddedFile::GetCheckSum() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewByteStringFromCString(CEmbeddedFileParams(stream_).GetCheckSum().AsView());
}

bool CPdfEmbeddedFile::SetCheckSum(IPdfByteString* checkSum) {
  return StoreBytes<&CEmbeddedFileParams::SetCheckSum>(stream_, checkSum);
}

uint32_t CPdfEmbeddedFile::GetMacSubtype() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return static_cast<uint32_t>(CEmbeddedFileParams(stream_).GetMacSubtype());
}

bool CPdfEmbeddedFile::SetMacSubtype(uint32_t subtype) {
  return StoreCode<&CEmbeddedFileParams::SetMacSubtype>(stream_, subtype);
}

uint32_t CPdfEmbeddedFile::GetMacCreator() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return static_cast<uint32_t>(CEmbeddedFileParams(stream_).GetMacCreator());
}

bool CPdfEmbeddedFile::SetMacCreator(uint32_t creator) {
  return StoreCode<&CEmbeddedFileParams::SetMacCreator>(stream_, creator);
}

IPdfStream* CPdfEmbeddedFile::GetResourceFork() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumStream* fork = CEmbeddedFileParams(stream_).GetResourceFork();
  return fork ? NewMemoryStream(fork) : nullptr;
}

bool CPdfEmbeddedFile::SetResourceFork(IPdfStream* stream) {
  std::vector<uint8_t> data;
  bool complete = false;
  if (!ReadArgumentStream(stream, &data, &complete)) return false;
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  if (!stream_ || !pdf) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  // What was read is what is stored, so Length always matches the data; the
  // stream is indirect, as streams must be.
  auto forkDict = std::make_unique<CPdfiumDictionary>();
  forkDict->SetNewFor<CPdfiumNumber>("Length", static_cast<int32_t>(data.size()));
  auto* fork = pdf->NewIndirect<CPdfiumStream>(std::move(forkDict));
  if (!fork) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
  fork->SetData(std::move(data), false);
  CPdfiumDictionary* dict = stream_->GetDict();
  CPdfiumDictionary* params = dict->GetDictFor("Params");
  if (!params) params = dict->SetNewFor<CPdfiumDictionary>("Params");
  CPdfiumDictionary* mac = params ? params->GetDictFor("Mac") : nullptr;
  if (params && !mac) mac = params->SetNewFor<CPdfiumDictionary>("Mac");
  if (!mac || !mac->SetFor("ResFork", fork, pdf)) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
  return true;
}

CPdfEmbeddedFile* NewEmbeddedFileObject(CPdfiumStream* stream, CEngineDocument* document) {
  auto* file = new (std::nothrow) CPdfEmbeddedFile(stream, document);
  if (!file) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return file;
}
