#pragma once

// COcrParamsObject: the OCR parameter object of the OCR factory. It holds
// one engine reference (loaded at creation, or again after Reset on its
// next use) and a processing-parameter set for page recognition, which
// SetLanguages changes. Asked for kOcrParamsObjectId it answers with the
// loaded engine, as the layout pipeline expects.

#include "api/pdf_ref_counted.h"
#include "api/public/ocr_factory.h"
#include "ocr/engine/fr_engine_ptr.h"
#include "ocr/engine/process_params.h"

class COcrParamsObject final : public CPdfRefCounted<IOcrParamsObject> {
 public:
  // No load tried yet; CreateOcrParamsObject loads at once.
  COcrParamsObject() = default;

  // True for kOcrParamsObjectId only; then, when `out` is not null, loads
  // the engine if no load was tried and writes it (null without one).
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool EnsureEngine() override;
  bool SetLanguages(const uint32_t* codes, uint32_t count) override;
  void Reset() override;

  // True once a load gave an engine.
  bool IsEngineLoaded() const { return loaded_ && engine_; }
  // The loaded engine; null without one.
  ocr::IOcrEngine* GetEngine() const { return engine_.Get(); }
  CProcessParams* GetProcessParams() { return &params_; }

 private:
  ~COcrParamsObject() override;
  // Loads and initialises once (again after Reset); exceptions are
  // swallowed, leaving no load tried.
  void Load();

  CFREnginePtr engine_;
  bool loaded_ = false;
  CProcessParams params_;
};

// A new parameter object with a loaded engine and page parameters; null
// when no engine can be loaded, or with last error 0x8007000E when memory
// runs out.
COcrParamsObject* CreateOcrParamsObject();

// The interface id of the parameter object.
const PdfInterfaceId* GetOcrParamsId();

// The library's own parameter object behind `object`; null for null or any
// other object.
COcrParamsObject* AsOcrParamsObject(IPdfUnknown* object);
