#pragma once

// Path and image objects drawn with the platform's own page objects, and
// the comparison items over them.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace textedit::compare::testing {

// A stroked path through `points` (page space, identity matrix).
inline std::unique_ptr<CPdfiumPathObject> MakePathObject(const std::vector<CPdfiumPathPoint>& points) {
  auto object = std::make_unique<CPdfiumPathObject>();
  CPdfiumPathData* data = object->path.GetWritable();
  for (const CPdfiumPathPoint& point : points) data->AppendPoint(point);
  object->CalcBoundingBox();
  return object;
}

// A polyline: a move to the first point, lines to the others.
inline std::unique_ptr<CPdfiumPathObject> MakePolyline(const std::vector<CPdfiumPoint>& points) {
  std::vector<CPdfiumPathPoint> path;
  for (size_t i = 0; i < points.size(); ++i)
    path.emplace_back(points[i].x, points[i].y, i == 0 ? PdfiumPathPointType::kMoveTo : PdfiumPathPointType::kLineTo);
  return MakePathObject(path);
}

// An inline DeviceRGB image of width x height pixels whose colour at (x, y)
// (rows top down) is `pixel` (0xRRGGBB), drawn over the page rectangle
// (left, bottom, width in points, height in points). With `gray` the image
// is DeviceGray and keeps the blue byte of each colour.
inline std::unique_ptr<CPdfiumImageObject> MakeImageObject(int width, int height,
                                                           const std::function<uint32_t(int, int)>& pixel,
                                                           float left, float bottom, float w, float h,
                                                           bool gray = false) {
  auto dict = std::make_unique<CPdfiumDictionary>();
  dict->SetNewFor<CPdfiumName>("Type", "XObject");
  dict->SetNewFor<CPdfiumName>("Subtype", "Image");
  dict->SetNewFor<CPdfiumNumber>("Width", width);
  dict->SetNewFor<CPdfiumNumber>("Height", height);
  dict->SetNewFor<CPdfiumName>("ColorSpace", gray ? "DeviceGray" : "DeviceRGB");
  dict->SetNewFor<CPdfiumNumber>("BitsPerComponent", 8);
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t rgb = pixel(x, y);
      if (gray) {
        bytes.push_back(static_cast<uint8_t>(rgb));
        continue;
      }
      bytes.push_back(static_cast<uint8_t>(rgb >> 16));
      bytes.push_back(static_cast<uint8_t>(rgb >> 8));
      bytes.push_back(static_cast<uint8_t>(rgb));
    }
  }
  auto stream = std::make_unique<CPdfiumStream>(std::move(dict));
  stream->InitMemoryData(std::move(bytes));
  auto object = std::make_unique<CPdfiumImageObject>();
  object->image = std::make_shared<CPdfiumImage>(nullptr, std::move(stream));
  object->matrix = CPdfiumMatrix(w, 0, 0, h, left, bottom);
  object->CalcBoundingBox();
  return object;
}

}  // namespace textedit::compare::testing
