/*
 * Turns the text frames, raw lines, pictures, paths and tables of a page into export boxes and
 * settles which is painted over which. The builders append to the caller's list or, while grouping
 * is on, put boxes with a group number in range into the collector's groups; these groups must be
 * in the list themselves before the stacking pass if they are to be stacked. Tables are first
 * offered to the main frame, which has to be built by then. The stacking pass rewrites z-orders in
 * place without moving entries, so the sort has to follow it to show its result.
 */
#include "layout/export/export_item_collector.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "layout/export/export_geometry.h"
#include "layout/export/limits.h"
#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/rect_union.h"
#include "layout/model/rotated_text_word.h"
#include "layout/model/text_band.h"
#include "layout/model/text_frame.h"
#include "layout/model/text_line.h"

namespace {

// The comparison is strict, so intervals that only touch do not overlap: 0..10 and 10..20 give 10
// < 10, which is false.
bool IntervalsOverlap(float lowA, float highA, float lowB, float highB) {
  return std::max(lowA, lowB) < std::min(highA, highB);
}

bool OverlapVertically(const CExportBox& a, const CExportBox& b) {
  return IntervalsOverlap(a.deviceRect.bottom, a.deviceRect.top, b.deviceRect.bottom, b.deviceRect.top);
}

bool OverlapHorizontally(const CExportBox& a, const CExportBox& b) {
  return IntervalsOverlap(a.deviceRect.left, a.deviceRect.right, b.deviceRect.left, b.deviceRect.right);
}

// Wrapping z-order arithmetic: the z-orders of hostile order numbers never
// overflow.
int32_t AddZ(int32_t z, int32_t delta) {
  return static_cast<int32_t>(static_cast<uint32_t>(z) + static_cast<uint32_t>(delta));
}

bool IsFinite(const CPdfiumRect& r) {
  return std::isfinite(r.left) && std::isfinite(r.right) && std::isfinite(r.bottom) && std::isfinite(r.top);
}

// The boxes of a list by the cells of a uniform grid over device space,
// for the overlap queries of the stacking pass: a query visits the boxes
// of the cells it covers instead of every box. Boxes and queries covering
// many cells go to a list that every query visits, resp. visit every box.
class CBoxIndex {
 public:
  // The list is kept by reference and `seen_` is sized from it here, so the list must outlive the
  // index and keep its length and order. Rectangles must not change either, as the cells are
  // worked out once; z-orders may.
  explicit CBoxIndex(const std::vector<CExportBox*>& boxes) : boxes_(boxes), seen_(boxes.size(), 0) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      const CPdfiumRect& r = boxes[i]->deviceRect;
      // A rectangle without area can share none, and a value that is not finite has no cell to be
      // converted to.
      if (!IsFinite(r) || r.IsEmpty()) continue;
      Range range;
      if (!RangeOf(r, &range)) {
        wide_.push_back(i);
        continue;
      }
      // The box is entered in each cell it touches: with left 20 and right 50 it spans columns 0
      // to 2, as 50 / 24 rounds down to 2.
      for (int64_t x = range.x0; x <= range.x1; ++x) {
        for (int64_t y = range.y0; y <= range.y1; ++y) cells_[Key(x, y)].push_back(i);
      }
    }
  }

  // Calls `visit` once for each box whose device rectangle shares area
  // with `rect`, until it returns false.
  template <typename Visit>
  void ForEachOverlap(const CPdfiumRect& rect, Visit visit) {
    if (!IsFinite(rect) || rect.IsEmpty()) return;
    // A new stamp marks all boxes as unseen without clearing `seen_`. The first query uses 1, as 0
    // is the initial value there.
    ++stamp_;
    auto check = [&](size_t i) {
      // A box spanning several cells turns up once per cell; the stamp lets only the first
      // encounter through. True means go on to the next box.
      if (seen_[i] == stamp_) return true;
      seen_[i] = stamp_;
      // Sharing a cell only makes a box a candidate, so the exact test decides. Without shared
      // area the search goes on; otherwise the visitor's answer says whether it does.
      return !RectsShareArea(boxes_[i]->deviceRect, rect) || visit(boxes_[i]);
    };
    Range range;
    if (!RangeOf(rect, &range)) {
      for (size_t i = 0; i < boxes_.size(); ++i) {
        // This path reads the full list, including the boxes the constructor left out, so the
        // finite check is repeated here.
        if (IsFinite(boxes_[i]->deviceRect) && !check(i)) return;
      }
      return;
    }
    for (size_t i : wide_) {
      if (!check(i)) return;
    }
    for (int64_t x = range.x0; x <= range.x1; ++x) {
      for (int64_t y = range.y0; y <= range.y1; ++y) {
        auto it = cells_.find(Key(x, y));
        if (it == cells_.end()) continue;
        for (size_t i : it->second) {
          if (!check(i)) return;
        }
      }
    }
  }

 private:
  static constexpr float kCell = 24.0f;
  static constexpr int64_t kMaxCells = 64;

  struct Range {
    int64_t x0, x1, y0, y1;
  };

  // The cells a rectangle covers; false when they are too many.
  static bool RangeOf(const CPdfiumRect& r, Range* range) {
    // The limit keeps the casts below and the product of columns and rows within 64 bits: 1e9 / 24
    // is about 42 million cells to each side of zero. NaN passes these comparisons, so callers
    // check IsFinite first.
    constexpr float kLimit = 1e9f;
    if (std::fabs(r.left) > kLimit || std::fabs(r.right) > kLimit || std::fabs(r.bottom) > kLimit ||
        std::fabs(r.top) > kLimit) {
      return false;
    }
    range->x0 = static_cast<int64_t>(std::floor(r.left / kCell));
    range->x1 = static_cast<int64_t>(std::floor(r.right / kCell));
    range->y0 = static_cast<int64_t>(std::floor(r.bottom / kCell));
    range->y1 = static_cast<int64_t>(std::floor(r.top / kCell));
    // A rectangle of 8 by 8 cells is still entered cell by cell; one of 9 by 8 makes 72 and counts
    // as wide.
    return (range->x1 - range->x0 + 1) * (range->y1 - range->y0 + 1) <= kMaxCells;
  }
  // Column and row each fit 32 bits under the limit in RangeOf, so different cells, negative ones
  // included, get different keys.
  static uint64_t Key(int64_t x, int64_t y) {
    return (static_cast<uint64_t>(x) << 32) ^ static_cast<uint64_t>(static_cast<uint32_t>(y));
  }

  const std::vector<CExportBox*>& boxes_;
  std::vector<uint32_t> seen_;
  uint32_t stamp_ = 0;
  std::unordered_map<uint64_t, std::vector<size_t>> cells_;
  std::vector<size_t> wide_;
};

