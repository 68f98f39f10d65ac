// Fuzzes the block and paragraphs byte formats of the text-editing engine:
// the input is pasted as a block into a small text page, read into the
// page's first block and pasted at its start as paragraphs. A read that
// fails must leave the page's objects as they were; undoing one that
// succeeds must too. Nothing may crash, hang or allocate without bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS block_data_fuzzer)

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/text_edit_page_fuzz.h"
#include "textedit/layout/engine/block_serialization.h"
#include "textedit/layout/engine/page_position.h"
#include "textedit/layout/engine/undo_group.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzTextPage text;
  if (!text.Open()) return 0;
  const size_t objects = text.Platform()->GetCount();
  {
    textedit::CUndoGroup group;
    if (!text.model->PasteBlock(data, size, &group) && group.GetCount() != 0) std::abort();
    group.Revert();
  }
  if (text.Platform()->GetCount() != objects) std::abort();
  if (text.model->GetDirections().empty() || text.model->GetDirections().front()->blocks.empty()) return 0;
  textedit::CBaseBlock* block = text.model->GetDirections().front()->blocks.front().get();
  {
    textedit::CUndoGroup group;
    if (!textedit::ReadBlockData(block, data, size, &group) && group.GetCount() != 0) std::abort();
    group.Revert();
  }
  if (text.Platform()->GetCount() != objects || block->paragraphs.empty()) std::abort();
  {
    textedit::CUndoGroup group;
    textedit::CPagePosition caret;
    caret.SetBlock(block, 0);
    caret.MoveToBlockStart();
    if (!textedit::ReadParagraphsData(block, &caret, data, size, &group) && group.GetCount() != 0) std::abort();
    group.Revert();
  }
  if (text.Platform()->GetCount() != objects) std::abort();
  return 0;
}
