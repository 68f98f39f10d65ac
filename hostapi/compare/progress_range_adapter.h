#pragma once

// CProgressRangeAdapter: a progress sink that passes the combiner's
// progress over one document's append on to the host's sink within a fifth
// of the range: 0.6 to 0.8 for the old document, 0.8 to 1.0 for the new
// one (the comparison itself reports up to 0.6). It lives on the stack for
// one append.

#include <atomic>
#include <cstdint>

#include "api/public/pdf_progress.h"

namespace textedit::compare {

class CProgressRangeAdapter final : public IPdfProgress {
 public:
  // `host` may be null (nothing is passed on); not held.
  CProgressRangeAdapter(IPdfProgress* host, bool firstDocument) : host_(host), first_(firstDocument) {}
  ~CProgressRangeAdapter() override = default;
  CProgressRangeAdapter(const CProgressRangeAdapter&) = delete;
  CProgressRangeAdapter& operator=(const CProgressRangeAdapter&) = delete;

  // The count is kept for callers that take references; the object lives
  // on its creator's stack and is never freed by Release.
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return ++refs_; }
  int64_t Release() override { return --refs_; }

  bool IsStopRequested() override { return host_ && host_->IsStopRequested(); }
  void SetRange(float low, float high) override {
    low_ = low;
    high_ = high;
  }
  // Passes v x 0.2 / (high - low) + 0.6 (old document) or + 0.8 (new
  // document) on when high > low and v > low.
  void SetPosition(float value) override;

 private:
  IPdfProgress* host_;
  float low_ = 0.0f;
  float high_ = 1.0f;
  bool first_;
  std::atomic<int64_t> refs_{1};
};

}  // namespace textedit::compare
