#include "layout/text/frame_layout_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "layout/extract/text_char_classes.h"
#include "layout/model/layout_page.h"
#include "layout/text/duplicate_removal.h"
#include "layout/text/layout_leaf.h"
#include "layout/text/layout_line.h"
#include "layout/text/list_label_patterns.h"
#include "layout/text/paragraph_grouping.h"

namespace {

// Lines stacked on one baseline (the pieces of a brace drawn over a row of
// letters) are no line drawn in pieces: a word of one covers a word of the
// other by at least this share of the narrower word's width.
constexpr float kStackedCover = 0.3f;

// How far a band may stand out of a column's edge and still lie inside
// the column (JoinColumnInsets).
constexpr float kColumnSlack = 2.0f;

// A word's horizontal extent, its text and its first and last characters.
struct WordExtent {
  float left = 0, right = 0;
  const std::wstring* text = nullptr;
  uint32_t first = 0, last = 0;
  bool operator<(const WordExtent& other) const { return left < other.left; }
};

// The horizontal extents of a line's words, by left edge.
std::vector<WordExtent> WordExtents(const CLayoutNodeRef& line) {
  std::vector<WordExtent> extents;
  const CLayoutGroup* group = line ? line->AsGroup() : nullptr;
  if (!group) return extents;
  for (const CLayoutNodeRef& child : group->children) {
    const auto* leaf = dynamic_cast<const CLayoutLeaf*>(child.get());
    if (!leaf || !leaf->entry || leaf->entry->text.empty()) continue;
    const std::wstring& text = leaf->entry->text;
    extents.push_back({std::min(leaf->rect.left, leaf->rect.right), std::max(leaf->rect.left, leaf->rect.right),
                       &text, static_cast<uint32_t>(text.front()), static_cast<uint32_t>(text.back())});
  }
  std::stable_sort(extents.begin(), extents.end());
  return extents;
}

// True when a word of `a` and a word of `b` stack (kStackedCover), found
// by one sweep over both lines' words from the left. Pieces drawn together
// (AreOverlappingPieces, by the characters where they meet) and text
// drawn twice (simulated bold, a shadow: one holds the other's text) do
// not stack, unless one of the two is a stretched mark (IsStretchedMark)
// and the other is not.
bool WordsStack(const CLayoutNodeRef& a, const CLayoutNodeRef& b) {
  const auto x = WordExtents(a);
  const auto y = WordExtents(b);
  size_t i = 0, j = 0;
  while (i < x.size() && j < y.size()) {
    const WordExtent& p = x[i];
    const WordExtent& q = y[j];
    const float narrower = std::min(p.right - p.left, q.right - q.left);
    const float cover = std::min(p.right, q.right) - std::max(p.left, q.left);
    // A stretched mark stands over the other line's letters, whatever it
    // meets them with.
    const bool stretched = IsStretchedMark(*p.text) != IsStretchedMark(*q.text);
    const bool pieces =
        !stretched &&
        ((p.left <= q.left ? AreOverlappingPieces(p.last, q.first) : AreOverlappingPieces(q.last, p.first)) ||
         p.text->find(*q.text) != std::wstring::npos || q.text->find(*p.text) != std::wstring::npos);
    if (narrower > 0 && cover >= kStackedCover * narrower && !pieces) return true;
    if (p.right < q.right) ++i;
    else ++j;
  }
  return false;
}

const CLayoutLine* AsLine(const CLayoutNodeRef& node) { return dynamic_cast<const CLayoutLine*>(node.get()); }

bool HasChildren(const CLayoutNodeRef& node) {
  const CLayoutGroup* group = node ? node->AsGroup() : nullptr;
  return group && !group->children.empty();
}

// The baseline of the word of a node's first leaf; 0 without one.
float FirstBaseline(const CLayoutNodeRef& node) {
  const CLayoutGroup* group = node ? node->AsGroup() : nullptr;
  if (!group || group->children.empty()) return 0.0f;
  const auto* leaf = dynamic_cast<const CLayoutLeaf*>(group->children.front().get());
  return leaf && leaf->entry ? leaf->entry->baseline : 0.0f;
}

// Neighbours that continue each other: both with children, on one
// baseline within a tenth of the smaller character width, and the second
// begun right after the first.
bool ContinuesLine(const CLayoutNodeRef& a, const CLayoutNodeRef& b) {
  if (!HasChildren(a) || !HasChildren(b)) return false;
  const float width = std::min(a->GetCharWidth(), b->GetCharWidth());
  if (!(std::fabs(FirstBaseline(a) - FirstBaseline(b)) < 0.1f * width)) return false;
  const CLayoutLine* la = AsLine(a);
  const CLayoutLine* lb = AsLine(b);
  if (!la || !lb || la->values.empty() || lb->values.empty()) return false;
  return static_cast<int64_t>(la->values.back()) + 1 == static_cast<int64_t>(lb->values.front());
}

void JoinLabelLines(std::vector<CLayoutNodeRef>* run) {
  // Nodes taken by a label are dropped from the run at the end.
  std::vector<bool> taken(run->size(), false);
  size_t current = 0;
  size_t next = 1;
  // The current node's text, kept up to date as it takes the children of
  // the nodes after it (their texts follow its own).
  std::wstring text;
  bool known = false;
  while (current < run->size()) {
    CLayoutGroup* node = (*run)[current]->AsGroup();
    if (!known) text = node->GetText();
    known = false;
    if (!text.empty() && IsListLabelText(text)) {
      if (next >= run->size()) break;
      const CLayoutNode& following = *(*run)[next];
      text += following.GetText();
      node->AppendChildrenOf(following);
      node->textCache = text;
      known = true;
      taken[next++] = true;
      continue;
    }
    current = next++;
  }
  size_t kept = 0;
  for (size_t i = 0; i < run->size(); ++i) {
    if (!taken[i]) (*run)[kept++] = std::move((*run)[i]);
  }
  run->resize(kept);
}

void JoinDotLeaders(std::vector<CLayoutNodeRef>* run) {
  bool leader = false;
  for (const CLayoutNodeRef& node : *run) {
    if (node->GetText().find(L".....") != std::wstring::npos) {
      leader = true;
      break;
    }
  }
  if (!leader || run->empty()) return;
  CLayoutGroup* first = (*run)[0]->AsGroup();
  if (auto* line = dynamic_cast<CLayoutLine*>(first)) line->noMerge = true;
  for (size_t i = 1; i < run->size(); ++i) first->AppendChildrenOf(*(*run)[i]);
  run->resize(1);
}

float Top(const CLayoutNodeRef& node) { return node->rect.top; }
float Bottom(const CLayoutNodeRef& node) { return node->rect.bottom; }

// Inside one column, vertically overlapping lines are merged when they
// share a line, else the narrower one moves to `collector`; duplicates
// are removed (AnalyzeBandColumns).
void SettleColumnLines(CLayoutGroup* column, CLayoutGroup* collector) {
  if (column->children.empty()) return;
  SortLayoutNodes(&column->children, kSortByRows);
  CLayoutNodeList& lines = column->children;
  auto a = lines.begin();
  auto b = std::next(a);
  while (b != lines.end()) {
    const CLayoutNodeRef& A = *a;
    const CLayoutNodeRef& B = *b;
    const bool overlap =
        Top(A) > Top(B) || (Top(A) > Bottom(B) && Top(A) - Bottom(B) >= 0.5f * std::min(A->Height(), B->Height()));
    if (!overlap) {
      RemoveOverlappingDuplicates(A.get());
      a = b++;
      continue;
    }
    if (std::fabs(Top(A) - Top(B)) <= 0.2f * std::max(A->Height(), B->Height()) && !WordsStack(A, B)) {
      // One line drawn in pieces.
      A->AsGroup()->Absorb(*B);
      A->UpdateBounds();
      RemoveOverlappingDuplicates(A.get());
      b = lines.erase(b);
    } else if (B->Width() > A->Width()) {
      collector->children.push_back(A);
      lines.erase(a);
      a = b++;
    } else {
      collector->children.push_back(B);
      b = lines.erase(b);
    }
  }
  RemoveOverlappingDuplicates(a->get());
  column->UpdateBounds();
}

// Pieces of one line that a row's column grouping would keep apart: a
// line broken at its raised or lowered runs (v, its index, then the rest)
// leaves its parts side by side on one baseline, a word space or so apart.
// Parts closer than this share of the lower line's height, of heights
// within kPieceHeightRatio of each other and on one baseline, are one line.
constexpr float kPieceGap = 0.6f;
constexpr float kPieceHeightRatio = 1.6f;
// Rows with more lines than this keep their lines as they are (the search
// for neighbours is quadratic in the row's size).
constexpr size_t kMaxPieceRow = 512;

bool ArePiecesOfOneLine(const CLayoutNodeRef& a, const CLayoutNodeRef& b) {
  if (!AsLine(a) || !AsLine(b) || !HasChildren(a) || !HasChildren(b)) return false;
  const float low = std::min(a->Height(), b->Height());
  const float high = std::max(a->Height(), b->Height());
  if (!(low > 0.0f) || high > kPieceHeightRatio * low) return false;
  if (!(std::fabs(FirstBaseline(a) - FirstBaseline(b)) <= 0.1f * low)) return false;
  const float gap = b->rect.left - a->rect.right;
  return gap >= -0.1f * low && gap <= kPieceGap * low;
}

// Joins the pieces of one line among a row's lines (ArePiecesOfOneLine),
// each piece into its left neighbour.
void JoinLinePieces(CLayoutGroup* row) {
  if (row->children.size() < 2 || row->children.size() > kMaxPieceRow) return;
  SortLayoutNodes(&row->children, kSortByLeft);
  CLayoutNodeList& lines = row->children;
  bool joined = false;
  for (auto b = lines.begin(); b != lines.end();) {
    auto host = lines.end();
    for (auto a = lines.begin(); a != b; ++a) {
      if (ArePiecesOfOneLine(*a, *b)) {
        host = a;
        break;
      }
    }
    if (host == lines.end()) {
      ++b;
      continue;
    }
    (*host)->AsGroup()->Absorb(**b);
    (*host)->UpdateBounds();
    b = lines.erase(b);
    joined = true;
  }
  if (joined) row->UpdateBounds();
}

// Whether every gap of `columns` between two of its columns (not the
// margins) stays at least half white in `over`, the gaps of a group of one
// column above it. A line that runs across most of a gutter of the row
// below it (a centred title over a row of two columns) is no column of
// that row.
bool KeepsGutters(const LayoutGapList& columns, const LayoutGapList& over) {
  for (size_t i = 1; i + 1 < columns.size(); ++i) {
    const LayoutGap& gutter = columns[i];
    float white = 0.0f;
    for (const LayoutGap& gap : over) {
      white = std::max(white, std::min(gutter.second, gap.second) - std::max(gutter.first, gap.first));
    }
    if (white < 0.5f * (gutter.second - gutter.first)) return false;
  }
  return true;
}

}  // namespace