void AddOrGroup(CExportItemCollector& collector, ExportBoxList& boxes, int32_t index,
                std::shared_ptr<CExportBox> box) {
  // The range is tested here because AddToGroup drops a box whose index it cannot use; such a box
  // goes to the plain list instead.
  if (collector.grouping && index >= 0 && index <= kMaxExportGroupIndex) {
    AddToGroup(collector, index, std::move(box));
  } else {
    boxes.push_back(std::move(box));
  }
}

// Whether two words of a run can share its one font: the same font,
// size, style and colour.
bool ShareRunFont(const CTextWord& a, const CTextWord& b) {
  return a.fontName == b.fontName && a.fontSize == b.fontSize && a.styleBits == b.styleBits &&
         a.textColor == b.textColor && a.invisible == b.invisible && a.fillAlpha == b.fillAlpha;
}

}  // namespace

// An empty result tells the caller to use the line as it is. Otherwise the line is cut wherever
// the run font changes between neighbours: words in fonts A, A, B, A give the three pieces AA, B
// and A, as equal fonts further apart are not joined.
std::vector<std::shared_ptr<const CTextLine>> SplitSlantedLine(const CTextLine& line) {
  std::vector<std::shared_ptr<const CTextLine>> pieces;
  std::vector<const CRotatedTextWord*> words;
  for (const auto& word : line.words) {
    if (!word) continue;
    // This check also guards the cast below, which takes the word for a CRotatedTextWord without
    // testing it.
    if (!word->IsRotated()) return {};
    words.push_back(static_cast<const CRotatedTextWord*>(word.get()));
  }
  size_t start = 0;
  while (start < words.size()) {
    size_t end = start + 1;
    while (end < words.size() && ShareRunFont(*words[start], *words[end])) ++end;
    // One font throughout: the line is its own run.
    if (start == 0 && end == words.size()) return {};
    auto piece = std::make_shared<CTextLine>();
    CRectUnion bounds;
    for (size_t i = start; i < end; ++i) {
      piece->words.push_back(std::make_unique<CRotatedTextWord>(*words[i]));
      bounds.Add(words[i]->rect);
      // Each piece is stacked by the highest order number among its own words, so pieces of one
      // line can get different z-orders. The sequence numbers are not divided: each piece gets
      // those of the whole line.
      piece->orderNumber = std::max(piece->orderNumber, words[i]->orderNumber);
    }
    piece->rect = bounds.Get();
    piece->sequenceNumbers = line.sequenceNumbers;
    pieces.push_back(std::move(piece));
    start = end;
  }
  return pieces;
}

