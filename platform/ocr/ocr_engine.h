#pragma once

// The OCR engine framework as the library drives it. An engine object makes
// engine documents, parameter objects with numbered settings, character
// parameter objects and bitmap documents; a document adds image or PDF
// files (or bitmaps), recognises its pages in four steps and exports them
// in an export kind; a recognised page hands out its layout: blocks of
// text (paragraphs, lines, words, characters with their variants), picture
// regions, tables, groups and separators, all in pixels of the page image.
//
// Results are HRESULT-style: negative is a failure, and every failing call
// leaves a text in the calling thread's engine error (GetOcrErrorInfo).
// Booleans are the framework's: true -1, false 0. Objects count their own
// references; an object handed out through an out pointer carries one
// reference for the caller. Texts handed out are engine strings
// (AllocOcrString), which the caller frees with FreeOcrString.

#include <cstdint>
#include <string>

namespace ocr {

using OcrResult = int32_t;

inline constexpr OcrResult kOcrOk = 0;
inline constexpr OcrResult kOcrFalseResult = 1;
inline constexpr OcrResult kOcrNotImplemented = static_cast<int32_t>(0x80004001);
inline constexpr OcrResult kOcrNoInterface = static_cast<int32_t>(0x80004002);
inline constexpr OcrResult kOcrPointer = static_cast<int32_t>(0x80004003);
inline constexpr OcrResult kOcrAborted = static_cast<int32_t>(0x80004004);
inline constexpr OcrResult kOcrFail = static_cast<int32_t>(0x80004005);
inline constexpr OcrResult kOcrOutOfMemory = static_cast<int32_t>(0x8007000E);
inline constexpr OcrResult kOcrInvalidArgument = static_cast<int32_t>(0x80070057);

inline constexpr int32_t kOcrTrue = -1;
inline constexpr int32_t kOcrFalse = 0;

// A 16-byte interface id in the usual little-endian layout.
struct OcrInterfaceId {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
};
bool operator==(const OcrInterfaceId& a, const OcrInterfaceId& b);

// The two callback interfaces the library implements.
inline constexpr OcrInterfaceId kOcrDocumentEventsId = {
    0x12001040, 0x0000, 0x1056, {0x97, 0x6E, 0x00, 0x80, 0x48, 0xD5, 0x3A, 0xE3}};
inline constexpr OcrInterfaceId kOcrPasswordCallbackId = {
    0x12001050, 0x0000, 0x1056, {0x97, 0x6E, 0x00, 0x80, 0x48, 0xD5, 0x3A, 0xE3}};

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
  kOcrExportTsv = 12,      // tab-separated words, lines, paragraphs and blocks
  kOcrExportAlto = 14,     // ALTO 3 XML
  kOcrExportPageXml = 15,  // PAGE XML (2019-07-15)
};

// Block types of IOcrBlock::GetType.
enum OcrBlockType : int32_t {
  kOcrBlockText = 0,
  kOcrBlockPicture = 1,
  kOcrBlockTable = 2,
  kOcrBlockBarcode = 3,
  kOcrBlockCheckmark = 4,
  kOcrBlockGroup = 5,
  kOcrBlockRaster = 6,
  kOcrBlockSeparator = 7,
  kOcrBlockSeparatorGroup = 8,
};

// Separator types of IOcrSeparator::GetType.
enum OcrSeparatorType : int32_t {
  kOcrSeparatorSolid = 1,
  kOcrSeparatorDashed = 2,
};

// Pixel formats of IOcrEngine::OpenBitmapBits.
enum OcrBitmapFormat : int32_t {
  kOcrBitmapGray8 = 1,
  kOcrBitmapBgr24 = 2,
  kOcrBitmapBgra32 = 3,
};

