// The partition of a page's content: text blocks inside tables, free text,
// text over pictures, pictures and paths of tables, free paths and
// drawings.

#include <algorithm>
#include <cwctype>
#include <memory>
#include <unordered_map>

#include "layout/extract/rect_math.h"
#include "layout/extract/safe_sort.h"
#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/path_tests.h"
#include "layout/model/text_frame.h"
#include "layout/model/text_line.h"
#include "layout/model/text_word.h"
#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/table_grid.h"
#include "layout/table/sheet/sheet_geometry.h"
#include "layout/table/sheet/sheet_table_builder.h"

namespace {

// Resets the block's rectangle to the union of its words, from the first
// one's (all zero without words).
void ResetBlockRect(CTextLine& block) { block.rect = block.WordsBounds(); }

template <typename Visit>
void VisitFrameBlocks(CTextFrame& frame, Visit visit) {
  for (auto& line : frame.rawLines) visit(line.get());
  for (auto& band : frame.bands) {
    if (!band) continue;
    for (auto& column : band->columns) {
      if (!column) continue;
      for (auto& paragraph : column->paragraphs) {
        if (!paragraph) continue;
        for (auto& line : paragraph->lines) visit(line.get());
      }
    }
  }
  for (auto& column : frame.floatingLines) {
    if (!column) continue;
    for (auto& paragraph : column->paragraphs) {
      if (!paragraph) continue;
      for (auto& line : paragraph->lines) visit(line.get());
    }
  }
}

}  // namespace

void CSheetTableBuilder::CollectTextBlocks() {
  const CPdfiumRect pageBox = page->GetPageSize();
  for (const auto& frame : page->items) {
    if (!frame || frame->GetRotation() % 90 != 0) continue;
    VisitFrameBlocks(*frame, [&](CTextLine* block) {
      if (!block) return;
      ResetBlockRect(*block);
      // Text off the page is left out; a line whose descenders or accents
      // cross the page's edge shows on the page and is kept.
      const CPdfiumPoint centre{(block->rect.left + block->rect.right) * 0.5f,
                                (block->rect.bottom + block->rect.top) * 0.5f};
      if (pageBox.Contains(centre)) textBlocks.push_back(block);
    });
  }
  if (textBlocks.empty()) return;
  tableBlocks.resize(page->tables.size());
  std::vector<CPdfiumRect> tables;
  tables.reserve(page->tables.size());
  for (const auto& table : page->tables) tables.push_back(DeviceRect(TableOuterRect(table.get())));
  // Free text clear of every table is read as cells of its own rows:
  // joined where the layout cut a phrase at a word space, split at column
  // gaps.
  std::vector<CTextLine*> clear;
  for (CTextLine* block : textBlocks) {
    const CPdfiumRect b = DeviceRect(block->rect);
    bool inside = false;
    bool touches = false;
    for (size_t i = 0; i < tables.size(); ++i) {
      if (RectsOverlap(b, tables[i])) {
        tableBlocks[i].push_back(block);
        touches = true;
      }
      if (tables[i].Contains(b)) inside = true;
    }
    if (inside) continue;
    (touches ? freeBlocks : clear).push_back(block);
  }
  JoinWordSpacedBlocks(clear);
  for (CTextLine* block : clear) SplitAtColumnGaps(block);
}

namespace {

// Digits with signs, separators or symbols, and no letter: a number as a
// sheet cell shows it.
bool IsNumericWord(const CTextWord& word) {
  bool digit = false;
  for (wchar_t c : word.text) {
    if (std::iswalpha(static_cast<wint_t>(c))) return false;
    if (c >= L'0' && c <= L'9') digit = true;
  }
  return digit;
}

const CTextWord* LastWord(const CTextLine& block) {
  for (auto it = block.words.rbegin(); it != block.words.rend(); ++it) {
    if (*it) return it->get();
  }
  return nullptr;
}

bool HasRotatedWord(const CTextLine& block) {
  return std::any_of(block.words.begin(), block.words.end(), [](const auto& w) { return w && w->IsRotated(); });
}

}  // namespace

std::shared_ptr<CTextLine> CSheetTableBuilder::CopyOfWords(const std::vector<const CTextWord*>& words) {
  auto line = std::make_shared<CTextLine>();
  for (const CTextWord* word : words) line->words.push_back(std::make_unique<CTextWord>(*word));
  ResetBlockRect(*line);
  splitBlocks_.push_back(line);
  return line;
}

