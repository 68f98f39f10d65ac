#pragma once

// The callbacks advised on one document: Advise asks each for its
// document-events interface and keeps it (one reference) under a cookie;
// the document reports progress, asks for cancellation and announces the
// end of a step to every advised callback.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ocr/ocr_engine.h"

namespace ocr {

class COcrEventList {
 public:
  COcrEventList() = default;
  ~COcrEventList();
  COcrEventList(const COcrEventList&) = delete;
  COcrEventList& operator=(const COcrEventList&) = delete;

  // kOcrNoInterface when the callback does not answer the events id.
  OcrResult Advise(IOcrCallback* callback, uint32_t* cookie);
  // kOcrInvalidArgument for a cookie that names no advice.
  OcrResult Unadvise(uint32_t cookie);

  // Reports a step's percentage; true when a callback asked to cancel.
  bool Progress(int32_t percentage);
  // Asks whether to cancel; true when a callback asked to.
  bool CancelRequested();
  void End();

 private:
  std::vector<std::pair<uint32_t, IOcrDocumentEvents*>> events_;
  uint32_t nextCookie_ = 1;
};

}  // namespace ocr
