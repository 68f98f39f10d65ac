#include "writers/web/rtf/rtf_page_content.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "layout/extract/rect_math.h"
#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/path_tests.h"
#include "layout/model/path_walk.h"
#include "layout/model/page_link.h"
#include "layout/model/text_band.h"
#include "layout/model/text_column.h"
#include "layout/model/text_frame.h"
#include "layout/model/text_line.h"
#include "layout/model/text_paragraph.h"
#include "layout/model/text_word.h"
#include "layout/table/grid/table_grid.h"
#include "platform/pdf/page/pdfium_path_data.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "writers/web/rtf/limits.h"
#include "writers/web/rtf/rtf_fill_metafile.h"
#include "writers/web/rtf/rtf_fill_picture.h"
#include "writers/web/rtf/rtf_free_shape.h"
#include "writers/web/rtf/rtf_line_shape.h"
#include "writers/web/rtf/rtf_page_output.h"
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

// The stroke's dash pattern in device points (on, off, ...; an odd count
// taken twice), empty for a solid stroke or a pattern too fine to draw.
std::vector<float> DeviceDashes(const CPathElement& path, const CLayoutPage& page) {
  const CPdfiumPathObject* object = path.GetPathObject();
  if (!object || !object->stroke || !object->graphState.HasRef()) return {};
  std::vector<float> dashes = object->graphState.GetDashArray();
  if (dashes.empty() || dashes.size() > 16) return {};
  if (dashes.size() % 2 != 0) dashes.insert(dashes.end(), dashes.begin(), dashes.end());
  const CPdfiumMatrix matrix = object->matrix * path.GetMatrix() * page.GetPageToDevice();
  const float scale = matrix.TransformDistance(1.0f);
  float on = 0, off = 0;
  for (size_t i = 0; i < dashes.size(); ++i) {
    if (!std::isfinite(dashes[i]) || dashes[i] < 0) return {};
    dashes[i] *= scale;
    (i % 2 == 0 ? on : off) += dashes[i];
  }
  // Gaps under a quarter point, or dashes of no length, draw as solid.
  if (!(off >= 0.25f) || !(on > 0.0f) || !std::isfinite(on + off)) return {};
  return dashes;
}

// The path's straight pieces in device points; false when it has curves.
bool StraightPieces(const CPathElement& path, const CLayoutPage& page,
                    std::vector<std::vector<RtfPoint>>* subpaths) {
  bool straight = true;
  RtfPoint start{0, 0};
  WalkPathPoints(
      path,
      [&](float x, float y, uint8_t flags) {
        const auto type = static_cast<PdfiumPathPointType>(flags & CPdfiumPathPoint::kTypeMask);
        if (type == PdfiumPathPointType::kBezierTo) straight = false;
        if (type == PdfiumPathPointType::kMoveTo || subpaths->empty()) {
          start = {x, y};
          subpaths->push_back({start});
        } else {
          subpaths->back().emplace_back(x, y);
        }
        if ((flags & CPdfiumPathPoint::kCloseFlag) != 0) {
          subpaths->back().push_back(start);
        }
      },
      page.GetPageToDevice());
  return straight;
}

