#pragma once

// CPdfPortfolioCollection: the public view, schema and sort order of a
// portfolio, over the engine's parsed collection settings (not owned).

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_portfolio.h"

class CPortfolio;

class CPdfPortfolioCollection final : public CPdfRefCounted<IPdfPortfolioCollection> {
 public:
  explicit CPdfPortfolioCollection(CPortfolio* portfolio) : portfolio_(portfolio) {}

  uint32_t GetView() override;
  // The file the collection's "D" names, found by its name-tree key; a
  // file object without a node when "D" is absent or names no file.
  IPdfPortfolioFile* GetInitialDocument() override;
  uint32_t GetFieldCount() override;
  uint32_t GetVisibleFieldCount() override;
  bool IsFieldVisible(int32_t order) override;
  bool IsFieldEditable(int32_t order) override;
  uint32_t GetFieldType(int32_t order) override;
  IPdfWideString* GetFieldName(int32_t order) override;
  int32_t GetSortField() override;
  bool IsSortDescending() override;

 private:
  ~CPdfPortfolioCollection() override = default;

  CPortfolio* portfolio_;
};

// A new collection object; 0x8007000e when it cannot be allocated.
IPdfPortfolioCollection* NewPortfolioCollection(CPortfolio* portfolio);
