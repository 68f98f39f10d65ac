#pragma once

// The block copy-and-paste measure of the text-editing benchmarks: every
// block of a built page model written to bytes, deleted and pasted back
// from them, the whole timed; the edits are then undone (not timed), so
// the model is as it was and the measure can be repeated.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "textedit/layout/engine/block_serialization.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/undo_group.h"

namespace bench {

// Milliseconds for copying and pasting back every block of `model`; the
// blocks pasted go to `pasted` so the work cannot be dropped. Negative
// when undoing fails.
inline double TimeBlockCopyPaste(textedit::CTextEditPage* model, size_t* pasted) {
  std::vector<textedit::CBaseBlock*> blocks;
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) blocks.push_back(block.get());
  }
  textedit::CUndoGroup group;
  size_t n = 0;
  const auto start = std::chrono::steady_clock::now();
  for (textedit::CBaseBlock* block : blocks) {
    std::vector<uint8_t> bytes;
    if (!textedit::WriteBlockData(block, &bytes)) continue;
    model->DeleteBlock(&group, block);
    if (model->PasteBlock(bytes.data(), bytes.size(), &group)) ++n;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  *pasted = n;
  return group.Revert() == 1 ? ms : -1.0;
}

}  // namespace bench
