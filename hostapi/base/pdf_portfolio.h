#pragma once

// CPdfPortfolio: the public portfolio over the engine document's portfolio
// record (not owned).

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_portfolio.h"

class CPortfolio;

class CPdfPortfolio final : public CPdfRefCounted<IPdfPortfolio> {
 public:
  explicit CPdfPortfolio(CPortfolio* portfolio) : portfolio_(portfolio) {}

  // Null without a portfolio record.
  IPdfPortfolioFolder* GetRootFolder() override;
  IPdfPortfolioCollection* GetCollection() override;

 private:
  ~CPdfPortfolio() override = default;

  CPortfolio* portfolio_;
};

// A new portfolio object; 0x8007000e when it cannot be allocated.
IPdfPortfolio* NewPortfolioObject(CPortfolio* portfolio);
