#pragma once

// CPdfPortfolioFolder: the public portfolio folder over an engine folder
// node, with the view of its children as a second interface sharing the
// one reference count.

#include "hostapi/base/pdf_portfolio_node.h"

class CPdfPortfolioFolder final : public CPdfPortfolioNodeObject<IPdfPortfolioFolder, IPdfPortfolioChildren> {
 public:
  explicit CPdfPortfolioFolder(CPortfolioFolder* folder) : CPdfPortfolioNodeObject(folder), folder_(folder) {}

  uint32_t GetKind() override { return kPdfPortfolioFolder; }
  int32_t GetId() override;
  IPdfPortfolioChildren* GetChildren() override;
  IPdfPortfolioFolder* AddFolder(IPdfWideString* name, IPdfWideString* description) override;
  IPdfPortfolioFile* AddFile(IPdfStream* data, IPdfWideString* name, IPdfWideString* description,
                             IPdfByteString* subtype, IPdfByteString* checksum, uint64_t modified) override;
  bool RemoveChildAt(uint64_t index) override;
  bool RemoveChild(IPdfPortfolioNode* node) override;
  IPdfPortfolioNode* FindChild(IPdfWideString* name) override;
  uint64_t GetChildCount() override;
  // True also without a node.
  bool IsEmpty() override;
  IPdfPortfolioNode* GetChildAt(int32_t index) override;
  int64_t IndexOf(IPdfPortfolioNode* node) override;
  bool RemoveChildAtIndex(uint64_t index) override;

  // The children view.
  uint64_t GetCount() override;
  IPdfPortfolioNode* GetAt(int32_t index) override;
  bool RemoveAt(uint64_t index) override;

  CPortfolioFolder* GetFolder() const { return folder_; }

 private:
  ~CPdfPortfolioFolder() override = default;

  CPortfolioFolder* folder_;
};

// A new folder object (the node may be null); 0x8007000e when it cannot be
// allocated.
CPdfPortfolioFolder* NewPortfolioFolderObject(CPortfolioFolder* folder);
