/*
 * Drives one engine document through recognition: Init prepares the image settings and creates the
 * document, images are added, Process recognises them and ExportPDFFile writes the result. Adding,
 * recognising and exporting fail without the document that Init creates. The image settings live
 * in the caller's parameter object, so Init and set_dpi both write to it and AddImageFile passes
 * it to the engine. An engine call counts as failed when its result is negative.
 */
#include "hostapi/ocr/ocr_pdf_processor.h"

#include "api/logger.h"
#include "api/utf8_conversion.h"
#include "hostapi/ocr/ocr_trace.h"
#include "ocr/engine/abbyy_exception.h"
#include "ocr/engine/fr_engine_string.h"

namespace {

void Trace(const std::string& text) { OcrTrace(nsUtility::kLogWarning, text); }

std::string Utf8(const std::wstring& text) {
  std::string out;
  WideToUtf8(text.data(), text.size(), &out);
  return out;
}

// The turn of the first text block of `page` that reports one, in degrees
// clockwise; -1 when no block does.
int32_t PageTurn(ocr::IOcrPage* page) {
  ocr::OcrPtr<ocr::IOcrLayout> layout;
  if (page->GetLayout(layout.Out()) < 0 || !layout) return -1;
  ocr::OcrPtr<ocr::IOcrBlocks> blocks;
  if (layout->GetBlocks(blocks.Out()) < 0 || !blocks) return -1;
  int32_t count = 0;
  if (blocks->GetCount(&count) < 0) return -1;
  for (int32_t i = 0; i < count; ++i) {
    ocr::OcrPtr<ocr::IOcrBlock> block;
    // A block that cannot be fetched, has no text part or gives no orientation is passed over, so
    // a block without text ahead of the others does not hide the turn of the text after it.
    if (blocks->GetItem(i, block.Out()) < 0 || !block) continue;
    ocr::OcrPtr<ocr::IOcrTextBlock> text;
    if (block->GetTextBlock(text.Out()) < 0 || !text) continue;
    int32_t rotation = 0;
    int32_t direction = 0;
    if (text->GetOrientation(&rotation, &direction) < 0) continue;
    // The record counts quarter turns clockwise.
    return rotation == 1 ? 90 : rotation == 2 ? 180 : rotation == 3 ? 270 : 0;
  }
  return -1;
}

}  // namespace

COcrPdfProcessor::COcrPdfProcessor(ocr::IOcrEngine* engine, CProcessParams* params) : engine_(engine), params_(params) {}

// The engine was given the address of callback_, so the subscription must end before the members
// are destroyed.
COcrPdfProcessor::~COcrPdfProcessor() { Unadvise(); }

void COcrPdfProcessor::Unadvise() {
  if (advised_) advised_->Unadvise(cookie_);
  advised_ = nullptr;
  cookie_ = 0;
}

bool COcrPdfProcessor::Init() {
  Trace("Init");
  if (!engine_ || !params_) {
    Trace("OCR Init Failed");
    return false;
  }
  if (!params_->prepareImageMode) {
    Trace("OCR Init Prepare Image Mode Failed");
    return false;
  }
  {
    ocr::OcrPtr<ocr::IOcrParams> prepare = params_->prepareImageMode;
    prepare->SetValue(ocr::kPrepareImageOverwriteResolution, ocr::kOcrTrue);
    prepare->SetValue(ocr::kPrepareImageDetectOrientation, ocr::kOcrFalse);
    // Every Init puts the resolution back to resolution_ (288), so a set_dpi call has to come
    // after Init to have an effect.
    prepare->SetValue(ocr::kPrepareImageXResolution, resolution_);
    prepare->SetValue(ocr::kPrepareImageYResolution, resolution_);
  }
  try {
    params_->ApplyPageParams();
  } catch (const ztOCR::CAbbyyException& e) {
    std::wstring text = e.Text();
    nsUtility::LogMessageW(0, text.c_str(), __FILE__, "Init", 422);
    return false;
  }
  if (!params_->pdfExportParams) {
    Trace("OCR Init PDF Export Params Failed");
    return false;
  }
  document_.Reset();
  if (engine_->CreateDocument(document_.Out()) < 0 || !document_) {
    document_.Reset();
    Trace("OCR Init FRDocument Failed");
    return false;
  }
  Unadvise();
  uint32_t cookie = 0;
  document_->Advise(&callback_, &cookie);
  // The subscription is remembered as document and cookie together, because ending it takes both.
  advised_ = document_.Get();
  cookie_ = cookie;
  Trace("OCR Init Successfully");
  return true;
}

bool COcrPdfProcessor::Process() {
  Trace("Process");
  if (!document_ || !params_) {
    Trace("OCR Process Failed");
    return false;
  }
  ocr::OcrPtr<ocr::IOcrParams> processing = params_->documentProcessingParams;
  return document_->Process(processing.Get()) >= 0;
}

void COcrPdfProcessor::set_dpi(int64_t dpi) {
  Trace("set_dpi:" + std::to_string(dpi));
  if (!params_ || !params_->prepareImageMode) return;
  ocr::OcrPtr<ocr::IOcrParams> prepare = params_->prepareImageMode;
  prepare->SetValue(ocr::kPrepareImageXResolution, static_cast<int32_t>(dpi));
  prepare->SetValue(ocr::kPrepareImageYResolution, static_cast<int32_t>(dpi));
}

bool COcrPdfProcessor::AddImageFile(const std::wstring& path) {
  Trace("AddImageFile:" + Utf8(path));
  if (!document_ || path.empty()) {
    Trace("OCR Processor AddImage Failed");
    return false;
  }
  CFREngineString text(path);
  // prepareImageMode goes along with each image, so the resolution has to be set before this call.
  return document_->AddImageFile(text.Get(), params_ ? params_->prepareImageMode.Get() : nullptr, nullptr) >= 0;
}

bool COcrPdfProcessor::ExportPDFFile(const std::wstring& path) {
  Trace("ExportPDFFile:" + Utf8(path));
  if (!document_) {
    Trace("OCR Processor Export PDF Failed");
    return false;
  }
  CFREngineString text(path);
  return document_->Export(text.Get(), ocr::kOcrExportPdf, params_ ? params_->pdfExportParams.Get() : nullptr) >= 0;
}

int32_t COcrPdfProcessor::GetDetectedRotation() {
  if (!engine_ || !document_) return 0;
  ocr::OcrPtr<ocr::IOcrPages> pages;
  if (document_->GetPages(pages.Out()) < 0 || !pages) return 0;
  int32_t count = 0;
  if (pages->GetCount(&count) < 0) return 0;
  int32_t degrees = 0;
  for (int32_t i = 0; i < count; ++i) {
    ocr::OcrPtr<ocr::IOcrPage> page;
    if (pages->GetItem(i, page.Out()) < 0 || !page) {
      degrees = 0;
      continue;
    }
    int32_t turn = PageTurn(page.Get());
    // Later pages overwrite earlier ones and an unknown turn counts as 0: two pages reporting 90
    // and then -1 give 0, not 90.
    degrees = turn < 0 ? 0 : turn;
  }
  return degrees;
}

void COcrPdfProcessor::Close() {
  Trace("Close");
  if (!document_) return;
  // Events are detached first, so that closing the document does not call back into callback_.
  // document_ itself is kept until the next Init replaces it.
  Unadvise();
  document_->Close();
}

std::shared_ptr<COcrPdfProcessor> MakeOcrPdfProcessor(ocr::IOcrEngine* engine, CProcessParams* params) {
  return std::make_shared<COcrPdfProcessor>(engine, params);
}
