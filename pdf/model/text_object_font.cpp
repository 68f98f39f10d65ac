#include "pdf/model/text_object_font.h"

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/page/pdfium_page_object.h"

namespace {

// The font cache of the font's document; null when the document has none
// installed (then no font of it was ever loaded through a cache).
CPdfiumPageDataCache* FontCacheOf(const CPdfiumFont* font) {
  CPdfiumDocument* document = font ? font->GetDocument() : nullptr;
  return document ? dynamic_cast<CPdfiumPageDataCache*>(document->GetPageData()) : nullptr;
}

}  // namespace

bool IsVerticalCIDFont(const CPdfiumFont* font) { return font && font->IsCIDFont() && font->IsVertWriting(); }

bool IsVerticalTextObject(const CPdfiumPageObject* textObject) {
  return textObject && textObject->textState.HasRef() && IsVerticalCIDFont(textObject->textState.GetFont());
}

bool SetTextFont(CPdfiumPageObject* textObject, CPdfiumFont* font) {
  if (!textObject) return false;
  if (textObject->textState.HasRef() && textObject->textState.GetFont() == font) return false;
  // The private copy takes its own reference on the old font, which
  // SetFont then gives back.
  textObject->textState.GetWritable()->SetFont(font);
  return true;
}

void SetTextFontChecked(CPdfiumPageObject* textObject, CPdfiumFont* font) {
  if (font) SetTextFont(textObject, font);
}

CPdfiumFont* AcquireFont(CPdfiumFont* font) {
  CPdfiumPageDataCache* cache = FontCacheOf(font);
  return cache ? cache->AcquireFont(font) : nullptr;
}

void ReleaseFont(CPdfiumFont* font) {
  if (CPdfiumPageDataCache* cache = FontCacheOf(font)) cache->ReleaseFont(font);
}
