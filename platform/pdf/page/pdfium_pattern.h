#pragma once

// CPdfiumPattern: a tiling or shading pattern of a document, with the
// matrix that maps pattern space to the space of the content that uses it
// (the pattern's Matrix; for a shading painted with "sh", the CTM).

#include <cstdint>

#include "platform/pdf/base/pdfium_matrix.h"

class CPdfiumDocument;
class CPdfiumObject;
class CPdfiumShadingPattern;
class CPdfiumTilingPattern;

class CPdfiumPattern {
 public:
  enum class Kind : int { kTiling = 1, kShading = 2 };

  virtual ~CPdfiumPattern();
  CPdfiumPattern(const CPdfiumPattern&) = delete;
  CPdfiumPattern& operator=(const CPdfiumPattern&) = delete;

  Kind GetKind() const { return kind_; }
  CPdfiumDocument* GetDocument() const { return document_; }
  // The pattern dictionary or stream (for "sh", the shading object).
  CPdfiumObject* GetPatternObject() const { return object_; }
  const CPdfiumMatrix& GetPatternMatrix() const { return matrix_; }

  virtual CPdfiumTilingPattern* AsTilingPattern() { return nullptr; }
  virtual CPdfiumShadingPattern* AsShadingPattern() { return nullptr; }

 protected:
  CPdfiumPattern(Kind kind, CPdfiumDocument* document, CPdfiumObject* object, const CPdfiumMatrix& matrix)
      : kind_(kind), document_(document), object_(object), matrix_(matrix) {}

  Kind kind_;
  CPdfiumDocument* document_;
  CPdfiumObject* object_;
  CPdfiumMatrix matrix_;
};
