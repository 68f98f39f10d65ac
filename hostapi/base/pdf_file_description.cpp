#include "hostapi/base/pdf_file_description.h"

#include <cstring>
#include <memory>
#include <new>

#include "api/last_error.h"
#include "hostapi/base/pdf_embedded_file.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "pdf/actions/file_dictionary.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "hostapi/base/private_ids.h"

bool CPdfFileSpecObject::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (out) *out = nullptr;
  return id == kPdfFileSpecId;
}

bool CPdfFileSpecObject::RequireDictionary() {
  if (kind_ == 1 && dict_) return true;
  SetPdfLastError(PdfErrorCode::kLoadFailed);
  return false;
}

uint32_t CPdfFileSpecObject::GetObjectNumber() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!RequireDictionary()) return 0;
  return dict_->GetObjNum();
}

IPdfWideString* CPdfFileSpecObject::GetText(bool unicode) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (kind_ == 0) {
    return NewWideStringFromCString(string_ ? string_->GetUnicodeText().AsView() : std::wstring_view());
  }
  CPdfFileSpec spec(dict_);
  return NewWideStringFromCString((unicode ? spec.GetUnicodeFileName() : spec.GetFileName()).AsView());
}

bool CPdfFileSpecObject::SetText(IPdfWideString* text, bool unicode) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!text) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return false;
  }
  const CPdfiumWideString value(ReadWideArgument(text));
  if (kind_ == 0) {
    if (!string_) {
      SetPdfLastError(PdfErrorCode::kLoadFailed);
      return false;
    }
    string_->SetUnicodeText(value.AsView());
    return true;
  }
  if (!RequireDictionary()) return false;
  CPdfFileSpec spec(dict_);
  const CPdfiumWideString* stored = value.IsEmpty() ? nullptr : &value;
  if (unicode) {
    spec.SetUnicodeFileName(stored);
  } else {
    spec.SetFileName(stored);
  }
  return true;
}

IPdfWideString* CPdfFileSpecObject::GetFileName() { return GetText(false); }
bool CPdfFileSpecObject::SetFileName(IPdfWideString* name) { return SetText(name, false); }
IPdfWideString* CPdfFileSpecObject::GetUnicodeFileName() { return GetText(true); }
bool CPdfFileSpecObject::SetUnicodeFileName(IPdfWideString* name) { return SetText(name, true); }

IPdfByteString* CPdfFileSpecObject::GetPlatformName(const char* platform) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!RequireDictionary()) return nullptr;
  return NewByteStringFromCString(CPdfFileSpec(dict_).GetPlatformFileName(platform).AsView());
}

bool CPdfFileSpecObject::SetPlatformName(const char* platform, IPdfByteString* name) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!name) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return false;
  }
  if (!RequireDictionary()) return false;
  const CPdfiumByteString bytes(ReadByteArgument(name));
  CPdfFileSpec(dict_).SetPlatformFileName(platform, bytes.IsEmpty() ? nullptr : &bytes);
  return true;
}

IPdfByteString* CPdfFileSpecObject::GetDosFileName() { return GetPlatformName("DOS"); }
bool CPdfFileSpecObject::SetDosFileName(IPdfByteString* name) { return SetPlatformName("DOS", name); }
IPdfByteString* CPdfFileSpecObject::GetMacFileName() { return GetPlatformName("Mac"); }
bool CPdfFileSpecObject::SetMacFileName(IPdfByteString* name) { return SetPlatformName("Mac", name); }
IPdfByteString* CPdfFileSpecObject::GetUnixFileName() { return GetPlatformName("Unix"); }
bool CPdfFileSpecObject::SetUnixFileName(IPdfByteString* name) { return SetPlatformName("Unix", name); }

