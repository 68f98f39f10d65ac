#pragma once

// CPdfSignature: the public signature over one signature dictionary of a
// loaded document (neither owned; the document must outlive the object).

#include <cstdint>
#include <string_view>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_signature.h"
#include "hostapi/base/private_ids.h"

class CEngineDocument;
class CPdfiumDictionary;

class CPdfSignature final : public CPdfRefCounted<IPdfSignature> {
 public:
  CPdfSignature(CPdfiumDictionary* dict, CEngineDocument* document) : dict_(dict), document_(document) {}

  // True only for kPdfSignatureId; hands nothing out.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;

  IPdfWideString* GetLocation() override { return GetText("Location"); }
  bool SetLocation(IPdfWideString* location) override { return SetText("Location", location); }
  IPdfWideString* GetReason() override { return GetText("Reason"); }
  bool SetReason(IPdfWideString* reason) override { return SetText("Reason", reason); }
  IPdfWideString* GetSigningTime() override;
  bool SetSigningTime(IPdfWideString* time) override { return SetText("M", time); }
  IPdfWideString* GetContactInfo() override { return GetText("ContactInfo"); }
  bool SetContactInfo(IPdfWideString* contact) override { return SetText("ContactInfo", contact); }
  IPdfList* GetByteRange() override { return GetIntegers("ByteRange"); }
  bool GetByteRangeSpan(uint64_t* offset, uint64_t* length) override { return GetSpan("ByteRange", offset, length); }
  IPdfByteString* GetFilter() override;
  bool SetFilter(IPdfByteString* filter) override;
  IPdfByteString* GetSubFilter() override;
  bool SetSubFilter(IPdfByteString* subFilter) override;
  IPdfWideString* GetName() override { return GetText("Name"); }
  bool SetName(IPdfWideString* name) override { return SetText("Name", name); }
  IPdfList* GetChanges() override { return GetIntegers("Changes"); }
  bool SetChanges(IPdfList* changes) override;
  bool GetContentsSpan(uint64_t* offset, uint64_t* length) override { return GetSpan("Contents", offset, length); }
  IPdfByteString* GetContents() override;
  IPdfList* GetCert() override;
  bool SetCert(IPdfList* certificates) override;
  uint32_t GetModificationState() override;

 private:
  ~CPdfSignature() override = default;

  IPdfWideString* GetText(std::string_view key);
  bool SetText(std::string_view key, IPdfWideString* text);
  IPdfList* GetIntegers(std::string_view key);
  bool GetSpan(std::string_view key, uint64_t* offset, uint64_t* length);

  CPdfiumDictionary* dict_;
  CEngineDocument* document_;
};

// A new signature object over `dict`; null with 0x8007000e when it cannot
// be allocated.
IPdfSignature* NewSignature(CPdfiumDictionary* dict, CEngineDocument* document);
// The library's signature behind `object` with a reference added; null for
// anything else.
CPdfSignature* GetSignatureImpl(IPdfUnknown* object);
