/*
 * Presents a block's line-pattern set without copying it. The block is held as a plain pointer, so
 * each access asks the model stamp first and reaches the block only while the stamp is current.
 * Enumerators get the address of the live set together with a stamp of their own.
 */
#include "hostapi/text/line_pattern_collection.h"

#include <new>

#include "platform/pdf/page/pdfium_page.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/base_block.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "hostapi/text/line_pattern_enumerator.h"
#include "hostapi/text/model_stamp.h"

// A block without an owner model gets a stamp that is never current, so its collection reads as
// empty.
CLinePatternCollection::CLinePatternCollection(textedit::CBaseBlock* block)
    : block_(block), stamp_(textedit::GetOwnerModel(block)) {}

// The order matters: after an edit the block may be gone, and the short circuit keeps it from
// being read.
bool CLinePatternCollection::IsEmpty() { return !stamp_.IsCurrent() || block_->linePatterns.empty(); }

int32_t CLinePatternCollection::GetCount() {
  return stamp_.IsCurrent() ? static_cast<int32_t>(block_->linePatterns.size()) : 0;
}

IPdfTextEnumerator* CLinePatternCollection::GetForwardEnumerator() { return MakeEnumerator(false); }

IPdfTextEnumerator* CLinePatternCollection::GetReverseEnumerator() { return MakeEnumerator(true); }

IPdfTextEnumerator* CLinePatternCollection::MakeEnumerator(bool reverse) {
  // Since the model is current here, the new stamp handed on below carries the same edit count as
  // `stamp_`.
  textedit::CTextEditPage* model = stamp_.GetCurrent();
  if (!model) return nullptr;
  return CLinePatternEnumerator::Create(&block_->linePatterns, reverse, model ? model->GetDocument() : nullptr,
                                        model ? model->GetPage() : nullptr, CModelStamp(model));
}

IPdfLinePatternCollection* CreateLinePatternCollection(textedit::CBaseBlock* block) {
  if (!block) return nullptr;
  return new (std::nothrow) CLinePatternCollection(block);
}
