#pragma once

// COcrFieldRecognizer: the host's form-field recogniser
// (IOcrFieldRecognizer). For each listed field it renders the field's
// rectangle at up to six resolutions, has the engine read each image,
// keeps the text with the most characters the engine accepts (then the
// higher mean confidence) and hands it to the host's sink. The resolution
// that won is remembered per field: later runs render the field only
// there. Page and field problems go to the sink; named failures are
// traced.

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/ocr_field_recognizer.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_renderer.h"
#include "ocr/engine/ocr_init.h"
#include "ocr/engine/process_params.h"

namespace ocr {
class IOcrPlainText;
}

// One listed field.
struct OcrFieldRecord {
  int64_t page = 0;  // low 32 bits: the page index
  int32_t language = 5;
  int32_t option1 = 0;
  int32_t option2 = 0;
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  int64_t key = 0;
  // The resolutions to try: [firstScale, endScale) of the resolution list.
  int32_t firstScale = 0;
  int32_t endScale = 6;

  int32_t PageIndex() const { return static_cast<int32_t>(static_cast<uint32_t>(page & 0xFFFFFFFF)); }
};

// A clipped field rectangle, top-left origin, in points.
struct OcrFieldRegion {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

class COcrFieldRecognizer final : public CPdfRefCounted<IOcrFieldRecognizer> {
 public:
  COcrFieldRecognizer();

  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int32_t SetFieldMetaInfoList(IFieldMetaInfoList* list) override;
  int32_t ProcessDocument(IPdfDocument* document, IFieldTextSink* sink) override;
  void Cancel() override { cancelled_.store(true); }

  // The steps, public for tests.
  // The field's rectangle clipped to the page's displayed size; all zeros
  // without a page or for an index that names no field.
  OcrFieldRegion GetFieldRegion(IPdfPage* page, int32_t fieldIndex) const;
  // The region rendered at the current scale in `format`; null when it
  // cannot be made (a refused size is reported to the sink as 11).
  IPdfBitmapObject* GetFieldRegionPixmap(IPdfPage* page, const OcrFieldRegion& region, uint32_t format);
  // Recognises one field image; an OcrErrorCode.
  int32_t RecognizeFieldText(IPdfBitmapObject* bitmap);
  // Weighs one recognised text against the field's best; false when the
  // text is missing or empty.
  bool ReportFieldText(ocr::IOcrPlainText* text);

  // The scale the next pixmap is made at (an index of kResolutions).
  void SetCurrentScale(int32_t index) { scaleIndex_ = index; }
  void SetSink(IFieldTextSink* sink) { sink_ = sink; }
  const std::vector<OcrFieldRecord>& Records() const { return records_; }
  // The languages the data-extraction parameters were last set for.
  const std::vector<uint32_t>& Languages() const { return languages_; }
  static constexpr int32_t kScaleCount = 6;
  static const int32_t kResolutions[kScaleCount];

 private:
  ~COcrFieldRecognizer() override;

  void ProcessField(IPdfPage* page, int32_t fieldIndex, float* counter);

  COCRInit init_;
  std::atomic<bool> cancelled_{false};
  CProcessParams params_;
  std::vector<OcrFieldRecord> records_;
  std::map<int32_t, std::vector<int32_t>> pageMap_;
  IPdfDocument* document_ = nullptr;
  IFieldTextSink* sink_ = nullptr;
  PdfRef<IPdfFactory> factory_;
  PdfRef<IPdfRenderer> renderer_;
  std::vector<int32_t> resolutions_;
  std::vector<float> scales_;
  std::wstring bestText_;
  int32_t scaleIndex_ = 0;
  int32_t fieldIndex_ = 0;
  int32_t bestAccepted_ = -1;
  int32_t bestMean_ = 0;
  int32_t bestFlagged_ = -1;
  std::vector<uint32_t> languages_;
};

// A new field recogniser with one reference (the OCR factory's maker);
// null when memory runs out.
IOcrFieldRecognizer* NewOcrFieldRecognizer();
