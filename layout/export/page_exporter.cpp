/*
 * Drives one page from the layout model to the writer: ExportPage opens the writer's page, gathers
 * the boxes and sends them to the handler for their kind. CollectItems calls SetupPage itself, so
 * size and margins are settled before an element is written. The handlers share boxes_, builder_
 * and context_; those that add shapes, text or tables use builder_ directly and rely on ExportPage
 * having stopped when no page was started. Margins start from defaults, are lowered towards the
 * content, then adjusted for running lines and finally cut to what the page can hold.
 */
#include "layout/export/page_exporter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "layout/export/export_box.h"
#include "layout/export/export_geometry.h"
#include "layout/export/graphic_targets.h"
#include "layout/export/leaf_boxes.h"
#include "layout/export/line_word_run.h"
#include "layout/export/picture_export.h"
#include "layout/export/running_line_target.h"
#include "layout/export/shape_export.h"
#include "layout/export/table_exporter.h"
#include "layout/export/table_targets.h"
#include "layout/export/text_frame_export_job.h"
#include "layout/export/text_line_export_job.h"
#include "layout/export/text_targets.h"
#include "layout/export/word_run_export_job.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_frame.h"
#include "layout/table/grid/table_grid.h"

namespace {

// Default margins and distances, in the builder's units whatever the
// writer.
constexpr int32_t kLongMargin = 1800;
constexpr int32_t kShortMargin = 1440;
constexpr int32_t kHeaderDistance = 851;
constexpr int32_t kFooterDistance = 992;

// Margins whose sum reaches the page's extent leave the body no room (a
// short page without text keeps the default margins): such a pair shrinks
// in proportion to half the extent.
void ShrinkMarginPair(int32_t extent, int32_t* first, int32_t* second) {
  // Margins of 1800 and 1800 on an extent of 2000 sum to 3600, so the room is 1000 and each side
  // gets 500. The second margin takes the remainder, so rounding does not change the total.
  const int64_t sum = static_cast<int64_t>(*first) + *second;
  if (sum < extent || sum <= 0) return;
  const int64_t room = std::max(extent, 0) / 2;
  const int64_t shrunk = std::max<int64_t>(*first, 0) * room / sum;
  *first = static_cast<int32_t>(shrunk);
  *second = static_cast<int32_t>(room - shrunk);
}

// Must run after the other margin steps, since it judges their final values. The header and footer
// distances are compared with the shrunk margins, so neither ends up larger than the margin it
// belongs to.
void ShrinkMarginsToPage(ILayoutPage& page) {
  const LayoutPageSize size = page.GetPageSize();
  int32_t left = page.GetLeftMargin(), right = page.GetRightMargin();
  int32_t top = page.GetTopMargin(), bottom = page.GetBottomMargin();
  ShrinkMarginPair(size.width, &left, &right);
  ShrinkMarginPair(size.height, &top, &bottom);
  if (left != page.GetLeftMargin()) page.SetLeftMargin(left);
  if (right != page.GetRightMargin()) page.SetRightMargin(right);
  if (top != page.GetTopMargin()) page.SetTopMargin(top);
  if (bottom != page.GetBottomMargin()) page.SetBottomMargin(bottom);
  if (page.GetHeaderDistance() > top) page.SetHeaderDistance(top);
  if (page.GetFooterDistance() > bottom) page.SetFooterDistance(bottom);
}

}  // namespace

// The steps are fractions of base, not of the value left: 300 goes to 150, 75, 38, 20 and 11. The
// strict comparison keeps a positive base from reaching 0; a base of 0 gives 0.
int32_t SmallMargin(int32_t base) {
  int32_t value = base;
  for (int32_t divisor = 2; divisor <= 32; divisor *= 2) {
    const int32_t step = base / divisor;
    if (value > step) value -= step;
  }
  return value;
}

CPageExporter::CPageExporter(std::shared_ptr<ILayoutTarget> target, std::wstring mediaFolder, uint64_t firstPicture)
    : target_(std::move(target)) {
  // context_ borrows a raw pointer that stays valid because target_ shares ownership of the
  // writer. The parameter has already been moved from, so target_ must be read here.
  context_.target = target_.get();
  context_.mediaFolder = std::move(mediaFolder);
  context_.pictureNumber = firstPicture;
}