// The dashes of a straight path as line shapes into `out`, the pattern
// running on along each subpath; false (nothing written) when the path
// has curves or would need more than kMaxRtfDashPieces pieces.
bool WriteDashedLines(std::string* out, CRtfPageOutput* output, const CLayoutPage& page, const CPathElement& path,
                      const std::vector<float>& dashes) {
  std::vector<std::vector<RtfPoint>> subpaths;
  if (!StraightPieces(path, page, &subpaths)) return false;
  const CPdfiumPathObject* object = path.GetPathObject();
  std::vector<CRtfLineElement> pieces;
  float period = 0;
  for (float d : dashes) period += d;
  const float given = object->graphState.GetDashPhase();
  const float phase = std::isfinite(given) && given > 0 ? std::fmod(given, period) : 0.0f;
  // Every step ends a dash, a gap or a piece of the path: a bound on the
  // steps bounds the work on paths too long for their pattern.
  size_t steps = 0;
  for (const std::vector<RtfPoint>& points : subpaths) {
    size_t index = 0;
    float left = dashes[0];
    // The pattern starts `phase` into its period.
    for (float skip = phase; skip > 0;) {
      if (skip < left) {
        left -= skip;
        break;
      }
      skip -= left;
      index = (index + 1) % dashes.size();
      left = dashes[index];
    }
    for (size_t i = 1; i < points.size(); ++i) {
      if (++steps > 4 * static_cast<size_t>(kMaxRtfDashPieces)) return false;
      const float x0 = points[i - 1].first, y0 = points[i - 1].second;
      const float dx = points[i].first - x0, dy = points[i].second - y0;
      const float length = std::hypot(dx, dy);
      float at = 0;
      while (at < length) {
        if (++steps > 4 * static_cast<size_t>(kMaxRtfDashPieces)) return false;
        const float step = std::min(left, length - at);
        if (index % 2 == 0 && step > 0) {
          if (pieces.size() >= kMaxRtfDashPieces) return false;
          CRtfLineElement line;
          FillLineElement(path, &line, x0 + dx * at / length, y0 + dy * at / length, x0 + dx * (at + step) / length,
                          y0 + dy * (at + step) / length);
          line.dashStyle = 0;
          line.order = static_cast<int64_t>(path.orderNumber);
          pieces.push_back(line);
        }
        at += step;
        left -= step;
        if (left <= 0) {
          index = (index + 1) % dashes.size();
          left = dashes[index];
        }
      }
    }
  }
  for (const CRtfLineElement& line : pieces) {
    CRtfLineShape shape(output->Random());
    shape.Build(&line);
    *out += shape.Text();
  }
  return true;
}

// The picture record of a graphic element; false for one without pixels,
// which has no size to show.
bool BuildPictureElement(const CLayoutPage& page, const CPageElement& element, CRtfPictureElement* out) {
  const uint64_t width = element.GetWidth();
  const uint64_t height = element.GetHeight();
  if (width == 0 || height == 0) return false;
  const CPdfiumRect box = page.PageToDeviceRect(element.rect);
  CRtfPictureElement& picture = *out;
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
  return true;
}

void WritePicture(CRtfPageOutput* output, const CLayoutPage& page, const CPageElement& element) {
  CRtfPictureElement picture;
  if (!BuildPictureElement(page, element, &picture)) return;
  CRtfPictureShape shape(output->Random());
  shape.Build(&picture);
  // A picture the disk refused fails the page rather than go blank.
  if (shape.WriteFailed()) output->FailPage();
  output->Write(shape.Text());
}

// `withoutFill`: the path's fill is written elsewhere (as a picture); only
// its outline is drawn here.
void WritePath(CRtfPageOutput* output, const CLayoutPage& page, const CPathElement& path, bool withoutFill) {
  if (!HasPoints(path)) return;
  const auto order = static_cast<int64_t>(path.orderNumber);
  // Readers draw the shapes' own dash styles solid: a dashed outline is
  // written as its dashes, after the fill it outlines.
  const std::vector<float> dashes = DeviceDashes(path, page);
  if (!dashes.empty()) {
    CRtfFreeShapeElement fill;
    BuildFreeShapeElement(path, page, &fill);
    fill.noStroke = 1.0f;
    fill.dashStyle = 0;
    const bool filled = !withoutFill && fill.noFill < 0.9999f && !IsLineSegmentPath(path);
    std::string dashText;
    if (WriteDashedLines(&dashText, output, page, path, dashes)) {
      // The fill goes first, so that the dashes, at the same place in the
      // drawing order, lie over it.
      if (filled) {
        CRtfFreeShape fillShape(output->Random());
        fillShape.Build(&fill);
        output->Write(fillShape.Text());
      }
      output->Write(dashText);
      return;
    }
  }
  if (IsLineSegmentPath(path)) {
    output->Write(WriteLineShapeText(path, page, order, output->Random()));
  } else {
    CRtfFreeShapeElement shape;
    BuildFreeShapeElement(path, page, &shape);
    if (withoutFill) {
      if (shape.noStroke > 0.9999f) return;
      shape.noFill = 1.0f;
    }
    CRtfFreeShape writer(output->Random());
    writer.Build(&shape);
    output->Write(writer.Text());
  }
}