void RejoinSplitLines(CLayoutGroup* root) {
  if (!root || root->children.empty()) return;
  SortLayoutNodes(&root->children, kSortByRows);
  std::vector<std::vector<CLayoutNodeRef>> runs;
  const CLayoutNodeRef* previous = nullptr;
  for (const CLayoutNodeRef& node : root->children) {
    if (!previous || !ContinuesLine(*previous, node)) runs.emplace_back();
    runs.back().push_back(node);
    previous = &node;
  }
  for (auto& run : runs) {
    // Both steps read line texts; skip runs that hold something else.
    if (std::any_of(run.begin(), run.end(), [](const CLayoutNodeRef& n) { return !n || !n->AsGroup(); })) continue;
    JoinLabelLines(&run);
    JoinDotLeaders(&run);
  }
  root->children.clear();
  for (auto& run : runs) root->children.insert(root->children.end(), run.begin(), run.end());
  root->UpdateBounds();
}

void GroupOverlappingChildren(CLayoutGroup* node, int mode) {
  if (!node || node->children.empty()) return;
  const bool rows = mode == kGroupRows;
  SortLayoutNodes(&node->children, rows ? kSortByRows : kSortByLeft);
  CLayoutNodeList groups;
  std::shared_ptr<CLayoutGroup> open;
  for (const CLayoutNodeRef& child : node->children) {
    if (!child) continue;
    const bool joins = open && (rows ? open->rect.top > child->rect.bottom : open->rect.right > child->rect.left);
    if (!joins) {
      if (rows) {
        open = std::make_shared<CLayoutRow>();
      } else {
        open = std::make_shared<CLayoutStack>();
      }
      groups.push_back(open);
    }
    open->AddChild(child);
  }
  node->children = std::move(groups);
  node->UpdateBounds();
  node->kind = rows ? kLayoutStack : kLayoutRow;
}

