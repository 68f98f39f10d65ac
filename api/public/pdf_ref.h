#pragma once

// An owning handle on one reference of an IPdfUnknown object: releases it
// when the handle ends. Header-only: hosts may include it.

#include <utility>

template <class T>
class PdfRef {
 public:
  PdfRef() = default;
  // Takes over a reference the caller already owns (a creation result).
  explicit PdfRef(T* object) : object_(object) {}
  PdfRef(const PdfRef& other) : object_(other.object_) {
    if (object_) object_->AddRef();
  }
  PdfRef(PdfRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  PdfRef& operator=(PdfRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~PdfRef() { Reset(); }

  // Adds a reference to an object the caller does not own.
  static PdfRef Share(T* object) {
    if (object) object->AddRef();
    return PdfRef(object);
  }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Gives the reference to the caller.
  T* Detach() { return std::exchange(object_, nullptr); }
  void Reset() {
    if (T* object = std::exchange(object_, nullptr)) object->Release();
  }

 private:
  T* object_ = nullptr;
};