CPageExporter::~CPageExporter() = default;

bool CPageExporter::ExportPage(CLayoutPage* page) {
  context_.page = page;
  pictureWriteFailed_ = false;
  if (!target_) return true;
  builder_ = target_->StartPage();
  context_.pageBuilder = builder_.get();
  if (!builder_) return true;
  // Running lines leave the page's text only for a writer that takes them.
  auto* running = dynamic_cast<IRunningLineTarget*>(builder_.get());
  // Must precede CollectItems, which builds the boxes from the page's items and, through
  // SetupPage, reads runningLines_ to place the header and footer margins.
  if (running && page && !page->runningLines.empty()) runningLines_ = TakeRunningLines(*page);
  CollectItems();
  if (running && !runningLines_.empty()) running->AddRunningLines(runningLines_);
  SortByZOrder(boxes_);
  // The order is assigned on the sorted list, so the sort has to come first. For the Pages writer
  // this step is left out.
  if (target_->GetKind() != kLayoutTargetPages) AssignStackingOrder(boxes_, true);
  // The first entry after the sort: a white background shape there is
  // dropped.
  const CExportBox* first = boxes_.empty() ? nullptr : boxes_.front().get();
  for (const auto& box : boxes_) {
    if (!box) continue;
    switch (box->GetKind()) {
      case ExportBoxKind::kPicture:
        ExportPicture(*box, nullptr);
        break;
      case ExportBoxKind::kGraphic:
        ExportShape(*box, box.get() == first, nullptr);
        break;
      case ExportBoxKind::kGroup:
        ExportGroup(*box);
        break;
      case ExportBoxKind::kWordRun:
        ExportWordRun(*box);
        break;
      default:
        break;
    }
  }
  for (const auto& box : boxes_) {
    if (box && box->GetKind() == ExportBoxKind::kTable) ExportTable(static_cast<const CTableBox&>(*box).grid);
  }
  for (const auto& box : boxes_) {
    if (!box || box->GetKind() != ExportBoxKind::kFrame) continue;
    const auto& frame = static_cast<const CFrameBox&>(*box);
    for (const auto& line : frame.looseLines) {
      if (line) ExportTextLine(*line, frame.rotation, frame.vertical, nullptr);
    }
    // A frame marked as main goes out as one text frame; the paragraphs of another frame are
    // written line by line. Loose lines have been written singly in both cases.
    if (frame.mainFrame) {
      ExportTextFrame(frame);
      continue;
    }
    for (const auto& paragraph : frame.children) {
      if (!paragraph) continue;
      for (const auto& line : paragraph->children) {
        if (line) ExportTextLine(*line, frame.rotation, frame.vertical, nullptr);
      }
    }
  }
  return !pictureWriteFailed_;
}

// The page's items come first, because the main frame found among them sets the page's direction
// and is handed to the table boxes. If several items are marked as main, the last one wins.
void CPageExporter::CollectItems() {
  if (!context_.page || !target_) return;
  boxes_.clear();
  CExportItemCollector collector(1, context_.page);
  std::shared_ptr<CFrameBox> mainFrame;
  for (const auto& item : context_.page->items) {
    if (!item) continue;
    if (item->HasDirection()) {
      auto frame = BuildFrameBox(collector, *item);
      boxes_.push_back(frame);
      if (item->mainFrame) mainFrame = frame;
    } else {
      BuildWordRunBoxes(collector, boxes_, *item);
    }
  }
  if (mainFrame) {
    mainFrame->mainFrame = 1;
    // Has to happen before SetupPage, which chooses the default margins and the fitting method by
    // IsVertical.
    if (builder_) builder_->SetVertical(mainFrame->vertical);
  }
  CollectPictureBoxes(collector, boxes_, nullptr);
  CollectGraphicBoxes(collector, boxes_, nullptr);
  // Tables are given the main frame only when it is not rotated; otherwise they are collected as
  // if there were none.
  CollectTableBoxes(collector, boxes_, mainFrame && mainFrame->rotation == 0 ? mainFrame.get() : nullptr);
  for (const auto& group : collector.groups) boxes_.push_back(group);
  SetupPage();
}