void AnalyzeBandColumns(CLayoutGroup* root, CRowGroupList* groups, CLayoutGroup* collector, const CLayoutPage& page) {
  if (!root) return;
  const CPdfiumRect pageBox = page.GetPageSize();
  CLayoutNode* previous = nullptr;
  for (const CLayoutNodeRef& bandRef : root->children) {
    CLayoutGroup* band = bandRef ? bandRef->AsGroup() : nullptr;
    if (!band) continue;
    if (previous) {
      const float distance = std::fabs(band->rect.top - previous->rect.top);
      const float height = std::max(band->Height(), previous->Height());
      if (distance > std::max(80.0f, 3.0f * height)) {
        CRowGroup separator;
        separator.gaps = {{0.0f, 1.0f}};
        separator.rows.push_back(CRowGaps{nullptr, separator.gaps});
        groups->push_back(std::move(separator));
      }
    }
    JoinLinePieces(band);
    GroupOverlappingChildren(band, kGroupColumns);
    for (const CLayoutNodeRef& columnRef : band->children) {
      CLayoutGroup* column = columnRef ? columnRef->AsGroup() : nullptr;
      if (column) SettleColumnLines(column, collector);
    }
    if (!band->children.empty()) band->UpdateBounds();

    CRowGroup group;
    float edge = pageBox.left;
    for (const CLayoutNodeRef& column : band->children) {
      if (!column) continue;
      group.gaps.emplace_back(edge, column->rect.left);
      edge = column->rect.right;
    }
    group.gaps.emplace_back(edge, pageBox.right);
    group.rows.push_back(CRowGaps{bandRef, group.gaps});
    groups->push_back(std::move(group));
    previous = band;
  }
}

