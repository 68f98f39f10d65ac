#pragma once

// CPdfDocumentInfo: the information dictionary of a loaded document, read
// through the engine's CPdfDocInfo handle. The getters answer new string
// objects (an absent entry gives an empty one). Changing the information
// (the setters, the metadata stream, RemoveInfo) is not implemented in this
// build: those operations answer false or null with 0x80004001.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_document.h"
#include "pdf/model/pdf_doc_info.h"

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

  CPdfDocInfo info_;
};