void CSheetTableBuilder::JoinWordSpacedBlocks(std::vector<CTextLine*>& blocks) {
  // Two blocks on one line a word space apart, the first not ending in a
  // number, are one phrase ("item" and "7" of "item 7").
  constexpr float kLowestSpace = 0.2f;
  constexpr float kHighestSpace = 0.35f;
  std::vector<std::pair<CPdfiumRect, CTextLine*>> keyed;
  for (CTextLine* block : blocks) {
    if (block && !block->words.empty() && !HasRotatedWord(*block)) keyed.emplace_back(DeviceRect(block->rect), block);
  }
  SafeStableSort(keyed, [](const auto& a, const auto& b) { return a.first.left < b.first.left; });
  std::vector<CTextLine*> joined;
  std::vector<uint8_t> used(keyed.size(), 0);
  for (size_t i = 0; i < keyed.size(); ++i) {
    if (used[i]) continue;
    std::vector<size_t> chain{i};
    CPdfiumRect last = keyed[i].first;
    // The next block of the line lies close by in left-edge order; the
    // scan is bounded for pages of very many blocks.
    constexpr size_t kScan = 1024;
    for (size_t j = i + 1; j < keyed.size() && j - i <= kScan; ++j) {
      if (used[j]) continue;
      const CPdfiumRect& next = keyed[j].first;
      const float height = std::max(last.top - last.bottom, next.top - next.bottom);
      const float overlap = std::min(last.top, next.top) - std::max(last.bottom, next.bottom);
      const float gap = next.left - last.right;
      if (height <= 0.0f || overlap < 0.7f * height) continue;
      if (gap > kHighestSpace * height) break;
      const CTextWord* end = LastWord(*keyed[chain.back()].second);
      if (gap < kLowestSpace * height || !end || IsNumericWord(*end)) break;
      chain.push_back(j);
      last = next;
    }
    for (size_t k : chain) used[k] = 1;
    if (chain.size() == 1) {
      joined.push_back(keyed[i].second);
      continue;
    }
    std::vector<const CTextWord*> words;
    for (size_t k : chain) {
      for (const auto& word : keyed[k].second->words) {
        if (word) words.push_back(word.get());
      }
    }
    joined.push_back(CopyOfWords(words).get());
  }
  // Blocks left out of the sort (empty or rotated) stay as they are.
  for (CTextLine* block : blocks) {
    if (block && (block->words.empty() || HasRotatedWord(*block))) joined.push_back(block);
  }
  blocks = std::move(joined);
}

void CSheetTableBuilder::SplitAtColumnGaps(CTextLine* block) {
  // A line of free text can be the row of a table without rulings, its
  // cells set a column gap apart: a gap of about the line's height or more,
  // or after a number a gap narrower than a word space (the next column's
  // text starts right after a right-aligned number). Each run of words
  // between such gaps becomes a line of its own, made of copies of the
  // words; the page's own line stays as it is.
  constexpr float kWideGap = 0.75f;
  constexpr float kTightGap = 0.2f;
  if (!block || HasRotatedWord(*block)) {
    if (block) freeBlocks.push_back(block);
    return;
  }
  std::vector<std::vector<const CTextWord*>> runs(1);
  const CTextWord* previous = nullptr;
  for (const auto& slot : block->words) {
    if (!slot) continue;
    const CTextWord& word = *slot;
    if (previous) {
      const CPdfiumRect a = DeviceRect(previous->rect);
      const CPdfiumRect w = DeviceRect(word.rect);
      const float height = std::max(a.top - a.bottom, w.top - w.bottom);
      const float gap = w.left - a.right;
      const bool wide = gap > kWideGap * height;
      const bool tight = gap >= 0.0f && gap < kTightGap * height && IsNumericWord(*previous);
      if (height > 0.0f && (wide || tight)) runs.emplace_back();
    }
    runs.back().push_back(&word);
    previous = &word;
  }
  if (runs.size() == 1) {
    freeBlocks.push_back(block);
    return;
  }
  for (const auto& run : runs) {
    if (!run.empty()) freeBlocks.push_back(CopyOfWords(run).get());
  }
}

void CSheetTableBuilder::SplitBlocksAtCuts(std::vector<float>& cuts) {
  // A free line that a column cut of the other rows crosses in a gap
  // between its words is that many cells, as the rows above and below are.
  // A cut may lie a little inside the word after the gap (the cut search
  // measures glyph boxes); it then moves to that word's left edge, so that
  // the word starts its cell.
  constexpr float kCutSlack = 1.0f;
  auto splitOne = [&](CTextLine* block, std::vector<CTextLine*>* out) {
    if (!block || HasRotatedWord(*block)) {
      out->push_back(block);
      return;
    }
    std::vector<std::vector<const CTextWord*>> runs(1);
    const CTextWord* previous = nullptr;
    for (const auto& slot : block->words) {
      if (!slot) continue;
      if (previous) {
        const float from = DeviceRect(previous->rect).right;
        const float to = DeviceRect(slot->rect).left;
        bool split = false;
        for (float& cut : cuts) {
          if (!(from < cut && cut < to + kCutSlack)) continue;
          if (cut >= to) cut = to - 0.01f;
          split = true;
        }
        if (split) runs.emplace_back();
      }
      runs.back().push_back(slot.get());
      previous = slot.get();
    }
    if (runs.size() == 1) {
      out->push_back(block);
      return;
    }
    for (const auto& run : runs) {
      if (!run.empty()) out->push_back(CopyOfWords(run).get());
    }
  };
  std::vector<CTextLine*> grid;
  std::unordered_map<CTextLine*, std::vector<CTextLine*>> pieces;
  for (CTextLine* block : gridBlocks) {
    std::vector<CTextLine*> out;
    splitOne(block, &out);
    grid.insert(grid.end(), out.begin(), out.end());
    if (out.size() > 1) pieces[block] = out;
  }
  if (pieces.empty()) return;
  gridBlocks = std::move(grid);
  std::vector<CTextLine*> free;
  for (CTextLine* block : freeBlocks) {
    auto found = pieces.find(block);
    if (found == pieces.end()) {
      free.push_back(block);
    } else {
      free.insert(free.end(), found->second.begin(), found->second.end());
    }
  }
  freeBlocks = std::move(free);
}

