#pragma once

// CPortfolioFolder: a folder of a portfolio's tree over a folder
// dictionary of the collection (ID, Name, Child, Next, Parent, Free at the
// root). Its children, folders and files mixed, are kept in the schema's
// sort order; its folder children form the Child/Next chain. Loading
// follows that chain with a work list and a visited set, at most
// portfolio_limits::kMaxFolderDepth levels deep and kMaxFolders in all, so
// looping or endless chains load what comes before the repeat.

#include <ctime>
#include <memory>
#include <vector>

#include "pdf/portfolio/portfolio_node.h"
#include "platform/pdf/io/pdfium_file_read.h"

class CPortfolioFile;

class CPortfolioFolder final : public CPortfolioNode {
 public:
  // A folder node without children (nothing is loaded).
  CPortfolioFolder(CPortfolio* portfolio, CPdfiumDictionary* dict, CPortfolioFolder* parent)
      : CPortfolioNode(portfolio, dict, parent) {}
  // Destroys the children, last first.
  ~CPortfolioFolder() override;

  // The root folder over `dict` with the folder tree below it loaded.
  static std::unique_ptr<CPortfolioFolder> LoadTree(CPortfolio* portfolio, CPdfiumDictionary* dict);

  int32_t GetKind() const override { return kPortfolioNodeFolder; }
  CPdfiumWideString GetName() const override;
  CPdfiumByteString GetCreationDate() const override;
  CPdfiumByteString GetModDate() const override;
  CPortfolioNode* GetFirstChild() const override;

  // ID; 0 when absent.
  int32_t GetFolderId() const;
  int32_t GetChildCount() const { return static_cast<int32_t>(children_.size()); }
  // Null for an index outside the children.
  CPortfolioNode* GetChild(int32_t index) const;
  // Neighbours in the parent's Child/Next chain; null at the ends.
  CPortfolioFolder* GetPreviousFolder() const { return previous_; }
  CPortfolioFolder* GetNextFolder() const { return next_; }

  // The node at `path`, relative to this folder or absolute with a leading
  // "/" ("A/" names folder A, "A/x.pdf" a file in it, "" this folder);
  // null when none.
  CPortfolioNode* FindNodeByPath(const CPdfiumWideString& path);
  // Depth first in child order, the first file whose name-tree key equals
  // `key`; null when none.
  CPortfolioFile* FindFileByKey(const CPdfiumWideString& key) const;
  // Places a file node in the folder of id `folderId` within this subtree;
  // false when the dictionary is null or no folder has that id.
  bool AddFileNode(CPdfiumDictionary* fileSpec, const CPdfiumWideString& key, uint32_t folderId);
  // Inserts `node` before the first child that does not sort before it;
  // nothing for null.
  void InsertChildSorted(std::unique_ptr<CPortfolioNode> node);

  // --- Editing (portfolio_folder_edit.cpp) ---
  // Adds a folder: a new folder dictionary (Parent, ID, Name, Desc, Type,
  // dates) at the head of this folder's chain, with a CI when the schema
  // has number fields. Null when a child already has the name or no folder
  // id is left.
  CPortfolioFolder* AddFolder(const CPdfiumWideString& name, const CPdfiumWideString& description);
  // Embeds `reader`'s data as a file of this folder: a file specification
  // and an embedded file stream (Subtype `subtype`, Params with the
  // checksum from its hexadecimal text, dates and Size), keyed "<id>name"
  // in EmbeddedFiles. Null for a null reader, a name a child already has,
  // or a key the name tree already holds.
  CPortfolioFile* AddFile(PdfiumFileReadPtr reader, const CPdfiumWideString& name,
                          const CPdfiumWideString& description, const CPdfiumByteString& subtype,
                          const CPdfiumByteString& checksum, time_t modified);
  // Removes the child at `index` (a folder with its subtree) from the
  // tree, the name tree and the folder chain; the number of nodes removed,
  // 0 for an index outside the children.
  int32_t RemoveChildAt(int32_t index);
  // A new folder id from the root's Free ranges (the start of the last
  // range that still has one; used-up ranges are dropped); 1 and a new
  // Free [2 2147483647] when the root has no Free array. 0 when the root
  // has no dictionary or every range is used up.
  int32_t AllocateFolderId();
  // A new direct CI dictionary giving each number field of the schema one
  // more than the largest value among the children; with
  // `numberLoneChild`, a lone child without CI first gets one with that
  // largest value. Null when the schema has no number field.
  std::unique_ptr<CPdfiumDictionary> MakeCollectionItem(bool numberLoneChild);

 private:
  // Loads the folders below this one (the Child chain and theirs).
  void LoadChildren();
  bool HasChildNamed(const CPdfiumWideString& name) const;
  CPortfolioFolder* GetRoot();

  CPortfolioFolder* previous_ = nullptr;
  CPortfolioFolder* next_ = nullptr;
  std::vector<std::unique_ptr<CPortfolioNode>> children_;
};

// The folder id a name-tree key's "<id>" prefix names; 0 without a prefix,
// for a character that is no digit, and for an id beyond 32 bits.
uint32_t ParseFolderIdPrefix(const CPdfiumWideString& key);
// Whether `a` sorts before `b` by the schema's sort column (numbers as
// numbers, other values by character code); false for a null `b`.
bool CompareNodes(const CPortfolioNode* a, const CPortfolioNode* b);
