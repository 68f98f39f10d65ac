/*
 * Shares one engine among many users by counting them, and starts or stops the framework only for
 * the first and the last. LoadFREngine raises the count and returns an owner whose release
 * function is UnloadFREngine, so resetting, overwriting or destroying that owner leads back here
 * and lowers it. One mutex covers both ways, which keeps the count and the engine pointer in step.
 */
#include "ocr/engine/fr_engine_ptr.h"

#include <atomic>
#include <mutex>

#include "api/logger.h"
#include "ocr/engine/abbyy_exception.h"
#include "platform/ocr/ocr_counted.h"
#include "platform/ocr/ocr_provider.h"

namespace {

std::atomic<int64_t> g_loadCount{0};
ocr::IOcrEngine* g_engine = nullptr;
// Held around every start and stop.
std::mutex g_lifetime;

}  // namespace

CFREnginePtr& CFREnginePtr::operator=(CFREnginePtr&& other) noexcept {
  if (this != &other) {
    Reset();
    engine_ = other.engine_;
    release_ = other.release_;
    other.engine_ = nullptr;
  }
  return *this;
}

void CFREnginePtr::Reset() {
  ocr::IOcrEngine* engine = engine_;
  engine_ = nullptr;
  if (engine && release_) release_(engine);
}

CFREnginePtr LoadFREngine() {
  std::lock_guard<std::mutex> lock(g_lifetime);
  // fetch_add returns the old count: 0 makes this caller the first and starts the engine, 1 or
  // more shares the running one.
  if (g_loadCount.fetch_add(1) < 1) {
    ocr::IOcrEngine* engine = nullptr;
    std::wstring folder = ocr::OcrEngineFolder();
    if (ocr::InitializeOcrEngine(folder.c_str(), &engine) < 0 || !engine) {
      if (engine) engine->Release();
      engine = nullptr;
      CFREngineString text;
      GetFREngineErrorText(&text);
      nsUtility::LogMessageWithDetailsW(1, L"InitializeEngine failed!", text.Get(), nullptr, "LoadFREngine", 0);
    }
    g_engine = engine;
    // The owner returned below holds null and so never calls UnloadFREngine; taking the count back
    // here keeps the two balanced.
    if (!engine) g_loadCount.fetch_sub(1);
  }
  return CFREnginePtr(g_engine, &UnloadFREngine);
}

void UnloadFREngine(ocr::IOcrEngine*) {
  std::lock_guard<std::mutex> lock(g_lifetime);
  // With two users the first release gets 2 - 1 = 1 and returns; the second gets 0 and stops the
  // engine.
  if (g_loadCount.fetch_sub(1) - 1 != 0) return;
  ocr::IOcrEngine* engine = g_engine;
  g_engine = nullptr;
  UnloadFREngineImp(engine);
}

void UnloadFREngineImp(ocr::IOcrEngine* engine) {
  if (engine) engine->Release();
  if (ocr::DeinitializeOcrEngine() == 0) return;
  CFREngineString text;
  ocr::OcrPtr<ocr::IOcrErrorInfo> info;
  if (ocr::GetOcrErrorInfo(0, info.Out()) >= 0 && info) info->GetDescription(text.Out());
  nsUtility::LogMessageWithDetailsW(0, L"DeinitializeEngine failed!", text.Get() ? text.Get() : L"", nullptr,
                                    "UnloadFREngineImp", 0);
}

int64_t FREngineLoadCount() { return g_loadCount.load(); }
