#pragma once

// COcrPdfProcessor: one engine document driven from an image file to a
// searchable PDF: Init (image preparation, page parameters, a new engine
// document with the processor's events advised), AddImageFile, Process,
// ExportPDFFile, Close. Each step traces and answers true or false.

#include <cstdint>
#include <memory>
#include <string>

#include "hostapi/ocr/ocr_processor_callback.h"
#include "ocr/engine/process_params.h"
#include "platform/ocr/ocr_counted.h"
#include "platform/ocr/ocr_engine.h"

class COcrPdfProcessor {
 public:
  // Neither is owned; the parameters belong to the caller's session.
  COcrPdfProcessor(ocr::IOcrEngine* engine, CProcessParams* params);
  ~COcrPdfProcessor();
  COcrPdfProcessor(const COcrPdfProcessor&) = delete;
  COcrPdfProcessor& operator=(const COcrPdfProcessor&) = delete;

  bool Init();
  bool Process();
  // Sets the image preparation's resolution for later additions (the
  // resolution Init uses stays).
  void set_dpi(int64_t dpi);
  bool AddImageFile(const std::wstring& path);
  bool ExportPDFFile(const std::wstring& path);
  // The page turn the engine found on the last page: 0, 90, 180 or 270.
  int32_t GetDetectedRotation();
  void Close();

  int32_t GetResolution() const { return resolution_; }
  ocr::IOcrDocument* GetDocument() const { return document_.Get(); }

 private:
  void Unadvise();

  ocr::IOcrEngine* engine_;
  ocr::OcrPtr<ocr::IOcrDocument> document_;
  COcrProcessorCallback callback_;
  ocr::IOcrDocument* advised_ = nullptr;
  uint32_t cookie_ = 0;
  CProcessParams* params_;
  int32_t resolution_ = 288;
};

// A processor in a shared handle.
std::shared_ptr<COcrPdfProcessor> MakeOcrPdfProcessor(ocr::IOcrEngine* engine, CProcessParams* params);