std::shared_ptr<CFrameBox> BuildFrameBox(CExportItemCollector& collector, const CTextFrame& frame) {
  auto box = std::make_shared<CFrameBox>(&frame, ZOrderOf(frame.orderNumber), collector.page);
  for (const auto& paragraph : frame.bands) {
    if (!paragraph) continue;
    auto paragraphBox = BuildParagraphBox(*paragraph, &frame, collector.page);
    if (!paragraphBox->children.empty()) box->AddChild(paragraphBox);
  }
  for (const auto& line : frame.floatingLines) {
    if (!line) continue;
    auto lineBox = BuildLineBox(*line, &frame, collector.page, true);
    if (lineBox->children.empty()) continue;
    // This is the range GetOrCreateGroup accepts, so a line with a number outside it becomes a
    // loose line and is not lost.
    if (collector.grouping && line->clusterNumber >= 0 && line->clusterNumber <= kMaxExportGroupIndex) {
      AddToGroup(collector, line->clusterNumber, lineBox);
    } else {
      box->AddLooseLine(lineBox);
    }
  }
  return box;
}

void BuildWordRunBoxes(CExportItemCollector& collector, ExportBoxList& boxes, const CTextFrame& frame) {
  if (frame.HasDirection()) return;
  for (const auto& line : frame.rawLines) {
    if (!line) continue;
    std::vector<std::shared_ptr<const CTextLine>> pieces = SplitSlantedLine(*line);
    if (pieces.empty()) {
      boxes.push_back(std::make_shared<CWordRunBox>(line.get(), &frame, collector.page));
      continue;
    }
    // A piece was made for this box alone, so its ownership moves into the box; an unsplit line is
    // passed as a plain pointer into the frame.
    for (auto& piece : pieces) boxes.push_back(std::make_shared<CWordRunBox>(std::move(piece), &frame, collector.page));
  }
}

void CollectPictureBoxes(CExportItemCollector& collector, ExportBoxList& boxes, const CFrameBox*) {
  if (!collector.page) return;
  for (const auto& element : collector.page->pictureElements) {
    if (!element || element->GetFillAlpha() == 0 || element->GetStrokeAlpha() == 0) continue;
    AddOrGroup(collector, boxes, element->index, std::make_shared<CPictureBox>(element.get(), collector.page));
  }
}

void CollectGraphicBoxes(CExportItemCollector& collector, ExportBoxList& boxes, const CFrameBox*) {
  if (!collector.page) return;
  for (const auto& path : collector.page->pathElements) {
    if (!path || path->GetWidth() == 0 || path->GetHeight() == 0) continue;
    // Paths are grouped by their cluster number, pictures by their `index`; both share the same
    // group slots.
    AddOrGroup(collector, boxes, path->clusterNumber, std::make_shared<CGraphicBox>(path.get(), collector.page));
  }
}

