#pragma once

// The reference count of the engine's objects: one reference at creation,
// the last Release deletes the object.

#include <atomic>
#include <cstdint>

namespace ocr {

template <class Interface>
class COcrCounted : public Interface {
 public:
  COcrCounted() = default;
  COcrCounted(const COcrCounted&) = delete;
  COcrCounted& operator=(const COcrCounted&) = delete;

  int32_t AddRef() override { return refs_.fetch_add(1) + 1; }
  int32_t Release() override {
    int32_t count = refs_.fetch_sub(1) - 1;
    if (count == 0) delete this;
    return count;
  }

 protected:
  ~COcrCounted() override = default;

 private:
  std::atomic<int32_t> refs_{1};
};

// Holds one reference on an engine object and releases it when it goes.
template <class T>
class OcrPtr {
 public:
  OcrPtr() = default;
  // Takes over the reference of `object`.
  explicit OcrPtr(T* object) : object_(object) {}
  ~OcrPtr() { Reset(); }
  OcrPtr(const OcrPtr& other) : object_(other.object_) {
    if (object_) object_->AddRef();
  }
  OcrPtr& operator=(const OcrPtr& other) {
    if (other.object_) other.object_->AddRef();
    Reset();
    object_ = other.object_;
    return *this;
  }
  OcrPtr(OcrPtr&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
  OcrPtr& operator=(OcrPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      object_ = other.object_;
      other.object_ = nullptr;
    }
    return *this;
  }
  // A new reference on `object`.
  static OcrPtr Share(T* object) {
    if (object) object->AddRef();
    return OcrPtr(object);
  }

  void Reset() {
    if (object_) object_->Release();
    object_ = nullptr;
  }
  // Hands the reference out.
  T* Detach() {
    T* object = object_;
    object_ = nullptr;
    return object;
  }
  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // For out pointers: releases what is held first.
  T** Out() {
    Reset();
    return &object_;
  }

 private:
  T* object_ = nullptr;
};

}  // namespace ocr
