/*
 * Holds one counted engine reference from construction to destruction and answers a single
 * interface id, which the cast helper checks before it casts.
 */
#include "ocr/ocr_params_object.h"

COcrParamsObject::COcrParamsObject(ocr::IOcrEngine* engine) : engine_(engine) {
  if (engine_) engine_->AddRef();
}

COcrParamsObject::~COcrParamsObject() {
  if (engine_) engine_->Release();
}

bool COcrParamsObject::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kOcrParamsObjectId)) return false;
  if (out) {
    AddRef();
    *out = this;
  }
  return true;
}

COcrParamsObject* AsOcrParamsObject(IPdfUnknown* object) {
  // A null out pointer makes this a plain test that adds no reference.
  if (!object || !object->QueryInterface(kOcrParamsObjectId, nullptr)) return nullptr;
  return static_cast<COcrParamsObject*>(object);
}
