#pragma once

// CWatermarkFormSource: a page of a PDF file (an in-memory copy of the
// whole file, its password and the page number) or the objects of an
// existing form, drawn as a form.

#include <cstdint>
#include <string>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_watermark_source.h"
#include "hostapi/watermark/options/read_only_buffer_stream.h"

class CWatermarkFormSource final : public CPdfRefCounted<IPdfWatermarkFormSource> {
 public:
  explicit CWatermarkFormSource(uint32_t kind) : kind_(kind) {}

  uint32_t GetSourceType() override;
  IPdfWatermarkSource* Clone() override;
  bool IsEqual(IPdfWatermarkSource* other) override;
  uint32_t GetKind() override;
  IPdfStream* GetStream() override;
  // Streams larger than kMaxFormSourceFileBytes are refused like a short
  // read (false, last error 0).
  bool SetStream(IPdfStream* stream) override;
  int64_t GetPageNumber() override;
  bool SetPageNumber(int64_t page) override;
  IPdfByteString* GetPassword() override;
  bool SetPassword(IPdfByteString* password) override;
  bool Validate(IPdfUnknown* ignored) override;
  IPdfPageObjectList* GetPageObjects() override;
  bool SetPageObjects(IPdfPageObjectList* objects) override;

 private:
  ~CWatermarkFormSource() override = default;

  uint32_t kind_;
  PdfRef<CReadOnlyBufferStream> stream_;
  std::string password_;
  PdfRef<IPdfPageObjectList> pageObjects_;
  int64_t pageNumber_ = 0;
};
