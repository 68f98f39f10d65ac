#include "pdf/model/exchange_object_run_command.h"

#include <algorithm>

#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"

CExchangeObjectRunCommand::CExchangeObjectRunCommand(CPdfiumPageObjects* holder, std::vector<CPdfiumPageObject*> held,
                                                     int32_t startIndex, int32_t runLength)
    : holder_(holder), held_(std::move(held)), startIndex_(startIndex), runLength_(std::max(runLength, 0)) {
  held_.erase(std::remove(held_.begin(), held_.end(), nullptr), held_.end());
}

CExchangeObjectRunCommand::~CExchangeObjectRunCommand() {
  for (auto it = held_.rbegin(); it != held_.rend(); ++it) delete *it;
}

int32_t CExchangeObjectRunCommand::Exchange() {
  // Nothing held over a run is a removal (the inverse of an exchange into
  // an empty run); nothing held over nothing does nothing and fails.
  if (!holder_ || (held_.empty() && runLength_ == 0) || startIndex_ < 0) return 0;
  const PdfiumObjectPosition start = holder_->GetPositionByIndex(static_cast<size_t>(startIndex_));
  if (!start) return 0;
  std::vector<CPdfiumPageObject*> taken;
  size_t used = 0;
  PdfiumObjectPosition last = nullptr;
  PdfiumObjectPosition pos = start;
  for (int32_t step = 0; step < runLength_ && pos; ++step) {
    const PdfiumObjectPosition next = CPdfiumPageObjects::GetNextPosition(pos);
    if (used < held_.size()) {
      // The node stays; only its object changes.
      taken.push_back(pos->object);
      pos->object = held_[used++];
      last = pos;
    } else {
      taken.push_back(holder_->Unlink(pos));
    }
    pos = next;
  }
  // Held objects left over follow the last one placed, in order; with an
  // empty run they go in at the start index, so that the list shows all
  // of them from there.
  for (; used < held_.size(); ++used) {
    last = last ? holder_->InsertAfter(last, held_[used]) : holder_->InsertBefore(pos, held_[used]);
  }
  runLength_ = static_cast<int32_t>(held_.size());
  held_ = std::move(taken);
  return 1;
}
