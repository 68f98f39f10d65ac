#pragma once

// CTextObjectEntry: one piece of page text as the engine holds it: the
// platform text object (the page owns it), its drawing-order number and a
// style cache filled on first use. Direction records and lines hold
// entries by value, and every run segment embeds one. The helpers below
// measure an entry's object.

#include <cstdint>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumColor;
class CPdfiumFont;
class CPdfiumPageObject;
class CPdfiumPageObjects;
class CPdfiumTextObject;

namespace textedit {

struct CTextObjectEntry {
  CPdfiumPageObject* object = nullptr;
  // The object's place among the page's objects: the number the page
  // build gave it, or its 0-based index in the list (0xFFFFFFFF when it
  // is not there) for entries made later.
  uint32_t order = 0;
  // Style cache, empty until GetEntryStyle fills it.
  CPdfiumFont* font = nullptr;
  float fontSize = 0.0f;
  const CPdfiumColor* strokeColor = nullptr;
  const CPdfiumColor* fillColor = nullptr;

  // Empties the style cache.
  void ClearCache();
};

// The style cache of an entry.
struct CEntryStyle {
  CPdfiumFont* font = nullptr;
  float fontSize = 0.0f;
  const CPdfiumColor* strokeColor = nullptr;
  const CPdfiumColor* fillColor = nullptr;
};

// The object as a text object; null for another kind or none.
CPdfiumTextObject* EntryTextObject(const CTextObjectEntry& entry);

// Stores the object and its 0-based index in `list` (0xFFFFFFFF when
// absent) and empties the cache.
void InitTextObjectEntry(CTextObjectEntry* entry, const CPdfiumPageObjects* list, CPdfiumPageObject* object);
// Refills the cache when it is incomplete or its size is not above 0.01,
// and returns it.
CEntryStyle GetEntryStyle(CTextObjectEntry* entry);
// Real characters of the object (kerning items excluded); 0 without one.
int32_t GetTextObjectCharCount(const CTextObjectEntry& entry);
// Appends the text of characters first..last (last -1: to the end).
void GetEntryText(const CTextObjectEntry& entry, CPdfiumWideString* out, int32_t first, int32_t last);
CPdfiumWideString GetEntryText(const CTextObjectEntry& entry, int32_t first, int32_t last);
// True when the text is not empty and holds only U+0020 and U+000D.
bool IsEntryBlank(const CTextObjectEntry& entry);
// The object's box grown to the pen position after its last character.
CPdfiumRect GetEntryObjectBounds(const CTextObjectEntry& entry);
// The box of all characters under `m`.
CPdfiumRect GetEntryCharsBox(const CTextObjectEntry& entry, const CPdfiumMatrix& m);
// The object's text matrix (the identity without an object).
CPdfiumMatrix GetEntryTextMatrix(const CTextObjectEntry& entry);
// The page point of character 0 through the text matrix, or through `m`.
CPdfiumPoint GetEntryOrigin(const CTextObjectEntry& entry);
CPdfiumPoint GetEntryOriginUnder(const CTextObjectEntry& entry, const CPdfiumMatrix& m);
// Distance from the first character's origin to the point after the
// last, divided by the number of characters; 0 without characters.
float GetEntryCharPitch(const CTextObjectEntry& entry);
// The width of the digit zero, or a quarter of the effective size.
float GetEntryDigitWidth(const CTextObjectEntry& entry);
// Recomputes the glyph positions and the box; an object without
// characters gets the zero-size box at its position.
void RecalcEntryPositions(const CTextObjectEntry& entry);

}  // namespace textedit
