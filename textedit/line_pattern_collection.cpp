/*
 * Presents the line patterns of one text block as a collection that reads the block's own list on
 * each call, so the count follows changes to the block.
 */
#include "textedit/line_pattern_collection.h"

#include <new>

#include "platform/pdf/page/pdfium_page.h"
#include "textedit/layout/edit_records.h"
#include "textedit/layout/text_edit_page.h"
#include "textedit/line_pattern_enumerator.h"
#include "textedit/model_stamp.h"

bool CLinePatternCollection::IsEmpty() { return block_->linePatterns.empty(); }

int32_t CLinePatternCollection::GetCount() { return static_cast<int32_t>(block_->linePatterns.size()); }

IPdfTextEnumerator* CLinePatternCollection::GetForwardEnumerator() { return MakeEnumerator(false); }

IPdfTextEnumerator* CLinePatternCollection::GetReverseEnumerator() { return MakeEnumerator(true); }

IPdfTextEnumerator* CLinePatternCollection::MakeEnumerator(bool reverse) {
  textedit::CTextEditPage* model = textedit::GetOwnerModel(block_);
  // The enumerator gets the address of the block's list, not a copy. A block without an owner
  // model gives it a null document and page.
  return CLinePatternEnumerator::Create(&block_->linePatterns, reverse, model ? model->GetDocument() : nullptr,
                                        model ? model->GetPage() : nullptr, CModelStamp(model));
}

IPdfLinePatternCollection* CreateLinePatternCollection(textedit::CBaseBlock* block) {
  if (!block) return nullptr;
  // Running out of memory answers null, as a null block does, instead of throwing.
  return new (std::nothrow) CLinePatternCollection(block);
}
