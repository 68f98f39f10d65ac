/*
 * Keeps the shared state of a comparison run and, at its end, writes the output document back over
 * the stream it was loaded from. GetOutputDocument loads that document on first use, and Reset
 * saves it through a memory buffer, because document and stream depend on each other. The output
 * stream sits in the progress record, so its presence also changes the scale of the reported
 * position.
 */
#include "hostapi/compare/compare_state.h"

#include <new>

#include "api/pdf_factory.h"
#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/engine_access.h"
#include "hostapi/compare/compare_item.h"
#include "hostapi/compare/save_buffer_stream.h"

namespace textedit::compare {
namespace {

// Shared by every comparison of the process; only the rate of the tick
// reports depends on it.
std::atomic<uint8_t> g_tickCounter{0};

// Writes `bytes` over the start of `stream`; false when the stream refuses.
bool CopyInto(IPdfStream* stream, const std::vector<uint8_t>& bytes) {
  if (stream->Seek(0, kPdfSeekStart) != 0) return false;
  uint64_t written = 0;
  while (written < bytes.size()) {
    const uint64_t count = stream->Write(bytes.data() + written, bytes.size() - written);
    // A count of zero would keep the loop running forever, and one above the remainder would carry
    // `written` past the end of `bytes`.
    if (count == 0 || count == UINT64_MAX || count > bytes.size() - written) return false;
    written += count;
  }
  const int64_t size = stream->GetSize();
  // A shorter save leaves the old tail behind: 800 bytes written over 1000 need the last 200 cut
  // off.
  if (size > static_cast<int64_t>(bytes.size())) stream->SetSize(static_cast<int64_t>(bytes.size()));
  stream->Flush();  // streams without a buffer refuse it
  return true;
}

}  // namespace

CCompareState::~CCompareState() { Reset(); }

// A second call finds neither output document nor stream, saves nothing and answers true, so the
// destructor can follow an explicit Reset.
bool CCompareState::Reset() {
  bool saved = true;
  if (output_ && progress_.output) {
    // The output document reads from the output stream, so it is saved into
    // a buffer first and the stream is rewritten only once the save is
    // whole.
    PdfRef<CSaveBufferStream> buffer(new (std::nothrow) CSaveBufferStream());
    saved = buffer && output_->Save(buffer.Get(), nullptr);
    if (saved) {
      // The document lets go of its source before the stream is rewritten.
      output_.Reset();
      // From here on the old content is being overwritten, so a failed copy, unlike a failed save,
      // can leave the stream partly rewritten.
      saved = CopyInto(progress_.output.Get(), buffer->Bytes());
    }
  }
  first_.Reset();
  second_.Reset();
  output_.Reset();
  progress_.output.Reset();
  firstRegistry_.clear();
  secondRegistry_.clear();
  firstPages_.clear();
  secondPages_.clear();
  return saved;
}

void CCompareState::SetCompareOptions(IPdfCompareOptions* options) {
  if (!options) return;
  compareText_ = options->GetCompareText();
  ignoreTextStyle_ = options->GetIgnoreTextStyle();
  ignoreTextPosition_ = options->GetIgnoreTextPosition();
  textGranularity_ = options->GetTextGranularity();
  comparePaths_ = options->GetComparePaths();
  skipPathDetails_ = options->GetSkipPathDetails();
  compareImages_ = options->GetCompareImages();
  skipImageDetails_ = options->GetSkipImageDetails();
}

void CCompareState::SetOutputStream(IPdfStream* stream) { progress_.output = PdfRef<IPdfStream>::Share(stream); }
void CCompareState::SetFirstDocument(IPdfDocument* document) { first_ = PdfRef<IPdfDocument>::Share(document); }
void CCompareState::SetSecondDocument(IPdfDocument* document) { second_ = PdfRef<IPdfDocument>::Share(document); }

void CCompareState::SetFirstPageList(const uint32_t* indices, uint64_t count) {
  firstPages_.assign(indices, indices + count);
}

void CCompareState::SetSecondPageList(const uint32_t* indices, uint64_t count) {
  secondPages_.assign(indices, indices + count);
}

IPdfDocument* CCompareState::GetOutputDocument() {
  if (output_) return output_.Get();
  if (!progress_.output) return nullptr;
  PdfRef<IPdfDocument> document(CPdfFactory::Instance().CreateDocument());
  if (!document) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  // The stream may stand at any position, so it is rewound before loading. The document is kept
  // only after a successful load; after a failure the next call tries again.
  if (progress_.output->Seek(0, kPdfSeekStart) != 0 || document->Load(progress_.output.Get(), "", 0) != kPdfLoadSuccess) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  output_ = std::move(document);
  return output_.Get();
}

void CCompareState::Register(CPageRegistry* registry, IPdfPage* outputPage, const CCompareItem* pageItem) {
  if (!pageItem) return;
  CRegisteredPage& entry = (*registry)[pageItem->GetPageIndex()];
  entry.page = PdfRef<IPdfPage>::Share(outputPage);
  entry.item = pageItem;
}

void CCompareState::RegisterFirstPage(IPdfPage* outputPage, const CCompareItem* pageItem) {
  Register(&firstRegistry_, outputPage, pageItem);
}

void CCompareState::RegisterSecondPage(IPdfPage* outputPage, const CCompareItem* pageItem) {
  Register(&secondRegistry_, outputPage, pageItem);
}

void CCompareState::UnregisterPage(const CCompareItem* pageItem) {
  if (!pageItem) return;
  for (CPageRegistry* registry : {&firstRegistry_, &secondRegistry_}) {
    auto it = registry->find(pageItem->GetPageIndex());
    // The pointer comparison protects an entry that a later page item with the same page index has
    // taken over.
    if (it != registry->end() && it->second.item == pageItem) registry->erase(it);
  }
}

void CCompareState::ResetProgress(IPdfProgress* sink, uint64_t total) {
  progress_.sink = sink;
  progress_.total = total;
  progress_.done = 0;
}

void CCompareState::Report() {
  const double scale = progress_.output ? 0.6 : 1.0;
  const double total = progress_.total ? static_cast<double>(progress_.total) : 1.0;
  progress_.sink->SetPosition(static_cast<float>(static_cast<double>(progress_.done) * scale / total));
}

bool CCompareState::AdvanceProgress(uint64_t step) {
  if (!progress_.sink) return true;
  if (progress_.sink->IsStopRequested()) return false;
  progress_.done += step;
  // Work beyond the total is still counted but not reported, so the position stays within its
  // scale.
  if (progress_.done > progress_.total) return true;
  Report();
  return true;
}

bool CCompareState::TickProgress() {
  if (!progress_.sink) return true;
  if (progress_.sink->IsStopRequested()) return false;
  // fetch_add returns the old value, so the first, ninth and seventeenth calls give 1. The counter
  // wraps at 256, a multiple of eight, which keeps the rhythm. Calls without a sink, or stopped
  // above, do not count.
  const uint8_t tick = static_cast<uint8_t>((g_tickCounter.fetch_add(1, std::memory_order_relaxed) + 1) & 7);
  // Growing both numbers moves the position slightly without using up counted work: 50 of 100
  // becomes 51 of 101.
  if (tick == 1 && progress_.total > progress_.done) {
    ++progress_.done;
    ++progress_.total;
    Report();
  }
  return true;
}

}  // namespace textedit::compare
