#pragma once

// CPdfiumTextObject: a run of text shown with one text state. Its items
// are character codes, or kCharKerning for a number of a TJ array; item i
// (from 1) has a position entry: for a character, its offset along the
// writing direction in text space (font size applied), for a kerning item
// its number (thousandths of text space). Item 0 sits at the origin, the
// object's position, which with the text state's 2x2 matrix forms the text
// matrix [a b c d x y]. Positions and the box are computed from the
// font's widths at horizontal scale 1 (the scale is in the matrix).

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/page/pdfium_page_object.h"

class CPdfiumTextObject final : public CPdfiumPageObject {
 public:
  // The code of a kerning item.
  static constexpr uint32_t kCharKerning = 0xFFFFFFFF;

  // One item: its code and its origin in text space relative to the
  // object's position. Vertical text moves the origin by the glyph's
  // position vector: x = -vx size / 1000, y = position - vy size / 1000.
  struct ItemInfo {
    uint32_t code = 0;
    float x = 0.0f;
    float y = 0.0f;
  };

  CPdfiumTextObject() : CPdfiumPageObject(PdfiumPageObjectKind::kText) {}
  ~CPdfiumTextObject() override;

  // Items, kerning items included.
  size_t CountItems() const { return codes_.size(); }
  // The item at `index` (below CountItems()); a kerning item gives its
  // number as x.
  ItemInfo GetItemInfo(size_t index) const;
  // Characters only (kerning items skipped).
  size_t CountChars() const;
  // The character at `index` counting characters only; a zero item when
  // there is none.
  ItemInfo GetCharInfo(size_t index) const;
  const std::vector<uint32_t>& GetCharCodes() const { return codes_; }
  const std::vector<float>& GetCharPositions() const { return positions_; }
  // Replaces the items; `positions` is cut or padded to count - 1 entries.
  // Neither positions nor box are recomputed.
  void SetCharData(std::vector<uint32_t> codes, std::vector<float> positions);

  CPdfiumPoint GetPos() const { return {x_, y_}; }
  // Moves the object (its box moves with it).
  void SetPosition(float x, float y);
  // The text matrix [a b c d x y].
  CPdfiumMatrix GetTextMatrix() const;
  CPdfiumFont* GetFont() const { return textState.GetFont(); }
  float GetFontSize() const { return textState.GetFontSize(); }

  // Makes the items from shown strings and the kerning numbers between
  // them (`kernings[i]` follows `strings[i]`; one fewer than the strings,
  // missing ones count as 0). The codes are read with the text state's
  // font (one byte each without a font). A kerning number that would come
  // before the first character is dropped. Positions are not recomputed.
  void SetSegments(std::span<const CPdfiumByteString> strings, std::span<const float> kernings);
  // One string, then positions and box recomputed.
  void SetText(const CPdfiumByteString& text);
  // Recomputes the position entries and the box from the font's widths
  // and the spacings, and returns the pen advance after the last item in
  // text space (along y for vertical writing).
  float RecalcPositions();
  // Removes `count` characters from character `first` on, with the
  // kerning items that follow them; the position stays and the positions
  // of the rest are recomputed. False when the range holds no character.
  bool RemoveChars(size_t first, size_t count);
  // Drops every item; the box becomes the position.
  void ClearItems();

  // Follows the text matrix (its 2x2 part and the position) by `matrix`
  // and recomputes positions and box.
  void Transform(const CPdfiumMatrix& matrix) override;
  // Recomputes positions and box.
  void CalcBoundingBox() override { RecalcPositions(); }
  // The text matrix.
  CPdfiumMatrix GetMatrix() const override { return GetTextMatrix(); }

 private:
  void CopyKindData(const CPdfiumPageObject* source) override;
  bool IsVertical() const;

  float x_ = 0.0f;
  float y_ = 0.0f;
  std::vector<uint32_t> codes_;
  std::vector<float> positions_;
};