void MergeBandGroups(CRowGroupList* groups, bool strict) {
  if (groups->size() < 2) return;
  auto a = groups->begin();
  auto b = std::next(a);
  LayoutGapList common;
  while (b != groups->end()) {
    bool comparable;
    if (strict) {
      comparable = a->gaps.size() == b->gaps.size() &&
                   (a->gaps.empty() || std::fabs(a->gaps.front().second - b->gaps.front().second) <= 2.0f);
    } else {
      const size_t longer = std::max(a->gaps.size(), b->gaps.size());
      const size_t shorter = std::min(a->gaps.size(), b->gaps.size());
      comparable = longer - shorter <= 2 && (a->gaps.size() != 2 || b->gaps.size() == 2 || KeepsGutters(b->gaps, a->gaps));
    }
    if (comparable && IntersectGaps(a->gaps, b->gaps, &common)) {
      a->rows.splice(a->rows.end(), b->rows);
      a->gaps = common;
      b = groups->erase(b);
    } else {
      a = b++;
    }
  }
}

namespace {

// Whether [left, right] lies between two neighbouring gaps of a list of
// two columns or more (in a column, not across a gutter).
bool InsideOneColumn(const LayoutGapList& gaps, float left, float right) {
  if (gaps.size() < 3) return false;
  for (size_t i = 0; i + 1 < gaps.size(); ++i) {
    if (left >= gaps[i].second - kColumnSlack && right <= gaps[i + 1].first + kColumnSlack) return true;
  }
  return false;
}

// Whether the first lines of a band's columns stand on one baseline, as
// the cells of a table row start on one line; the pieces of a displayed
// formula (a sum's limits over and under it, a fraction) do not.
bool ColumnsLineUp(const CLayoutGroup& band) {
  const CLayoutNodeRef* first = nullptr;
  for (const CLayoutNodeRef& column : band.children) {
    const CLayoutGroup* own = column ? column->AsGroup() : nullptr;
    if (!own || own->children.empty() || !own->children.front()) continue;
    const CLayoutNodeRef& line = own->children.front();
    if (!first) {
      first = &line;
      continue;
    }
    if (std::fabs(FirstBaseline(line) - FirstBaseline(*first)) > 0.1f * std::min((*first)->Height(), line->Height()))
      return false;
  }
  return true;
}

}  // namespace

