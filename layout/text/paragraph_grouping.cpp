/*
 * Turns the rows of a column into paragraphs in a single pass from the first row to the last.
 * BuildParagraphs sorts the children, then decides for each line whether it joins the open
 * paragraph in ParagraphRun or starts the next. A second line is judged by its relation to the
 * lines above and below it, later ones by left edge and line pitch. IsLineWrapped tells lines that
 * ran out of room from lines that ended early. The finished paragraphs replace the stack's
 * children.
 */
#include "layout/text/paragraph_grouping.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "layout/text/alignment_rule.h"
#include "layout/text/layout_line.h"
#include "layout/text/layout_paragraph.h"

namespace {

const CAlignmentRule kLeft1(1.0f, CAlignmentRule::kLeftEdges);
const CAlignmentRule kLeft8(8.0f, CAlignmentRule::kLeftEdges);

float CentreX(const CPdfiumRect& r) { return (r.left + r.right) * 0.5f; }

bool NoMerge(const CLayoutNode& node) {
  const auto* line = dynamic_cast<const CLayoutLine*>(&node);
  return line && line->noMerge;
}

// A node that is not a group counts as having no children.
size_t ChildCount(const CLayoutNode& node) {
  const CLayoutGroup* group = node.AsGroup();
  return group ? group->children.size() : 0;
}

// The state of one run over a stack.
class ParagraphRun {
 public:
  // `gap` keeps its old value here; it is read only once `single` is false, and the code that
  // clears `single` sets `gap` too.
  void Start(const CLayoutNodeRef& line) {
    auto paragraph = std::make_shared<CLayoutParagraph>();
    paragraph->children.push_back(line);
    paragraph->UpdateBounds();
    // The raw pointer stays good while output_ grows, because the list holds shared pointers and
    // the paragraph itself does not move.
    current_ = paragraph.get();
    output_.push_back(std::move(paragraph));
    single = true;
  }
  // Adds a line to the current paragraph without refreshing its rectangle.
  void Append(const CLayoutNodeRef& line) { current_->children.push_back(line); }
  const CLayoutParagraph& Current() const { return *current_; }
  CLayoutNodeList TakeOutput() { return std::move(output_); }

  bool single = true;
  float gap = 0.0f;

 private:
  CLayoutNodeList output_;
  CLayoutParagraph* current_ = nullptr;
};

}  // namespace

// Line `a` counts as wrapped when it ends near `x`, or when the first word of `b` would have
// overrun or nearly reached `x`. With a character width of 5 and x = 500, a right edge of 485
// passes at once; 460 passes if the next word is 35 wide (495, within 10) but not if it is 20
// wide. Without `b` only the first test applies.
bool IsLineWrapped(const CLayoutNode& a, const CLayoutNode* b, float x) {
  const float w = a.GetCharWidth();
  const CPdfiumRect ra = a.GetRect();
  if (std::fabs(ra.right - x) < 4.0f * w) return true;
  const CLayoutGroup* next = b ? b->AsGroup() : nullptr;
  if (!next || next->children.empty() || !next->children.front()) return false;
  const float firstWord = next->children.front()->Width();
  if (ra.right + firstWord >= x) return true;
  return std::fabs(ra.right + firstWord - x) < 2.0f * w;
}

