#pragma once

// CPdfiumDest: an explicit destination [page /Mode params...]: the target
// page (a page dictionary, or a page number for remote documents), the
// zoom mode and its parameters.

#include <cstddef>

class CPdfiumArray;
class CPdfiumDocument;
class CPdfiumNamedDests;
class CPdfiumObject;

// Zoom modes, with the platform's numbers.
enum class PdfiumZoomMode : int {
  kUnknown = 0,
  kXYZ = 1,
  kFit = 2,
  kFitH = 3,
  kFitV = 4,
  kFitR = 5,
  kFitB = 6,
  kFitBH = 7,
  kFitBV = 8,
};

class CPdfiumDest {
 public:
  explicit CPdfiumDest(const CPdfiumArray* array) : array_(array) {}

  // The explicit destination a Dest or D value stands for: an array, a
  // name or string looked up among the named destinations, or a
  // dictionary's D. Null when none.
  static CPdfiumArray* Resolve(CPdfiumDocument* document, CPdfiumObject* value);
  // The same, names looked up through `dests` (its document's).
  static CPdfiumArray* Resolve(CPdfiumNamedDests& dests, CPdfiumObject* value);

  const CPdfiumArray* GetArray() const { return array_; }
  // The index of the target page in `document`, or the page number a
  // remote destination gives; -1 when unknown.
  int GetPageIndex(CPdfiumDocument* document) const;
  PdfiumZoomMode GetZoomMode() const;
  // The numbers after the mode (a null counts as 0).
  size_t GetParamCount() const;
  float GetParam(size_t index) const;

 private:
  const CPdfiumArray* array_;
};
