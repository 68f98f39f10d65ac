#pragma once

// The record tree of a page's editable text, below the page model: one
// direction record per writing direction holds blocks, a block holds
// paragraphs, a paragraph holds lines, a line holds its items (words and
// space items, CTextRun). Each level owns the level below and destroys it
// from the last entry to the first; back pointers are plain pointers.
//
// Bounds are kept in the frame of the block's direction record; a cached
// rectangle counts only when left < right and bottom < top.

#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/base_block.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/text_object_entry.h"

namespace textedit {

class CTextEditPage;

class CBaseLineDirection {
 public:
  explicit CBaseLineDirection(CTextEditPage* model = nullptr) : page(model) {}
  CBaseLineDirection(const CDirectionVectors& v, CTextEditPage* model) : vectors(v), page(model) {}
  ~CBaseLineDirection();
  CBaseLineDirection(const CBaseLineDirection&) = delete;
  CBaseLineDirection& operator=(const CBaseLineDirection&) = delete;

  CDirectionVectors vectors;
  CTextEditPage* page = nullptr;
  std::vector<std::unique_ptr<CBaseBlock>> blocks;
  // The page's text pieces in this direction as collected; consumed by
  // the layout pass.
  std::vector<CTextObjectEntry> entries;
  std::vector<std::unique_ptr<CEditLine>> stagedLines;
  std::vector<std::unique_ptr<CEditParagraph>> stagedParagraphs;
};

// The direction transform of a direction record (the identity without one).
CPdfiumMatrix GetDirectionFrame(const CBaseLineDirection* direction);

}  // namespace textedit
