#pragma once

// CLinePatternEnumerator: the enumerator over a block's line-pattern set,
// an ordered tree: forward and backward follow the in-order successor and
// predecessor. GetCurrent writes a new page object (IPdfPageObjectMain) of
// the entry's engine object, which the page keeps; null with 0x80131501
// for an object of no known kind.

#include <set>

#include "hostapi/base/ordered_cursor_enumerator.h"
#include "hostapi/text/text_block_ids.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "hostapi/text/model_stamp.h"

class CEngineDocument;

using CLinePatternSet = std::set<PdfiumObjectPosition>;

class CLinePatternEnumerator final
    : public COrderedCursorEnumerator<const CLinePatternSet, CLinePatternSet::const_iterator,
                                      kLinePatternEnumeratorId> {
 public:
  using Set = CLinePatternSet;

  // Forward (before the start) or reverse (on the end); null when memory
  // runs out, without an error code.
  static IPdfTextEnumerator* Create(const Set* set, bool reverse, CEngineDocument* document,
                                    CPdfiumPageObjects* list, const CModelStamp& stamp);

  bool GetCurrent(void* element) override;
  IPdfTextEnumerator* Clone() override;

 private:
  CLinePatternEnumerator() = default;
  ~CLinePatternEnumerator() override = default;
  // False with 0x80131509 once the block's model has changed.
  bool Walkable() const override;

  CEngineDocument* document_ = nullptr;
  CPdfiumPageObjects* list_ = nullptr;
  CModelStamp stamp_;
};