// Kinds of parameter objects (IOcrEngine::CreateParams).
enum class OcrParamsKind : int32_t {
  kDocumentProcessing,
  kPageProcessing,
  kPageStep1,  // page preprocessing
  kPageStep2,  // layout analysis
  kRecognition,
  kPageStep3,  // recognition of the found blocks
  kPageStep4,  // page synthesis
  kPageAux,
  kFieldPreparation,
  kPrepareImageMode,
  kPdfExport,
  kWordExport,
  kTextExport,
  kSpreadsheetExport,
  kHtmlExport,
  kPresentationExport,
  kKind15Export,
};

// Settings the engine reads (every other setting is stored and ignored).
inline constexpr int32_t kPrepareImageDetectOrientation = 21;  // prepare-image mode: find the page's orientation
inline constexpr int32_t kPrepareImageOverwriteResolution = 23;  // prepare-image mode: images taken at 25/27
inline constexpr int32_t kPrepareImageXResolution = 25;        // prepare-image mode: PDF pages rendered at (dpi)
inline constexpr int32_t kPrepareImageYResolution = 27;
inline constexpr int32_t kRecognitionLanguage = 27;      // recognition: the language object
inline constexpr int32_t kRecognitionLanguageName = 41;  // recognition: one language by name (a text)
inline constexpr int32_t kTextExportEncoding = 17;       // text export: 1 UTF-8, 2 UTF-16
inline constexpr int32_t kTextExportTableData = 18;      // text export: 1 table data only
inline constexpr int32_t kWordExportKeepPictures = 9;
inline constexpr int32_t kSpreadsheetSingleTable = 11;
inline constexpr int32_t kSpreadsheetKeepNonTableText = 34;
inline constexpr int32_t kHtmlExportKeepPictures = 9;
inline constexpr int32_t kHtmlExportKeepLineBreaks = 10;

// How the processing parameters hold one another.
inline constexpr int32_t kDocumentPageProcessing = 8;    // document processing: the page processing
inline constexpr int32_t kDocumentPageStep4 = 12;        // document processing: the page step 4
inline constexpr int32_t kPageProcessingAux = 9;         // page processing: the auxiliary object
inline constexpr int32_t kPageProcessingRecognition = 11;
inline constexpr int32_t kPageProcessingStep1 = 15;
inline constexpr int32_t kPageProcessingStep2 = 19;
inline constexpr int32_t kPageProcessingStep3 = 23;

// Text encodings of kTextExportEncoding.
inline constexpr int32_t kOcrTextUtf8 = 1;
inline constexpr int32_t kOcrTextUtf16 = 2;

class IOcrObject {
 public:
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;

 protected:
  virtual ~IOcrObject() = default;
};

// A parameter object: numbered settings holding a number, an object (one
// reference kept) or a text. A setting never set reads 0 (or null).
class IOcrParams : public IOcrObject {
 public:
  virtual OcrParamsKind GetKind() const = 0;
  virtual OcrResult SetValue(int32_t setting, int32_t value) = 0;
  virtual OcrResult GetValue(int32_t setting, int32_t* value) = 0;
  virtual OcrResult SetObject(int32_t setting, IOcrObject* value) = 0;
  // The object (one reference added), or null.
  virtual OcrResult GetObject(int32_t setting, IOcrObject** value) = 0;
  virtual OcrResult SetText(int32_t setting, const wchar_t* text) = 0;
  // An engine string, or null when the setting holds no text.
  virtual OcrResult GetText(int32_t setting, wchar_t** text) = 0;
};

// Export settings of the word-processing family (docx and RTF).
class IWordExportParams : public IOcrParams {
 public:
  OcrResult SetKeepPictures(int32_t value) { return SetValue(kWordExportKeepPictures, value); }
  OcrResult GetKeepPictures(int32_t* value) { return GetValue(kWordExportKeepPictures, value); }
};

// Export settings of the presentation family (pptx).
class IPresentationExportParams : public IOcrParams {};