void CPageExporter::SetupPage() {
  if (!context_.page || !target_ || !builder_) return;
  ILayoutTarget& units = *target_;
  ILayoutPage& page = *builder_;
  // The displayed size from the page box itself: the device space is
  // rounded to whole points, the written page keeps the source's size.
  const CPdfiumRect box = context_.page->GetPageSize();
  float width = std::fabs(box.right - box.left);
  float height = std::fabs(box.top - box.bottom);
  // A page turned by 90 or 270 degrees is displayed with its sides exchanged, so a box of 600 by
  // 800 is written as 800 by 600.
  if (PageRotationOf(context_.page) % 180 == 90) std::swap(width, height);
  page.SetPageSize({units.PointsToUnits(width), units.PointsToUnits(height)});
  const bool vertical = page.IsVertical();
  page.SetLeftMargin(vertical ? kShortMargin : kLongMargin);
  page.SetRightMargin(vertical ? kShortMargin : kLongMargin);
  page.SetTopMargin(vertical ? kLongMargin : kShortMargin);
  page.SetBottomMargin(vertical ? kLongMargin : kShortMargin);
  page.SetHeaderDistance(kHeaderDistance);
  page.SetFooterDistance(kFooterDistance);

  CPdfiumRect content;
  // The first item sets the rectangle outright, so that the default one does not stretch the
  // union.
  bool firstItem = true;
  for (const auto& item : context_.page->items) {
    if (!item) continue;
    if (firstItem) {
      content = item->rect;
      firstItem = false;
    } else {
      content.Union(item->rect);
    }
  }
  CPdfiumRect bounds = context_.page->PageToDeviceRect(content);
  for (const auto& table : context_.page->tables) {
    if (!table || !table->grid) continue;
    const CPdfiumRect rect = context_.page->PageToDeviceRect(TableGridRect(*table));
    // TableGridRect gives all zeros for a grid with too few edges; the check keeps an empty
    // rectangle from stretching the bounds.
    if (!rect.IsEmpty()) bounds.Union(rect);
  }
  if (!bounds.IsEmpty()) {
    if (page.IsVertical()) {
      FitMarginsVertical(bounds);
    } else {
      FitMarginsHorizontal(bounds);
    }
  }
  // Comes after the fit, because it raises or lowers the fitted margins. The shrink follows it,
  // since a raised top margin can leave the body no room.
  if (!runningLines_.empty()) PlaceRunningLines();
  ShrinkMarginsToPage(page);
}

namespace {

// The room left below the content. The page keeps the source's size:
// content that comes close to the lower edge gets the smallest bottom
// margin instead of a taller page.
int32_t RoomBelow(ILayoutPage& page, ILayoutTarget& units, const CPdfiumRect& bounds) {
  // Device y grows downwards here, so top is the content's lower edge and bottom its upper one. On
  // a page 800 high, content reaching down to 700 leaves 100; content past the page's end gives a
  // negative value.
  return page.GetPageSize().height - units.PointsToUnits(bounds.top);
}

void FitTopMargin(ILayoutPage& page, ILayoutTarget& units, const CPdfiumRect& bounds) {
  // Content that starts above the page has a negative position, which is held at 0. The margin is
  // only lowered here, not raised.
  const int32_t top = std::max(units.PointsToUnits(bounds.bottom), 0);
  if (page.GetTopMargin() > top) page.SetTopMargin(top);
}

void FitDistances(ILayoutPage& page) {
  if (page.GetHeaderDistance() > page.GetTopMargin()) page.SetHeaderDistance(page.GetTopMargin());
  if (page.GetFooterDistance() > page.GetBottomMargin()) page.SetFooterDistance(page.GetBottomMargin());
}

}  // namespace

