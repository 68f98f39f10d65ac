#pragma once

// The main interface of a text object (slots 5 to 17 in
// pdf_page_object_main.h), then its own: its text state and characters,
// with insertion, splitting and removal. Character indices count
// characters only (kerning items between them are skipped). Header-only:
// hosts include it.

#include <cstdint>

#include "pdf_geometry.h"
#include "pdf_list.h"
#include "pdf_page_object_main.h"
#include "pdf_string.h"

class IPdfTextState;

// A character: its code and its origin relative to the object's origin, in
// text space.
struct PdfCharItem {
  uint32_t code = 0;
  float x = 0;
  float y = 0;
};

// A character's code and the kerning that follows it, in thousandths of a
// text unit.
struct PdfCharCodeKerning {
  uint32_t code = 0;
  float kerning = 0;
};

class IPdfTextObject : public IPdfPageObjectMain {
 public:
  // Slot 18. The text state, sharing the object's.
  virtual IPdfTextState* GetTextState() = 0;
  // Slot 19. Shares the state given; false with 0x80070057 for null.
  virtual bool SetTextState(IPdfTextState* state) = 0;
  // Slot 20. The number of characters.
  virtual int32_t GetCharCount() = 0;
  // Slot 21. Character `index`'s code and the kerning after it.
  virtual PdfCharCodeKerning GetCharCodeAndKerning(int64_t index) = 0;
  // Slot 22. Character `index`'s code and origin.
  virtual PdfCharItem GetCharItem(int64_t index) = 0;
  // Slot 23. Character `index`'s box through the text matrix; zero outside
  // the characters.
  virtual PdfRect GetCharBox(int64_t index) = 0;
  // Slot 24. The advance of `code` at the font size.
  virtual float GetCharWidth(uint32_t code) = 0;
  // Slot 25. The advance of a space at the font size (a quarter of the
  // font box's width for fonts without one).
  virtual float GetSpaceWidth() = 0;
  // Slot 26. The object's origin.
  virtual void GetOrigin(float* x, float* y) = 0;
  // Slot 27. Inserts the codes of `text` before character `index` (the
  // count: at the end); false with 0x80070057 for null or an index outside
  // 0 to the count, 0x80131501 when the codes cannot be inserted.
  virtual bool InsertText(int64_t index, IPdfByteString* text) = 0;
  // Slot 28. Splits the characters from `index` on into a new object placed
  // where they stood (this one keeps the rest); `inPlace` drops them
  // instead and answers null with 0x80131501. Null with 0x80070057 for an
  // index outside the characters.
  virtual IPdfTextObject* SplitOffTail(int64_t index, bool inPlace) = 0;
  // Slot 29. The same for the characters before `index`.
  virtual IPdfTextObject* SplitOffHead(int64_t index, bool inPlace) = 0;
  // Slot 30. Removes the characters whose indices the list holds; the
  // others stay where they were drawn. Nothing changes when the list names
  // as many distinct indices as there are characters. True.
  virtual bool RemoveChars(IPdfList* indices) = 0;
};
