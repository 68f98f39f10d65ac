/*
 * Removes from a text object the characters whose boxes meet any of the given rectangles.
 * RedactTextObject reads glyph positions from the engine's text object, builds each character's
 * box in text space, maps it through the text matrix and collects the indexes that were hit. Some
 * hits are removed through the public text object; when every character is hit, the whole object
 * leaves the list and the caller's position is reassigned.
 */
#include "hostapi/redaction/text_redaction.h"

#include <algorithm>

#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_page_object_main.h"
#include "api/public/pdf_page_object_ref.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_text_object.h"
#include "hostapi/base/geometry_helpers.h"
#include "hostapi/redaction/char_index_set.h"
#include "pdf/model/text_char_item.h"
#include "hostapi/pageobjects/page_object_ids.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/base/glyph_vertical_extent.h"

namespace {

// The void pointer is cast straight to CPdfiumPageObject, so the interface id must hand out
// exactly that type.
CPdfiumTextObject* EngineText(IPdfPageObjectMain* object) {
  void* out = nullptr;
  if (!object->QueryInterface(kPageObjectEngineId, &out) || !out) return nullptr;
  return static_cast<CPdfiumPageObject*>(out)->AsText();
}

// Needs at least one point, since the first one seeds the box.
PdfRect Around(const CPdfiumPoint* points, size_t count) {
  PdfRect box{points[0].x, points[0].x, points[0].y, points[0].y};
  for (size_t i = 1; i < count; ++i) {
    box.left = std::min(box.left, points[i].x);
    box.right = std::max(box.right, points[i].x);
    box.bottom = std::min(box.bottom, points[i].y);
    box.top = std::max(box.top, points[i].y);
  }
  return box;
}

}  // namespace

bool RedactTextObject(const PdfRect* rects, size_t count, IPdfPageObjectList* list, IPdfPageObjectRef* position) {
  if (!position) return false;
  PdfRef<IPdfPageObjectMain> object(position->GetObject());
  if (!object || object->GetType() != kPdfPageObjectText) return false;
  auto* textObject = static_cast<IPdfTextObject*>(object.Get());
  const int32_t characters = textObject->GetCharCount();
  CPdfiumTextObject* text = EngineText(object.Get());
  if (!text) return false;
  // With no characters or no rectangles there is nothing to remove, which counts as success.
  if (characters <= 0 || count == 0) return true;

  CPdfiumFont* font = text->GetFont();
  const CPdfiumCIDFont* cidFont = font ? font->AsCIDFont() : nullptr;
  const bool vertical = font && font->IsCIDFont() && font->IsVertWriting();
  GlyphVerticalExtent extent;
  extent.SetUp(font, 0.5f, 0.12f);
  const CPdfiumMatrix matrix = text->GetTextMatrix();
  const float size = text->GetFontSize();
  const CPdfiumPoint up = extent.Up();

  CCharIndexSet hits;
  uint32_t index = 0;
  for (size_t item = 0; item < text->CountItems(); ++item) {
    const CPdfiumTextObject::ItemInfo info = text->GetItemInfo(item);
    // Kerning entries are skipped without raising the index, so it counts characters only: in A,
    // kerning, B the B has index 1.
    if (info.code == CPdfiumTextObject::kCharKerning) continue;
    // Advanced on a copy, because the item's own position is still needed as the glyph's origin.
    TextCharItem advanced = info;
    AdvanceCharItem(&advanced, text, font, cidFont, vertical, true);
    const CPdfiumPoint origin{info.x, info.y};
    const CPdfiumPoint end{advanced.x, advanced.y};
    const float down = extent.Descent() * size, rise = extent.Ascent() * size;
    const CPdfiumPoint below{origin.x - down * up.x, origin.y - down * up.y};
    const CPdfiumPoint above{origin.x + rise * up.x, origin.y + rise * up.y};
    // The box in text space, widened to the end point, then mapped.
    CPdfiumPoint corners[3] = {below, above, end};
    const PdfRect local = Around(corners, 3);
    // All four corners are mapped, since under rotation or skew any of them can become an extreme.
    // For slanted text the upright box is larger than the glyph's, and touching it is enough to
    // take the character.
    const CPdfiumPoint mapped[4] = {matrix.Transform({local.left, local.bottom}),
                                    matrix.Transform({local.right, local.bottom}),
                                    matrix.Transform({local.right, local.top}),
                                    matrix.Transform({local.left, local.top})};
    const PdfRect box = Around(mapped, 4);
    for (size_t r = 0; r < count; ++r) {
      if (RectsIntersect(rects[r], box)) {
        hits.Add(index);
        break;
      }
    }
    ++index;
  }
  if (hits.IsEmpty()) return true;
  // The set holds each hit index once, so equal counts mean that no character would be left.
  if (hits.GetCount() != static_cast<uint64_t>(characters)) {
    textObject->RemoveChars(&hits);
    textObject->RecalcBBox();
    return true;
  }
  // This function's own reference is dropped before the list removes the object.
  object.Reset();
  // Without a list a fully covered text cannot be taken out, so the call fails and the characters
  // stay as they were.
  if (!list) return false;
  PdfRef<IPdfPageObjectRef> next(list->Remove(position));
  // The position takes over what Remove returned, so it no longer refers to the removed object.
  return next && position->Assign(next.Get());
}
