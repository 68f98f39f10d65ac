#pragma once

// CIconFitDict: a view of an IF (icon fit) dictionary: scale method SW,
// proportional S, position A, fit-to-bounds FB.

#include "platform/pdf/base/pdfium_point.h"

class CPdfiumDictionary;
class CPdfiumObjectList;

// SW codes.
enum IconScaleMethod : int {
  kIconScaleAlways = 0,   // "A"
  kIconScaleBigger = 1,   // "B"
  kIconScaleSmaller = 2,  // "S"
  kIconScaleNever = 3,    // "N"
};

class CIconFitDict {
 public:
  explicit CIconFitDict(CPdfiumDictionary* dict = nullptr) : dict_(dict) {}
  CPdfiumDictionary* GetDict() const { return dict_; }

  // 0 for absent or unknown SW.
  int GetScaleMethod() const;
  // Codes 1 to 3 write their letters, any other "A". Setters of a view
  // without dictionary do nothing.
  void SetScaleMethod(int code);
  // True unless S is "A".
  bool GetProportional() const;
  void SetProportional(bool proportional);
  // A: (0.5, 0.5) when absent; one number gives (x, 0.5).
  CPdfiumPoint GetMKIconFit() const;
  void SetMKIconFit(const CPdfiumPoint& position);
  bool GetFitBounds() const;
  void SetFitBounds(bool fit);

 private:
  CPdfiumDictionary* dict_;
};

// The record over `dict`; without one but with `objects`, over a new
// indirect dictionary.
CIconFitDict OpenIconFit(CPdfiumDictionary* dict, CPdfiumObjectList* objects);