void CollectTableBoxes(CExportItemCollector& collector, ExportBoxList& boxes, CFrameBox* mainFrame) {
  if (!collector.page) return;
  for (const auto& table : collector.page->tables) {
    if (!table) continue;
    auto box = std::make_shared<CTableBox>(table.get(), collector.page);
    // The pointer is copied into the call, not moved, because the box is still needed for the list
    // when the frame refuses it. A refusal leaves the frame unchanged.
    if (mainFrame && TryPlaceInFrame(*mainFrame, collector.page, box)) continue;
    boxes.push_back(box);
  }
}

std::shared_ptr<CGroupBox> GetOrCreateGroup(CExportItemCollector& collector, int32_t index) {
  if (index < 0 || index > kMaxExportGroupIndex) return nullptr;
  const size_t slot = static_cast<size_t>(index);
  // The list grows to the highest index used: index 5 on an empty list makes six slots, of which
  // only the last gets a group. The check above bounds this growth and keeps a negative index from
  // becoming a huge slot number.
  if (collector.groups.size() <= slot) collector.groups.resize(slot + 1);
  if (!collector.groups[slot]) collector.groups[slot] = std::make_shared<CGroupBox>(collector.page);
  return collector.groups[slot];
}

void AddToGroup(CExportItemCollector& collector, int32_t index, std::shared_ptr<CExportBox> box) {
  if (auto group = GetOrCreateGroup(collector, index)) group->AddChild(std::move(box));
}

void WrapAsLine(CExportBox& paragraph, const CLayoutPage* page, std::shared_ptr<CExportBox> box) {
  // The paragraph's `source` must point to a CTextFrame, as the cast does not check it.
  const auto* frame = static_cast<const CTextFrame*>(paragraph.source);
  auto line = std::make_shared<CLineBox>(frame, box->zOrder, page);
  line->AddChild(std::move(box));
  paragraph.AddChild(line);
}

void WrapAsParagraph(CFrameBox& frame, const CLayoutPage* page, std::shared_ptr<CExportBox> box) {
  auto paragraph = std::make_shared<CParagraphBox>(frame.frame, 0, page);
  WrapAsLine(*paragraph, page, std::move(box));
  frame.AddChild(paragraph);
}

// Puts the box on a line of its own when it meets no line, or into the single line it meets if it
// is clear of that line's children. The refusals all come before the first change, so false leaves
// the paragraph as it was.
bool TryPlaceInParagraph(CExportBox& paragraph, const CLayoutPage* page, std::shared_ptr<CExportBox> box) {
  const bool upright = paragraph.rotation == 0;
  CExportBox* overlapping = nullptr;
  int count = 0;
  for (const auto& line : paragraph.children) {
    if (!line) continue;
    if (upright ? OverlapHorizontally(*line, *box) : OverlapVertically(*line, *box)) {
      overlapping = line.get();
      ++count;
    }
  }
  if (count == 0) {
    WrapAsLine(paragraph, page, std::move(box));
    return true;
  }
  if (count > 1) return false;
  const bool lineUpright = overlapping->rotation == 0;
  for (const auto& child : overlapping->children) {
    if (child && (lineUpright ? OverlapVertically(*child, *box) : OverlapHorizontally(*child, *box))) return false;
  }
  overlapping->AddChild(std::move(box));
  // The paragraph already holds this line, so only its bounds and z-order need updating, and only
  // after the box has joined the line. TryPlaceInFrame does the same one level up.
  paragraph.ExtendBounds(overlapping->zOrder, overlapping->deviceRect);
  return true;
}

bool TryPlaceInFrame(CFrameBox& frame, const CLayoutPage* page, std::shared_ptr<CExportBox> box) {
  if (!box) return false;
  // A box clear of the frame, such as a table below the text, still joins it as a paragraph of its
  // own.
  if (!RectsShareArea(box->deviceRect, frame.deviceRect)) {
    WrapAsParagraph(frame, page, std::move(box));
    return true;
  }
  const bool upright = frame.rotation == 0;
  CExportBox* overlapping = nullptr;
  int count = 0;
  // In an upright frame the vertical extents decide. With paragraphs at 700..720 and 660..690, a
  // table at 692..698 meets neither and becomes a paragraph, while one at 685..705 meets both and
  // is refused.
  for (const auto& paragraph : frame.children) {
    if (!paragraph) continue;
    if (upright ? OverlapVertically(*paragraph, *box) : OverlapHorizontally(*paragraph, *box)) {
      overlapping = paragraph.get();
      ++count;
    }
  }
  if (count == 0) {
    WrapAsParagraph(frame, page, std::move(box));
    return true;
  }
  if (count > 1 || !TryPlaceInParagraph(*overlapping, page, std::move(box))) return false;
  frame.ExtendBounds(overlapping->zOrder, overlapping->deviceRect);
  return true;
}