// Export settings of the spreadsheet family (xlsx and Excel 97).
class ISpreadsheetExportParams : public IOcrParams {
 public:
  // Every table of the document into one sheet.
  OcrResult SetSingleTable(int32_t value) { return SetValue(kSpreadsheetSingleTable, value); }
  OcrResult GetSingleTable(int32_t* value) { return GetValue(kSpreadsheetSingleTable, value); }
  // Text outside tables is written too.
  OcrResult SetKeepNonTableText(int32_t value) { return SetValue(kSpreadsheetKeepNonTableText, value); }
  OcrResult GetKeepNonTableText(int32_t* value) { return GetValue(kSpreadsheetKeepNonTableText, value); }
};

// Export settings of the HTML family.
class IHtmlExportParams : public IOcrParams {
 public:
  OcrResult SetKeepPictures(int32_t value) { return SetValue(kHtmlExportKeepPictures, value); }
  OcrResult GetKeepPictures(int32_t* value) { return GetValue(kHtmlExportKeepPictures, value); }
  OcrResult SetKeepLineBreaks(int32_t value) { return SetValue(kHtmlExportKeepLineBreaks, value); }
  OcrResult GetKeepLineBreaks(int32_t* value) { return GetValue(kHtmlExportKeepLineBreaks, value); }
};

// Export settings of the text family (plain text and table data).
class ITextExportParams : public IOcrParams {
 public:
  // kOcrTextUtf8 or kOcrTextUtf16.
  OcrResult SetEncoding(int32_t value) { return SetValue(kTextExportEncoding, value); }
  OcrResult GetEncoding(int32_t* value) { return GetValue(kTextExportEncoding, value); }
  // 1: only the table data, separated; 0: the text.
  OcrResult SetTableData(int32_t value) { return SetValue(kTextExportTableData, value); }
  OcrResult GetTableData(int32_t* value) { return GetValue(kTextExportTableData, value); }
};

// A language made by the language factory from a language text.
class IOcrLanguage : public IOcrObject {
 public:
  // The text it was made from (an engine string).
  virtual OcrResult GetText(wchar_t** text) = 0;
};

// Makes languages from texts of names joined by "," or "+".
class IOcrLanguageFactory : public IOcrObject {
 public:
  virtual OcrResult CreateLanguage(const wchar_t* text, IOcrLanguage** language) = 0;
};

// A list of numbers (page indices from 0).
class IOcrIntCollection : public IOcrObject {
 public:
  virtual OcrResult GetCount(int32_t* count) = 0;
  virtual OcrResult GetItem(int32_t index, int32_t* value) = 0;
  virtual OcrResult Add(int32_t value) = 0;
};

// The callbacks the library implements, in the COM manner: QueryInterface
// answers the callback's own id.
class IOcrCallback {
 public:
  virtual OcrResult QueryInterface(const OcrInterfaceId& id, void** out) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  virtual ~IOcrCallback() = default;
};

// Advised on a document while it adds, recognises or exports.
class IOcrDocumentEvents : public IOcrCallback {
 public:
  // The running step's percentage; setting *cancel to kOcrTrue makes the
  // step give up with kOcrAborted.
  virtual OcrResult OnProgress(int32_t reserved, int32_t percentage, int16_t* cancel) = 0;
  // Asked between units of work; kOcrTrue in *cancel gives up as above.
  virtual OcrResult OnCancelQuery(int32_t reserved1, int32_t reserved2, int32_t reserved3, int16_t* cancel) = 0;
  // The step has ended.
  virtual OcrResult OnEnd() = 0;
};

// Asked for the password of an encrypted file. `kind` is kOcrTrue for the
// first request; the callback sets *hasPassword and stores a new engine
// string in *password. 0 when it answered, 1 when it did not.
class IOcrPasswordCallback : public IOcrCallback {
 public:
  virtual OcrResult OnPasswordRequest(int16_t kind, int16_t* hasPassword, wchar_t** password) = 0;
};

// One rectangle list of a picture or table region, in image pixels.
class IOcrRegion : public IOcrObject {
 public:
  virtual OcrResult GetRectCount(int32_t* count) = 0;
  virtual OcrResult GetRect(int32_t index, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) = 0;
};

// What a variant of a recognised character says.
class IOcrVariant : public IOcrObject {
 public:
  virtual OcrResult GetText(wchar_t** text) = 0;
  // The engine's value of the variant (its confidence, 0 to 100).
  virtual OcrResult GetValue(int32_t* value) = 0;
};

