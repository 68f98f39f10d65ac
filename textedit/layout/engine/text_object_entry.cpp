/*
 * Turns a text object entry into the values layout works with: text, boxes, origin, pitch and
 * style. The helpers hold nothing themselves; they go from the entry to the page object behind it,
 * either through a checked cast to a text object or through CTextObjectRef. The one state kept
 * between calls is the style cache inside the entry. Initialising empties it and a style request
 * fills it, so an entry whose object has changed its style needs ClearCache before the next
 * request.
 */
#include "textedit/layout/engine/text_object_entry.h"

#include <cmath>

#include "pdf/model/text_char_item.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/base/char_box_cache.h"
#include "textedit/layout/engine/char_measures.h"

namespace textedit {

void CTextObjectEntry::ClearCache() {
  font = nullptr;
  fontSize = 0.0f;
  strokeColor = nullptr;
  fillColor = nullptr;
}

CPdfiumTextObject* EntryTextObject(const CTextObjectEntry& entry) {
  return entry.object ? entry.object->AsText() : nullptr;
}

void InitTextObjectEntry(CTextObjectEntry* entry, const CPdfiumPageObjects* list, CPdfiumPageObject* object) {
  entry->object = object;
  // This start value also covers a null list. An index at or past the count is read as not found.
  uint32_t order = 0xFFFFFFFFu;
  if (list) {
    const size_t index = list->IndexOf(object);
    if (index < list->GetCount()) order = static_cast<uint32_t>(index);
  }
  entry->order = order;
  entry->ClearCache();
}

CEntryStyle GetEntryStyle(CTextObjectEntry* entry) {
  // The size test is negated so that a NaN size refills the cache too. An entry whose object is
  // not text keeps what the cache holds, so after ClearCache it yields nulls and size 0.
  if (!entry->font || !entry->strokeColor || !entry->fillColor || !(entry->fontSize > 0.01f)) {
    if (CPdfiumTextObject* text = EntryTextObject(*entry)) {
      entry->font = text->GetFont();
      entry->fontSize = CTextObjectRef(text).GetEffectiveFontSize();
      entry->strokeColor = text->colorState.GetStrokeColor();
      entry->fillColor = text->colorState.GetFillColor();
    }
  }
  return {entry->font, entry->fontSize, entry->strokeColor, entry->fillColor};
}

int32_t GetTextObjectCharCount(const CTextObjectEntry& entry) {
  const CPdfiumTextObject* text = EntryTextObject(entry);
  return text ? static_cast<int32_t>(text->CountChars()) : 0;
}

void GetEntryText(const CTextObjectEntry& entry, CPdfiumWideString* out, int32_t first, int32_t last) {
  CTextObjectRef(entry.object).GetText(out, first, last);
}

CPdfiumWideString GetEntryText(const CTextObjectEntry& entry, int32_t first, int32_t last) {
  CPdfiumWideString text;
  GetEntryText(entry, &text, first, last);
  return text;
}

bool IsEntryBlank(const CTextObjectEntry& entry) {
  const CPdfiumWideString text = GetEntryText(entry, 0, -1);
  // An object without characters does not count as blank.
  if (text.IsEmpty()) return false;
  for (size_t i = 0; i < text.GetLength(); ++i) {
    if (text[i] != 0x20 && text[i] != 0x0D) return false;
  }
  return true;
}

CPdfiumRect GetEntryObjectBounds(const CTextObjectEntry& entry) { return CTextObjectRef(entry.object).GetEndPosition(); }

CPdfiumRect GetEntryCharsBox(const CTextObjectEntry& entry, const CPdfiumMatrix& m) {
  return GetCachedCharBox(entry.object, 0, -1, m);
}

CPdfiumMatrix GetEntryTextMatrix(const CTextObjectEntry& entry) {
  const CPdfiumTextObject* text = EntryTextObject(entry);
  return text ? text->GetTextMatrix() : CPdfiumMatrix();
}

CPdfiumPoint GetEntryOrigin(const CTextObjectEntry& entry) {
  return GetEntryOriginUnder(entry, GetEntryTextMatrix(entry));
}

CPdfiumPoint GetEntryOriginUnder(const CTextObjectEntry& entry, const CPdfiumMatrix& m) {
  return CTextObjectRef(entry.object).GetCharOriginOnPage(0, m, -1);
}

float GetEntryCharPitch(const CTextObjectEntry& entry) {
  const CPdfiumTextObject* text = EntryTextObject(entry);
  if (!text) return 0.0f;
  const CPdfiumMatrix m = text->GetTextMatrix();
  int n = 0;
  CPdfiumPoint first;
  size_t lastItem = 0;
  for (size_t i = 0; i < text->CountItems(); ++i) {
    const auto item = text->GetItemInfo(i);
    // Kerning items are not characters, so they set neither end of the measure and stay out of n.
    // Four characters from a first origin at x = 10 to an end point at x = 50 give (50 - 10) / 4 =
    // 10.
    if (item.code == CPdfiumTextObject::kCharKerning) continue;
    if (n == 0) first = TransformCharPosition(m, item);
    lastItem = i;
    ++n;
  }
  if (n == 0) return 0.0f;
  const CPdfiumPoint end = CTextObjectRef(entry.object).GetCharPointOnPage(text->GetItemInfo(lastItem), m, true);
  return std::hypot(end.x - first.x, end.y - first.y) / static_cast<float>(n);
}

float GetEntryDigitWidth(const CTextObjectEntry& entry) { return MeasureCharWidthOrDefault(entry.object, U'0'); }

void RecalcEntryPositions(const CTextObjectEntry& entry) {
  CPdfiumTextObject* text = EntryTextObject(entry);
  if (!text) return;
  text->RecalcPositions();
  // This follows RecalcPositions so that the point box is the one that stays.
  if (text->CountChars() == 0) {
    const CPdfiumPoint p = text->GetPos();
    text->SetBBox(CPdfiumRect::FromLRBT(p.x, p.x, p.y, p.y));
  }
}

}  // namespace textedit
