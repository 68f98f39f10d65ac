#include "platform/pdf/base/pdfium_module_manager.h"

#include <atomic>
#include <cstdlib>

namespace {

constexpr int kModuleCount = static_cast<int>(PdfiumModuleKind::kCount);

PdfiumModuleFactory g_factories[kModuleCount] = {};
std::atomic<CPdfiumModuleManager*> g_current{nullptr};
std::atomic<CPdfiumMemoryManager*> g_globalMemoryManager{nullptr};

void* SystemAllocate(CPdfiumMemoryManager*, size_t size, int) { return std::malloc(size); }
void* SystemReallocate(CPdfiumMemoryManager*, void* pointer, size_t size, int) {
  return std::realloc(pointer, size);
}
void SystemFree(CPdfiumMemoryManager*, void* pointer, int) { std::free(pointer); }

PdfiumAllocatorRecord SystemAllocatorRecord() {
  PdfiumAllocatorRecord record;
  record.allocate = SystemAllocate;
  record.reallocate = SystemReallocate;
  record.free = SystemFree;
  return record;
}

// The hook record's manager lives for the whole process: it stays installed
// after a stop and is initialised again at the next start.
CPdfiumMemoryManager& SystemMemoryManager() {
  static CPdfiumMemoryManager manager(SystemAllocatorRecord());
  return manager;
}

}  // namespace

void* CPdfiumMemoryManager::Allocate(size_t size) {
  return record_.allocate ? record_.allocate(this, size, 0) : nullptr;
}

void* CPdfiumMemoryManager::Reallocate(void* pointer, size_t size) {
  return record_.reallocate ? record_.reallocate(this, pointer, size, 0) : nullptr;
}

void CPdfiumMemoryManager::Free(void* pointer) {
  if (record_.free && pointer) record_.free(this, pointer, 0);
}

CPdfiumMemoryManager* PdfiumGetGlobalMemoryManager() { return g_globalMemoryManager.load(); }

void CPdfiumModuleManager::RegisterModule(PdfiumModuleKind kind, PdfiumModuleFactory factory) {
  int index = static_cast<int>(kind);
  if (index < 0 || index >= kModuleCount) return;
  g_factories[index] = factory;
}

CPdfiumModuleManager* CPdfiumModuleManager::Current() { return g_current.load(); }

CPdfiumModuleManager::CPdfiumModuleManager(const PdfiumStartOptions& options)
    : options_(options) {}

void CPdfiumModuleManager::Start() {
  if (started_) return;
  started_ = true;
  if (options_.systemAllocator) {
    SystemMemoryManager() = CPdfiumMemoryManager(SystemAllocatorRecord());
    g_globalMemoryManager.store(&SystemMemoryManager());
  } else {
    fixedPool_ = std::make_unique<CPdfiumMemoryManager>(SystemAllocatorRecord(), true);
    g_globalMemoryManager.store(fixedPool_.get());
  }
  g_current.store(this);
  for (int i = 0; i < kModuleCount; ++i) {
    PdfiumModuleFactory factory = g_factories[i];
    if (!factory) continue;
    std::unique_ptr<IPdfiumModule> module = factory(static_cast<PdfiumModuleKind>(i));
    if (module && module->Start(*this)) modules_[i] = std::move(module);
  }
}

CPdfiumModuleManager::~CPdfiumModuleManager() {
  for (int i = kModuleCount - 1; i >= 0; --i) {
    if (modules_[i]) {
      modules_[i]->Stop();
      modules_[i].reset();
    }
  }
  if (g_current.load() == this) g_current.store(nullptr);
  if (fixedPool_) {
    // Nothing may keep using a destroyed pool as the global manager.
    CPdfiumMemoryManager* expected = fixedPool_.get();
    g_globalMemoryManager.compare_exchange_strong(expected, nullptr);
    fixedPool_.reset();
  }
}

IPdfiumModule* CPdfiumModuleManager::GetModule(PdfiumModuleKind kind) const {
  int index = static_cast<int>(kind);
  if (index < 0 || index >= kModuleCount) return nullptr;
  return modules_[index].get();
}
