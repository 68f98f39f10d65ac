#pragma once

// CPdfiumShadingPattern: a shading (types 1 to 7) used as a pattern
// (PatternType 2) or painted with "sh": its colour space, functions and
// the entries of its type, checked when it loads. Mesh data (types 4 to 7)
// stays in the stream; its layout is read and checked here.

#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/page/pdfium_pattern.h"

class CPdfiumColorSpace;
class CPdfiumDictionary;
class CPdfiumFunction;
class CPdfiumStream;
class IPdfiumColorSpaceSource;

// Shading types, with their PDF numbers.
enum class PdfiumShadingType : int {
  kInvalid = 0,
  kFunctionBased = 1,
  kAxial = 2,
  kRadial = 3,
  kFreeFormTriangleMesh = 4,
  kLatticeFormTriangleMesh = 5,
  kCoonsPatchMesh = 6,
  kTensorProductPatchMesh = 7,
};

class CPdfiumShadingPattern final : public CPdfiumPattern {
 public:
  // A shading pattern of a Pattern dictionary (`isShadingObject` false:
  // the Shading entry is read from it) or a shading painted with "sh"
  // (`object` is the shading, `matrix` the CTM). Null when the shading is
  // damaged: unknown type, missing or unusable colour space, function or
  // coordinates, mesh entries out of range.
  static std::shared_ptr<CPdfiumShadingPattern> Load(CPdfiumDocument* document, CPdfiumObject* object,
                                                     bool isShadingObject, const CPdfiumMatrix& matrix,
                                                     IPdfiumColorSpaceSource* colorSpaces);
  ~CPdfiumShadingPattern() override;

  bool IsShadingObject() const { return isShadingObject_; }
  PdfiumShadingType GetShadingType() const { return type_; }
  bool IsMeshShading() const { return static_cast<int>(type_) >= 4; }
  // The shading dictionary or (types 4 to 7) stream.
  CPdfiumObject* GetShadingObject() const { return shading_; }
  const CPdfiumColorSpace* GetColorSpace() const { return colorSpace_.get(); }
  // Functions: none, one with n outputs, or n with one output each.
  const std::vector<std::unique_ptr<CPdfiumFunction>>& GetFunctions() const { return functions_; }
  // Coords (types 2 and 3), Domain (the type's default when absent),
  // Extend, BBox (empty when absent), Background (empty when absent),
  // the Matrix of a type 1 shading.
  const std::vector<float>& GetCoords() const { return coords_; }
  const std::vector<float>& GetDomain() const { return domain_; }
  bool GetExtendStart() const { return extend_[0]; }
  bool GetExtendEnd() const { return extend_[1]; }
  bool HasBBox() const { return hasBBox_; }
  const CPdfiumRect& GetBBox() const { return bbox_; }
  const std::vector<float>& GetBackground() const { return background_; }
  const CPdfiumMatrix& GetFunctionMatrix() const { return functionMatrix_; }
  // Mesh layout (types 4 to 7).
  int GetBitsPerCoordinate() const { return bitsPerCoordinate_; }
  int GetBitsPerComponent() const { return bitsPerComponent_; }
  int GetBitsPerFlag() const { return bitsPerFlag_; }
  int GetVerticesPerRow() const { return verticesPerRow_; }
  const std::vector<float>& GetDecode() const { return decode_; }

  // The colour at parameter values `t` (one for types 2 to 7 with a
  // function, two for type 1) in the shading's colour space; false
  // without functions or when one fails.
  bool EvaluateFunctions(const float* t, int count, float* out) const;

  CPdfiumShadingPattern* AsShadingPattern() override { return this; }

 private:
  CPdfiumShadingPattern(CPdfiumDocument* document, CPdfiumObject* object, const CPdfiumMatrix& matrix,
                        bool isShadingObject);
  bool LoadShading(const CPdfiumDictionary* dict, IPdfiumColorSpaceSource* colorSpaces);
  bool LoadFunctions(const CPdfiumDictionary* dict, int inputs);
  bool LoadMesh(const CPdfiumDictionary* dict);

  bool isShadingObject_;
  PdfiumShadingType type_ = PdfiumShadingType::kInvalid;
  CPdfiumObject* shading_ = nullptr;
  std::shared_ptr<CPdfiumColorSpace> colorSpace_;
  std::vector<std::unique_ptr<CPdfiumFunction>> functions_;
  std::vector<float> coords_;
  std::vector<float> domain_;
  bool extend_[2] = {false, false};
  bool hasBBox_ = false;
  CPdfiumRect bbox_;
  std::vector<float> background_;
  CPdfiumMatrix functionMatrix_;
  int bitsPerCoordinate_ = 0;
  int bitsPerComponent_ = 0;
  int bitsPerFlag_ = 0;
  int verticesPerRow_ = 0;
  std::vector<float> decode_;
};