void BuildParagraphs(CLayoutNode* node) {
  CLayoutGroup* stack = node ? node->AsGroup() : nullptr;
  if (!stack || stack->children.empty()) return;
  SortLayoutNodes(&stack->children, kSortByRows);
  std::vector<CLayoutNodeRef> lines;
  for (const CLayoutNodeRef& child : stack->children) {
    if (child) lines.push_back(child);
  }
  if (lines.empty()) return;
  const CPdfiumRect column = stack->rect;
  const float columnCentre = CentreX(column);

  ParagraphRun run;
  run.Start(lines[0]);
  run.gap = 0.0f;
  for (size_t i = 1; i < lines.size(); ++i) {
    const CLayoutNode& prev = *lines[i - 1];
    const CLayoutNode& cur = *lines[i];
    const CLayoutNode* next = i + 1 < lines.size() ? lines[i + 1].get() : nullptr;
    const CPdfiumRect p = prev.GetRect();
    const CPdfiumRect c = cur.GetRect();

    // A noMerge line ends up alone: it starts a paragraph here, and the line after it, seeing it
    // as `prev`, starts another.
    if (NoMerge(prev) || NoMerge(cur)) {
      run.Start(lines[i]);
      continue;
    }
    // One of the two lines having five or more children is enough to go on to the geometric tests.
    if (ChildCount(prev) <= 4 && ChildCount(cur) <= 4) {
      run.Start(lines[i]);
      continue;
    }
    // Rejects neighbours that lie far apart: with heights of 10 and 12, a union taller than 48
    // separates them.
    CPdfiumRect both = p;
    both.Union(c);
    if (both.Width() > 4.0f * std::max(prev.Width(), cur.Width()) ||
        both.Height() > 4.0f * std::max(prev.Height(), cur.Height())) {
      run.Start(lines[i]);
      continue;
    }

    if (run.single) {
      // The second line of a paragraph: how it relates to the line above
      // (s) and to the line below (t).
      const float cwPrev = prev.GetCharWidth();
      const float cwCur = cur.GetCharWidth();
      // For `s` and `t` alike, 2 means wrapped text with matching left edges, 3 means both lines
      // are centred on the column, and 0 means neither.
      int s = 0;
      if (IsLineWrapped(prev, &cur, column.right) && IsLineWrapped(cur, next, column.right) &&
          kLeft8.Evaluate(cur, prev)) {
        s = 2;
      } else if (std::fabs(columnCentre - CentreX(p)) < cwPrev * 0.5f &&
                 std::fabs(columnCentre - CentreX(c)) < cwPrev * 0.5f) {
        s = 3;
      }
      int t = 0;
      if (next) {
        const CPdfiumRect n = next->GetRect();
        if (IsLineWrapped(cur, next, column.right) && std::fabs(n.right - column.right) < 4.0f * next->GetCharWidth() &&
            kLeft1.Evaluate(*next, cur)) {
          t = 2;
        } else if (std::fabs(columnCentre - CentreX(c)) < cwCur * 0.5f &&
                   std::fabs(columnCentre - CentreX(n)) < cwCur * 0.5f) {
          t = 3;
        }
      }
      // The line fits its two neighbours in different ways, so the nearer one wins: with tops 20
      // apart above and 12 below, it starts a new paragraph. A nonzero `t` guarantees that `next`
      // exists.
      if (s != 0 && t != 0 && s != t) {
        const CPdfiumRect n = next->GetRect();
        if (std::fabs(c.top - p.top) > std::fabs(n.top - c.top)) {
          run.Start(lines[i]);
          continue;
        }
      }
      if (s == 0 && t == 0) {
        if (IsLineWrapped(prev, &cur, column.right) && kLeft8.Evaluate(cur, prev) && c.right < p.right) {
          // The short last line of a two-line paragraph.
          run.Append(lines[i]);
          // The line after a short last line opens a paragraph without further tests, and the
          // extra increment keeps the loop from handling it twice.
          if (next) {
            run.Start(lines[i + 1]);
            ++i;
          }
        } else {
          run.Start(lines[i]);
        }
        continue;
      }
      // With `s` at 0 the line belongs with the one below. Centred lines are not joined either, so
      // each becomes a paragraph of its own.
      if (s == 0 || s == 3) {
        run.Start(lines[i]);
        continue;
      }
      if (2.0f * cur.Height() > std::fabs(c.bottom - p.bottom)) {
        run.Append(lines[i]);
        run.single = false;
        run.gap = std::fabs(p.top - c.top);
      } else {
        run.Start(lines[i]);
      }
      continue;
    }

    // Third and later lines: the same left edge and line pitch.
    const bool consistent = 0.4f * prev.Height() > std::fabs(std::fabs(p.top - c.top) - run.gap);
    if (!kLeft1.Evaluate(cur, prev) || !consistent) {
      run.Start(lines[i]);
    } else if (!IsLineWrapped(cur, next, run.Current().rect.right) && c.right < p.right) {
      // The paragraph's short last line.
      run.Append(lines[i]);
      if (next) {
        run.Start(lines[i + 1]);
        ++i;
      }
    } else if (2.0f * cur.Height() > std::fabs(c.bottom - p.bottom)) {
      run.Append(lines[i]);
      // The pitch follows the latest pair of lines, so small changes may add up over a long
      // paragraph without breaking it.
      run.gap = std::fabs(p.top - c.top);
    } else {
      run.Start(lines[i]);
    }
  }
  // The lines live on as children of the paragraphs; null children of the stack are dropped.
  stack->children = run.TakeOutput();
}
