#pragma once

// The OCR engine framework as the library drives it: an engine object that
// makes engine documents and the export-parameter objects of five format
// families, engine documents that add a file, recognise it and export it,
// and the progress advice of a running step. Results are HRESULT-style
// (negative: failure, with a text in the calling thread's engine error);
// booleans are the framework's: true -1, false 0. Objects count their own
// references.

#include <cstdint>
#include <string>

namespace ocr {

using OcrResult = int32_t;

inline constexpr OcrResult kOcrOk = 0;
inline constexpr OcrResult kOcrNotImplemented = static_cast<int32_t>(0x80004001);
inline constexpr OcrResult kOcrPointer = static_cast<int32_t>(0x80004003);
inline constexpr OcrResult kOcrAborted = static_cast<int32_t>(0x80004004);
inline constexpr OcrResult kOcrFail = static_cast<int32_t>(0x80004005);

inline constexpr int32_t kOcrTrue = -1;
inline constexpr int32_t kOcrFalse = 0;

// Export kinds of IOcrDocument::Export.
enum OcrExportKind : uint32_t {
  kOcrExportRtf = 0,
  kOcrExportHtml = 2,
  kOcrExportXls = 3,
  kOcrExportPdf = 4,
  kOcrExportText = 6,
  kOcrExportDocx = 8,
  kOcrExportXlsx = 9,
  kOcrExportPptx = 10,
};

// Text encodings of ITextExportParams.
inline constexpr int32_t kOcrTextUtf8 = 1;
inline constexpr int32_t kOcrTextUtf16 = 2;

class IOcrObject {
 public:
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;

 protected:
  virtual ~IOcrObject() = default;
};

// Export settings of the word-processing family (docx and RTF).
class IWordExportParams : public IOcrObject {
 public:
  virtual OcrResult SetKeepPictures(int32_t value) = 0;
  virtual OcrResult GetKeepPictures(int32_t* value) = 0;
};

// Export settings of the presentation family (pptx).
class IPresentationExportParams : public IOcrObject {};

// Export settings of the spreadsheet family (xlsx and Excel 97).
class ISpreadsheetExportParams : public IOcrObject {
 public:
  // Every table of the document into one sheet.
  virtual OcrResult SetSingleTable(int32_t value) = 0;
  virtual OcrResult GetSingleTable(int32_t* value) = 0;
  // Text outside tables is written too.
  virtual OcrResult SetKeepNonTableText(int32_t value) = 0;
  virtual OcrResult GetKeepNonTableText(int32_t* value) = 0;
};

// Export settings of the HTML family.
class IHtmlExportParams : public IOcrObject {
 public:
  virtual OcrResult SetKeepPictures(int32_t value) = 0;
  virtual OcrResult GetKeepPictures(int32_t* value) = 0;
  virtual OcrResult SetKeepLineBreaks(int32_t value) = 0;
  virtual OcrResult GetKeepLineBreaks(int32_t* value) = 0;
};

// Export settings of the text family (plain text and table data).
class ITextExportParams : public IOcrObject {
 public:
  // kOcrTextUtf8 or kOcrTextUtf16.
  virtual OcrResult SetEncoding(int32_t value) = 0;
  virtual OcrResult GetEncoding(int32_t* value) = 0;
  // 1: only the table data, separated; 0: the text.
  virtual OcrResult SetTableData(int32_t value) = 0;
  virtual OcrResult GetTableData(int32_t* value) = 0;
};

// Advised on a document while it adds, recognises or exports. Setting
// *cancel to kOcrTrue makes the running step give up with kOcrAborted.
class IOcrProgressSink {
 public:
  virtual OcrResult OnProgress(int32_t percentage, int16_t* cancel) = 0;

 protected:
  virtual ~IOcrProgressSink() = default;
};

class IOcrDocument : public IOcrObject {
 public:
  // Adds an image or PDF file; `password` may be null; `pages` (page
  // indices from 0, `count` of them) may be null for every page.
  virtual OcrResult AddFile(const wchar_t* path, const wchar_t* password, const uint32_t* pages,
                            uint32_t count, IOcrProgressSink* sink) = 0;
  // Recognises the added pages.
  virtual OcrResult Process(IOcrProgressSink* sink) = 0;
  // Writes the document in an export kind with the kind's export
  // parameters (may be null: the engine's defaults).
  virtual OcrResult Export(const wchar_t* path, uint32_t kind, IOcrObject* parameters,
                           IOcrProgressSink* sink) = 0;
  virtual OcrResult Close() = 0;
};

class IOcrEngine : public IOcrObject {
 public:
  virtual OcrResult CreateDocument(IOcrDocument** document) = 0;
  virtual OcrResult CreateWordExportParams(IWordExportParams** parameters) = 0;
  virtual OcrResult CreatePresentationExportParams(IPresentationExportParams** parameters) = 0;
  virtual OcrResult CreateSpreadsheetExportParams(ISpreadsheetExportParams** parameters) = 0;
  virtual OcrResult CreateHtmlExportParams(IHtmlExportParams** parameters) = 0;
  virtual OcrResult CreateTextExportParams(ITextExportParams** parameters) = 0;
};

// The calling thread's engine error text: engines set it with every failing
// result; callers read it to report the failure.
void SetOcrErrorText(const std::wstring& text);
std::wstring GetOcrErrorText();

}  // namespace ocr