void SortByZOrder(ExportBoxList& boxes) {
  // Null entries are moved to the end first, since the comparison below dereferences both of its
  // boxes.
  auto firstEmpty = std::stable_partition(boxes.begin(), boxes.end(), [](const auto& box) { return box != nullptr; });
  std::stable_sort(boxes.begin(), firstEmpty, [](const auto& a, const auto& b) { return a->zOrder < b->zOrder; });
}

// Lifting runs before lowering because it compares the z-orders the boxes came with. A run at 4
// over a graphic at 7 rises to 8; if text lies over both, each then drops by the same offset, to
// -251658232 and -251658233, and the run stays in front.
void AssignStackingOrder(ExportBoxList& boxes, bool textFlag) {
  std::vector<CExportBox*> graphics, runs, text;
  for (const auto& box : boxes) {
    if (!box) continue;
    switch (box->GetKind()) {
      case ExportBoxKind::kPicture:
      case ExportBoxKind::kGraphic:
      case ExportBoxKind::kGroup:
        graphics.push_back(box.get());
        break;
      case ExportBoxKind::kWordRun:
        runs.push_back(box.get());
        break;
      case ExportBoxKind::kFrame:
        if (!textFlag) break;
        for (const auto& paragraph : box->children) {
          if (!paragraph || paragraph->GetKind() != ExportBoxKind::kParagraph) continue;
          for (const auto& line : paragraph->children) {
            if (!line || line->GetKind() != ExportBoxKind::kLine) continue;
            for (const auto& child : line->children) {
              // A table placed inside a frame counts as text. A table standing directly in the
              // list is in none of the three lists: it keeps its z-order and lowers nothing.
              if (child && (child->GetKind() == ExportBoxKind::kWord || child->GetKind() == ExportBoxKind::kTable)) {
                text.push_back(child.get());
              }
            }
          }
        }
        break;
      default:
        break;
    }
  }
  CBoxIndex graphicIndex(graphics);
  for (CExportBox* run : runs) {
    int32_t highest = 0;
    graphicIndex.ForEachOverlap(run->deviceRect, [&](const CExportBox* graphic) {
      highest = std::max(highest, graphic->zOrder);
      return true;
    });
    // Runs are compared with graphics only, so two runs over the same graphic may end up with
    // equal z-orders; the stable sort then keeps their list order.
    if (highest > run->zOrder) run->zOrder = AddZ(highest, 1);
  }
  // Graphics go behind the text over them, word runs' text included (a
  // reader that stacks floating groups under lone shapes, as LibreOffice
  // does, would otherwise paint a graphic over the runs' groups); runs go
  // behind the frames' text over them.
  std::vector<CExportBox*> textAndRuns = text;
  // The runs must be added before the index is built, as it reads the list only once.
  if (textFlag) textAndRuns.insert(textAndRuns.end(), runs.begin(), runs.end());
  CBoxIndex textIndex(text);
  CBoxIndex textAndRunIndex(textAndRuns);
  auto lower = [&](const std::vector<CExportBox*>& list, CBoxIndex& over) {
    for (CExportBox* box : list) {
      // Without the text flag each box starts out as behind and is lowered with no query.
      bool behind = !textFlag;
      if (!behind) {
        over.ForEachOverlap(box->deviceRect, [&](const CExportBox*) {
          behind = true;
          // One overlap is enough, so the search stops here.
          return false;
        });
      }
      if (behind) box->zOrder = AddZ(box->zOrder, -kBehindTextOffset);
    }
  };
  lower(graphics, textAndRunIndex);
  // Runs are tested against the frames' text alone: in the combined index a run would find itself
  // and be lowered for that.
  lower(runs, textIndex);
}
