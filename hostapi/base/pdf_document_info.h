#pragma once

// CPdfDocumentInfo: the information dictionary of a loaded document, read
// and changed through the engine's CPdfDocInfo handle. The getters answer
// new string objects (an absent entry gives an empty one). Each setter
// changes the Info entry and keeps the XMP packet in step: the document's
// current packet is parsed, the one matching property replaced and the
// record written back over that packet, so its other properties (and
// packets stored since this object was made) survive. SetMetadata stores
// a host's packet as it is; GetMetadata hands the stored packet out as a
// read-only stream; RemoveInfo drops the trailer's Info entry.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_document.h"
#include "pdf/model/pdf_doc_info.h"
#include "pdf/model/xmp_metadata.h"

#include <string>
#include <string_view>

// The XMP form of a PDF date ("D:YYYYMMDDHHmmSS+HH'mm'" and its shorter
// forms): "YYYY-MM-DDTHH:mm:SS+HH:mm" as far as the date goes. Empty when
// the text is no PDF date.
std::string PdfDateToXmpText(std::string_view date);

class CPdfDocumentInfo final : public CPdfRefCounted<IPdfDocumentInfo> {
 public:
  explicit CPdfDocumentInfo(const CPdfDocInfo& info) : info_(info) {}

  uint32_t GetFileVersion() override;
  IPdfWideString* GetAuthor() override;
  bool SetAuthor(IPdfWideString* text) override;
  IPdfByteString* GetCreationDate() override;
  bool SetCreationDate(IPdfByteString* date) override;
  IPdfWideString* GetCreator() override;
  bool SetCreator(IPdfWideString* text) override;
  IPdfWideString* GetKeywords() override;
  bool SetKeywords(IPdfWideString* text) override;
  IPdfByteString* GetModDate() override;
  bool SetModDate(IPdfByteString* date) override;
  IPdfWideString* GetProducer() override;
  bool SetProducer(IPdfWideString* text) override;
  IPdfWideString* GetSubject() override;
  bool SetSubject(IPdfWideString* text) override;
  IPdfWideString* GetTitle() override;
  bool SetTitle(IPdfWideString* text) override;
  IPdfStream* GetMetadata() override;
  bool SetMetadata(IPdfStream* stream) override;
  bool RemoveInfo() override;

 private:
  ~CPdfDocumentInfo() override = default;
  // Replaces one property of the XMP packet; false when no packet could
  // be written.
  bool UpdateXmp(void (*change)(CXmpMetadata* record, const void* value), const void* value);
  // Writes `value` to `field` of the packet's document properties; the
  // last error cleared when it is stored, else 0x80131509.
  template <class Value>
  bool UpdateXmpField(Value CXmpDocumentProperties::*field, const Value& value);
  bool SetTextProperty(IPdfWideString* text, void (CPdfDocInfo::*setter)(const CPdfiumWideString&) const,
                       std::wstring CXmpDocumentProperties::*field);
  bool SetDateProperty(IPdfByteString* date, void (CPdfDocInfo::*setter)(const CPdfiumByteString&) const,
                       CXmpDateTime CXmpDocumentProperties::*field);

  CPdfDocInfo info_;
};
