#include "platform/pdf/page/pdfium_shading_pattern.h"

#include <algorithm>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_color_space.h"
#include "platform/pdf/page/pdfium_function.h"

namespace {

bool OneOf(int value, std::initializer_list<int> allowed) {
  return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

}  // namespace

CPdfiumShadingPattern::CPdfiumShadingPattern(CPdfiumDocument* document, CPdfiumObject* object,
                                             const CPdfiumMatrix& matrix, bool isShadingObject)
    : CPdfiumPattern(Kind::kShading, document, object, matrix), isShadingObject_(isShadingObject) {}

CPdfiumShadingPattern::~CPdfiumShadingPattern() = default;

std::shared_ptr<CPdfiumShadingPattern> CPdfiumShadingPattern::Load(CPdfiumDocument* document, CPdfiumObject* object,
                                                                   bool isShadingObject, const CPdfiumMatrix& matrix,
                                                                   IPdfiumColorSpaceSource* colorSpaces) {
  CPdfiumObject* direct = object ? object->GetDirect() : nullptr;
  if (!direct || !direct->GetDict()) return nullptr;
  CPdfiumMatrix patternMatrix = matrix;
  CPdfiumObject* shading = direct;
  if (!isShadingObject) {
    const CPdfiumDictionary* dict = direct->GetDict();
    if (dict->GetIntegerFor("PatternType") != 2) return nullptr;
    patternMatrix = dict->GetMatrixFor("Matrix");
    shading = dict->GetDirectObjectFor("Shading");
    if (!shading || !shading->GetDict()) return nullptr;
  }
  std::shared_ptr<CPdfiumShadingPattern> pattern(
      new CPdfiumShadingPattern(document, direct, patternMatrix, isShadingObject));
  pattern->shading_ = shading;
  if (!pattern->LoadShading(shading->GetDict(), colorSpaces)) return nullptr;
  if (pattern->IsMeshShading() && !shading->IsStream()) return nullptr;
  return pattern;
}

bool CPdfiumShadingPattern::LoadFunctions(const CPdfiumDictionary* dict, int inputs) {
  const CPdfiumObject* function = dict->GetDirectObjectFor("Function");
  if (!function) return false;
  const int components = static_cast<int>(colorSpace_->CountComponents());
  if (function->IsArray()) {
    const CPdfiumArray* array = function->AsArray();
    if (array->GetCount() != static_cast<size_t>(components)) return false;
    for (size_t i = 0; i < array->GetCount(); ++i) {
      std::unique_ptr<CPdfiumFunction> f = CPdfiumFunction::Load(array->GetDirectObjectAt(i));
      if (!f || f->CountInputs() != inputs || f->CountOutputs() < 1) return false;
      functions_.push_back(std::move(f));
    }
    return true;
  }
  std::unique_ptr<CPdfiumFunction> f = CPdfiumFunction::Load(function);
  if (!f || f->CountInputs() != inputs || f->CountOutputs() < components) return false;
  functions_.push_back(std::move(f));
  return true;
}

bool CPdfiumShadingPattern::LoadMesh(const CPdfiumDictionary* dict) {
  bitsPerCoordinate_ = dict->GetIntegerFor("BitsPerCoordinate");
  bitsPerComponent_ = dict->GetIntegerFor("BitsPerComponent");
  if (!OneOf(bitsPerCoordinate_, {1, 2, 4, 8, 12, 16, 24, 32})) return false;
  if (!OneOf(bitsPerComponent_, {1, 2, 4, 8, 12, 16})) return false;
  if (type_ == PdfiumShadingType::kLatticeFormTriangleMesh) {
    verticesPerRow_ = dict->GetIntegerFor("VerticesPerRow");
    if (verticesPerRow_ < 2) return false;
  } else {
    bitsPerFlag_ = dict->GetIntegerFor("BitsPerFlag");
    if (!OneOf(bitsPerFlag_, {2, 4, 8})) return false;
  }
  const size_t colorValues = functions_.empty() ? colorSpace_->CountComponents() : 1;
  const CPdfiumArray* decode = dict->GetArrayFor("Decode");
  if (!decode || decode->GetCount() < 4 + 2 * colorValues) return false;
  for (size_t i = 0; i < 4 + 2 * colorValues; ++i) decode_.push_back(decode->GetNumberAt(i));
  return true;
}

bool CPdfiumShadingPattern::LoadShading(const CPdfiumDictionary* dict, IPdfiumColorSpaceSource* colorSpaces) {
  const int type = dict->GetIntegerFor("ShadingType");
  if (type < 1 || type > 7) return false;
  type_ = static_cast<PdfiumShadingType>(type);
  const CPdfiumObject* space = dict->GetDirectObjectFor("ColorSpace");
  colorSpace_ = colorSpaces ? colorSpaces->LoadColorSpace(space, 0) : CPdfiumColorSpace::Load(space, nullptr);
  if (!colorSpace_ || colorSpace_->GetFamily() == PdfiumColorSpaceFamily::kPattern) return false;
  if (colorSpace_->CountComponents() == 0 ||
      colorSpace_->CountComponents() > static_cast<uint32_t>(pdfium_limits::kMaxColorComponents)) {
    return false;
  }

  if (const CPdfiumArray* bbox = dict->GetArrayFor("BBox"); bbox && bbox->GetCount() >= 4) {
    hasBBox_ = true;
    bbox_ = bbox->GetRect();
    bbox_.Normalize();
  }
  if (const CPdfiumArray* background = dict->GetArrayFor("Background")) {
    for (size_t i = 0; i < background->GetCount() && i < colorSpace_->CountComponents(); ++i) {
      background_.push_back(background->GetNumberAt(i));
    }
  }
  const CPdfiumArray* domain = dict->GetArrayFor("Domain");
  const CPdfiumArray* extend = dict->GetArrayFor("Extend");
  switch (type_) {
    case PdfiumShadingType::kFunctionBased:
      domain_ = {0, 1, 0, 1};
      if (domain && domain->GetCount() >= 4) {
        for (size_t i = 0; i < 4; ++i) domain_[i] = domain->GetNumberAt(i);
      }
      functionMatrix_ = dict->GetMatrixFor("Matrix");
      return LoadFunctions(dict, 2);
    case PdfiumShadingType::kAxial:
    case PdfiumShadingType::kRadial: {
      const size_t coordCount = type_ == PdfiumShadingType::kAxial ? 4 : 6;
      const CPdfiumArray* coords = dict->GetArrayFor("Coords");
      if (!coords || coords->GetCount() < coordCount) return false;
      for (size_t i = 0; i < coordCount; ++i) coords_.push_back(coords->GetNumberAt(i));
      if (type_ == PdfiumShadingType::kRadial && (coords_[2] < 0 || coords_[5] < 0)) return false;
      domain_ = {0, 1};
      if (domain && domain->GetCount() >= 2) domain_ = {domain->GetNumberAt(0), domain->GetNumberAt(1)};
      if (extend && extend->GetCount() >= 2) {
        extend_[0] = extend->GetBooleanAt(0);
        extend_[1] = extend->GetBooleanAt(1);
      }
      return LoadFunctions(dict, 1);
    }
    default:
      if (dict->KeyExist("Function")) {
        if (colorSpace_->GetFamily() == PdfiumColorSpaceFamily::kIndexed || !LoadFunctions(dict, 1)) return false;
      }
      return LoadMesh(dict);
  }
}

bool CPdfiumShadingPattern::EvaluateFunctions(const float* t, int count, float* out) const {
  if (functions_.empty()) return false;
  std::span<const float> inputs(t, static_cast<size_t>(count));
  if (functions_.size() == 1) {
    float results[pdfium_limits::kMaxColorComponents];
    const int n = functions_[0]->CountOutputs();
    if (n > pdfium_limits::kMaxColorComponents || !functions_[0]->Call(inputs, {results, static_cast<size_t>(n)})) {
      return false;
    }
    std::copy(results, results + colorSpace_->CountComponents(), out);
    return true;
  }
  for (size_t i = 0; i < functions_.size(); ++i) {
    float result[pdfium_limits::kMaxColorComponents];
    const int n = functions_[i]->CountOutputs();
    if (n > pdfium_limits::kMaxColorComponents || !functions_[i]->Call(inputs, {result, static_cast<size_t>(n)})) {
      return false;
    }
    out[i] = result[0];
  }
  return true;
}