// The recognition variants of one character, best first.
class IOcrVariants : public IOcrObject {
 public:
  virtual OcrResult GetCount(int32_t* count) = 0;
  virtual OcrResult GetItem(int32_t index, IOcrVariant** variant) = 0;
};

// The parameters of one character, filled by IOcrParagraph::GetCharParams.
class IOcrCharParams : public IOcrObject {
 public:
  virtual OcrResult GetLeft(int32_t* value) = 0;
  virtual OcrResult GetTop(int32_t* value) = 0;
  virtual OcrResult GetRight(int32_t* value) = 0;
  virtual OcrResult GetBottom(int32_t* value) = 0;
  virtual OcrResult IsBold(int16_t* value) = 0;
  virtual OcrResult IsItalic(int16_t* value) = 0;
  // Twentieths of a point.
  virtual OcrResult GetFontSize(int32_t* value) = 0;
  virtual OcrResult GetFontName(wchar_t** name) = 0;
  // Red in bits 0 to 7, green 8 to 15, blue 16 to 23.
  virtual OcrResult GetColor(int32_t* value) = 0;
  virtual OcrResult GetVariants(IOcrVariants** variants) = 0;
};

class IOcrLine : public IOcrObject {
 public:
  // The line's first character and count among its paragraph's characters.
  virtual OcrResult GetFirstChar(int32_t* index) = 0;
  virtual OcrResult GetCharCount(int32_t* count) = 0;
  // The baseline's y in pixels.
  virtual OcrResult GetBaseline(int32_t* y) = 0;
};

class IOcrWord : public IOcrObject {
 public:
  // The word's first character among its paragraph's characters.
  virtual OcrResult GetFirstChar(int32_t* index) = 0;
  virtual OcrResult GetText(wchar_t** text) = 0;
};

class IOcrParagraph : public IOcrObject {
 public:
  virtual OcrResult GetLineCount(int32_t* count) = 0;
  virtual OcrResult GetLine(int32_t index, IOcrLine** line) = 0;
  virtual OcrResult GetWordCount(int32_t* count) = 0;
  virtual OcrResult GetWord(int32_t index, IOcrWord** word) = 0;
  virtual OcrResult GetCharCount(int32_t* count) = 0;
  // Fills `params` (made by IOcrEngine::CreateCharParams) for character
  // `index` of the paragraph.
  virtual OcrResult GetCharParams(int32_t index, IOcrCharParams* params) = 0;
};

// The text of a text block.
class IOcrText : public IOcrObject {
 public:
  virtual OcrResult GetParagraphCount(int32_t* count) = 0;
  virtual OcrResult GetParagraph(int32_t index, IOcrParagraph** paragraph) = 0;
};

class IOcrTextBlock : public IOcrObject {
 public:
  // The orientation record: 0 upright, 1 turned clockwise, 2 upside down,
  // 3 turned counter-clockwise; layout 1 horizontal lines, 2 vertical.
  virtual OcrResult GetOrientation(int32_t* rotation, int32_t* layout) = 0;
  virtual OcrResult GetText(IOcrText** text) = 0;
};

class IOcrBlock;

class IOcrTableBlock : public IOcrObject {
 public:
  virtual OcrResult GetCellCount(int32_t* count) = 0;
  // The block of cell `index`.
  virtual OcrResult GetCellBlock(int32_t index, IOcrBlock** block) = 0;
};

class IOcrBlockGroup : public IOcrObject {
 public:
  virtual OcrResult GetMemberCount(int32_t* count) = 0;
  virtual OcrResult GetMemberRegion(int32_t index, IOcrRegion** region) = 0;
};

class IOcrSeparator : public IOcrObject {
 public:
  virtual OcrResult GetType(int32_t* type) = 0;
  virtual OcrResult GetStart(int32_t* x, int32_t* y) = 0;
  virtual OcrResult GetEnd(int32_t* x, int32_t* y) = 0;
};