void CSheetTableBuilder::SeparateBlocksOverPictures() {
  std::vector<CTextLine*> kept;
  kept.reserve(freeBlocks.size());
  for (CTextLine* block : freeBlocks) {
    const bool overPicture =
        block && std::any_of(page->pictureElements.begin(), page->pictureElements.end(),
                             [&](const auto& picture) { return picture && RectsOverlap(block->rect, picture->rect); });
    (overPicture ? blocksOverPictures : kept).push_back(block);
  }
  freeBlocks = std::move(kept);
}

bool CSheetTableBuilder::IsTableDominated() const {
  if (page->tables.empty()) return false;
  float tableArea = 0.0f;
  for (const auto& table : page->tables) {
    const CPdfiumRect outer = TableOuterRect(table.get());
    tableArea += (outer.right - outer.left) * (outer.top - outer.bottom);
  }
  CPdfiumRect extent;
  bool first = true;
  for (const CTextLine* block : textBlocks) {
    const CPdfiumRect d = DeviceRect(block->rect);
    if (first) {
      extent = d;
      first = false;
    } else {
      extent.Union(d);
    }
  }
  return tableArea > 0.25f * (extent.right - extent.left) * (extent.top - extent.bottom);
}

void CSheetTableBuilder::ProcessTableCells() {
  if (tableBlocks.empty()) return;
  for (size_t i = 0; i < page->tables.size(); ++i) {
    const CTableGrid* table = page->tables[i].get();
    if (!table) continue;
    for (const auto& cell : table->cells) {
      if (cell) AddCellTextLines(static_cast<uint32_t>(i), *table, *cell);
    }
  }
}

void CSheetTableBuilder::SeparatePicturesUnderText() {
  if (freeBlocks.empty() || pictures.empty()) return;
  for (auto& picture : pictures) {
    if (!picture) continue;
    const bool underText = std::any_of(freeBlocks.begin(), freeBlocks.end(), [&](const CTextLine* block) {
      return block && RectsOverlap(block->rect, picture->rect);
    });
    if (underText) {
      picturesUnderText.push_back(picture);
      picture.reset();
    }
  }
}

void CSheetTableBuilder::AssignGraphicsToTables() {
  freePaths = page->pathElements;
  const std::vector<std::shared_ptr<CPathElement>> paths = page->pathElements;
  if (page->tables.empty()) return;
  tablePictures.assign(page->tables.size(), {});
  tablePaths.assign(page->tables.size(), {});
  for (size_t i = 0; i < page->tables.size(); ++i) {
    const CPdfiumRect t = DeviceRect(TableOuterRect(page->tables[i].get()));
    for (auto& picture : pictures) {
      if (picture && RectsOverlap(DeviceRect(picture->rect), t)) {
        tablePictures[i].push_back(picture);
        picture.reset();
      }
    }
    for (const auto& picture : picturesUnderText) {
      if (picture && RectsOverlap(DeviceRect(picture->rect), t)) tablePictures[i].push_back(picture);
    }
    for (size_t k = 0; k < paths.size(); ++k) {
      if (!paths[k]) continue;
      const CPdfiumRect d = DeviceRect(paths[k]->rect);
      if (!RectsOverlap(d, t)) continue;
      if (RectArea(Intersected(d, t)) > 0.5f * RectArea(d)) freePaths[k].reset();
      tablePaths[i].push_back(paths[k]);
    }
  }
}

void CSheetTableBuilder::SeparateDrawings() {
  std::vector<std::shared_ptr<CPathElement>> kept;
  kept.reserve(freePaths.size());
  auto touches = [&](const std::vector<CTextLine*>& blocks, const CPathElement& path) {
    return std::any_of(blocks.begin(), blocks.end(),
                       [&](const CTextLine* block) { return block && RectsOverlap(path.rect, block->rect); });
  };
  for (auto& path : freePaths) {
    if (!path) continue;
    const bool touchesText = touches(freeBlocks, *path) || touches(blocksOverPictures, *path);
    if (!touchesText && !IsLineSegmentPath(*path)) {
      drawings.push_back(std::move(path));
    } else {
      kept.push_back(std::move(path));
    }
  }
  freePaths = std::move(kept);
}
