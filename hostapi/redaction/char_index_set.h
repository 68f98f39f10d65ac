#pragma once

// CCharIndexSet: the character indices a text redaction removes, lent to
// the text object's RemoveChars as a list (IPdfList). It is built on the
// caller's stack for one call; its enumerators are objects of their own
// (CCharIndexEnumerator) and must not outlive it.

#include <atomic>
#include <cstdint>
#include <vector>

#include "api/public/pdf_list.h"

class CCharIndexSet final : public IPdfList {
 public:
  CCharIndexSet() = default;

  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return ++refCount_; }
  // Never frees: the set lives on its caller's stack.
  int64_t Release() override { return --refCount_; }

  bool IsEmpty() override { return indices_.empty(); }
  IPdfListIterator* GetEnumerator() override;
  IPdfListIterator* GetReverseEnumerator() override;
  uint64_t GetCount() override { return indices_.size(); }

  void Add(uint32_t index) { indices_.push_back(index); }
  const std::vector<uint32_t>& Indices() const { return indices_; }

 private:
  std::vector<uint32_t> indices_;
  std::atomic<int64_t> refCount_{1};
};