class IOcrSeparatorGroup : public IOcrObject {
 public:
  virtual OcrResult GetCount(int32_t* count) = 0;
  virtual OcrResult GetItem(int32_t index, IOcrSeparator** separator) = 0;
};

// One block of a page layout. Each view answers kOcrNoInterface unless the
// block is of its type (a group answers GetSeparatorGroup with null when
// it holds no separators).
class IOcrBlock : public IOcrObject {
 public:
  // OcrBlockType.
  virtual OcrResult GetType(int32_t* type) = 0;
  virtual OcrResult GetTextBlock(IOcrTextBlock** block) = 0;
  // The region of a picture, barcode or check-mark block.
  virtual OcrResult GetRegion(IOcrRegion** region) = 0;
  virtual OcrResult GetTableBlock(IOcrTableBlock** block) = 0;
  virtual OcrResult GetBlockGroup(IOcrBlockGroup** group) = 0;
  virtual OcrResult GetSeparator(IOcrSeparator** separator) = 0;
  virtual OcrResult GetSeparatorGroup(IOcrSeparatorGroup** group) = 0;
};

class IOcrBlocks : public IOcrObject {
 public:
  virtual OcrResult GetCount(int32_t* count) = 0;
  virtual OcrResult GetItem(int32_t index, IOcrBlock** block) = 0;
};

class IOcrLayout : public IOcrObject {
 public:
  // The blocks in reading order.
  virtual OcrResult GetBlocks(IOcrBlocks** blocks) = 0;
  // The separators and separator groups.
  virtual OcrResult GetSeparatorBlocks(IOcrBlocks** blocks) = 0;
};

// The image of a page.
class IOcrImage : public IOcrObject {
 public:
  virtual OcrResult GetXResolution(int32_t* dpi) = 0;
  virtual OcrResult GetYResolution(int32_t* dpi) = 0;
};

class IOcrPage : public IOcrObject {
 public:
  virtual OcrResult GetImage(IOcrImage** image) = 0;
  // The recognised layout (an empty one before recognition).
  virtual OcrResult GetLayout(IOcrLayout** layout) = 0;
  // The four page steps, in this order; each may be given null settings.
  virtual OcrResult Preprocess(IOcrParams* step1, IOcrParams* aux, IOcrParams* recognition) = 0;
  virtual OcrResult AnalyzeLayout(IOcrParams* step2, IOcrParams* aux, IOcrParams* recognition) = 0;
  virtual OcrResult RecognizeBlocks(IOcrParams* step3, IOcrParams* aux) = 0;
  virtual OcrResult Synthesize(IOcrParams* step4) = 0;
};

class IOcrPages : public IOcrObject {
 public:
  virtual OcrResult GetCount(int32_t* count) = 0;
  virtual OcrResult GetItem(int32_t index, IOcrPage** page) = 0;
};

// A bitmap handed to the engine (OpenBitmapBits); its pixels stay the
// caller's and must outlive the document it is added to.
class IOcrImageDocument : public IOcrObject {};

class IOcrDocument : public IOcrObject {
 public:
  // Adds an image or PDF file with the prepare-image mode (may be null)
  // and the page indices to add (null: every page).
  virtual OcrResult AddImageFile(const wchar_t* path, IOcrParams* prepareMode, IOcrIntCollection* pages) = 0;
  // The same with the file's password.
  virtual OcrResult AddImageFileWithPassword(const wchar_t* path, const wchar_t* password, IOcrParams* prepareMode,
                                             IOcrIntCollection* pages) = 0;
  // The same asking `callback` for the password when the file needs one.
  virtual OcrResult AddImageFileWithCallback(const wchar_t* path, IOcrPasswordCallback* callback,
                                             IOcrParams* prepareMode, IOcrIntCollection* pages) = 0;
  virtual OcrResult AddImageDocument(IOcrImageDocument* image) = 0;
  virtual OcrResult GetPages(IOcrPages** pages) = 0;
  // Recognises every page with the document-processing parameters (may
  // be null: the engine's defaults).
  virtual OcrResult Process(IOcrParams* parameters) = 0;
  // Writes the recognised pages in an export kind with the kind's export
  // parameters (may be null: the engine's defaults).
  virtual OcrResult Export(const wchar_t* path, uint32_t kind, IOcrParams* parameters) = 0;
  virtual OcrResult Close() = 0;
  // Advises `events` (asked for kOcrDocumentEventsId) on the document; the
  // cookie names the advice.
  virtual OcrResult Advise(IOcrCallback* events, uint32_t* cookie) = 0;
  virtual OcrResult Unadvise(uint32_t cookie) = 0;
};