void CPageExporter::PlaceRunningLines() {
  ILayoutTarget& units = *target_;
  ILayoutPage& page = *builder_;
  bool header = false;
  bool footer = false;
  float headerTop = 0.0f;
  float headerBottom = 0.0f;
  float footerBottom = 0.0f;
  // The flags let the first line of each kind set the extremes, so the initial zeros take no part.
  // As with the content bounds, bottom is a line's upper edge and top its lower one.
  for (const CTakenRunningLine& line : runningLines_) {
    if (line.line.place == RunningLinePlace::kHeader) {
      headerTop = header ? std::min(headerTop, line.displayed.bottom) : line.displayed.bottom;
      headerBottom = header ? std::max(headerBottom, line.displayed.top) : line.displayed.top;
      header = true;
    } else {
      footerBottom = footer ? std::max(footerBottom, line.displayed.top) : line.displayed.top;
      footer = true;
    }
  }
  // The header starts where the running head stood and the text below it.
  if (header) {
    page.SetHeaderDistance(std::max(units.PointsToUnits(headerTop), 0));
    // This is the one step that can raise a fitted margin: with a top margin of 50 and a running
    // head ending at 70, it becomes 70.
    page.SetTopMargin(std::max(page.GetTopMargin(), units.PointsToUnits(headerBottom)));
  }
  // A footer stands at its place by itself (the writer frames it); the
  // bottom margin stays as it was fitted with the footer's lines in the
  // body, so that the body keeps its room.
  if (footer) {
    const int32_t m15 = units.PointsToUnits(15.0f);
    // In points, a page 800 high whose footer ends at 760 leaves 800 - 760 - 15 = 25. The margin
    // is replaced only if that is smaller, and the footer distance then follows it down.
    int32_t bottom = page.GetPageSize().height - units.PointsToUnits(footerBottom) - m15;
    if (bottom <= 0) bottom = SmallMargin(m15);
    if (bottom < page.GetBottomMargin()) page.SetBottomMargin(bottom);
    if (page.GetFooterDistance() > page.GetBottomMargin()) page.SetFooterDistance(page.GetBottomMargin());
  }
}

// The left and top margins follow the content's edge exactly, while the right and bottom ones are
// 5 and 15 points less than the free room. Margins are only lowered, so content far from the left,
// right or top edge leaves the default there. FitDistances comes last because it reads the new
// margins.
void CPageExporter::FitMarginsHorizontal(const CPdfiumRect& bounds) {
  ILayoutTarget& units = *target_;
  ILayoutPage& page = *builder_;
  const int32_t m15 = units.PointsToUnits(15.0f);
  const int32_t m5 = units.PointsToUnits(5.0f);
  const int32_t left = std::max(units.PointsToUnits(bounds.left), 0);
  if (page.GetLeftMargin() > left) page.SetLeftMargin(left);
  int32_t right = page.GetPageSize().width - units.PointsToUnits(bounds.right) - m5;
  // Content ending 3 points before the edge gives 3 - 5 = -2, which is replaced by a small
  // positive margin; an m5 of 100 units would give 4.
  if (right <= 0) right = SmallMargin(m5);
  if (right < page.GetRightMargin()) page.SetRightMargin(right);
  const int32_t below = RoomBelow(page, units, bounds);
  FitTopMargin(page, units, bounds);
  int32_t bottom = below - m15;
  // The default bottom margin is larger, 1440 for horizontal text, so this cap brings it down to
  // 992 even when the content ends high on the page.
  if (bottom > kFooterDistance) bottom = kFooterDistance;
  if (bottom <= 0) bottom = SmallMargin(m15);
  if (bottom < page.GetBottomMargin()) page.SetBottomMargin(bottom);
  FitDistances(page);
}

// The counterpart for vertical text: the 15 points are taken off at the left and the 5 points at
// the bottom, while right and top follow the content exactly. The bottom margin has no cap, so
// content that ends high on the page leaves its default.
void CPageExporter::FitMarginsVertical(const CPdfiumRect& bounds) {
  ILayoutTarget& units = *target_;
  ILayoutPage& page = *builder_;
  const int32_t m15 = units.PointsToUnits(15.0f);
  const int32_t m5 = units.PointsToUnits(5.0f);
  int32_t left = units.PointsToUnits(bounds.left) - m15;
  if (left <= 0) left = SmallMargin(m15);
  if (page.GetLeftMargin() > left) page.SetLeftMargin(left);
  const int32_t right = std::max(page.GetPageSize().width - units.PointsToUnits(bounds.right), 0);
  if (right < page.GetRightMargin()) page.SetRightMargin(right);
  const int32_t below = RoomBelow(page, units, bounds);
  FitTopMargin(page, units, bounds);
  int32_t bottom = below - m5;
  if (bottom <= 0) bottom = SmallMargin(m5);
  if (bottom < page.GetBottomMargin()) page.SetBottomMargin(bottom);
  FitDistances(page);
}

