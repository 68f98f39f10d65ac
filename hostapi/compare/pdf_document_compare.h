#pragma once

// CPdfDocumentCompare: the comparison object of factory slot 23. It holds
// the comparison state that every item, record and collection of its runs
// shares, so results outlive it.

#include <cstdint>
#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_document_compare.h"
#include "hostapi/compare/compare_item.h"
#include "hostapi/compare/compare_state.h"

class CPdfDocumentCompare final : public CPdfRefCounted<IPdfDocumentCompare> {
 public:
  // Makes the document item of one side of a run over its page list; the
  // item opens the listed pages as its kind-1 children. Null with
  // 0x8007000e when memory runs out.
  using DocumentItemMaker = textedit::compare::CCompareItem* (*)(IPdfDocument* document, const uint32_t* pages,
                                                                  uint64_t count,
                                                                  std::shared_ptr<textedit::compare::CCompareState> state);

  IPdfCompareResults* Compare(IPdfDocument* first, const uint32_t* firstPages, uint64_t firstCount,
                              IPdfDocument* second, const uint32_t* secondPages, uint64_t secondCount,
                              IPdfStream* output, IPdfCompareOptions* options, IPdfProgress* progress) override;

  const std::shared_ptr<textedit::compare::CCompareState>& GetState() const { return state_; }

 private:
  friend IPdfDocumentCompare* NewDocumentCompare(DocumentItemMaker maker);
  CPdfDocumentCompare(std::shared_ptr<textedit::compare::CCompareState> state, DocumentItemMaker maker)
      : state_(std::move(state)), maker_(maker) {}
  ~CPdfDocumentCompare() override = default;

  std::shared_ptr<textedit::compare::CCompareState> state_;
  DocumentItemMaker maker_;
};

// A comparison object with a new state, one reference; null with 0x8007000e
// when memory runs out. Without a document item maker every Compare past
// the argument checks answers null with 0x80004001.
IPdfDocumentCompare* NewDocumentCompare(CPdfDocumentCompare::DocumentItemMaker maker);
