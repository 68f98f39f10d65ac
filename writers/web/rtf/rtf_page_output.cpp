/*
 * Sends each call to the document when there is one, otherwise to the page's own buffer, tables
 * and random source. In memory, a write must pass the byte limit and then the budget before it is
 * appended. A failure empties the buffer and is final: later writes are dropped.
 */
#include "writers/web/rtf/rtf_page_output.h"

#include <algorithm>
#include <utility>

#include "writers/web/rtf/rtf_ahead_budget.h"
#include "writers/web/rtf/rtf_document.h"

namespace {

// Budget is taken in steps of this much, not at every write.
constexpr size_t kBudgetStep = size_t{64} << 10;

}  // namespace

CRtfPageOutput::CRtfPageOutput(CRtfDocument* document, float pageWidth, float pageHeight)
    : document_(document), pageWidth_(pageWidth), pageHeight_(pageHeight) {}

CRtfPageOutput::CRtfPageOutput(float pageWidth, float pageHeight, size_t byteLimit,
                               std::shared_ptr<CRtfAheadBudget> budget)
    : pageWidth_(pageWidth), pageHeight_(pageHeight), byteLimit_(byteLimit), budget_(std::move(budget)) {}

CRtfPageOutput::~CRtfPageOutput() {
  if (budget_) budget_->Give(taken_);
}

RtfColorTable& CRtfPageOutput::Colors() { return document_ ? document_->Colors() : colors_; }

RtfFontTable& CRtfPageOutput::Fonts() { return document_ ? document_->Fonts() : fonts_; }

CRtfRandom& CRtfPageOutput::Random() { return document_ ? document_->Random() : random_; }

void CRtfPageOutput::Write(std::string_view bytes) {
  if (document_) {
    document_->Write(bytes);
    return;
  }
  if (failed_) return;
  // The subtraction cannot wrap, since bytes_ never grows past byteLimit_.
  if (bytes.size() > byteLimit_ - bytes_.size()) {
    FailPage();
    return;
  }
  // The budget is taken as the bytes grow.
  const size_t needed = bytes_.size() + bytes.size();
  if (budget_ && needed > taken_) {
    // With 65,536 bytes taken and 65,630 needed, 94 are short and a whole step is taken; a
    // shortfall above the step is taken exactly.
    const size_t more = std::max(needed - taken_, kBudgetStep);
    if (!budget_->Take(more)) {
      FailPage();
      return;
    }
    taken_ += more;
  }
  bytes_.append(bytes);
}

void CRtfPageOutput::FailPage() {
  if (document_) {
    document_->FailPage();
    return;
  }
  failed_ = true;
  std::string().swap(bytes_);
  // Zeroing taken_ keeps the destructor from giving the same bytes back twice.
  if (budget_) budget_->Give(std::exchange(taken_, 0));
}

bool CRtfPageOutput::Failed() const { return failed_; }

void CRtfPageOutput::DropTrailingParagraphMark() {
  if (document_) {
    document_->DropTrailingParagraphMark();
    return;
  }
  constexpr std::string_view kMark = "\\par";
  if (std::string_view(bytes_).ends_with(kMark)) bytes_.resize(bytes_.size() - kMark.size());
}