// One drawing object of the page (a picture, a path with all its shapes, a
// table box or a text box) and its place in the drawing order: its whole
// order number, or its shape's default z-index where that is 0.
struct RtfPageShape {
  uint64_t place;
  std::function<void()> write;
};

uint64_t PlaceOf(uint64_t order, uint16_t defaultZ) { return order ? order : defaultZ; }

void WriteShapesInDrawingOrder(std::vector<RtfPageShape>* shapes) {
  // From the first in drawing order to the last (the page's order kept
  // among equals): readers stack shapes without "\shpz" in the order they
  // read them.
  std::stable_sort(shapes->begin(), shapes->end(),
                   [](const RtfPageShape& a, const RtfPageShape& b) { return a.place < b.place; });
  for (const RtfPageShape& shape : *shapes) shape.write();
}

// The device boxes of the page's words with their drawing order.
std::vector<std::pair<CPdfiumRect, uint64_t>> WordBoxes(const CLayoutPage& page) {
  std::vector<std::pair<CPdfiumRect, uint64_t>> boxes;
  for (const auto& frame : page.items) {
    if (!frame) continue;
    for (const auto& band : frame->bands) {
      if (!band) continue;
      for (const auto& column : band->columns) {
        if (!column) continue;
        for (const auto& paragraph : column->paragraphs) {
          if (!paragraph) continue;
          for (const auto& line : paragraph->lines) {
            if (!line) continue;
            for (const auto& word : line->words)
              if (word) boxes.emplace_back(page.PageToDeviceRect(word->rect), word->orderNumber);
          }
        }
      }
    }
  }
  return boxes;
}

// The picture of a path's opaque fill (of one pixel for a rectangle, a
// metafile for another figure) when no picture or fill drawn before it
// overlaps its box (a picture lies behind every drawing, so only then does
// it keep the drawing order) and the box covers no word drawn before it
// (the source shows the fill over that word); empty otherwise. Outlines
// drawn before it, which would come out in front of the picture, keep it
// a freeform too, unless words drawn after it (or in no known order) lie
// on it: a freeform would hide them. Another figure than a rectangle
// becomes a picture only with such words on it. `covered`: the boxes of
// the pictures and fills drawn so far, which this one joins when it stays
// a freeform; `outlines`: the boxes of the strokes drawn so far; `words`:
// WordBoxes.
// Where a drawing with the device box `box` and order number `order`
// stands towards the words and drawings before it.
struct RtfBehindPlace {
  // Words drawn after it (or in no known order) lie on its box.
  bool textOver = false;
  // No picture or fill drawn before it overlaps its box, it covers no word
  // drawn before it, and no outline drawn before it overlaps it unless
  // there is text over it.
  bool free = false;
};

RtfBehindPlace BehindPlaceOf(const CPdfiumRect& box, uint64_t order, const std::vector<CPdfiumRect>& covered,
                             const std::vector<CPdfiumRect>& outlines,
                             const std::vector<std::pair<CPdfiumRect, uint64_t>>& words) {
  auto overlapsBox = [&box](const CPdfiumRect& other) { return RectsOverlap(box, other); };
  auto wordsOn = [&](bool before) {
    return std::any_of(words.begin(), words.end(), [&](const std::pair<CPdfiumRect, uint64_t>& word) {
      const bool earlier = word.second != 0 && word.second < order;
      return earlier == before && RectsOverlap(box, word.first);
    });
  };
  RtfBehindPlace place;
  place.textOver = wordsOn(false);
  place.free = std::none_of(covered.begin(), covered.end(), overlapsBox) && !wordsOn(true) &&
               (place.textOver || std::none_of(outlines.begin(), outlines.end(), overlapsBox));
  return place;
}

