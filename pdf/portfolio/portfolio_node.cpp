/*
 * Derives a node's path, sibling position and column text from the parent folder, the node's own
 * dictionary and the portfolio's schema. Nothing is cached: each call walks the parent's children
 * or the parent chain again. Column text goes from an order number to a subtype through the
 * schema, and from there to a virtual getter or the CI dictionary.
 */
#include "pdf/portfolio/portfolio_node.h"

#include <vector>

#include "pdf/portfolio/portfolio.h"
#include "pdf/portfolio/portfolio_folder.h"
#include "pdf/portfolio/portfolio_schema.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_string.h"

CPortfolioNode::~CPortfolioNode() = default;

CPdfiumWideString CPortfolioNode::GetDescEntry() const {
  return dict_ ? dict_->GetUnicodeTextFor("Desc") : CPdfiumWideString();
}

CPortfolioNode* CPortfolioNode::GetNextSibling() const {
  if (!parent_) return nullptr;
  const int32_t count = parent_->GetChildCount();
  for (int32_t i = 0; i < count; ++i) {
    // For the last child this asks GetChild for index count, so the null at the end comes from
    // GetChild.
    if (parent_->GetChild(i) == this) return parent_->GetChild(i + 1);
  }
  return nullptr;
}

int32_t CPortfolioNode::GetIndexInParent() const {
  if (!parent_) return 0;
  const int32_t count = parent_->GetChildCount();
  for (int32_t i = 0; i < count; ++i) {
    if (parent_->GetChild(i) == this) return i;
  }
  return 0;
}

CPdfiumWideString CPortfolioNode::GetPath() const {
  // The names from this node up to (not including) the root.
  std::vector<const CPortfolioNode*> chain;
  // The loop stops at the node without a parent, so the root's own name never appears. A file
  // a.txt in folder Docs below the root gives /Docs/a.txt, and the folder itself gives /Docs/.
  for (const CPortfolioNode* node = this; node->parent_; node = node->parent_) chain.push_back(node);
  CPdfiumWideString path(L"/");
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    path += (*it)->GetName().AsView();
    if ((*it)->GetKind() == kPortfolioNodeFolder) path += L"/";
  }
  return path;
}

CPdfiumWideString CPortfolioNode::GetCollectionItemText(const CPdfiumByteString& key) const {
  if (key.IsEmpty() || !dict_) return CPdfiumWideString();
  const CPdfiumDictionary* item = dict_->GetDictFor("CI");
  const CPdfiumObject* value = item ? item->GetDirectObjectFor(key.AsView()) : nullptr;
  return value ? value->GetUnicodeText() : CPdfiumWideString();
}

CPdfiumWideString CPortfolioNode::GetFieldText(int32_t order) const {
  const CPortfolioSchema* schema = portfolio_ ? portfolio_->GetSchema() : nullptr;
  if (!schema) return CPdfiumWideString();
  switch (schema->GetFieldSubtype(order)) {
    case kPortfolioFieldFileName:
      return GetName();
    case kPortfolioFieldDescription:
      return GetDescEntry();
    case kPortfolioFieldModDate:
      return CPdfiumString(GetModDate()).GetUnicodeText();
    case kPortfolioFieldCreationDate:
      return CPdfiumString(GetCreationDate()).GetUnicodeText();
    case kPortfolioFieldText:
    case kPortfolioFieldDate:
    case kPortfolioFieldNumber:
      return GetCollectionItemText(schema->GetFieldKey(order));
    // Size and CompressedSize land here too, as does an order number without a record, whose
    // subtype is 0.
    default:
      return CPdfiumWideString();
  }
}
