/*
 * Decides where the re-flow of a paragraph can stop, by comparing fingerprints of its remaining
 * lines with marks left by earlier runs. FillSettled has to be called before a line is filled,
 * ArrangementStop after the fill, and Finish last, since each relies on what the earlier calls
 * stored.
 */
#include "textedit/layout/engine/line_tail_check.h"

#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/layout_fingerprint.h"

namespace textedit {

namespace {

// Exact on purpose: the slightest shift counts as a change.
bool SameRect(const CPdfiumRect& a, const CPdfiumRect& b) {
  return a.left == b.left && a.right == b.right && a.bottom == b.bottom && a.top == b.top;
}

}  // namespace

CLineTailCheck::CLineTailCheck(CEditParagraph* paragraph, const CPdfiumMatrix& frame, const CPdfiumRect& rect,
                               size_t first)
    : paragraph_(paragraph), frame_(frame), rect_(rect), first_(first) {}

// The line is searched by its pointer because the fill may have changed its index.
uint64_t CLineTailCheck::TailOf(const CEditLine* line, const CPdfiumRect& rect) const {
  for (size_t i = 0; i < paragraph_->lines.size(); ++i) {
    if (paragraph_->lines[i].get() == line) {
      return LineTailFingerprint(*paragraph_, i, frame_, rect, extent_.start, extent_.end);
    }
  }
  return 0;
}

bool CLineTailCheck::FillSettled(size_t i, const CLineExtent& extent) {
  if (i < first_ || i >= paragraph_->lines.size()) return false;
  extent_ = extent;
  CEditLine* line = paragraph_->lines[i].get();
  const uint64_t print = LineTailFingerprint(*paragraph_, i, frame_, rect_, extent.start, extent.end);
  // Noted before the comparison, so Finish can also judge lines that did not match.
  seen_.push_back({line, print});
  if (print != line->settledTail) return false;
  stop_ = line;
  stopIndex_ = i;
  for (size_t k = i; k < paragraph_->lines.size(); ++k) {
    const CEditLine* kept = paragraph_->lines[k].get();
    stopLines_.push_back({kept, kept->bounds, kept->items.size()});
  }
  return true;
}

CEditLine* CLineTailCheck::ArrangementStop(const CPdfiumRect& rect) const {
  if (!stop_ || !SameRect(rect, rect_)) return nullptr;
  const auto& lines = paragraph_->lines;
  // With the stop at index 3 and 5 lines kept, the paragraph must still have 8; this also keeps
  // the indexing below in range.
  if (lines.size() != stopIndex_ + stopLines_.size()) return nullptr;
  const size_t from = stopIndex_;
  for (size_t k = 0; k < stopLines_.size(); ++k) {
    const CEditLine* line = lines[from + k].get();
    const CLineState& kept = stopLines_[k];
    if (line != kept.line || !SameRect(line->bounds, kept.bounds) || line->items.size() != kept.items) return nullptr;
  }
  return stop_;
}

void CLineTailCheck::Finish(const CPdfiumRect& rect) {
  for (const CSeen& seen : seen_) {
    // The stop line already carries the matching mark and keeps it.
    if (seen.line == stop_) continue;
    // Without the same block rectangle no fingerprint is taken and the mark is cleared to 0.
    const bool kept = SameRect(rect, rect_) && TailOf(seen.line, rect_) == seen.before;
    seen.line->settledTail = kept ? seen.before : 0;
  }
}

}  // namespace textedit
