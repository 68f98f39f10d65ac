/*
 * Converts layout nodes into text items from the top down, each builder calling the one for the
 * next level until the leaves hand their words to a text line. A node's children are released once
 * they are converted, so a tree can be converted only once. Apart from the paragraph's alignment,
 * the builders set no rectangles or order numbers. Callers fill these in afterwards, for which
 * SetLineFromWords and PropagateOrderNumbers serve.
 */
#include "layout/text/text_item_builders.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "layout/model/rect_union.h"
#include "layout/text/alignment_rule.h"
#include "layout/text/layout_leaf.h"
#include "layout/text/layout_line.h"
#include "layout/text/layout_paragraph.h"

namespace {

const CAlignmentRule kLeftEdges(1.0f, CAlignmentRule::kLeftEdges);
const CAlignmentRule kRightEdges(1.0f, CAlignmentRule::kRightEdges);
const CAlignmentRule kCentres(1.0f, CAlignmentRule::kCentres);

// The common gate of the builders: a null node, a node that is no group and a group without
// children all come out as null, so callers need just one test.
CLayoutGroup* GroupWithChildren(CLayoutNode* node) {
  CLayoutGroup* group = node ? node->AsGroup() : nullptr;
  return group && !group->children.empty() ? group : nullptr;
}

// The index of the first neighbouring pair a rule fails, or the pair count
// when all pass.
size_t FirstFailingPair(const std::vector<const CLayoutNode*>& lines, const CAlignmentRule& rule) {
  for (size_t k = 0; k + 1 < lines.size(); ++k) {
    if (!rule.Evaluate(*lines[k], *lines[k + 1])) return k;
  }
  // The list must not be empty, or the subtraction wraps around. ComputeAlignment returns before
  // that can happen.
  return lines.size() - 1;
}

// A flag of 2 means the edge holds throughout, 1 that it holds with the one permitted exception.
// The decision further down only asks whether a flag is non-zero.
uint32_t ComputeAlignment(const CLayoutParagraph& node) {
  std::vector<const CLayoutNode*> lines;
  for (const CLayoutNodeRef& child : node.children) {
    if (child) lines.push_back(child.get());
  }
  if (lines.empty()) return static_cast<uint32_t>(TextAlignment::kLeft);
  const size_t n = lines.size();
  const CPdfiumRect p = node.rect;
  int rightFlag = 0;
  int leftFlag = 0;
  if (n == 1) {
    // One line has no neighbour, so the paragraph's own rectangle stands in. With a character
    // width of 5, right edges at 200 and 197 count as aligned. With a width of 0 no test passes
    // and the result is left.
    const float cw = lines[0]->GetCharWidth();
    const CPdfiumRect l = lines[0]->GetRect();
    rightFlag = std::fabs(p.right - l.right) < cw ? 2 : 0;
    leftFlag = std::fabs(p.left - l.left) < cw ? 2 : 0;
  } else {
    const size_t pairs = n - 1;
    const size_t rightFail = FirstFailingPair(lines, kRightEdges);
    if (rightFail == pairs) {
      // Four lines have three pairs. A first failure at index 2 is the last pair, and it is
      // excused when the fourth line is narrower than the third, as the last line of a paragraph
      // often is.
      rightFlag = 2;
    } else if (rightFail == pairs - 1 && n > 2 && lines[n - 1]->Width() < lines[n - 2]->Width()) {
      rightFlag = 1;
    }
    bool othersPass = true;
    // Starts at the second pair to leave out the first line, which may be indented. For two lines
    // the loop has nothing to check and othersPass stays true, which is why the flag below also
    // asks for more than two lines.
    for (size_t k = 1; k < pairs; ++k) othersPass = othersPass && kLeftEdges.Evaluate(*lines[k], *lines[k + 1]);
    if (FirstFailingPair(lines, kLeftEdges) == pairs) {
      leftFlag = 2;
    } else if (n > 2 && othersPass) {
      leftFlag = 1;
    }
  }
  if (rightFlag != 0 && leftFlag != 0) {
    // Two lines that agree at both edges are too few to count as justified.
    return static_cast<uint32_t>(n > 2 ? TextAlignment::kJustified : TextAlignment::kLeft);
  }
  if (leftFlag != 0) return static_cast<uint32_t>(TextAlignment::kLeft);
  if (rightFlag != 0) return static_cast<uint32_t>(TextAlignment::kRight);
  bool centred;
  if (n == 1) {
    const CPdfiumRect l = lines[0]->GetRect();
    centred = std::fabs((p.left + p.right) * 0.5f - (l.left + l.right) * 0.5f) < lines[0]->GetCharWidth();
  } else {
    centred = FirstFailingPair(lines, kCentres) == n - 1;
  }
  return static_cast<uint32_t>(centred ? TextAlignment::kCentred : TextAlignment::kLeft);
}

}  // namespace

