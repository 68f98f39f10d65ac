#pragma once

// COcrPageEngine: the OCR engine wrapper behind the layout pipeline's OCR
// step. It opens page images into engine documents kept under keys ("0",
// "1", ... in opening order, never reused), recognises a page of an open
// image with the processing parameters' four page steps, and lets the
// page-content extractor fill the layout page. Opening throws
// ztOCR::CAbbyyException on an engine failure; recognition answers -1.
// Made by CreateOcrPageEngine, deleted by Destroy.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ocr/engine/process_params.h"
#include "ocr/recognition/ocr_password_source.h"
#include "platform/ocr/ocr_counted.h"
#include "platform/ocr/ocr_engine.h"

class CLayoutPage;

class COcrPageEngine {
 public:
  // Over `engine` (not owned) and the processing parameters (not owned),
  // initialised for that engine when it is not null.
  COcrPageEngine(ocr::IOcrEngine* engine, uint32_t option, CProcessParams* params);
  virtual ~COcrPageEngine();
  COcrPageEngine(const COcrPageEngine&) = delete;
  COcrPageEngine& operator=(const COcrPageEngine&) = delete;

  // Stores the option word; 1.
  virtual int32_t SetOption(uint32_t option);
  // Makes `code` the recognition language; 0, or -1 on an engine error.
  virtual int32_t SetLanguage(uint32_t code);
  // Makes the listed languages the recognition languages (an empty list
  // changes nothing); 0, or -1 on an engine error.
  virtual int32_t SetLanguages(const std::vector<uint32_t>& codes);
  // The engine's page count of the file; throws on an engine failure.
  virtual int32_t QueryFile(const std::wstring& path, IOcrPasswordSource* source);
  // Opens the file (asking `source` for passwords unless it is empty),
  // writes its key and page count; 0. Throws on an engine failure, with
  // nothing recorded.
  virtual int32_t OpenImageFile(const std::wstring& path, std::wstring* key, uint64_t* pageCount,
                                const uint8_t* skipTables, IOcrPasswordSource* source);
  // Recognises page `pageNumber` (from 1) of the open file `key` into
  // `page`; 0, or -1 for a key that is not open and on any engine failure.
  virtual int32_t RecognizePage(const std::wstring& key, int64_t pageNumber, CLayoutPage& page,
                                const uint8_t* skipTables, const std::function<void()>& unused);
  // Closes every open file.
  virtual void CloseAll();
  // Closes one file; unknown keys are ignored.
  virtual void CloseImageFile(const std::wstring& key);
  // Deletes the wrapper.
  virtual void Destroy();

  uint32_t Option() const { return option_; }
  size_t OpenFileCount() const { return files_.size(); }
  uint32_t Language() const { return language_; }
  const std::vector<uint32_t>& Languages() const { return languages_; }

 private:
  struct OpenFile {
    ocr::OcrPtr<ocr::IOcrDocument> document;
    ocr::OcrPtr<ocr::IOcrPages> pages;
  };

  ocr::IOcrEngine* engine_;
  uint64_t openCounter_ = 0;
  std::map<std::wstring, OpenFile> files_;
  std::map<std::wstring, uint8_t> tableFlags_;
  uint32_t option_;
  uint32_t language_ = 0;
  std::vector<uint32_t> languages_;
  CProcessParams* params_;
};

// Stores a new page engine in *out; 0, or -1 for a null out pointer.
int32_t CreateOcrPageEngine(COcrPageEngine** out, ocr::IOcrEngine* engine, uint32_t option, CProcessParams* params);
