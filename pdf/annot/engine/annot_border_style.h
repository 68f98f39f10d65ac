#pragma once

// CAnnotBorderStyle: a view of a BS dictionary (width W, style S, dash
// array D); a view without dictionary does nothing and reads defaults.
// Annotation-level operations find or make an annotation's BS, turning an
// older Border array into its BS form.

#include <cstdint>
#include <vector>

class CAnnotHandle;
class CPdfiumDictionary;
class CPdfiumObjectList;

// Border style codes, S of BS.
enum AnnotBorderStyleKind : int32_t {
  kBorderBeveled = 0,   // "B"
  kBorderDashed = 1,    // "D"
  kBorderInset = 2,     // "I"
  kBorderSolid = 3,     // "S"
  kBorderUnderline = 4, // "U"
};

class CAnnotBorderStyle {
 public:
  explicit CAnnotBorderStyle(CPdfiumDictionary* dict = nullptr) : dict_(dict) {}
  CPdfiumDictionary* GetDict() const { return dict_; }

  // W; 1.0 when absent.
  float GetBorderWidth() const;
  void SetBorderWidth(float width);
  // S: the code of "B", "D", "I" or "U"; 3 (solid) otherwise.
  int32_t GetBorderStyleKind() const;
  void SetBorderStyleKind(int32_t code);
  // D: appends each element truncated to an integer; [3] when absent (or
  // no dictionary), nothing when empty or not an array.
  void GetBorderDashArray(std::vector<int32_t>* out) const;
  void SetBorderDashArray(const std::vector<int32_t>& dashes);

 private:
  CPdfiumDictionary* dict_;
};

// The record over `dict`; without one but with `objects`, over a new empty
// indirect dictionary.
CAnnotBorderStyle OpenBorderStyle(CPdfiumDictionary* dict, CPdfiumObjectList* objects);
// A new, unattached deep copy (null for a record without dictionary).
CAnnotBorderStyle CopyBorderStyle(const CAnnotBorderStyle& style, CPdfiumObjectList* objects);
// Writes BS as the record's dictionary (a reference when indirect).
void SetAnnotBorderStyle(CAnnotHandle* handle, const CAnnotBorderStyle& style, CPdfiumObjectList* objects);
// The annotation's BS; when absent and `objects` given, a new indirect
// dictionary (not attached) filled from Border: W from its third number,
// and S D with D from a fourth element that is a non-empty array.
CAnnotBorderStyle GetAnnotBorderStyle(const CAnnotHandle* handle, CPdfiumObjectList* objects);
// The same for widgets.
CAnnotBorderStyle GetWidgetBorderStyle(const CAnnotHandle* handle, CPdfiumObjectList* objects);
void SetWidgetBorderStyle(CAnnotHandle* handle, const CAnnotBorderStyle& style, CPdfiumObjectList* objects);
