/*
 * Creates the engine's parameter objects and links them into a tree. Init fills the fields for
 * page recognition, while InitForDataExtraction builds a fixed tree from local objects and keeps
 * only its root; both log an engine error and return a failure value. The language setters and
 * ApplyPageParams work on what Init made and let ztOCR::CAbbyyException through to the caller. For
 * page recognition Init comes first, then any change of language, then ApplyPageParams, which
 * hangs the page objects under the document one.
 */
#include "ocr/engine/process_params.h"

#include <string>

#include "api/logger.h"
#include "ocr/engine/abbyy_exception.h"
#include "ocr/engine/engine_slots.h"
#include "ocr/engine/ocr_language_names.h"

namespace {

using ocr::IOcrParams;
using ocr::OcrPtr;
using ocr::kOcrFalse;
using ocr::kOcrTrue;

// A parameter object made through the engine slot that creates it.
OcrPtr<IOcrParams> Create(ocr::IOcrEngine* engine, int32_t slot) {
  // The slot is translated to a kind first, so a slot that creates no parameter object throws
  // before the engine is called.
  ocr::OcrParamsKind kind{};
  if (!EngineSlotParamsKind(slot, &kind)) throw ztOCR::CAbbyyException(std::wstring(L"no such parameter object"));
  OcrPtr<IOcrParams> made;
  CheckFREngineResult(engine->CreateParams(kind, made.Out()));
  // A success result with no object counts as a failure too, so callers can use what they get
  // without a test.
  if (!made) throw ztOCR::CAbbyyException(std::wstring(L"the engine made no parameter object"));
  return made;
}

// Refuses a set whose objects are missing (never made, or a failed Init).
IOcrParams* Need(const OcrPtr<IOcrParams>& object) {
  if (!object) throw ztOCR::CAbbyyException(std::wstring(L"the processing parameters are not initialised"));
  return object.Get();
}

void Set(IOcrParams* object, int32_t setting, int32_t value) { CheckFREngineResult(object->SetValue(setting, value)); }

void SetObject(IOcrParams* object, int32_t setting, ocr::IOcrObject* value) {
  CheckFREngineResult(object->SetObject(setting, value));
}

void LogError(const wchar_t* message, const std::wstring& details, const char* function, int line) {
  nsUtility::LogMessageWithDetailsW(0, message, details.empty() ? nullptr : details.c_str(), nullptr, function, line);
}

// The names of the codes joined by ",".
std::wstring JoinedNames(const uint32_t* codes, uint32_t count) {
  std::wstring text;
  for (uint32_t i = 0; i < count; ++i) {
    // The comma goes in front of each name but the first: three codes named X, Y and Z give
    // "X,Y,Z", and a count of 0 gives an empty text. A code outside 1 to 297 adds the name of
    // English instead of failing.
    if (!text.empty()) text += L',';
    text += OcrLanguageNameOf(codes[i]);
  }
  return text;
}

}  // namespace

// Members go in reverse order of declaration: the text, then the objects from
// documentProcessingParams back to prepareImageMode. The engine pointer is borrowed and not
// released here, so the engine reference must be held elsewhere for as long as the set is in use.
CProcessParams::~CProcessParams() = default;

bool CProcessParams::IsEmpty() const {
  // Looks at the objects only; a set that has an engine pointer or a language text but no object
  // still counts as empty.
  return !prepareImageMode && !languageFactory && !pageProcessingParams && !pageStep1Params && !recognitionParams &&
         !pageStep2Params && !spareParams && !pdfExportParams && !pageStep3Params && !pageAuxParams &&
         !pageStep4Params && !documentProcessingParams;
}

