#pragma once

// CPortfolioNode: a node of a portfolio's tree, a folder (over a folder
// dictionary of the collection) or a file (over a file specification of
// the EmbeddedFiles name tree). Nodes are owned by their folder, the root
// by the portfolio; the dictionaries belong to the document. Every getter
// of a node without a dictionary gives empty text or null.

#include <cstdint>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumDictionary;
class CPortfolio;
class CPortfolioFolder;

enum PortfolioNodeKind : int32_t {
  kPortfolioNodeFolder = 1,
  kPortfolioNodeFile = 2,
};

class CPortfolioNode {
 public:
  CPortfolioNode(CPortfolio* portfolio, CPdfiumDictionary* dict, CPortfolioFolder* parent)
      : portfolio_(portfolio), dict_(dict), parent_(parent) {}
  CPortfolioNode(const CPortfolioNode&) = delete;
  CPortfolioNode& operator=(const CPortfolioNode&) = delete;

  // Slot 0.
  virtual ~CPortfolioNode();
  // Slot 1: kPortfolioNodeFolder or kPortfolioNodeFile.
  virtual int32_t GetKind() const = 0;
  // Slot 2.
  virtual CPdfiumWideString GetName() const = 0;
  // Slots 3 and 4: PDF date bytes.
  virtual CPdfiumByteString GetCreationDate() const = 0;
  virtual CPdfiumByteString GetModDate() const = 0;
  // Slot 5: the node's text for the schema field of order number `order`:
  // name, description, dates, sizes (files) or the CI value of the field's
  // key, by the field's subtype; empty for other fields.
  virtual CPdfiumWideString GetFieldText(int32_t order) const;
  // Slot 6: the first child of a folder; null for a file.
  virtual CPortfolioNode* GetFirstChild() const = 0;

  CPortfolio* GetPortfolio() const { return portfolio_; }
  CPdfiumDictionary* GetDict() const { return dict_; }
  CPortfolioFolder* GetParent() const { return parent_; }

  // Desc, decoded.
  CPdfiumWideString GetDescEntry() const;
  // The node after this one among its parent's children; null at the end,
  // for the root, or when it is not found.
  CPortfolioNode* GetNextSibling() const;
  // Its index among the parent's children; 0 for the root or when absent.
  int32_t GetIndexInParent() const;
  // "/" for the root; else the parent's path, the name, and "/" after a
  // folder's name.
  CPdfiumWideString GetPath() const;
  // The decoded value under `key` in the node's CI dictionary (a number as
  // its decimal text); empty for an empty key or when absent.
  CPdfiumWideString GetCollectionItemText(const CPdfiumByteString& key) const;

 private:
  CPortfolio* portfolio_;
  CPdfiumDictionary* dict_;
  CPortfolioFolder* parent_;
};
