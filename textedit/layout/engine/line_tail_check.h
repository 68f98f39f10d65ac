#pragma once

// CLineTailCheck: lets the re-flow of an edited paragraph leave alone the
// lines after the edit that it would not change. Typing into a line
// re-flows the lines from it to the paragraph's end, though most
// keystrokes change no line after their own. The check fingerprints the
// lines from each line on (LineTailFingerprint) before the fill reaches
// it; when the fingerprint is one that an earlier re-layout filled and
// arranged without changing anything, the fill stops there, and the
// arrangement too while nothing (stacking) has changed those lines since.
// After the arrangement it marks the lines whose fill and arrangement
// left them as they were. The marks are caches, not edits.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "textedit/layout/engine/line_filling.h"

namespace textedit {

class CEditLine;
class CEditParagraph;

class CLineTailCheck {
 public:
  // A check of `paragraph` re-flowed in `frame` and arranged in the block
  // rectangle `rect`, from line `first` on (the lines up to the edited
  // one changed).
  CLineTailCheck(CEditParagraph* paragraph, const CPdfiumMatrix& frame, const CPdfiumRect& rect, size_t first);

  // Before the fill reaches line i (with the fill's extent): true when
  // the lines from i on are settled and the fill stops there; false
  // before the first line checked.
  bool FillSettled(size_t i, const CLineExtent& extent);
  // The line from which the arrangement is skipped, the block rectangle
  // being `rect` now: the one the fill stopped at while the lines from it
  // on are still as the fill found them (the same lines at the same
  // places with the same bounds and items: stacking moves a line with its
  // bounds); null for
  // none.
  CEditLine* ArrangementStop(const CPdfiumRect& rect) const;
  // After the arrangement: marks each checked line whose lines the fill
  // and the arrangement left as they were, and unmarks the others.
  void Finish(const CPdfiumRect& rect);

 private:
  struct CSeen {
    CEditLine* line;
    uint64_t before;
  };

  // The fingerprint of the lines from `line` on; 0 when the line is no
  // longer the paragraph's.
  uint64_t TailOf(const CEditLine* line, const CPdfiumRect& rect) const;

  CEditParagraph* paragraph_;
  CPdfiumMatrix frame_;
  CPdfiumRect rect_;
  size_t first_;
  CLineExtent extent_;
  std::vector<CSeen> seen_;
  CEditLine* stop_ = nullptr;
  // The stop's index and the lines from it on as the fill found them.
  size_t stopIndex_ = 0;
  struct CLineState {
    const CEditLine* line;
    CPdfiumRect bounds;
    size_t items;
  };
  std::vector<CLineState> stopLines_;
};

}  // namespace textedit