class IOcrEngine : public IOcrObject {
 public:
  virtual OcrResult CreateDocument(IOcrDocument** document) = 0;
  virtual OcrResult CreateParams(OcrParamsKind kind, IOcrParams** parameters) = 0;
  virtual OcrResult CreateLanguageFactory(IOcrLanguageFactory** factory) = 0;
  virtual OcrResult CreateIntCollection(IOcrIntCollection** collection) = 0;
  virtual OcrResult CreateCharParams(IOcrCharParams** params) = 0;
  // A bitmap of `format` (OcrBitmapFormat) whose first row (the top one)
  // is at `bits`, `stride` bytes apart.
  virtual OcrResult OpenBitmapBits(int32_t format, int32_t width, int32_t height, int32_t stride, int32_t xDpi,
                                   int32_t yDpi, const uint8_t* bits, int32_t flags, IOcrImageDocument** image) = 0;
  // The number of pages the file holds (asking `callback`, may be null,
  // for a password).
  virtual OcrResult QueryFile(const wchar_t* path, IOcrPasswordCallback* callback, int32_t* value) = 0;

  // The export families, each an IOcrParams of its kind.
  OcrResult CreateWordExportParams(IWordExportParams** out) { return Create(OcrParamsKind::kWordExport, out); }
  OcrResult CreatePresentationExportParams(IPresentationExportParams** out) {
    return Create(OcrParamsKind::kPresentationExport, out);
  }
  OcrResult CreateSpreadsheetExportParams(ISpreadsheetExportParams** out) {
    return Create(OcrParamsKind::kSpreadsheetExport, out);
  }
  OcrResult CreateHtmlExportParams(IHtmlExportParams** out) { return Create(OcrParamsKind::kHtmlExport, out); }
  OcrResult CreateTextExportParams(ITextExportParams** out) { return Create(OcrParamsKind::kTextExport, out); }

 private:
  template <class Family>
  OcrResult Create(OcrParamsKind kind, Family** out) {
    if (!out) return kOcrPointer;
    IOcrParams* made = nullptr;
    OcrResult result = CreateParams(kind, &made);
    // Every engine makes the export families as the family's own class.
    *out = static_cast<Family*>(made);
    return result;
  }
};

// Engine strings: NUL-terminated wide texts the engine allocates.
// AllocOcrString copies a text (null for null); AllocOcrStringLen makes
// room for `length` code units, copying them from `text` when it is not
// null and zeroing them otherwise. Null when memory runs out.
wchar_t* AllocOcrString(const wchar_t* text);
wchar_t* AllocOcrStringLen(const wchar_t* text, uint32_t length);
void FreeOcrString(wchar_t* text);

// The calling thread's engine error text: engines set it with every
// failing result.
void SetOcrErrorText(const std::wstring& text);
std::wstring GetOcrErrorText();
// Sets the text and returns `result`, for failing returns.
OcrResult OcrFailure(OcrResult result, const std::wstring& text);

// The description of the thread's last engine error.
class IOcrErrorInfo : public IOcrObject {
 public:
  virtual OcrResult GetDescription(wchar_t** text) = 0;
};
// 0 and a new error-information object when the thread has an engine
// error text; 1 (no object) otherwise. `reserved` must be 0.
OcrResult GetOcrErrorInfo(uint32_t reserved, IOcrErrorInfo** info);

}  // namespace ocr
