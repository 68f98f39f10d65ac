/*
 * Loads the engine on first need and keeps a parameter set bound to it. QueryInterface,
 * EnsureEngine and SetLanguages go through Load, which returns at once while loaded_ is set; Reset
 * clears that flag, so the next of them loads again. The set's objects come from the engine, so
 * Reset releases them before it gives up the engine reference.
 */
#include "ocr/engine/ocr_params_object.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "ocr/engine/abbyy_exception.h"

namespace {

// Empties a set in place: the language text first, then the objects in
// reverse order, so that its address (which converters keep) stays.
void Clear(CProcessParams* params) {
  params->languageText = L"";
  params->documentProcessingParams.Reset();
  params->pageStep4Params.Reset();
  params->pageAuxParams.Reset();
  params->pageStep3Params.Reset();
  params->pdfExportParams.Reset();
  params->spareParams.Reset();
  params->pageStep2Params.Reset();
  params->recognitionParams.Reset();
  params->pageStep1Params.Reset();
  params->pageProcessingParams.Reset();
  params->languageFactory.Reset();
  params->prepareImageMode.Reset();
  // Init does nothing when it gets the engine pointer it already has; without this null, a reload
  // that yields the same pointer would leave the set empty.
  params->engine = nullptr;
}

}  // namespace

COcrParamsObject::~COcrParamsObject() { Reset(); }

void COcrParamsObject::Load() {
  if (loaded_) return;
  try {
    engine_ = LoadFREngine();
    // Set even when the owner came back without an engine, so a failed start is not repeated until
    // Reset; IsEngineLoaded tests both for that reason.
    loaded_ = true;
    if (engine_) params_.Init(engine_.Get());
  } catch (...) {
  }
}

bool COcrParamsObject::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kOcrParamsObjectId)) return false;
  if (out) {
    Load();
    *out = engine_.Get();
  }
  return true;
}

bool COcrParamsObject::EnsureEngine() {
  Load();
  return true;
}

bool COcrParamsObject::SetLanguages(const uint32_t* codes, uint32_t count) {
  Load();
  try {
    SetRecogniseLanguages(&params_, codes, count);
    // Without an engine the call above only logs, and ApplyPageParams would throw because the
    // objects it needs are missing.
    if (params_.engine) params_.ApplyPageParams();
  } catch (const ztOCR::CAbbyyException&) {
    return false;
  }
  return true;
}

void COcrParamsObject::Reset() {
  Clear(&params_);
  if (loaded_) engine_.Reset();
  loaded_ = false;
}

COcrParamsObject* CreateOcrParamsObject() {
  auto* object = new (std::nothrow) COcrParamsObject();
  if (!object) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  try {
    object->EnsureEngine();
  } catch (...) {
  }
  if (!object->IsEngineLoaded()) {
    // The destructor is private, so the object is given up through Release, not delete.
    object->Release();
    return nullptr;
  }
  return object;
}

const PdfInterfaceId* GetOcrParamsId() { return &kOcrParamsObjectId; }

COcrParamsObject* AsOcrParamsObject(IPdfUnknown* object) { return dynamic_cast<COcrParamsObject*>(object); }
