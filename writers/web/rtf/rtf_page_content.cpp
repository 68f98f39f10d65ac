#include "writers/web/rtf/rtf_page_content.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/path_tests.h"
#include "layout/model/path_walk.h"
#include "layout/model/page_link.h"
#include "layout/model/text_frame.h"
#include "layout/table/grid/table_grid.h"
#include "writers/web/rtf/rtf_document.h"
#include "writers/web/rtf/rtf_free_shape.h"
#include "writers/web/rtf/rtf_path_records.h"
#include "writers/web/rtf/rtf_picture_shape.h"
#include "writers/web/rtf/rtf_run_format.h"
#include "writers/web/rtf/rtf_table_box.h"
#include "writers/web/rtf/rtf_text_flow.h"

namespace {

bool HasPoints(const CPathElement& path) {
  bool any = false;
  WalkPathPoints(path, [&any](float, float, uint8_t) { any = true; }, CPdfiumMatrix());
  return any;
}

void WritePicture(CRtfDocument* document, const CLayoutPage& page, const CPageElement& element) {
  const uint64_t width = element.GetWidth();
  const uint64_t height = element.GetHeight();
  // A picture without pixels has no size to show.
  if (width == 0 || height == 0) return;
  const CPdfiumRect box = page.PageToDeviceRect(element.rect);
  CRtfPictureElement picture;
  picture.order = static_cast<int64_t>(element.orderNumber);
  picture.x = box.left;
  picture.y = box.bottom;
  picture.pixelWidth = static_cast<float>(width);
  picture.pixelHeight = static_cast<float>(height);
  picture.scaleX = (box.right - box.left) / picture.pixelWidth;
  picture.scaleY = (box.top - box.bottom) / picture.pixelHeight;
  if (element.link) {
    picture.linkKind = RtfLinkKindOf(static_cast<int32_t>(element.link->kind));
    if (picture.linkKind != kRtfLinkNone) picture.linkTarget = element.link->target;
  }
  picture.source = &element;
  CRtfPictureShape shape(document->Random());
  shape.Build(&picture);
  document->Write(shape.Text());
}

}  // namespace

void WriteRtfPageGraphics(CRtfDocument* document, const CLayoutPage& page) {
  std::vector<std::pair<uint64_t, const CPageElement*>> elements;
  for (const auto& path : page.pathElements)
    if (path) elements.emplace_back(path->orderNumber, path.get());
  for (const auto& picture : page.pictureElements)
    if (picture) elements.emplace_back(picture->orderNumber, picture.get());
  std::stable_sort(elements.begin(), elements.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [order, element] : elements) {
    if (element->GetKind() == LayoutItemKind::kGraphic) {
      WritePicture(document, page, *element);
    } else if (element->GetKind() == LayoutItemKind::kPath) {
      const auto& path = static_cast<const CPathElement&>(*element);
      if (!HasPoints(path)) continue;
      if (IsLineSegmentPath(path)) {
        document->Write(WriteLineShapeText(path, page, static_cast<int64_t>(order), document->Random()));
      } else {
        CRtfFreeShapeElement shape;
        BuildFreeShapeElement(path, page, &shape);
        CRtfFreeShape writer(document->Random());
        writer.Build(&shape);
        document->Write(writer.Text());
      }
    }
  }
}

void WriteRtfTables(CRtfDocument* document, const CLayoutPage& page) {
  for (const auto& table : page.tables) {
    if (!table) continue;
    CRtfTableBox box(document->Random());
    WriteTableShape(&box, *table, page, &document->Fonts(), &document->Colors());
    document->Write(box.Text());
  }
}

void WriteRtfPageContent(CRtfDocument* document, const CLayoutPage* page) {
  const bool hasText = !page->items.empty();
  const bool hasGraphics = !page->pathElements.empty() || !page->pictureElements.empty() || !page->tables.empty();
  if (hasText) WriteRtfBodyFlow(document, *page);
  if (hasGraphics) {
    WriteRtfPageGraphics(document, *page);
    WriteRtfTables(document, *page);
  }
  // Floating lines are written also on pages without graphics, where they
  // would otherwise be lost.
  WriteRtfPositionedText(document, *page, CollectRtfPositionedItems(*page));
  if (!hasText && !hasGraphics) document->Write("\\par");
}
