#include "ocr/api/ocr_factory.h"

#include <atomic>
#include <new>

#include "ocr/engine/ocr_params_object.h"

namespace {

std::atomic<IOcrSession* (*)()> g_sessionMaker{nullptr};
std::atomic<IOcrFieldRecognizer* (*)()> g_fieldRecognizerMaker{nullptr};

constexpr uint32_t kNotMade = 0xFFFFFFFF;

// Runs a maker; null when there is none or it throws.
template <class Object>
Object* Make(Object* (*maker)(), uint32_t* result) {
  Object* made = nullptr;
  if (maker) {
    try {
      made = maker();
    } catch (...) {
      made = nullptr;
    }
  }
  if (result) *result = made ? 0 : kNotMade;
  return made;
}

}  // namespace

void SetOcrFactoryMakers(const OcrFactoryMakers& makers) {
  g_sessionMaker.store(makers.createSession);
  g_fieldRecognizerMaker.store(makers.createFieldRecognizer);
}

IOcrSession* COcrFactory::CreateSession(uint32_t* result) { return Make(g_sessionMaker.load(), result); }

IOcrFieldRecognizer* COcrFactory::CreateFieldRecognizer(uint32_t* result) {
  return Make(g_fieldRecognizerMaker.load(), result);
}

IOcrParamsObject* COcrFactory::CreateParams() { return CreateOcrParamsObject(); }

IOcrFactory* NewOcrFactory() { return new (std::nothrow) COcrFactory(); }