std::string FillPictureOf(CRtfPageOutput* output, const CLayoutPage& page, const CPathElement& path,
                          std::vector<CPdfiumRect>* covered, const std::vector<CPdfiumRect>& outlines,
                          const std::vector<std::pair<CPdfiumRect, uint64_t>>& words) {
  if (!HasPoints(path) || IsLineSegmentPath(path)) return {};
  CRtfFreeShapeElement shape;
  BuildFreeShapeElement(path, page, &shape);
  if (!(shape.noFill < 0.9999f)) return {};
  CPdfiumRect box;
  box.left = shape.x;
  box.right = shape.x + shape.width;
  box.bottom = shape.y;
  box.top = shape.y + shape.height;
  const RtfBehindPlace place = BehindPlaceOf(box, path.orderNumber, *covered, outlines, words);
  const bool textOver = place.textOver;
  if (place.free) {
    CRtfFillPicture picture(output->Random(), output->PageWidth(), output->PageHeight());
    picture.Build(&shape);
    if (!picture.Text().empty()) return picture.Text();
    // Without text over it, another figure prints as well as a freeform,
    // and the page's text keeps its place (the pictures' paragraph, where
    // the page would have none, moves it down a little).
    if (textOver) {
      CRtfFillMetafile metafile(output->Random(), output->PageWidth(), output->PageHeight());
      metafile.Build(&shape);
      if (!metafile.Text().empty()) return metafile.Text();
    }
  }
  covered->push_back(box);
  return {};
}

// Writes the picture of a graphic element behind the text, into
// `behind`, when it is free there (BehindPlaceOf) with words on it, has no
// link and lies on the page (a picture cut at the page's edges would be
// stretched into the box left of it); false otherwise.
bool BehindPicture(CRtfPageOutput* output, const CLayoutPage& page, const CPageElement& element,
                   const CPdfiumRect& box, const std::vector<CPdfiumRect>& covered,
                   const std::vector<CPdfiumRect>& outlines,
                   const std::vector<std::pair<CPdfiumRect, uint64_t>>& words, std::string* behind) {
  if (element.link) return false;
  const float edge = 1.0f;
  if (!(box.left >= -edge && box.bottom >= -edge && box.right <= output->PageWidth() + edge &&
        box.top <= output->PageHeight() + edge))
    return false;
  const RtfBehindPlace place = BehindPlaceOf(box, element.orderNumber, covered, outlines, words);
  if (!place.free || !place.textOver) return false;
  CRtfPictureElement picture;
  if (!BuildPictureElement(page, element, &picture)) return false;
  CRtfPictureShape shape(output->Random(), output->PageWidth(), output->PageHeight());
  shape.Build(&picture);
  // A picture the disk refused fails the page rather than go blank.
  if (shape.WriteFailed()) output->FailPage();
  if (shape.Text().empty()) return false;
  *behind += shape.Text();
  return true;
}

void AddGraphics(CRtfPageOutput* output, const CLayoutPage& page, std::vector<RtfPageShape>* shapes,
                 std::string* fillPictures) {
  std::vector<CPdfiumRect> covered, outlines;
  const std::vector<std::pair<CPdfiumRect, uint64_t>> words =
      fillPictures ? WordBoxes(page) : std::vector<std::pair<CPdfiumRect, uint64_t>>();
  std::vector<std::pair<uint64_t, const CPageElement*>> elements;
  for (const auto& path : page.pathElements)
    if (path) elements.emplace_back(path->orderNumber, path.get());
  for (const auto& picture : page.pictureElements)
    if (picture) elements.emplace_back(picture->orderNumber, picture.get());
  std::stable_sort(elements.begin(), elements.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : elements) {
    const auto order = entry.first;
    const CPageElement* element = entry.second;
    if (element->GetKind() == LayoutItemKind::kGraphic) {
      const CPdfiumRect box = page.PageToDeviceRect(element->rect);
      // A picture with words drawn after it on it goes behind the text,
      // where the page shows those words (a figure drawn as a picture with
      // an opaque ground, its labels and the text beside it).
      if (fillPictures && BehindPicture(output, page, *element, box, covered, outlines, words, fillPictures)) continue;
      covered.push_back(box);
      shapes->push_back({PlaceOf(order, 0), [output, &page, element] { WritePicture(output, page, *element); }});
    } else if (element->GetKind() == LayoutItemKind::kPath) {
      const auto& path = static_cast<const CPathElement&>(*element);
      std::string picture =
          fillPictures ? FillPictureOf(output, page, path, &covered, outlines, words) : std::string();
      const bool pictured = !picture.empty();
      if (fillPictures) *fillPictures += picture;
      // The path's own stroke lies over its fill.
      const CPdfiumPathObject* object = path.GetPathObject();
      if (fillPictures && object && object->stroke) outlines.push_back(page.PageToDeviceRect(path.rect));
      shapes->push_back({PlaceOf(order, IsLineSegmentPath(path) ? 4 : 0),
                         [output, &page, &path, pictured] { WritePath(output, page, path, pictured); }});
    }
  }
}

