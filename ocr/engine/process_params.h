#pragma once

// CProcessParams: one set of the engine's processing parameters for one
// engine: how images are prepared, the language factory, page processing
// with its four steps and the recognition parameters that carry the
// languages, document processing (what IOcrDocument::Process is given) and
// the searchable-PDF export. Every object field holds one reference.
// Initialised for page recognition (Init) or for short field texts
// (InitForDataExtraction); ApplyPageParams wires the page-level objects
// into the document-level one before each recognition.

#include <cstdint>

#include "ocr/engine/fr_engine_string.h"
#include "platform/ocr/ocr_counted.h"
#include "platform/ocr/ocr_engine.h"

struct CProcessParams {
  CProcessParams() = default;
  ~CProcessParams();
  CProcessParams(const CProcessParams&) = delete;
  CProcessParams& operator=(const CProcessParams&) = delete;

  // 0 when the set was made (or already belongs to `engine`), -1 when an
  // engine call failed (logged; the objects made so far stay, and a
  // second Init with the same engine does nothing).
  int32_t Init(ocr::IOcrEngine* engine);
  // The fixed set for recognising field texts in the `count` (at least 1)
  // languages of `codes`; only the document-processing parameters are
  // kept. False when an engine call failed (logged).
  bool InitForDataExtraction(ocr::IOcrEngine* engine, const uint32_t* codes, uint32_t count);
  // Wires the page steps and the recognition parameters into the page
  // processing and that into the document processing; throws
  // ztOCR::CAbbyyException on an engine failure or a set not initialised.
  void ApplyPageParams();
  // Makes language `code` the recognition language (by name); throws as
  // ApplyPageParams.
  void SetRecognitionLanguage(uint32_t code);
  // True when no engine object was made.
  bool IsEmpty() const;

  ocr::IOcrEngine* engine = nullptr;
  ocr::OcrPtr<ocr::IOcrParams> prepareImageMode;
  ocr::OcrPtr<ocr::IOcrLanguageFactory> languageFactory;
  ocr::OcrPtr<ocr::IOcrParams> pageProcessingParams;
  ocr::OcrPtr<ocr::IOcrParams> pageStep1Params;
  ocr::OcrPtr<ocr::IOcrParams> recognitionParams;
  ocr::OcrPtr<ocr::IOcrParams> pageStep2Params;
  ocr::OcrPtr<ocr::IOcrParams> spareParams;
  ocr::OcrPtr<ocr::IOcrParams> pdfExportParams;
  ocr::OcrPtr<ocr::IOcrParams> pageStep3Params;
  ocr::OcrPtr<ocr::IOcrParams> pageAuxParams;
  ocr::OcrPtr<ocr::IOcrParams> pageStep4Params;
  ocr::OcrPtr<ocr::IOcrParams> documentProcessingParams;
  // The language set last by SetRecognitionLanguage (empty at first).
  CFREngineString languageText{L""};
};

// Makes the languages of `codes` (joined by ",", or with a count of 0 the
// language set last by SetRecognitionLanguage) the recognition languages.
// Without an engine it logs "Can not set languages without an valid
// engine." and changes nothing; an engine failure throws.
void SetRecogniseLanguages(CProcessParams* params, const uint32_t* codes, uint32_t count);

// A new engine string with the name of language `code`.
CFREngineString GetLanguageName(uint32_t code);
