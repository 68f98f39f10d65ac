/*
 * Measures character widths from the font of a text object, and estimates how many spaces fit
 * between two runs. Widths come from the font's advance where it has one, and otherwise from a
 * fallback such as the font box. Lengths go through the text matrix, so its scale counts and its
 * rotation does not. Character indices skip kerning entries, while the text object's items include
 * them, so an index is converted before an item is read.
 */
#include "textedit/layout/engine/char_measures.h"

#include <cmath>

#include "pdf/model/text_object_font.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/text_run.h"

namespace textedit {

namespace {

float VectorLength(const CPdfiumMatrix& m, float value) {
  const CPdfiumPoint v = m.TransformVector({value, 0});
  return std::hypot(v.x, v.y);
}

// The item index of real character `index`; -1 when there is none.
int ItemOfChar(const CPdfiumTextObject& text, int32_t index) {
  // Kerning entries sit among the codes but are not characters: for A, kerning, B, index 1 gives
  // item 2.
  if (index < 0) return -1;
  const auto& codes = text.GetCharCodes();
  int32_t seen = 0;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == CPdfiumTextObject::kCharKerning) continue;
    if (seen++ == index) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

float MeasureCharWidth(const CPdfiumPageObject* object, uint32_t unicode, bool noEstimate) {
  const CPdfiumTextObject* text = object ? object->AsText() : nullptr;
  if (!text) return 0.0f;
  CPdfiumFont* font = text->GetFont();
  const CPdfiumMatrix m = text->GetTextMatrix();
  float width = 0.0f;
  if (font) {
    const uint32_t code = font->CharCodeFromUnicode(static_cast<wchar_t>(unicode));
    if (code != 0 && code != 0xFFFFFFFFu) {
      const float w = CTextObjectRef(const_cast<CPdfiumTextObject*>(text)).GetCharAdvance(code);
      width = VectorLength(m, w);
      if (width > 1e-5f) return width;
    }
    // The lowest PDF font flag marks a fixed-pitch font, so the first character's advance serves
    // for one without a usable width. This route also adds character spacing, through
    // MeasureCharAdvance.
    if ((font->GetFlags() & 1u) != 0 && text->CountItems() > 0 &&
        text->GetCharCodes()[0] != CPdfiumTextObject::kCharKerning) {
      return MeasureCharAdvance(text->GetItemInfo(0), text, m);
    }
  }
  if (width < 1e-5f && noEstimate) return width;
  float extent = 500.0f;
  if (font) {
    const CPdfiumIntRect& box = font->GetFontBBox();
    const float w = static_cast<float>(box.right - box.left);
    const float h = static_cast<float>(box.top - box.bottom);
    if (w > 0 && h > 0) extent = IsVerticalCIDFont(font) ? h : w;
  }
  // A quarter of the extent, in thousandths of the font size: at size 12 a box 1000 wide gives 3,
  // and the default of 500 gives 1.5, before the matrix is applied.
  return VectorLength(m, text->GetFontSize() / 4000.0f * extent);
}

float MeasureCharWidthOrDefault(const CPdfiumPageObject* object, uint32_t unicode) {
  // Asks for no font-box estimate, so that a missing width shows as nearly 0 and a quarter of the
  // effective size takes its place: 3 for size 12.
  const float width = MeasureCharWidth(object, unicode, true);
  if (width >= 1e-5f) return width;
  return CTextObjectRef(const_cast<CPdfiumPageObject*>(object)).GetEffectiveFontSize() / 4.0f;
}

float MeasureSpaceWidth(const CPdfiumPageObject* object) { return MeasureCharWidth(object, 0x20, false); }

float MeasureCharAdvance(const TextCharItem& item, const CPdfiumPageObject* object, const CPdfiumMatrix& m) {
  const CPdfiumTextObject* text = object ? object->AsText() : nullptr;
  if (!text) return 0.0f;
  CPdfiumFont* font = text->GetFont();
  float advance = CTextObjectRef(const_cast<CPdfiumTextObject*>(text)).GetCharAdvance(item.code) +
                  text->textState.GetCharSpace();
  // PDF applies word spacing only to the single-byte code 32, so a CID font in which 32 takes two
  // bytes gets none.
  if (item.code == 32 && (!font || !font->IsCIDFont() || font->GetCharSize(32) == 1)) {
    advance += text->textState.GetWordSpace();
  }
  return VectorLength(m, advance);
}

int32_t CountSpacesInGap(const CTextRun& a, const CTextRun& b) {
  if (a.GetCharCount() == 0 || b.GetCharCount() == 0) return 0;
  const CTextRunSegment& last = a.Segments().back();
  const CTextRunSegment& first = b.Segments().front();
  const CPdfiumTextObject* textA = EntryTextObject(last.entry);
  const CPdfiumTextObject* textB = EntryTextObject(first.entry);
  if (!textA || !textB) return 0;
  // A negative last index means that the segment runs to the end of its text object: with 8
  // characters it becomes 7.
  const int32_t lastIndex = last.last < 0 ? static_cast<int32_t>(textA->CountChars()) - 1 : last.last;
  const int itemA = ItemOfChar(*textA, lastIndex);
  const int itemB = ItemOfChar(*textB, first.first);
  if (itemA < 0 || itemB < 0) return 0;
  const CPdfiumMatrix ma = textA->GetTextMatrix();
  const CPdfiumMatrix mb = textB->GetTextMatrix();
  const CPdfiumPoint pa = CTextObjectRef(const_cast<CPdfiumTextObject*>(textA)).GetItemOriginOnPage(itemA, ma);
  const CPdfiumPoint pb = CTextObjectRef(const_cast<CPdfiumTextObject*>(textB)).GetItemOriginOnPage(itemB, mb);
  const float endA = IsVerticalCIDFont(textA->GetFont()) ? pa.y : pa.x;
  const float startB = IsVerticalCIDFont(textB->GetFont()) ? pb.y : pb.x;
  if (endA >= startB) return 0;
  const float gap = startB - endA - MeasureCharAdvance(textA->GetItemInfo(static_cast<size_t>(itemA)), textA, ma);
  if (gap < 0) return 0;
  const float space = MeasureSpaceWidth(textB);
  if (std::fabs(space) <= kParallelTolerance) return 0;
  const float r = gap / space;
  if (static_cast<double>(r) < 1.0 && static_cast<double>(r) > 0.15) return 1;
  // The ratio is cut to a whole number, less one above 2: 1.7 gives 1 and 3.4 gives 2. Below 1, a
  // ratio of 0.5 has already returned 1, and 0.1 becomes 0 here.
  int32_t n = static_cast<int32_t>(r);
  if (r > 2.0f) n -= 1;
  return n;
}

CPdfiumWideString GetCharTextAt(const CPdfiumPageObject* object, int32_t index, float* kerning) {
  if (kerning) *kerning = 0.0f;
  const CPdfiumTextObject* text = object ? object->AsText() : nullptr;
  if (!text) return {};
  const int item = ItemOfChar(*text, index);
  if (item < 0) return {};
  const auto& codes = text->GetCharCodes();
  if (kerning && static_cast<size_t>(item) + 1 < codes.size() &&
      codes[static_cast<size_t>(item) + 1] == CPdfiumTextObject::kCharKerning) {
    *kerning = text->GetItemInfo(static_cast<size_t>(item) + 1).x;
  }
  const uint32_t code = codes[static_cast<size_t>(item)];
  if (CPdfiumFont* font = text->GetFont()) {
    CPdfiumWideString unicode = font->UnicodeFromCharCode(code);
    if (!unicode.IsEmpty()) return unicode;
  }
  // Without a font or a Unicode mapping, the character code itself is taken as the text.
  return CPdfiumWideString(static_cast<wchar_t>(code));
}

}  // namespace textedit