void CPageExporter::ExportPicture(const CExportBox& box, ILayoutGroup* container) {
  if (!box.source || box.source->GetWidth() == 0 || box.source->GetHeight() == 0) return;
  CPictureExportJob job;
  ILayoutPage* builder = builder_.get();
  // The writer's picture object is made only when the job calls this. The captured pointers are
  // raw, so the function is valid only while the group and the page builder live.
  job.makeTarget = [container, builder]() -> std::shared_ptr<IPictureTarget> {
    if (container) return container->AddPicture();
    return builder ? builder->AddPicture() : nullptr;
  };
  if (makeMediaFolder_ && !context_.picturesInMemory) {
    // The exchange empties makeMediaFolder_ before the call, so later pictures use the same folder
    // and a failed attempt is not repeated. An empty path marks the page as failed, but the
    // picture is still passed on to the export step.
    context_.mediaFolder = std::exchange(makeMediaFolder_, nullptr)();
    if (context_.mediaFolder.empty()) pictureWriteFailed_ = true;
  }
  // The number is used up only by a picture handed to the writer.
  bool writeFailed = false;
  if (ExportPictureFile(context_, job, box, &writeFailed)) ++context_.pictureNumber;
  if (writeFailed) pictureWriteFailed_ = true;
}

void CPageExporter::ExportShape(const CExportBox& box, bool first, ILayoutGroup* container) {
  CShapeExportJob job;
  job.target = container ? container->AddShape() : builder_->AddShape();
  job.first = first;
  ExportPathShape(context_, job, box);
}

// Rotation and direction are passed in because their source differs: a frame supplies them for its
// lines, while a line inside a group brings its own.
void CPageExporter::ExportTextLine(const CExportBox& line, int32_t rotation, uint8_t vertical,
                                   ILayoutGroup* container) {
  CTextLineExportJob job(context_, container ? container->AddTextLine() : builder_->AddTextLine());
  job.rotation = rotation;
  job.vertical = vertical;
  job.Run(line);
}

void CPageExporter::ExportTextFrame(const CFrameBox& frame) {
  CTextFrameExportJob job(builder_->AddTextFrame());
  ExportFrameParagraphs(context_, job, frame);
}

void CPageExporter::ExportTable(CTableGrid* grid) {
  CTableExporter exporter(context_, builder_->AddTable());
  if (grid) exporter.Export(*grid);
}

void CPageExporter::ExportWordRun(const CExportBox& box) {
  std::shared_ptr<IWordRunTarget> run = builder_->AddWordRun();
  // A writer that takes no word runs gets the run as a text line of its own.
  if (!run && context_.target) run = MakeLineWordRun(builder_->AddTextLine(), *context_.target);
  CWordRunExportJob job(context_, std::move(run));
  // The turn is computed by the box itself, not read from a rotation field as it is for lines.
  job.rotation = box.ComputeRotation();
  job.Run(box);
}

// Sorts and stacks the children among themselves, as ExportPage does with the page's boxes. If the
// writer gives no group object, the handlers receive a null container and add the children
// straight to the page.
void CPageExporter::ExportGroup(CExportBox& group) {
  if (group.children.empty()) return;
  SortByZOrder(group.children);
  if (target_->GetKind() != kLayoutTargetPages) AssignStackingOrder(group.children, true);
  std::shared_ptr<ILayoutGroup> object = builder_->AddGroup();
  if (object) {
    object->SetBounds(ToLayoutRect(*target_, group.deviceRect));
    object->SetZOrder(group.zOrder);
  }
  const CExportBox* first = boxes_.empty() ? nullptr : boxes_.front().get();
  for (const auto& child : group.children) {
    if (!child) continue;
    switch (child->GetKind()) {
      case ExportBoxKind::kLine:
        ExportTextLine(*child, child->rotation, static_cast<const CContainerBox&>(*child).vertical, object.get());
        break;
      case ExportBoxKind::kPicture:
        ExportPicture(*child, object.get());
        break;
      case ExportBoxKind::kGraphic:
        ExportShape(*child, child.get() == first, object.get());
        break;
      default:
        break;
    }
  }
  if (object) object->Finish();
}
