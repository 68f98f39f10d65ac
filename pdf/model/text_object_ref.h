#pragma once

// CTextObjectRef: a handle on one text page object. It answers where each
// character is and how large it is, what text a run of characters holds,
// how large the font looks on the page and whether the text is drawn bold
// or slanted; and it changes text objects: inserting text, splitting an
// object in two at a character, scaling the font size and changing the
// font with every character re-encoded.
//
// Character indices count character items only (kerning items are
// skipped), from 0. Points and boxes are in text space relative to the
// object's position unless an operation maps them through a matrix given
// (the text matrix maps them onto the page). Text shown before any font
// was set measures as empty boxes at the characters' points with no
// advances.
//
// The handle owns nothing; the object belongs to its list.

#include <cstdint>
#include <functional>
#include <vector>

#include "pdf/model/text_char_item.h"
#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumCIDFont;
class CPdfiumFont;
class CPdfiumPageObject;
class CPdfiumTextObject;

class CTextObjectRef {
 public:
  // A handle on `object` (may be null: an empty handle; an object of
  // another kind gives an empty handle too).
  explicit CTextObjectRef(CPdfiumPageObject* object);

  CPdfiumTextObject* GetObject() const { return text_; }
  bool IsEmpty() const { return text_ == nullptr; }

  // --- Measuring and reading ---
  // Appends the Unicode text of characters first..last (last -1: to the
  // end). Without a font each code's bytes in memory order up to the first
  // zero byte are read in the default code page. Nothing for an empty
  // handle.
  void GetText(CPdfiumWideString* out, int first, int last) const;
  // The greatest item index below `itemIndex` whose item is a character;
  // -1 when there is none.
  static int LastValidCharBefore(const CPdfiumTextObject* text, int itemIndex);
  // The advance of `code` with the object's font and size (the vertical
  // advance for a vertical CID font); 0 without a font.
  float GetCharAdvance(uint32_t code) const;
  // The font size as seen on the page: the length of (size, 0), or (0,
  // -size) for a vertical CID font, under the text matrix's linear part;
  // 1 without a font.
  float GetEffectiveFontSize() const;
  // The union of the boxes of characters first..last (last -1 or beyond
  // the end: to the last character), mapped through `m`; the empty
  // rectangle at the origin mapped through `m` when none is reached.
  CPdfiumRect GetCharBox(int first, int last, const CPdfiumMatrix& m) const;
  // The box of every character in one walk, each mapped through `m`, into
  // `boxes` (emptied first): what GetCharBox(i, i, m) gives for each i.
  void GetCharBoxes(const CPdfiumMatrix& m, std::vector<CPdfiumRect>* boxes) const;
  // The origin of character `index`: walking the characters it stops at
  // `index`, at `stopIndex`, or at the last item; at `index` its point (on
  // the vertical baseline for vertical text), otherwise the pen point after
  // the last character met (no spacing after it when `lastRule` and no
  // character follows). (0, 0) without characters.
  CPdfiumPoint GetCharOrigin(int index, int stopIndex, bool lastRule) const;
  // GetCharOrigin(index, stopIndex, true) mapped through `m`.
  CPdfiumPoint GetCharOriginOnPage(int index, const CPdfiumMatrix& m, int stopIndex) const;
  // The origin of the character at item `itemIndex` (a character item)
  // mapped through `m`: what GetCharOriginOnPage gives for that character,
  // found without walking the items before it. (0, 0) mapped through `m`
  // for an empty handle or an index that holds no character.
  CPdfiumPoint GetItemOriginOnPage(int itemIndex, const CPdfiumMatrix& m) const;
  // The object's box extended by the pen point after its last character
  // (mapped through the text matrix); the box alone for vertical text or
  // an object without characters.
  CPdfiumRect GetEndPosition() const;
  // The pen point after `item` mapped through `m`.
  CPdfiumPoint GetCharPointOnPage(const TextCharItem& item, const CPdfiumMatrix& m, bool isLast) const;
  // Whether the font draws bold or italic (IsPdfFontBold, IsPdfFontItalic
  // of pdfium_font_style.h); false for an empty handle.
  bool IsBold() const;
  bool IsItalic() const;
  // True when the text is filled and stroked as one in the fill colour
  // (synthetic bold) with a line wider than `ratio` x the effective font
  // size; false for an empty handle.
  bool CheckSizeRatio(float ratio) const;
  // pi / 2 minus the angle between the images of the x and y axes under
  // the text matrix's linear part (0 for upright text).
  float GetSkewRadians() const;
  // True when the axes lean towards each other (horizontal text) or apart
  // (vertical text) by at least `tolerance` degrees; false for an empty
  // handle.
  bool IsSkewedBeyond(float tolerance) const;

  // --- Changing ---
  // Inserts the codes of `bytes` (read with the object's font) before
  // character `index` (at the end when there is none); positions and box
  // are recomputed. False for an empty handle.
  bool InsertText(int index, const CPdfiumByteString& bytes);
  // The object keeps the characters before `index`; the rest moves into a
  // new object placed where character `index` was drawn, returned to the
  // caller (who owns it), or dropped with `discard` (null is returned).
  // Null, with nothing changed, for an empty handle or a character index
  // that does not exist.
  CPdfiumTextObject* SplitKeepHead(int index, bool discard);
  // The object keeps the characters from `index` on, placed where
  // character `index` was drawn; those before it move into a new object at
  // the old position (returned, or dropped with `discard`).
  CPdfiumTextObject* SplitKeepTail(int index, bool discard);
  // Multiplies the font size (text state made private); positions and box
  // follow.
  void ScaleFontSize(float factor);
  // Scales the font size so that GetEffectiveFontSize becomes `size`
  // (factor `size` without a font).
  void SetEffectiveFontSize(float size);
  // Sets `font` and re-encodes every character: each takes the new font's
  // code for the first character of its Unicode text under the old font,
  // or keeps its code when the new font has none. A code whose text is
  // several characters (a ligature such as "fi") becomes one code per
  // character when the new font has codes for them all, and the positions
  // are then recomputed; otherwise they are not. No font reference is
  // taken (callers acquire one first).
  void ChangeFont(CPdfiumFont* font);

 private:
  // Calls `visit` with the index and text-space box of every character
  // from `first` on, in order, until it answers false.
  void VisitCharBoxes(int first, const std::function<bool(int, const CPdfiumRect&)>& visit) const;
  CPdfiumFont* Font() const;
  const CPdfiumCIDFont* CidFont() const;
  bool Vertical() const;
  // The item index of character `index`; -1 when there is none.
  int ItemIndexOfChar(int index) const;
  // The pen point of item `itemIndex` (on the vertical baseline for
  // vertical text) in text space.
  CPdfiumPoint PenPointOfItem(int itemIndex) const;
  // Splits at character `index`: the object keeps the head or the tail.
  CPdfiumTextObject* Split(int index, bool discard, bool keepHead);

  CPdfiumTextObject* text_;
};
