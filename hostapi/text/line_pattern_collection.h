#pragma once

// CLinePatternCollection: the decoration objects of one block (its
// line-pattern set, positions in the page's object list) as a collection.
// Its enumerators walk the set in order and write new page objects that
// the page keeps (not owned by the host). Enumerators carry a model stamp
// and refuse with 0x80131509 once the model was edited; so does the
// collection, which then reads as empty and hands out no enumerator.

#include <set>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_text_block.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "hostapi/text/model_stamp.h"

namespace textedit {
class CBaseBlock;
}

class CLinePatternCollection final : public CPdfRefCounted<IPdfLinePatternCollection> {
 public:
  explicit CLinePatternCollection(textedit::CBaseBlock* block);

  bool IsEmpty() override;
  IPdfTextEnumerator* GetForwardEnumerator() override;
  IPdfTextEnumerator* GetReverseEnumerator() override;
  int32_t GetCount() override;

 private:
  ~CLinePatternCollection() override = default;
  IPdfTextEnumerator* MakeEnumerator(bool reverse);

  textedit::CBaseBlock* block_;
  CModelStamp stamp_;
};

// A new collection over the block's line patterns; null when memory runs
// out or for a null block.
IPdfLinePatternCollection* CreateLinePatternCollection(textedit::CBaseBlock* block);