bool CPdfFileSpecObject::GetFileID(uint8_t* first, uint8_t* second) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!RequireDictionary()) return false;
  if (!first || !second) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return false;
  }
  // Identifiers shorter than 16 bytes or fewer than two count as absent.
  if (!CPdfFileSpec(dict_).GetFileID(first, second)) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return false;
  }
  return true;
}

bool CPdfFileSpecObject::SetFileID(const uint8_t* first, const uint8_t* second) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!RequireDictionary()) return false;
  if (!first || !second) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return false;
  }
  CPdfFileSpec(dict_).SetFileID(first, second, false);
  return true;
}

bool CPdfFileSpecObject::RemoveFileID() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!RequireDictionary()) return false;
  CPdfFileSpec(dict_).SetFileID(nullptr, nullptr, true);
  return true;
}

bool CPdfFileSpecObject::GetVolatile() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (kind_ == 1 && dict_ && CPdfFileSpec(dict_).GetVolatile()) return true;
  SetPdfLastError(PdfErrorCode::kLoadFailed);
  return false;
}

bool CPdfFileSpecObject::SetVolatile(bool isVolatile) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!RequireDictionary()) return false;
  CPdfFileSpec(dict_).SetVolatile(isVolatile);
  return true;
}

IPdfWideString* CPdfFileSpecObject::GetDescription() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!RequireDictionary()) return nullptr;
  return NewWideStringFromCString(CPdfFileSpec(dict_).GetDescription().AsView());
}

bool CPdfFileSpecObject::SetDescription(IPdfWideString* description) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!description) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return false;
  }
  if (!RequireDictionary()) return false;
  const CPdfiumWideString value(ReadWideArgument(description));
  CPdfFileSpec(dict_).SetDescription(value.IsEmpty() ? nullptr : &value);
  return true;
}

IPdfEmbeddedFile* CPdfFileSpecObject::GetEmbeddedFile() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!RequireDictionary()) return nullptr;
  const CPdfiumDictionary* files = CPdfFileSpec(dict_).GetEmbeddedFiles();
  CPdfiumStream* stream = files ? files->GetStreamFor("F") : nullptr;
  if (!stream) return nullptr;
  return NewEmbeddedFileObject(stream, document_);
}

IPdfEmbeddedFile* CPdfFileSpecObject::CreateEmbeddedFile() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  if (!pdf) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  if (!RequireDictionary()) return nullptr;
  // Type is written on both: readers require it of a file specification
  // that holds EF, and of the embedded-file stream.
  auto streamDict = std::make_unique<CPdfiumDictionary>();
  streamDict->SetNewFor<CPdfiumName>("Type", "EmbeddedFile");
  streamDict->SetNewFor<CPdfiumNumber>("Length", 0);
  auto* stream = pdf->NewIndirect<CPdfiumStream>(std::move(streamDict));
  if (!stream) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  auto* files = dict_->SetNewFor<CPdfiumDictionary>("EF");
  if (!files) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  files->SetFor("F", stream, pdf);
  if (!dict_->KeyExist("Type")) dict_->SetNewFor<CPdfiumName>("Type", "Filespec");
  return NewEmbeddedFileObject(stream, document_);
}

CPdfFileSpecObject* NewFileSpecObject(CPdfiumDictionary* dict, CEngineDocument* document) {
  auto* spec = new (std::nothrow) CPdfFileSpecObject(dict, nullptr, document);
  if (!spec) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return spec;
}

CPdfFileSpecObject* NewStringFileSpecObject(CPdfiumString* string, CEngineDocument* document) {
  auto* spec = new (std::nothrow) CPdfFileSpecObject(nullptr, string, document);
  if (!spec) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return spec;
}

CPdfFileSpecObject* GetFileSpecImpl(IPdfFileSpec* spec) {
  void* unused = nullptr;
  if (!spec || !spec->QueryInterface(kPdfFileSpecId, &unused)) return nullptr;
  auto* own = static_cast<CPdfFileSpecObject*>(spec);
  own->AddRef();
  return own;
}