int32_t CProcessParams::Init(ocr::IOcrEngine* newEngine) {
  if (engine == newEngine) return 0;
  engine = newEngine;
  try {
    if (!engine) throw ztOCR::CAbbyyException(std::wstring(L"no engine"));
    prepareImageMode.Reset();
    prepareImageMode = Create(engine, 42);
    languageFactory.Reset();
    CheckFREngineResult(engine->CreateLanguageFactory(languageFactory.Out()));
    struct Field {
      OcrPtr<IOcrParams>* field;
      int32_t slot;
    };
    // Pairs each field with the slot that creates its object, so that one loop can drop the old
    // object and store the new one. A new page-level field needs an entry here; spareParams has
    // none and stays null.
    const Field fields[] = {{&pageProcessingParams, 31}, {&pageStep1Params, 32},   {&recognitionParams, 35},
                            {&pageStep2Params, 33},      {&pageStep3Params, 38},   {&pageAuxParams, 40},
                            {&pageStep4Params, 39},      {&pdfExportParams, 45},   {&documentProcessingParams, 30}};
    for (const Field& f : fields) {
      f.field->Reset();
      *f.field = Create(engine, f.slot);
    }
    Set(pageStep3Params.Get(), 14, kOcrFalse);
    Set(pageStep2Params.Get(), 9, kOcrTrue);
    Set(pageStep1Params.Get(), 11, kOcrTrue);
    // Steps 1 and 2, recognition and pageAuxParams are attached to the page object here. Step 3,
    // step 4 and the page object's own place under the document object wait for ApplyPageParams.
    SetObject(pageProcessingParams.Get(), ocr::kPageProcessingStep1, pageStep1Params.Get());
    Set(pageStep2Params.Get(), 23, kOcrFalse);
    SetObject(pageProcessingParams.Get(), ocr::kPageProcessingStep2, pageStep2Params.Get());
    SetObject(pageProcessingParams.Get(), ocr::kPageProcessingRecognition, recognitionParams.Get());
    SetObject(pageProcessingParams.Get(), ocr::kPageProcessingAux, pageAuxParams.Get());
  } catch (const ztOCR::CAbbyyException& e) {
    LogError(L"CProcessParams::Init", e.Text(), "Init", 124);
    return -1;
  }
  return 0;
}

// Works from the leaves up: each object gets its settings and children before it is hung under its
// parent. The page object i collects b, c, d, g and h, and the document object then takes i and j.
// The locals drop their references when the block ends.
bool CProcessParams::InitForDataExtraction(ocr::IOcrEngine* newEngine, const uint32_t* codes, uint32_t count) {
  // Unlike Init, this has no early return for the same engine, so each call builds a new tree. As
  // the pointer is stored here, a later Init with this engine returns at once and makes no page
  // objects.
  engine = newEngine;
  try {
    if (!engine) throw ztOCR::CAbbyyException(std::wstring(L"no engine"));
    if (!codes || count < 1) throw ztOCR::CAbbyyException(std::wstring(L"no language"));
    OcrPtr<IOcrParams> a = Create(engine, 41);
    Set(a.Get(), 9, 2);
    OcrPtr<IOcrParams> b = Create(engine, 32);
    Set(b.Get(), 11, kOcrTrue);
    SetObject(b.Get(), 9, a.Get());
    OcrPtr<IOcrParams> c = Create(engine, 33);
    const std::pair<int32_t, int32_t> cSettings[] = {{13, kOcrTrue}, {37, kOcrTrue}, {15, 0},         {9, 0},
                                                     {21, 0},        {19, 0},        {23, 0},         {41, kOcrTrue},
                                                     {31, 0},        {29, kOcrTrue}, {33, 0}};
    for (const auto& [setting, value] : cSettings) Set(c.Get(), setting, value);
    OcrPtr<IOcrParams> d = Create(engine, 40);
    Set(d.Get(), 9, kOcrTrue);
    // The codes become a single comma-joined text, and one language object is created from it,
    // however many codes there are.
    std::wstring text = JoinedNames(codes, count);
    OcrPtr<ocr::IOcrLanguageFactory> e;
    CheckFREngineResult(engine->CreateLanguageFactory(e.Out()));
    OcrPtr<ocr::IOcrLanguage> f;
    CheckFREngineResult(e->CreateLanguage(text.c_str(), f.Out()));
    OcrPtr<IOcrParams> g = Create(engine, 35);
    SetObject(g.Get(), ocr::kRecognitionLanguage, f.Get());
    const std::pair<int32_t, int32_t> gSettings[] = {{63, 1}, {19, kOcrTrue}, {25, kOcrTrue}, {55, kOcrTrue}};
    for (const auto& [setting, value] : gSettings) Set(g.Get(), setting, value);
    OcrPtr<IOcrParams> h = Create(engine, 38);
    const std::pair<int32_t, int32_t> hSettings[] = {{26, 0}, {24, 0}, {34, 0}, {32, 0}, {16, 1}, {14, 1}};
    for (const auto& [setting, value] : hSettings) Set(h.Get(), setting, value);
    OcrPtr<IOcrParams> i = Create(engine, 31);
    Set(i.Get(), 13, kOcrTrue);
    SetObject(i.Get(), ocr::kPageProcessingStep1, b.Get());
    Set(i.Get(), 17, kOcrTrue);
    SetObject(i.Get(), ocr::kPageProcessingStep2, c.Get());
    SetObject(i.Get(), ocr::kPageProcessingAux, d.Get());
    Set(i.Get(), 21, kOcrTrue);
    SetObject(i.Get(), ocr::kPageProcessingRecognition, g.Get());
    SetObject(i.Get(), ocr::kPageProcessingStep3, h.Get());
    // The field is replaced only once the page tree is complete: a failure above leaves the
    // earlier object in place, a failure from here on leaves the field empty or partly wired.
    documentProcessingParams.Reset();
    documentProcessingParams = Create(engine, 30);
    SetObject(documentProcessingParams.Get(), ocr::kDocumentPageProcessing, i.Get());
    OcrPtr<IOcrParams> j = Create(engine, 39);
    Set(j.Get(), 13, 0);
    Set(j.Get(), 9, kOcrTrue);
    Set(documentProcessingParams.Get(), 10, kOcrTrue);
    SetObject(documentProcessingParams.Get(), ocr::kDocumentPageStep4, j.Get());
  } catch (const ztOCR::CAbbyyException& e) {
    LogError(L"CProcessParams::InitForDataExtraction", e.Text(), "InitForDataExtraction", 253);
    return false;
  }
  return true;
}

