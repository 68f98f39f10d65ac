#pragma once

// Start and stop of the PDF platform. The library factory creates one
// CPdfiumModuleManager when the library starts and destroys it when the
// library stops, so the platform can be started any number of times.
//
// The platform's modules (codecs, graphics with the font manager, page,
// render, the embedded CJK CMap sets) live in folders above this one. Each
// registers a factory for its kind once, before the first start; the manager
// starts the registered modules in kind order and stops them in reverse.
// Memory is the manager's own first step.

#include <cstddef>
#include <memory>

class CPdfiumModuleManager;

// Module kinds, in start order.
enum class PdfiumModuleKind : int {
  kCodec = 0,
  kGraphics,   // graphics module with the font manager
  kPage,
  kRender,
  kCMapGB1,    // embedded CJK CMap sets, loaded GB1, Japan1, CNS1, Korea1
  kCMapJapan1,
  kCMapCNS1,
  kCMapKorea1,
  kCount,
};

// One platform module.
class IPdfiumModule {
 public:
  virtual ~IPdfiumModule() = default;
  // Starts the module; modules of earlier kinds are reachable through
  // `manager`. False when it could not start: it is then neither kept nor
  // stopped.
  virtual bool Start(CPdfiumModuleManager& manager) = 0;
  // Stops the module; called in reverse start order before it is destroyed.
  virtual void Stop() = 0;
};

// Makes the module of one kind; null when it cannot be made.
using PdfiumModuleFactory = std::unique_ptr<IPdfiumModule> (*)(PdfiumModuleKind kind);

// The platform's allocator record, in the platform's order. Entries left
// null are not used.
class CPdfiumMemoryManager;
struct PdfiumAllocatorRecord {
  void* (*allocate)(CPdfiumMemoryManager* manager, size_t size, int flags) = nullptr;
  void* (*allocateDebug)(CPdfiumMemoryManager* manager, size_t size, int flags) = nullptr;
  void* (*reallocate)(CPdfiumMemoryManager* manager, void* pointer, size_t size, int flags) = nullptr;
  void* (*reallocateDebug)(CPdfiumMemoryManager* manager, void* pointer, size_t size, int flags) = nullptr;
  void* (*lock)(CPdfiumMemoryManager* manager, void* pointer) = nullptr;
  void (*unlock)(CPdfiumMemoryManager* manager, void* pointer) = nullptr;
  void (*free)(CPdfiumMemoryManager* manager, void* pointer, int flags) = nullptr;
  void (*purge)(CPdfiumMemoryManager* manager) = nullptr;
  void (*collectAll)(CPdfiumMemoryManager* manager) = nullptr;
  void* userData = nullptr;
};

// The platform memory manager: allocation through an allocator record.
class CPdfiumMemoryManager {
 public:
  explicit CPdfiumMemoryManager(const PdfiumAllocatorRecord& record, bool isFixedPool = false)
      : record_(record), isFixedPool_(isFixedPool) {}
  // Allocates `size` bytes; null when the record has no allocator or the
  // heap refuses.
  void* Allocate(size_t size);
  // Resizes an allocation; null when refused (the old block stays valid).
  void* Reallocate(void* pointer, size_t size);
  // Frees an allocation (null is accepted).
  void Free(void* pointer);
  // True for the manager made for fixed-pool mode.
  bool IsFixedPool() const { return isFixedPool_; }

 private:
  PdfiumAllocatorRecord record_;
  bool isFixedPool_;
};

// The platform's current global memory manager; null before the first
// start and after a stop in fixed-pool mode.
CPdfiumMemoryManager* PdfiumGetGlobalMemoryManager();

// What a start needs from the library.
struct PdfiumStartOptions {
  // The allocator-mode flag read at this start: true selects the system
  // allocator through hooks, false the fixed pool. The platform allocates
  // from the system heap either way; fixed-pool mode only installs a
  // manager of its own that lives until the stop.
  bool systemAllocator = true;
  // The system-font source handed to the graphics module (opaque here; the
  // graphics module knows its type). May be null.
  void* systemFontSource = nullptr;
};

class CPdfiumModuleManager {
 public:
  // Registers (or, with null, removes) the factory of one module kind for
  // every later start. Registration is not synchronised with starts: the
  // library registers all modules once before its first start.
  static void RegisterModule(PdfiumModuleKind kind, PdfiumModuleFactory factory);

  // The manager of the running platform; null while stopped.
  static CPdfiumModuleManager* Current();

  explicit CPdfiumModuleManager(const PdfiumStartOptions& options);
  // Stops every started module in reverse order, then the memory step.
  ~CPdfiumModuleManager();
  CPdfiumModuleManager(const CPdfiumModuleManager&) = delete;
  CPdfiumModuleManager& operator=(const CPdfiumModuleManager&) = delete;

  // Runs the start steps in order: memory, then every registered module.
  // Call once; a module that fails to start is skipped.
  void Start();

  // The started module of a kind; null when none is registered or it did
  // not start.
  IPdfiumModule* GetModule(PdfiumModuleKind kind) const;
  // The system-font source of this start (may be null).
  void* GetSystemFontSource() const { return options_.systemFontSource; }

 private:
  PdfiumStartOptions options_;
  std::unique_ptr<IPdfiumModule> modules_[static_cast<int>(PdfiumModuleKind::kCount)];
  std::unique_ptr<CPdfiumMemoryManager> fixedPool_;
  bool started_ = false;
};
