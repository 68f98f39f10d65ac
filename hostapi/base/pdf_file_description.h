#pragma once

// CPdfFileSpecObject: the public file specification, over a file
// specification dictionary (dictionary kind) or over the string object
// that names a file (string kind). It owns neither; the document record is
// used only to make a new embedded-file stream. The document must outlive
// the object.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_embedded_files.h"
#include "hostapi/base/private_ids.h"

class CEngineDocument;
class CPdfiumDictionary;
class CPdfiumString;

class CPdfFileSpecObject final : public CPdfRefCounted<IPdfFileSpec> {
 public:
  CPdfFileSpecObject(CPdfiumDictionary* dict, CPdfiumString* string, CEngineDocument* document)
      : dict_(dict), string_(string), kind_(dict ? 1 : 0), document_(document) {}

  // True only for kPdfFileSpecId; hands nothing out.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;

  uint32_t GetObjectNumber() override;
  IPdfWideString* GetFileName() override;
  bool SetFileName(IPdfWideString* name) override;
  IPdfWideString* GetUnicodeFileName() override;
  bool SetUnicodeFileName(IPdfWideString* name) override;
  IPdfByteString* GetDosFileName() override;
  bool SetDosFileName(IPdfByteString* name) override;
  IPdfByteString* GetMacFileName() override;
  bool SetMacFileName(IPdfByteString* name) override;
  IPdfByteString* GetUnixFileName() override;
  bool SetUnixFileName(IPdfByteString* name) override;
  bool GetFileID(uint8_t* first, uint8_t* second) override;
  bool SetFileID(const uint8_t* first, const uint8_t* second) override;
  bool RemoveFileID() override;
  bool GetVolatile() override;
  bool SetVolatile(bool isVolatile) override;
  IPdfWideString* GetDescription() override;
  bool SetDescription(IPdfWideString* description) override;
  IPdfEmbeddedFile* GetEmbeddedFile() override;
  IPdfEmbeddedFile* CreateEmbeddedFile() override;

  // Null for the string kind.
  CPdfiumDictionary* GetDict() const { return kind_ == 1 ? dict_ : nullptr; }
  // Null for the dictionary kind.
  CPdfiumString* GetStringObject() const { return kind_ == 0 ? string_ : nullptr; }
  CEngineDocument* GetDocument() const { return document_; }
  // Holds a reference on `owner`, the object whose private dictionary holds
  // the file specification, for as long as this object lives.
  void KeepOwner(IPdfUnknown* owner) { owner_ = PdfRef<IPdfUnknown>::Share(owner); }

 private:
  ~CPdfFileSpecObject() override = default;

  // Sets 0x80131501 and returns false on the string kind.
  bool RequireDictionary();
  IPdfWideString* GetText(bool unicode);
  bool SetText(IPdfWideString* text, bool unicode);
  IPdfByteString* GetPlatformName(const char* platform);
  bool SetPlatformName(const char* platform, IPdfByteString* name);

  CPdfiumDictionary* dict_;
  CPdfiumString* string_;
  uint32_t kind_;
  CEngineDocument* document_;
  PdfRef<IPdfUnknown> owner_;
};

// New objects of the two kinds; null with 0x8007000e when they cannot be
// allocated.
CPdfFileSpecObject* NewFileSpecObject(CPdfiumDictionary* dict, CEngineDocument* document);
CPdfFileSpecObject* NewStringFileSpecObject(CPdfiumString* string, CEngineDocument* document);

// `spec` as one of the library's file specifications, with a reference
// added; null for anything else.
CPdfFileSpecObject* GetFileSpecImpl(IPdfFileSpec* spec);