bool JoinColumnInsets(CRowGroupList* groups, CLayoutGroup* collector, const CLayoutPage& page) {
  const CPdfiumRect pageBox = page.GetPageSize();
  bool joined = false;
  for (auto it = groups->begin(); it != groups->end(); ++it) {
    if (it->rows.size() != 1 || it->gaps.size() < 3 || !it->rows.front().row) continue;
    CLayoutGroup* band = it->rows.front().row->AsGroup();
    if (!band || band->children.size() < 2) continue;
    const float left = band->rect.left, right = band->rect.right;
    const bool inside = (it != groups->begin() && InsideOneColumn(std::prev(it)->gaps, left, right)) ||
                        (std::next(it) != groups->end() && InsideOneColumn(std::next(it)->gaps, left, right));
    if (!inside || ColumnsLineUp(*band)) continue;
    auto column = std::make_shared<CLayoutStack>();
    for (const CLayoutNodeRef& piece : band->children) {
      if (CLayoutGroup* lines = piece ? piece->AsGroup() : nullptr) {
        column->children.splice(column->children.end(), lines->children);
      }
    }
    SettleColumnLines(column.get(), collector);
    band->children.clear();
    band->AddChild(column);
    band->UpdateBounds();
    it->gaps = {{pageBox.left, band->rect.left}, {band->rect.right, pageBox.right}};
    it->rows.front().gaps = it->gaps;
    joined = true;
  }
  return joined;
}

void RebuildFromBandGroups(CRowGroupList* groups, CLayoutGroup* root) {
  if (!root) return;
  root->children.clear();
  const bool single = groups->size() == 1;
  for (CRowGroup& group : *groups) {
    std::shared_ptr<CLayoutGroup> made;
    CLayoutGroup* target = root;
    if (!single) {
      made = std::make_shared<CLayoutStack>();
      target = made.get();
    }
    for (CRowGaps& entry : group.rows) {
      CLayoutGroup* band = entry.row ? entry.row->AsGroup() : nullptr;
      if (!band) continue;
      for (const CLayoutNodeRef& column : band->children) {
        CLayoutGroup* lines = column ? column->AsGroup() : nullptr;
        if (lines) target->children.splice(target->children.end(), lines->children);
      }
    }
    target->UpdateBounds();
    const bool oneColumn = group.gaps.size() == 2;
    if (single) {
      if (oneColumn) {
        SortLayoutNodes(&root->children, kSortByRows);
        root->kind = kLayoutStack;
      } else {
        GroupOverlappingChildren(root, kGroupColumns);
      }
      continue;
    }
    if (oneColumn) {
      SortLayoutNodes(&made->children, kSortByRows);
      made->kind = kLayoutStack;
      auto band = std::make_shared<CLayoutRow>();
      band->AddChild(made);
      root->children.push_back(std::move(band));
    } else {
      GroupOverlappingChildren(made.get(), kGroupColumns);
      root->children.push_back(std::move(made));
    }
  }
  if (!single) root->kind = kLayoutStack;
}

void BuildColumnParagraphs(CLayoutGroup* root) {
  if (!root || root->children.empty()) return;
  if (root->kind == kLayoutStack) {
    const CLayoutNodeRef& first = root->children.front();
    if (first && first->kind == kLayoutLine) {
      BuildParagraphs(root);
    } else {
      for (const CLayoutNodeRef& band : root->children) {
        CLayoutGroup* group = band ? band->AsGroup() : nullptr;
        if (!group) continue;
        for (const CLayoutNodeRef& column : group->children) {
          if (column) BuildParagraphs(column.get());
        }
      }
    }
  } else {
    for (const CLayoutNodeRef& column : root->children) {
      if (column && column->kind == kLayoutStack) BuildParagraphs(column.get());
    }
  }
  root->UpdateBounds();
}
