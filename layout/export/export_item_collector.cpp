#include "layout/export/export_item_collector.h"

#include <algorithm>

#include "layout/export/export_geometry.h"
#include "layout/export/limits.h"
#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/text_band.h"
#include "layout/model/text_frame.h"

namespace {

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

void AddOrGroup(CExportItemCollector& collector, ExportBoxList& boxes, int32_t index,
                std::shared_ptr<CExportBox> box) {
  if (collector.grouping && index >= 0 && index <= kMaxExportGroupIndex) {
    AddToGroup(collector, index, std::move(box));
  } else {
    boxes.push_back(std::move(box));
  }
}

}  // namespace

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
    if (line) boxes.push_back(std::make_shared<CWordRunBox>(line.get(), &frame, collector.page));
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
    AddOrGroup(collector, boxes, path->clusterNumber, std::make_shared<CGraphicBox>(path.get(), collector.page));
  }
}

void CollectTableBoxes(CExportItemCollector& collector, ExportBoxList& boxes, CFrameBox* mainFrame) {
  if (!collector.page) return;
  for (const auto& table : collector.page->tables) {
    if (!table) continue;
    auto box = std::make_shared<CTableBox>(table.get(), collector.page);
    if (mainFrame && TryPlaceInFrame(*mainFrame, collector.page, box)) continue;
    boxes.push_back(box);
  }
}

std::shared_ptr<CGroupBox> GetOrCreateGroup(CExportItemCollector& collector, int32_t index) {
  if (index < 0 || index > kMaxExportGroupIndex) return nullptr;
  const size_t slot = static_cast<size_t>(index);
  if (collector.groups.size() <= slot) collector.groups.resize(slot + 1);
  if (!collector.groups[slot]) collector.groups[slot] = std::make_shared<CGroupBox>(collector.page);
  return collector.groups[slot];
}

void AddToGroup(CExportItemCollector& collector, int32_t index, std::shared_ptr<CExportBox> box) {
  if (auto group = GetOrCreateGroup(collector, index)) group->AddChild(std::move(box));
}

void WrapAsLine(CExportBox& paragraph, const CLayoutPage* page, std::shared_ptr<CExportBox> box) {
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
  paragraph.ExtendBounds(overlapping->zOrder, overlapping->deviceRect);
  return true;
}

bool TryPlaceInFrame(CFrameBox& frame, const CLayoutPage* page, std::shared_ptr<CExportBox> box) {
  if (!box) return false;
  if (!RectsShareArea(box->deviceRect, frame.deviceRect)) {
    WrapAsParagraph(frame, page, std::move(box));
    return true;
  }
  const bool upright = frame.rotation == 0;
  CExportBox* overlapping = nullptr;
  int count = 0;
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
  auto firstEmpty = std::stable_partition(boxes.begin(), boxes.end(), [](const auto& box) { return box != nullptr; });
  std::stable_sort(boxes.begin(), firstEmpty, [](const auto& a, const auto& b) { return a->zOrder < b->zOrder; });
}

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
  for (CExportBox* run : runs) {
    int32_t highest = 0;
    for (const CExportBox* graphic : graphics) {
      if (RectsShareArea(graphic->deviceRect, run->deviceRect)) highest = std::max(highest, graphic->zOrder);
    }
    if (highest > run->zOrder) run->zOrder = AddZ(highest, 1);
  }
  auto lower = [&](const std::vector<CExportBox*>& list) {
    for (CExportBox* box : list) {
      const bool behind = !textFlag || std::any_of(text.begin(), text.end(), [&](const CExportBox* t) {
                            return RectsShareArea(t->deviceRect, box->deviceRect);
                          });
      if (behind) box->zOrder = AddZ(box->zOrder, -kBehindTextOffset);
    }
  };
  lower(graphics);
  lower(runs);
}
