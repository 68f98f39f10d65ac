#include "hostapi/base/pdf_portfolio.h"

#include <new>

#include "api/last_error.h"
#include "hostapi/base/pdf_portfolio_collection.h"
#include "hostapi/base/pdf_portfolio_folder.h"
#include "pdf/portfolio/portfolio.h"

IPdfPortfolioFolder* CPdfPortfolio::GetRootFolder() {
  return portfolio_ ? NewPortfolioFolderObject(portfolio_->GetRootFolder()) : nullptr;
}

IPdfPortfolioCollection* CPdfPortfolio::GetCollection() {
  return portfolio_ ? NewPortfolioCollection(portfolio_) : nullptr;
}

IPdfPortfolio* NewPortfolioObject(CPortfolio* portfolio) {
  auto* object = new (std::nothrow) CPdfPortfolio(portfolio);
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}
