#pragma once

// CCompareState: what every item of a comparison run shares: the two
// documents and their page lists, the options, the progress record, the
// output stream and document, and the registries of output pages.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "api/public/pdf_document.h"
#include "api/public/pdf_document_compare.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_ref.h"

namespace textedit::compare {

class CCompareItem;
class ICompareMarkup;

// The progress of one run: the host's sink (borrowed, may be null), the
// amount of work counted in advance and the part done, and the output
// stream (held; null means no markup output).
struct CCompareProgress {
  IPdfProgress* sink = nullptr;
  uint64_t total = 1;
  uint64_t done = 0;
  PdfRef<IPdfStream> output;
};

// An output page and the page item that registered it (not held).
struct CRegisteredPage {
  PdfRef<IPdfPage> page;
  const CCompareItem* item = nullptr;
};
using CPageRegistry = std::map<uint32_t, CRegisteredPage>;

class CCompareState {
 public:
  CCompareState() = default;
  CCompareState(const CCompareState&) = delete;
  CCompareState& operator=(const CCompareState&) = delete;
  // Runs Reset.
  ~CCompareState();

  // Saves the output document into the output stream when both exist,
  // then lets go of the documents, the stream and the registered pages and
  // empties the page lists. Options and progress counters stay. Answers
  // false when the save or the copy into the output stream failed; a
  // failed save leaves the stream as it was.
  bool Reset();

  // Reads the eight getters in slot order; null keeps the stored values.
  void SetCompareOptions(IPdfCompareOptions* options);

  void SetOutputStream(IPdfStream* stream);
  void SetFirstDocument(IPdfDocument* document);
  void SetSecondDocument(IPdfDocument* document);
  IPdfStream* GetOutputStream() const { return progress_.output.Get(); }
  IPdfDocument* GetFirstDocument() const { return first_.Get(); }
  IPdfDocument* GetSecondDocument() const { return second_.Get(); }

  void SetFirstPageList(const uint32_t* indices, uint64_t count);
  void SetSecondPageList(const uint32_t* indices, uint64_t count);
  const std::vector<uint32_t>& GetFirstPageList() const { return firstPages_; }
  const std::vector<uint32_t>& GetSecondPageList() const { return secondPages_; }

  // The document that shows the output stream's side-by-side pages, loaded
  // from the stream on first use. Null without an output stream, with
  // 0x8007000e when it cannot be allocated, and with 0x80131501 when the
  // stream's content does not load.
  IPdfDocument* GetOutputDocument();

  // Registers (replacing an entry of the same page index) the output page
  // that shows a page item's page; the page item is not held.
  void RegisterFirstPage(IPdfPage* outputPage, const CCompareItem* pageItem);
  void RegisterSecondPage(IPdfPage* outputPage, const CCompareItem* pageItem);
  // Removes the entries that this very page item registered.
  void UnregisterPage(const CCompareItem* pageItem);
  const CPageRegistry& GetFirstPageRegistry() const { return firstRegistry_; }
  const CPageRegistry& GetSecondPageRegistry() const { return secondRegistry_; }

  bool IsCompareText() const { return compareText_; }
  bool IsIgnoreTextStyle() const { return ignoreTextStyle_; }
  bool IsIgnoreTextPosition() const { return ignoreTextPosition_; }
  int32_t GetTextGranularity() const { return textGranularity_; }
  bool IsComparePaths() const { return comparePaths_; }
  bool IsSkipPathDetails() const { return skipPathDetails_; }
  bool IsCompareImages() const { return compareImages_; }
  bool IsSkipImageDetails() const { return skipImageDetails_; }

  // Sets the sink and the total; done becomes 0.
  void ResetProgress(IPdfProgress* sink, uint64_t total);
  // False when the host asks to stop; otherwise counts `step` as done and
  // reports done / total (scaled to 0.6 with an output stream, the rest
  // being the output's) unless done has passed the total.
  bool AdvanceProgress(uint64_t step);
  // For work that cannot be counted in advance: false when the host asks
  // to stop; on every eighth call of the process (an atomic counter shared
  // by all comparisons) done and total both grow by one and are reported.
  bool TickProgress();
  IPdfProgress* GetProgressSink() const { return progress_.sink; }
  uint64_t GetProgressTotal() const { return progress_.total; }
  uint64_t GetProgressDone() const { return progress_.done; }

  // The writer of the side-by-side output and its markup; none until the
  // output document is wired in (then no markup is written).
  void SetMarkup(std::shared_ptr<ICompareMarkup> markup) { markup_ = std::move(markup); }
  ICompareMarkup* GetMarkup() const { return markup_.get(); }

 private:
  void Report();
  static void Register(CPageRegistry* registry, IPdfPage* outputPage, const CCompareItem* pageItem);

  CCompareProgress progress_;
  PdfRef<IPdfDocument> first_;
  PdfRef<IPdfDocument> second_;
  PdfRef<IPdfDocument> output_;
  CPageRegistry firstRegistry_;
  CPageRegistry secondRegistry_;
  std::vector<uint32_t> firstPages_;
  std::vector<uint32_t> secondPages_;
  bool compareText_ = true;
  bool ignoreTextStyle_ = false;
  bool ignoreTextPosition_ = true;
  int32_t textGranularity_ = 6;
  bool comparePaths_ = true;
  bool skipPathDetails_ = true;
  bool compareImages_ = true;
  bool skipImageDetails_ = true;
  std::shared_ptr<ICompareMarkup> markup_;
};

}  // namespace textedit::compare
