#include "layout/extract/bullet_glyph.h"

#include <algorithm>
#include <vector>

#include "platform/pdf/font/pdfium_type3_font.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_type3_form.h"

namespace {

// The glyph box, in thousandths of the em: a bullet is at most this high,
// stands at least this far above the baseline (letters sit on it, round
// ones a little below), has its middle between these heights, and is about
// as wide as high.
constexpr int kMaxHeight = 600;
constexpr int kMinBottom = 20;
constexpr int kMinMiddle = 100;
constexpr int kMaxMiddle = 500;
constexpr float kMaxAspect = 1.35f;
// An image mask larger than this is no bullet glyph.
constexpr uint32_t kMaxMaskPixels = 256;
// The share of the painted pixels' box that a disc (pi / 4) or square
// fills at the least, leaving room for the steps of a small bitmap.
constexpr float kMinFill = 0.65f;

bool SquareEnough(float width, float height) {
  if (!(width > 0) || !(height > 0)) return false;
  return std::max(width, height) <= kMaxAspect * std::min(width, height);
}

// One filled figure: one move, the rest lines and curves.
bool IsFilledFigure(const CPdfiumPathObject& path) {
  if (path.fillMode == PdfiumFillMode::kNone || !path.path) return false;
  const std::vector<CPdfiumPathPoint>& points = path.path->GetPoints();
  if (points.size() < 3) return false;
  const size_t moves = std::count_if(points.begin(), points.end(), [](const CPdfiumPathPoint& point) {
    return point.IsType(PdfiumPathPointType::kMoveTo);
  });
  if (moves != 1 || !points.front().IsType(PdfiumPathPointType::kMoveTo)) return false;
  const CPdfiumRect box = path.path->GetBoundingBox();
  return SquareEnough(box.right - box.left, box.top - box.bottom);
}

// An image mask whose painted pixels make one run in every row they
// cover and fill most of their box, about as wide as high.
bool IsFilledMask(const CPdfiumImageObject& object) {
  CPdfiumImage* image = object.GetImage();
  if (!image || !image->IsMask() || image->GetBitsPerComponent() != 1 || !image->GetStream()) return false;
  const uint32_t width = image->GetPixelWidth(), height = image->GetPixelHeight();
  if (width == 0 || height == 0 || width > kMaxMaskPixels || height > kMaxMaskPixels) return false;
  const size_t stride = (width + 7) / 8;
  std::vector<uint8_t> data;
  if (!image->GetStream()->GetDecodedData(stride * height, &data) || data.size() < stride * height) return false;
  // Samples of 0 paint, unless Decode is [1 0].
  uint8_t paint = 0;
  if (CPdfiumDictionary* dict = image->GetDict()) {
    const CPdfiumArray* decode = dict->GetArrayFor("Decode");
    if (decode && decode->GetCount() >= 1 && decode->GetNumberAt(0) > 0.5f) paint = 1;
  }
  uint32_t painted = 0, top = height, bottom = 0, left = width, right = 0;
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* row = data.data() + y * stride;
    uint32_t runs = 0;
    bool inRun = false;
    for (uint32_t x = 0; x < width; ++x) {
      const bool on = ((row[x / 8] >> (7 - x % 8)) & 1) == paint;
      if (on) {
        ++painted;
        left = std::min(left, x);
        right = std::max(right, x);
        if (!inRun) ++runs;
      }
      inRun = on;
    }
    if (runs > 1) return false;
    if (runs == 1) {
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (painted == 0) return false;
  const float boxWidth = static_cast<float>(right - left + 1), boxHeight = static_cast<float>(bottom - top + 1);
  // Rows between the first and last painted one are painted too.
  for (uint32_t y = top; y <= bottom; ++y) {
    const uint8_t* row = data.data() + y * stride;
    bool any = false;
    for (uint32_t x = left; x <= right && !any; ++x) any = ((row[x / 8] >> (7 - x % 8)) & 1) == paint;
    if (!any) return false;
  }
  return SquareEnough(boxWidth, boxHeight) && static_cast<float>(painted) >= kMinFill * boxWidth * boxHeight;
}

}  // namespace

bool IsBulletGlyph(CPdfiumFont& font, uint32_t code) {
  CPdfiumType3Font* type3 = font.AsType3Font();
  CPdfiumType3Char* glyph = type3 ? type3->LoadChar(code) : nullptr;
  if (!glyph) return false;
  const CPdfiumIntRect& box = glyph->GetBBox();
  const int64_t height = box.Height();
  const int64_t middle = (static_cast<int64_t>(box.top) + box.bottom) / 2;
  if (height <= 0 || height > kMaxHeight || box.bottom < kMinBottom || middle < kMinMiddle || middle > kMaxMiddle ||
      !SquareEnough(static_cast<float>(box.Width()), static_cast<float>(height)))
    return false;
  auto* form = dynamic_cast<CPdfiumType3Form*>(glyph->GetForm());
  if (!form || form->GetCount() != 1) return false;
  const CPdfiumPageObject* object = form->GetObjectByIndex(0);
  if (!object) return false;
  if (const CPdfiumPathObject* path = object->AsPath()) return IsFilledFigure(*path);
  if (const CPdfiumImageObject* image = object->AsImage()) return IsFilledMask(*image);
  return false;
}