// The page and document objects are tested before anything is linked, the others just before their
// own link, so a missing pageStep4Params throws after the earlier links were made. Step 1 and
// pageAuxParams stay as Init attached them.
void CProcessParams::ApplyPageParams() {
  IOcrParams* page = Need(pageProcessingParams);
  IOcrParams* document = Need(documentProcessingParams);
  SetObject(page, ocr::kPageProcessingStep2, Need(pageStep2Params));
  SetObject(page, ocr::kPageProcessingRecognition, Need(recognitionParams));
  SetObject(page, ocr::kPageProcessingStep3, Need(pageStep3Params));
  SetObject(document, ocr::kDocumentPageProcessing, page);
  SetObject(document, ocr::kDocumentPageStep4, Need(pageStep4Params));
}

void CProcessParams::SetRecognitionLanguage(uint32_t code) {
  IOcrParams* recognition = Need(recognitionParams);
  CFREngineString name = GetLanguageName(code);
  // Kept because SetRecogniseLanguages falls back on this text when it is given no codes.
  languageText = name;
  CheckFREngineResult(recognition->SetText(ocr::kRecognitionLanguageName, name.Get()));
}

void SetRecogniseLanguages(CProcessParams* params, const uint32_t* codes, uint32_t count) {
  if (!params || !params->engine) {
    nsUtility::LogMessageW(0, L"Can not set languages without an valid engine.", nullptr, "SetRecogniseLanguages", 24);
    return;
  }
  // An Init that stopped part way leaves the engine pointer set but some objects missing, so the
  // engine test above is not enough and each object is tested too.
  if (!params->languageFactory) throw ztOCR::CAbbyyException(std::wstring(L"the processing parameters are not initialised"));
  IOcrParams* recognition = Need(params->recognitionParams);
  IOcrParams* page = Need(params->pageProcessingParams);
  // A null array is treated like a count of 0 and takes languageText, which is empty until
  // SetRecognitionLanguage has run.
  std::wstring text = count == 0 || !codes ? params->languageText.Text() : JoinedNames(codes, count);
  OcrPtr<ocr::IOcrLanguage> language;
  CheckFREngineResult(params->languageFactory->CreateLanguage(text.c_str(), language.Out()));
  SetObject(recognition, ocr::kRecognitionLanguage, language.Get());
  SetObject(page, ocr::kPageProcessingRecognition, recognition);
}

CFREngineString GetLanguageName(uint32_t code) { return CFREngineString(OcrLanguageNameOf(code)); }
