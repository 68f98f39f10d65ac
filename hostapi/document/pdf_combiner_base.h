#pragma once

// CPdfCombinerBase: the slots both public combiners answer alike. A list
// of 1-based page numbers becomes the 0-based indexes AppendPageIndexes
// takes, and each property slot hands its Info key to the combiner's own
// SetText or SetDate.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_combiner.h"
#include "pdf/writer/save/document_encryptor.h"

class CPdfCombinerBase : public CPdfRefCounted<IPdfCombiner> {
 public:
  // A negative count is refused; a null list or a count of 0 takes every
  // page.
  uint32_t AppendPages(IPdfDocument* source, const int32_t* pages, int32_t count, IPdfStream* work,
                       IPdfWideString* title, IPdfProgress* progress) final;
  bool SetAuthor(IPdfWideString* value) final { return SetText("Author", value); }
  bool SetCreationDate(IPdfByteString* value) final { return SetDate("CreationDate", value); }
  bool SetCreator(IPdfWideString* value) final { return SetText("Creator", value); }
  bool SetKeywords(IPdfWideString* value) final { return SetText("Keywords", value); }
  bool SetModDate(IPdfByteString* value) final { return SetDate("ModDate", value); }
  bool SetProducer(IPdfWideString* value) final { return SetText("Producer", value); }
  bool SetSubject(IPdfWideString* value) final { return SetText("Subject", value); }
  bool SetTitle(IPdfWideString* value) final { return SetText("Title", value); }
  // Keeps the encryptor the security object asks for, for the next Open.
  bool SetSecurity(IPdfSecurity* security) final;

 protected:
  ~CPdfCombinerBase() override = default;
  // The text property of the Info key `key` (Author, Creator, Keywords,
  // Producer, Subject or Title).
  virtual bool SetText(const char* key, IPdfWideString* value) = 0;
  // The date property of the Info key `key` (CreationDate or ModDate).
  virtual bool SetDate(const char* key, IPdfByteString* value) = 0;

  // The encryptor of the files begun from now on; empty: none.
  DocumentEncryptorHandle encryptor_;
};
