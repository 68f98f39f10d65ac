#pragma once

// The operations portfolio files and folders share, over an engine node
// (not owned; it belongs to the document's portfolio), and the wrapping of
// engine nodes into public objects.

#include <algorithm>
#include <cstdint>

#include "api/last_error.h"
#include "api/pdf_ref_counted.h"
#include "api/public/pdf_portfolio.h"
#include "api/std_wide_string.h"
#include "pdf/portfolio/portfolio_folder.h"
#include "pdf/portfolio/portfolio_node.h"

// The engine node behind one of the library's file or folder objects; null
// for anything else (a host's own object included).
CPortfolioNode* PortfolioNodeOf(IPdfPortfolioNode* node);

// A new file object for a file node, a folder object for a folder node,
// null for a null node. 0x8007000e when it cannot be allocated.
IPdfPortfolioNode* WrapPortfolioNode(CPortfolioNode* node);

template <class Primary, class... Others>
class CPdfPortfolioNodeObject : public CPdfRefCounted<Primary, Others...> {
 public:
  explicit CPdfPortfolioNodeObject(CPortfolioNode* node) : node_(node) {}

  CPortfolioNode* GetNode() const { return node_; }

  bool HasDictionary() override { return node_ && node_->GetDict(); }
  IPdfWideString* GetName() override { return Text(node_ ? node_->GetName() : CPdfiumWideString()); }
  IPdfWideString* GetDescription() override { return Text(node_ ? node_->GetDescEntry() : CPdfiumWideString()); }
  IPdfByteString* GetCreationDate() override {
    return NewByteStringFromCString(node_ ? node_->GetCreationDate().AsView() : std::string_view());
  }
  IPdfByteString* GetModDate() override {
    return NewByteStringFromCString(node_ ? node_->GetModDate().AsView() : std::string_view());
  }
  IPdfWideString* GetFieldValue(int32_t order) override {
    return Text(node_ ? node_->GetFieldText(order) : CPdfiumWideString());
  }
  IPdfWideString* GetPath() override { return Text(node_ ? node_->GetPath() : CPdfiumWideString()); }
  bool IsSame(IPdfPortfolioNode* other) override {
    return other && node_ && other->GetKind() == this->GetKind() && PortfolioNodeOf(other) == node_;
  }
  IPdfPortfolioNode* GetParent() override { return node_ ? WrapPortfolioNode(node_->GetParent()) : nullptr; }
  IPdfPortfolioNode* GetFirstChild() override {
    return node_ ? WrapPortfolioNode(node_->GetFirstChild()) : nullptr;
  }
  IPdfPortfolioNode* GetNextSibling() override {
    return node_ ? WrapPortfolioNode(node_->GetNextSibling()) : nullptr;
  }
  uint64_t GetIndex() override {
    return node_ ? static_cast<uint64_t>(std::max(0, node_->GetIndexInParent())) : 0;
  }

 protected:
  ~CPdfPortfolioNodeObject() override = default;

  static IPdfWideString* Text(const CPdfiumWideString& text) { return NewWideStringFromCString(text.AsView()); }

  CPortfolioNode* node_;
};
