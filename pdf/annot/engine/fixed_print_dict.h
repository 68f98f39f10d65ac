#pragma once

// CFixedPrintDict: a view of a Watermark annotation's FixedPrint
// dictionary: Matrix and the horizontal and vertical offsets H and V.

#include "platform/pdf/base/pdfium_matrix.h"

class CAnnotHandle;
class CPdfiumDictionary;
class CPdfiumObjectList;

class CFixedPrintDict {
 public:
  explicit CFixedPrintDict(CPdfiumDictionary* dict = nullptr) : dict_(dict) {}
  CPdfiumDictionary* GetDict() const { return dict_; }

  // Matrix; the identity when absent.
  CPdfiumMatrix GetMatrix() const;
  void SetMatrix(const CPdfiumMatrix& matrix);
  float GetHorizontalOffset() const;
  void SetHorizontalOffset(float value);
  float GetVerticalOffset() const;
  void SetVerticalOffset(float value);

 private:
  CPdfiumDictionary* dict_;
};

CFixedPrintDict OpenFixedPrint(CPdfiumDictionary* dict, CPdfiumObjectList* objects);
// The annotation's FixedPrint; when absent and `objects` given, a new
// indirect dictionary not yet attached.
CFixedPrintDict GetFixedPrint(const CAnnotHandle* handle, CPdfiumObjectList* objects);
// Stores the record's dictionary as FixedPrint.
void SetFixedPrint(CAnnotHandle* handle, const CFixedPrintDict& fixedPrint, CPdfiumObjectList* objects);
