/*
 * Makes OCR objects for callers that cannot take exceptions from session and recogniser makers.
 * Those two go through one template that turns a throw into null; parameter objects and the
 * factory itself are made directly.
 */
#include "hostapi/ocr/ocr_factory.h"

#include <new>

#include "hostapi/ocr/ocr_field_recognizer.h"
#include "hostapi/ocr/ocr_session.h"
#include "ocr/engine/ocr_params_object.h"

namespace {

constexpr uint32_t kNotMade = 0xFFFFFFFF;

// Runs a maker; null when it throws.
template <class Object>
Object* Make(Object* (*maker)(), uint32_t* result) {
  Object* made = nullptr;
  try {
    made = maker();
  } catch (...) {
    made = nullptr;
  }
  // The caller may pass no result pointer; null from the maker counts as failure just as a throw
  // does.
  if (result) *result = made ? 0 : kNotMade;
  return made;
}

}  // namespace

IOcrSession* COcrFactory::CreateSession(uint32_t* result) { return Make(&NewOcrSession, result); }

IOcrFieldRecognizer* COcrFactory::CreateFieldRecognizer(uint32_t* result) {
  return Make(&NewOcrFieldRecognizer, result);
}

IOcrParamsObject* COcrFactory::CreateParams() { return CreateOcrParamsObject(); }

IOcrFactory* NewOcrFactory() { return new (std::nothrow) COcrFactory(); }
