#pragma once

// What the block analysis sees of a page's text: a piece of text made by
// the layout pass for a stretch of one text object, measured in its text
// area's frame. The layout pass implements the interface; the analysis only
// reads it (and sets the edge-line flag).

#include <cstdint>
#include <string>

#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumColor;
class CPdfiumFont;

namespace textedit::analysis {

// The style of a piece or the common style of a line item. A size of 0.01
// or less means "not set" (or not common to all pieces). The font and the
// colours belong to the page's text objects and are never owned here.
struct TextStyle {
  const CPdfiumFont* font = nullptr;
  float fontSize = 0.0f;
  const CPdfiumColor* strokeColor = nullptr;
  const CPdfiumColor* fillColor = nullptr;
};

// True when both colours are set and equal (same space object, same values).
bool AreColorsEqual(const CPdfiumColor* a, const CPdfiumColor* b);

// Operations in slot order; slots 2 and 3 are the layout pass's own.
class CTextPiece {
 public:
  // slot 0: the box as taken from the text object.
  virtual const CPdfiumRect* GetBox() const = 0;
  // slot 1: the box in the area's frame.
  virtual const CPdfiumRect* GetRect() const = 0;
  // slot 4: the first character's origin in the area's frame.
  virtual CPdfiumPoint GetOrigin() const = 0;
  // slot 5: the character pitch.
  virtual float GetCharWidth() const = 0;
  // slot 6: the digit-zero width (a fallback when the font has none).
  virtual float GetSpaceWidth() const = 0;
  // slot 7
  virtual int32_t GetCharCount() const = 0;
  // slot 8: "?" once per character when the object gave no text.
  virtual const std::wstring& GetText() const = 0;
  // slot 9: the index the piece was made with, its content order.
  virtual int32_t GetOrderIndex() const = 0;
  // slot 10
  virtual const TextStyle* GetTextStyle() const = 0;
  // slots 11 and 12: set on pieces of a block's highest and lowest lines.
  virtual bool IsEdgeLine() const = 0;
  virtual void SetEdgeLine(bool edge) = 0;
  // slot 13: the code of a one-character piece, 0 when none was kept.
  virtual uint32_t GetCharCode() const = 0;

  virtual ~CTextPiece() = default;
};

}  // namespace textedit::analysis
