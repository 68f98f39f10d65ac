#pragma once

// CArtifactContentBase: what every content object holds: its type, the
// page range and chosen pages, and custom data. Generic over the concrete
// class's interface, whose first operations are these. The chosen pages
// are shared with clones; custom data is neither copied nor compared.

#include <cstdint>
#include <map>
#include <new>
#include <string>

#include "api/last_error.h"
#include "api/pdf_ref_counted.h"
#include "api/public/pdf_artifact_content.h"
#include "api/public/pdf_ref.h"
#include "api/std_wide_string.h"
#include "hostapi/watermark/options/option_collections.h"
#include "hostapi/watermark/options/option_strings.h"

template <class Interface>
class CArtifactContentBase : public CPdfRefCounted<Interface> {
 public:
  uint32_t GetContentType() override {
    SetPdfLastError(PdfErrorCode::kSuccess);
    return type_;
  }
  bool GetPageRange(int64_t* first, int64_t* end, bool* even, bool* odd) override {
    SetPdfLastError(PdfErrorCode::kSuccess);
    if (!first || !end || !even || !odd) {
      SetPdfLastError(PdfErrorCode::kNullOutPointer);
      return false;
    }
    *first = first_;
    *end = end_;
    *even = even_;
    *odd = odd_;
    return true;
  }
  bool SetPageRange(int64_t first, int64_t end, bool even, bool odd) override {
    SetPdfLastError(PdfErrorCode::kSuccess);
    first_ = first;
    end_ = end;
    even_ = even;
    odd_ = odd;
    return true;
  }
  IPdfList* GetPages() override {
    SetPdfLastError(PdfErrorCode::kSuccess);
    return PdfRef<CPageNumberSet>(pages_).Detach();
  }
  // The old set is replaced before the source is read; a value already in
  // the set is skipped. Out of memory: 0x8007000e, the old set kept.
  bool SetPages(IPdfList* pages) override {
    SetPdfLastError(PdfErrorCode::kSuccess);
    if (!pages) {
      pages_.Reset();
      return true;
    }
    PdfRef<CPageNumberSet> set(NewPageNumberSet());
    if (!set) {
      SetPdfLastError(PdfErrorCode::kOutOfMemory);
      return false;
    }
    pages_ = set;
    try {
      ForEachListItem(pages, [&](uint64_t item) { set->MutableItems().insert(static_cast<int64_t>(item)); });
    } catch (const std::bad_alloc&) {
      SetPdfLastError(PdfErrorCode::kOutOfMemory);
      return false;
    }
    return true;
  }
  bool HasCustomData(IPdfByteString* key) override { return custom_.count(ReadOptionBytes(key)) > 0; }
  bool SetCustomData(IPdfByteString* key, IPdfByteString* value) override {
    try {
      custom_[ReadOptionBytes(key)] = ReadOptionBytes(value);
    } catch (const std::bad_alloc&) {
      SetPdfLastError(PdfErrorCode::kOutOfMemory);
      return false;
    }
    return true;
  }
  // A missing key is added with an empty value first.
  IPdfByteString* GetCustomData(IPdfByteString* key) override {
    try {
      return NewByteStringFromCString(custom_[ReadOptionBytes(key)]);
    } catch (const std::bad_alloc&) {
      SetPdfLastError(PdfErrorCode::kOutOfMemory);
      return nullptr;
    }
  }

  // The whole custom-data map, for the settings copy.
  const std::map<std::string, std::string>& CustomData() const { return custom_; }

 protected:
  explicit CArtifactContentBase(uint32_t type) : type_(type) {}
  ~CArtifactContentBase() override = default;

  // Copies the page range and shares the chosen pages.
  void CopyBaseTo(CArtifactContentBase& clone) const {
    clone.first_ = first_;
    clone.end_ = end_;
    clone.even_ = even_;
    clone.odd_ = odd_;
    clone.pages_ = pages_;
  }
  // Same type and the same page range.
  bool BaseEqual(IPdfArtifactContent* other) const {
    if (!other || other->GetContentType() != type_) return false;
    int64_t first = 0;
    int64_t end = 0;
    bool even = false;
    bool odd = false;
    other->GetPageRange(&first, &end, &even, &odd);
    return first == first_ && end == end_ && odd == odd_ && even == even_;
  }
  // The slot accessors of a stored value: the last error cleared.
  template <class T>
  static T Get(T value) {
    SetPdfLastError(PdfErrorCode::kSuccess);
    return value;
  }
  template <class T>
  static bool Set(T* field, T value) {
    SetPdfLastError(PdfErrorCode::kSuccess);
    *field = value;
    return true;
  }
  // A failed allocation of a clone.
  static std::nullptr_t CloneFailed() {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return nullptr;
  }

 private:
  uint32_t type_;
  int64_t first_ = -1;
  int64_t end_ = -1;
  bool odd_ = true;
  bool even_ = true;
  PdfRef<CPageNumberSet> pages_;
  std::map<std::string, std::string> custom_;
};

// Values compared within 0.01.
inline bool NearlyEqual(float a, float b) { return (a > b ? a - b : b - a) < 0.01f; }

// Both absent, or both present and the first's IsEqual says so.
inline bool SameSource(IPdfWatermarkSource* a, IPdfWatermarkSource* b) {
  if (!a || !b) return !a && !b;
  return a->IsEqual(b);
}
