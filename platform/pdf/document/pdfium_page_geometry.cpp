#include "platform/pdf/document/pdfium_page_geometry.h"

#include <set>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

// A box attribute as a normalised rectangle; false when it is not an array
// of four numbers.
bool ReadBox(const CPdfiumObject* value, CPdfiumRect* box) {
  const CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
  const CPdfiumArray* array = direct ? direct->AsArray() : nullptr;
  if (!array || array->GetCount() < 4) return false;
  for (size_t i = 0; i < 4; ++i) {
    const CPdfiumObject* number = array->GetDirectObjectAt(i);
    if (!number || !number->IsNumber()) return false;
  }
  *box = array->GetRect();
  box->Normalize();
  return true;
}

}  // namespace

CPdfiumPageGeometry::~CPdfiumPageGeometry() = default;

CPdfiumObject* CPdfiumPageGeometry::GetPageAttr(std::string_view key) const {
  std::set<const CPdfiumDictionary*> visited;
  const CPdfiumDictionary* node = pageDict_;
  for (int level = 0; node && level < pdfium_limits::kMaxInheritanceDepth && visited.insert(node).second; ++level) {
    if (CPdfiumObject* value = node->GetObjectFor(key)) return value;
    node = node->GetDictFor("Parent");
  }
  return nullptr;
}

void CPdfiumPageGeometry::LoadGeometry(CPdfiumDocument* document, CPdfiumDictionary* pageDict) {
  document_ = document;
  pageDict_ = pageDict;
  CPdfiumRect media;
  if (!ReadBox(GetPageAttr("MediaBox"), &media) || media.IsEmpty()) media = CPdfiumRect::FromPdfArray(0, 0, 612, 792);
  pageRect_ = media;
  CPdfiumRect crop;
  if (ReadBox(GetPageAttr("CropBox"), &crop)) {
    crop.Intersect(media);
    if (!crop.IsEmpty()) pageRect_ = crop;
  }
  const CPdfiumObject* rotate = GetPageAttr("Rotate");
  const CPdfiumObject* direct = rotate ? rotate->GetDirect() : nullptr;
  int degrees = direct && direct->IsNumber() ? direct->GetInteger() % 360 : 0;
  if (degrees < 0) degrees += 360;
  rotation_ = degrees / 90;
  const bool sideways = rotation_ % 2 == 1;
  width_ = sideways ? pageRect_.Height() : pageRect_.Width();
  height_ = sideways ? pageRect_.Width() : pageRect_.Height();
  // The display space is y up; RectMatrix gives y down, so flip it back.
  CPdfiumMatrix down = RectMatrix(0, 0, width_, height_, rotation_);
  pageMatrix_ = down * CPdfiumMatrix(1, 0, 0, -1, 0, height_);
}

CPdfiumMatrix CPdfiumPageGeometry::RectMatrix(float x, float y, float width, float height, int turns) const {
  const float l = pageRect_.left;
  const float r = pageRect_.right;
  const float b = pageRect_.bottom;
  const float t = pageRect_.top;
  const float w = pageRect_.Width();
  const float h = pageRect_.Height();
  if (w <= 0 || h <= 0) return CPdfiumMatrix();
  // Device x grows to the right and y downwards; each quarter turn moves
  // the page's top edge one side further clockwise.
  switch (((turns % 4) + 4) % 4) {
    case 0:
      return CPdfiumMatrix(width / w, 0, 0, -height / h, x - l * width / w, y + t * height / h);
    case 1:
      return CPdfiumMatrix(0, height / w, width / h, 0, x - b * width / h, y - l * height / w);
    case 2:
      return CPdfiumMatrix(-width / w, 0, 0, height / h, x + r * width / w, y - b * height / h);
    default:
      return CPdfiumMatrix(0, -height / w, -width / h, 0, x + t * width / h, y + r * height / w);
  }
}

CPdfiumMatrix CPdfiumPageGeometry::GetDisplayMatrix(int x, int y, int width, int height, int turns) const {
  return RectMatrix(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                    static_cast<float>(height), rotation_ + turns);
}
