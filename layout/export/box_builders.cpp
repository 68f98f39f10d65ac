/*
 * Wraps a frame's laid-out text in nested boxes and measures the result. BuildParagraphBox runs
 * BuildLineBox on the columns of a band, and that runs AddWordBoxes on a column's blocks, so a
 * child is complete before its parent takes it in. AddChild sorts the children and grows the
 * parent's rectangle on the way. LineAllowance and FlowAllowance then read a filled container: the
 * first searches for the block nearest the line end, the second relies on the sorted order and
 * looks at the front child alone.
 */
#include "layout/export/box_builders.h"

#include <cmath>

#include "layout/export/export_geometry.h"
#include "layout/model/text_band.h"
#include "layout/model/text_column.h"
#include "layout/model/text_frame.h"
#include "layout/model/text_paragraph.h"

namespace {

// The line-end edge of a box by its order rotation.
float LineEndEdge(const CExportBox& box) {
  switch (box.orderRotation) {
    case 90:
      // Device y grows downward, so top is the lower edge on the page image; at 90 degrees the
      // text runs down and ends there.
      return box.orderRect.top;
    case 180:
      return box.orderRect.left;
    case 270:
      return box.orderRect.bottom;
    default:
      return box.orderRect.right;
  }
}

const CTextLine* FirstLineOf(const CTextParagraph& word) {
  return word.lines.empty() ? nullptr : word.lines.front().get();
}

const CTextWord* LastWordOf(const CTextLine& line) {
  for (auto it = line.words.rbegin(); it != line.words.rend(); ++it) {
    if (*it) return it->get();
  }
  return nullptr;
}

}  // namespace

void AddWordBoxes(CLineBox& box, const CTextColumn& line, const CTextFrame* frame, const CLayoutPage* page) {
  for (const auto& word : line.paragraphs) {
    // Dropping empty blocks can leave the line box childless, which is how BuildParagraphBox tells
    // that it can skip the line.
    if (!word || word->rect.IsEmpty()) continue;
    box.AddChild(std::make_shared<CWordBox>(word.get(), frame, page));
  }
}

std::shared_ptr<CLineBox> BuildLineBox(const CTextColumn& line, const CTextFrame* frame, const CLayoutPage* page,
                                       bool decoration) {
  auto box = std::make_shared<CLineBox>(frame, ZOrderOf(line.orderNumber), page);
  if (decoration) {
    box->fillColor = line.fillColor;
    box->ruleColor = line.borderColor;
    box->ruleWidth = line.borderWidth;
    if (box->HasDecoration()) {
      box->sourceRect = line.rect;
      box->deviceRect = ToDevice(page, line.rect);
      box->orderRect = box->deviceRect;
    }
  }
  AddWordBoxes(*box, line, frame, page);
  return box;
}

std::shared_ptr<CParagraphBox> BuildParagraphBox(const CTextBand& paragraph, const CTextFrame* frame,
                                                 const CLayoutPage* page) {
  auto box = std::make_shared<CParagraphBox>(frame, ZOrderOf(paragraph.orderNumber), page);
  for (const auto& line : paragraph.columns) {
    if (!line) continue;
    auto lineBox = BuildLineBox(*line, frame, page, false);
    if (!lineBox->children.empty()) box->AddChild(lineBox);
  }
  return box;
}

const CWordBox* FindLineEndWord(const CExportBox& container) {
  const float end = LineEndEdge(container);
  const CWordBox* nearest = nullptr;
  // A block this far away or farther, or at a NaN distance, is not picked.
  double best = 2000000.0;
  for (const auto& child : container.children) {
    if (!child || child->GetKind() != ExportBoxKind::kWord || child->sourceRect.IsEmpty()) continue;
    const auto* word = static_cast<const CWordBox*>(child.get());
    if (!word->word || word->word->lines.empty()) continue;
    const double distance = std::fabs(static_cast<double>(LineEndEdge(*word)) - end);
    if (distance < best) {
      best = distance;
      nearest = word;
    }
  }
  return nearest;
}

float LineAllowance(const CExportBox& container) {
  const CWordBox* word = FindLineEndWord(container);
  const CTextLine* first = word ? FirstLineOf(*word->word) : nullptr;
  const CTextWord* last = first && !first->rect.IsEmpty() ? LastWordOf(*first) : nullptr;
  if (!last) return 3.0f;
  const float half = last->fontSize / 2.0f;
  // With a 12 point last word half is 6: a block ending 4 points from the container's end gives 6,
  // one ending 10 points away gives 0.
  return std::fabs(LineEndEdge(container) - LineEndEdge(*word)) <= half ? half : 0.0f;
}

float FlowAllowance(const CExportBox& container) {
  if (container.children.empty() || !container.children.front()) return 12.0f;
  const CExportBox& child = *container.children.front();
  if (child.GetKind() != ExportBoxKind::kWord || child.sourceRect.IsEmpty()) return 12.0f;
  const CTextParagraph* word = static_cast<const CWordBox&>(child).word;
  if (!word || word->lines.empty() || (word->lines.size() == 1 && container.children.size() < 2)) return 0.0f;
  const CTextLine* first = FirstLineOf(*word);
  if (!first) return 12.0f;
  const CPdfiumRect& rect = first->rect;
  // Written negated so that a NaN edge also falls back to 12.
  if (!(rect.left < rect.right)) return 12.0f;
  return rect.bottom < rect.top ? (rect.top - rect.bottom) / 2.0f : 12.0f;
}
