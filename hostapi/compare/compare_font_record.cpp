/*
 * Keeps a family name per font and a style per text object, and decides from them whether two
 * pieces of text look alike. A lookup by font finds or creates the record in the document's map,
 * and the record then fills in an object's style the first time a comparison needs it. Styles are
 * keyed by object address, so they have to be cleared before those objects go away.
 */
#include "hostapi/compare/compare_font_record.h"

#include <cstdlib>
#include <new>

#include "fonts/pdf_font.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_text_object.h"

namespace textedit::compare {

namespace {

constexpr float kBoldStrokeRatio = 0.02f;
constexpr float kItalicSkewDegrees = 10.0f;
constexpr int32_t kColourTolerance = 4;
constexpr float kFontSizeTolerance = 0.01f;

}  // namespace

const CompareTextStyle& CCompareFontRecord::EnsureTextStyle(CPdfiumTextObject* object) {
  // The returned reference stays valid while other styles are added, since std::map does not move
  // its entries; CompareFontStyles relies on this when both sides use one record. ClearStyles ends
  // it.
  auto it = styles_.find(object);
  if (it != styles_.end()) return it->second;
  CompareTextStyle style;
  if (object) {
    // The cached RGB is 0x00BBGGRR, each component already rounded.
    const uint32_t rgb = object->colorState.GetFillRGB();
    // Without a usable fill colour the style stays black. For 0x00336699 the code gives red 153,
    // green 102 and blue 51.
    if (object->colorState.HasRef() && rgb != CPdfiumColor::kNoRGB) {
      style.red = static_cast<int32_t>(rgb & 0xFF);
      style.green = static_cast<int32_t>((rgb >> 8) & 0xFF);
      style.blue = static_cast<int32_t>((rgb >> 16) & 0xFF);
    }
    CTextObjectRef text(object);
    style.bold = text.IsBold() || text.CheckSizeRatio(kBoldStrokeRatio);
    style.italic = text.IsItalic() || text.IsSkewedBeyond(kItalicSkewDegrees);
    style.fontSize = text.GetEffectiveFontSize();
  }
  return styles_.emplace(object, style).first->second;
}

std::shared_ptr<CCompareFontRecord> NewFontRecord(CPdfiumFont* font, CEngineDocument* document) {
  try {
    std::wstring family;
    if (font && document) {
      std::shared_ptr<CPdfFont> object = CPdfFont::Create(document->GetWeakHandle(), font, true);
      if (object) family = object->GetFamilyName();
    }
    return std::make_shared<CCompareFontRecord>(std::move(family));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

CCompareFontRecord* FindOrAddFontRecord(CCompareFontRecordMap* map, CPdfiumFont* font) {
  if (!map) return nullptr;
  auto it = map->find(font);
  if (it != map->end()) return it->second.get();
  // A null font is a valid key too: it gets one record with an empty family name.
  CEngineDocument* document = font ? CEngineDocument::FromPdfDocument(font->GetDocument()) : nullptr;
  std::shared_ptr<CCompareFontRecord> record = NewFontRecord(font, document);
  if (!record) return nullptr;
  try {
    // The map owns the record, so the returned pointer is good only while the entry stays in the
    // map.
    return map->emplace(font, std::move(record)).first->second.get();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

bool CompareFontStyles(CCompareFontRecord* a, CCompareFontRecord* b, CPdfiumTextObject* objectA,
                       CPdfiumTextObject* objectB) {
  // A null record on either side makes the styles count as equal, which lets items made without
  // style comparison match on content.
  if (!a || !b) return true;
  if (a->GetFamilyName() != b->GetFamilyName()) return false;
  const CompareTextStyle& sa = a->EnsureTextStyle(objectA);
  const CompareTextStyle& sb = b->EnsureTextStyle(objectB);
  if (sa.bold != sb.bold || sa.italic != sb.italic) return false;
  // The limit itself already counts as different: components 100 and 103 match, 100 and 104 do
  // not.
  if (std::abs(sa.red - sb.red) >= kColourTolerance || std::abs(sa.green - sb.green) >= kColourTolerance ||
      std::abs(sa.blue - sb.blue) >= kColourTolerance)
    return false;
  return std::abs(sa.fontSize - sb.fontSize) < kFontSizeTolerance;
}

}  // namespace textedit::compare