void AddTables(CRtfPageOutput* output, const CLayoutPage& page, std::vector<RtfPageShape>* shapes) {
  for (const auto& table : page.tables) {
    if (!table) continue;
    const CTableGrid* grid = table.get();
    shapes->push_back({PlaceOf(RtfTableOrder(*grid), 3), [output, &page, grid] {
                         CRtfTableBox box(output->Random());
                         WriteTableShape(&box, *grid, page, &output->Fonts(), &output->Colors());
                         output->Write(box.Text());
                       }});
  }
}

void AddPositionedText(CRtfPageOutput* output, const CLayoutPage& page, std::vector<RtfPageShape>* shapes) {
  for (const RtfPositionedItem& item : CollectRtfPositionedItems(page)) {
    if (!item.item) continue;
    shapes->push_back({PlaceOf(item.item->orderNumber, 2),
                       [output, &page, item] { WriteRtfPositionedText(output, page, {item}); }});
  }
}

}  // namespace

void WriteRtfPageGraphics(CRtfPageOutput* output, const CLayoutPage& page) {
  std::vector<RtfPageShape> shapes;
  AddGraphics(output, page, &shapes, nullptr);
  WriteShapesInDrawingOrder(&shapes);
}

void WriteRtfTables(CRtfPageOutput* output, const CLayoutPage& page) {
  std::vector<RtfPageShape> shapes;
  AddTables(output, page, &shapes);
  WriteShapesInDrawingOrder(&shapes);
}

void WriteRtfPageContent(CRtfPageOutput* output, const CLayoutPage* page) {
  const bool hasText = !page->items.empty();
  const bool hasGraphics = !page->pathElements.empty() || !page->pictureElements.empty() || !page->tables.empty();
  // The drawings, tables and text boxes come first, anchored at the page's
  // start: readers paint a shape behind the text over the text of the
  // paragraphs before its anchor, so drawn after the text they would hide
  // it. Floating lines are written also on pages without graphics, where
  // they would otherwise be lost.
  // Opaque fills that nothing drawn before them overlaps (FillPictureOf)
  // go first, as pictures, which Writer keeps behind the text on every
  // page (it brings freeforms after the document's first text in front of
  // it). They sit in a paragraph a twip high of their own: between
  // paragraphs Writer opens one a line high for them, and moves a
  // paragraph-less picture as large as the page to the next page.
  std::vector<RtfPageShape> shapes;
  std::string fillPictures;
  if (hasGraphics) {
    AddGraphics(output, *page, &shapes, &fillPictures);
    AddTables(output, *page, &shapes);
  }
  if (!fillPictures.empty()) output->Write("\\pard\\plain\\sl-1 " + fillPictures + "\\par");
  AddPositionedText(output, *page, &shapes);
  WriteShapesInDrawingOrder(&shapes);
  if (hasText) WriteRtfBodyFlow(output, *page);
  if (!hasText && !hasGraphics) output->Write("\\par");
}
