#include "hostapi/base/pdf_portfolio_collection.h"

#include <algorithm>
#include <new>

#include "api/last_error.h"
#include "hostapi/base/pdf_portfolio_file.h"
#include "api/std_wide_string.h"
#include "pdf/portfolio/portfolio.h"
#include "pdf/portfolio/portfolio_schema.h"

namespace {

const CPortfolioSchema* Schema(const CPortfolio* portfolio) { return portfolio ? portfolio->GetSchema() : nullptr; }

}  // namespace

uint32_t CPdfPortfolioCollection::GetView() {
  const CPortfolioSchema* schema = Schema(portfolio_);
  return schema ? static_cast<uint32_t>(schema->GetView()) : 1;
}

IPdfPortfolioFile* CPdfPortfolioCollection::GetInitialDocument() {
  const CPortfolioSchema* schema = Schema(portfolio_);
  CPortfolioFile* file = schema ? schema->GetInitialDocument(portfolio_->GetRootFolder()) : nullptr;
  return NewPortfolioFileObject(file);
}

uint32_t CPdfPortfolioCollection::GetFieldCount() {
  const CPortfolioSchema* schema = Schema(portfolio_);
  return schema ? static_cast<uint32_t>(std::max(0, schema->GetFieldCount())) : 0;
}

uint32_t CPdfPortfolioCollection::GetVisibleFieldCount() {
  const CPortfolioSchema* schema = Schema(portfolio_);
  return schema ? static_cast<uint32_t>(std::max(0, schema->GetVisibleFieldCount())) : 0;
}

bool CPdfPortfolioCollection::IsFieldVisible(int32_t order) {
  const CPortfolioSchema* schema = Schema(portfolio_);
  return schema && schema->IsFieldVisible(order);
}

bool CPdfPortfolioCollection::IsFieldEditable(int32_t order) {
  const CPortfolioSchema* schema = Schema(portfolio_);
  return schema && schema->IsFieldEditable(order);
}

uint32_t CPdfPortfolioCollection::GetFieldType(int32_t order) {
  const CPortfolioSchema* schema = Schema(portfolio_);
  if (!schema) return kPdfPortfolioFieldText;
  return static_cast<uint32_t>(std::max(0, schema->GetFieldType(order)));
}

IPdfWideString* CPdfPortfolioCollection::GetFieldName(int32_t order) {
  const CPortfolioSchema* schema = Schema(portfolio_);
  return NewWideStringFromCString(schema ? schema->GetFieldName(order).AsView() : std::wstring_view());
}

int32_t CPdfPortfolioCollection::GetSortField() {
  const CPortfolioSchema* schema = Schema(portfolio_);
  return schema ? schema->GetSortField() : -1;
}

bool CPdfPortfolioCollection::IsSortDescending() {
  const CPortfolioSchema* schema = Schema(portfolio_);
  return schema && schema->IsSortDescending();
}

IPdfPortfolioCollection* NewPortfolioCollection(CPortfolio* portfolio) {
  auto* object = new (std::nothrow) CPdfPortfolioCollection(portfolio);
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}
