#pragma once

// CLinePatternEnumerator: the enumerator over a block's line-pattern set,
// an ordered tree: forward and backward follow the in-order successor and
// predecessor. GetCurrent writes a new page object (IPdfPageObjectMain) of
// the entry's engine object, which the page keeps; null with 0x80131501
// for an object of no known kind.

#include <set>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_text_enumerator.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "hostapi/text/model_stamp.h"

class CEngineDocument;

class CLinePatternEnumerator final : public CPdfRefCounted<IPdfTextEnumerator> {
 public:
  using Set = std::set<PdfiumObjectPosition>;

  // Forward (before the start) or reverse (on the end); null when memory
  // runs out, without an error code.
  static IPdfTextEnumerator* Create(const Set* set, bool reverse, CEngineDocument* document,
                                    CPdfiumPageObjects* list, const CModelStamp& stamp);

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool MoveNext() override;
  bool MovePrevious() override;
  bool GetCurrent(void* element) override;
  bool IsSamePosition(IPdfTextEnumerator* other) override;
  bool SetPosition(IPdfTextEnumerator* other) override;
  IPdfTextEnumerator* Clone() override;

 private:
  // What the private id hands out: the set walked and the place in it.
  struct Place {
    const Set* set;
    Set::const_iterator current;
  };

  CLinePatternEnumerator() = default;
  ~CLinePatternEnumerator() override = default;
  bool Stale() const;

  Place place_{};
  bool positioned_ = false;
  CEngineDocument* document_ = nullptr;
  CPdfiumPageObjects* list_ = nullptr;
  CModelStamp stamp_;
};
