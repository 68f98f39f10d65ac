#pragma once

// The one process-wide OCR engine, shared by reference count. Every user
// takes a reference through LoadFREngine and keeps it in a CFREnginePtr:
// the first reference in the process starts the engine, the last release
// stops it, and a later first user starts it again. Starts and stops run
// under one lock, so no user ever receives an engine that is still
// starting or already stopping.

#include <cstdint>

#include "platform/ocr/ocr_engine.h"

// Owner of one engine reference: the engine (null when none could be
// started) and the function that gives the reference back. Move-only; an
// owner without an engine gives nothing back.
class CFREnginePtr {
 public:
  using ReleaseFunction = void (*)(ocr::IOcrEngine* engine);

  CFREnginePtr() = default;
  CFREnginePtr(ocr::IOcrEngine* engine, ReleaseFunction release) : engine_(engine), release_(release) {}
  ~CFREnginePtr() { Reset(); }
  CFREnginePtr(CFREnginePtr&& other) noexcept : engine_(other.engine_), release_(other.release_) {
    other.engine_ = nullptr;
  }
  CFREnginePtr& operator=(CFREnginePtr&& other) noexcept;
  CFREnginePtr(const CFREnginePtr&) = delete;
  CFREnginePtr& operator=(const CFREnginePtr&) = delete;

  ocr::IOcrEngine* Get() const { return engine_; }
  ocr::IOcrEngine* operator->() const { return engine_; }
  explicit operator bool() const { return engine_ != nullptr; }
  // Gives the reference back now (the engine pointer is cleared first).
  void Reset();

 private:
  ocr::IOcrEngine* engine_ = nullptr;
  ReleaseFunction release_ = nullptr;
};

// Takes one reference on the shared engine, starting it for the first
// user (from the engine framework's folder). An owner with a null engine
// when the start failed; the next user tries again.
CFREnginePtr LoadFREngine();
// Drops one reference; the last one stops the engine. The argument is not
// used: the shared engine is meant.
void UnloadFREngine(ocr::IOcrEngine* engine);
// Stops the engine (called by UnloadFREngine only): releases it and
// deinitialises the framework, logging "DeinitializeEngine failed!" when
// that fails.
void UnloadFREngineImp(ocr::IOcrEngine* engine);

// The number of references on the shared engine (for tests).
int64_t FREngineLoadCount();