std::shared_ptr<CTextBand> BuildTextBand(CLayoutNode* node) {
  CLayoutGroup* group = GroupWithChildren(node);
  if (!group) return nullptr;
  auto band = std::make_shared<CTextBand>();
  // Children that give no column are skipped, so the band can come back without columns; only a
  // node without children gives null.
  for (const CLayoutNodeRef& child : group->children) {
    if (auto column = BuildTextColumn(child.get())) band->columns.push_back(std::move(column));
  }
  group->children.clear();
  return band;
}

std::unique_ptr<CTextColumn> BuildTextColumn(CLayoutNode* node) {
  CLayoutGroup* group = GroupWithChildren(node);
  if (!group) return nullptr;
  auto column = std::make_unique<CTextColumn>();
  for (const CLayoutNodeRef& child : group->children) {
    if (auto paragraph = BuildTextParagraph(child.get())) column->paragraphs.push_back(std::move(paragraph));
  }
  group->children.clear();
  return column;
}

std::unique_ptr<CTextParagraph> BuildTextParagraph(CLayoutNode* node) {
  CLayoutGroup* group = GroupWithChildren(node);
  if (!group) return nullptr;
  auto paragraph = std::make_unique<CTextParagraph>();
  auto* paragraphNode = dynamic_cast<CLayoutParagraph*>(group);
  uint32_t alignment = static_cast<uint32_t>(TextAlignment::kLeft);
  if (paragraphNode) {
    // Has to run before the lines are built: it measures the child nodes, whose leaves give up
    // their words in the loop below. A code that is already set is kept.
    if (paragraphNode->alignment == 0) paragraphNode->alignment = ComputeAlignment(*paragraphNode);
    alignment = paragraphNode->alignment;
  }
  // A group that is not a paragraph node is accepted too and counts as left aligned.
  paragraph->SetAlignment(static_cast<TextAlignment>(alignment));
  for (const CLayoutNodeRef& child : group->children) {
    if (auto line = BuildTextLine(child.get())) paragraph->lines.push_back(std::move(line));
  }
  group->children.clear();
  return paragraph;
}

std::unique_ptr<CTextLine> BuildTextLine(CLayoutNode* node) {
  CLayoutGroup* group = GroupWithChildren(node);
  if (!group) return nullptr;
  auto line = std::make_unique<CTextLine>();
  for (const CLayoutNodeRef& child : group->children) {
    // Children that are not leaves, and leaves whose word is already gone, are passed over and
    // then released with the rest. The line can therefore come back without words.
    auto* leaf = dynamic_cast<CLayoutLeaf*>(child.get());
    if (leaf && leaf->entry) line->words.push_back(std::move(leaf->entry));
  }
  if (const auto* lineNode = dynamic_cast<const CLayoutLine*>(group)) line->sequenceNumbers = lineNode->values;
  group->children.clear();
  return line;
}

void SetLineFromWords(CTextLine* line) {
  CRectUnion bounds;
  uint64_t order = 0;
  for (const auto& word : line->words) {
    if (!word) continue;
    bounds.Add(word->rect);
    order = std::max(order, word->orderNumber);
  }
  line->rect = bounds.Get();
  line->orderNumber = order;
}

// Looks for lines among the node's children, not at the node itself, so the call has to start
// above the line level. The recursion ends at nodes without children.
void FlattenLines(CLayoutNode* node, CTextFrame* frame) {
  CLayoutGroup* group = GroupWithChildren(node);
  if (!group) return;
  for (const CLayoutNodeRef& child : group->children) {
    if (!child) continue;
    if (child->kind != kLayoutLine) {
      FlattenLines(child.get(), frame);
      continue;
    }
    if (auto line = BuildTextLine(child.get())) {
      SetLineFromWords(line.get());
      frame->rawLines.push_back(std::move(line));
    }
  }
  group->children.clear();
}

// Numbers are rebuilt from the words upwards and old values are overwritten. Lines whose words
// reach 9 and 6 give their paragraph 9. The column itself must not be null.
void PropagateOrderNumbers(CTextColumn* column) {
  uint64_t columnOrder = 0;
  for (const auto& paragraph : column->paragraphs) {
    if (!paragraph) continue;
    uint64_t paragraphOrder = 0;
    for (const auto& line : paragraph->lines) {
      if (!line) continue;
      uint64_t lineOrder = 0;
      for (const auto& word : line->words) {
        if (word) lineOrder = std::max(lineOrder, word->orderNumber);
      }
      line->orderNumber = lineOrder;
      paragraphOrder = std::max(paragraphOrder, lineOrder);
    }
    paragraph->orderNumber = paragraphOrder;
    columnOrder = std::max(columnOrder, paragraphOrder);
  }
  column->orderNumber = columnOrder;
}
