#pragma once

// CPdfiumIconFit: a view of an icon fit dictionary (IF of MK): how a push
// button's icon is scaled into the widget. The dictionary may be null;
// every getter then gives the default.

#include "platform/pdf/base/pdfium_point.h"

class CPdfiumDictionary;

// SW: when the icon is scaled.
enum class PdfiumIconScaleMethod : int {
  kAlways = 0,   // A
  kBigger = 1,   // B: only when the icon is bigger than the box
  kSmaller = 2,  // S: only when it is smaller
  kNever = 3,    // N
};

class CPdfiumIconFit {
 public:
  // A view of `dict` (not owned; may be null).
  explicit CPdfiumIconFit(const CPdfiumDictionary* dict) : dict_(dict) {}

  // The IF dictionary; null when there is none.
  const CPdfiumDictionary* GetDict() const { return dict_; }
  // SW; kAlways when absent or unknown.
  PdfiumIconScaleMethod GetScaleMethod() const;
  // S: true (proportional) unless S is "A" (anamorphic).
  bool IsProportionalScale() const;
  // A: the leftover space left and below the icon as fractions; (0.5,
  // 0.5) when absent, and a one-element array gives (x, 0.5).
  CPdfiumPoint GetIconBottomLeftPosition() const;
  // FB: true when the icon may fill the whole widget, border included.
  bool GetFittingBounds() const;

 private:
  const CPdfiumDictionary* dict_;
};
