/*
 * Answers a text made wholly of Dingbats with one shared font. Match tests the characters' range
 * before it asks for the font, so other texts never cause a standard font to be added to the
 * document. GetDingbatsFont remembers only success, so a failed search is repeated on the next
 * call.
 */
#include "fonts/dingbats_font_matcher.h"

#include "fonts/pdf_font.h"
#include "fonts/pdf_font_collection.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"

namespace {

const std::wstring kDingbatsName = L"ZapfDingbats";

}  // namespace

std::shared_ptr<IFontInfo> CDingbatsFontMatcher::Match(const std::wstring& text, const std::shared_ptr<IFontList>&) {
  for (wchar_t c : text) {
    // The unsigned subtraction tests both ends at once: U+27BF gives 191 and passes, U+27C0 gives
    // 192 and fails, and U+0041 wraps to a huge number and fails.
    if (static_cast<uint32_t>(c) - 0x2700u >= 192u) return nullptr;
  }
  std::shared_ptr<IFontInfo> font = GetDingbatsFont();
  if (!font) return nullptr;
  for (wchar_t c : text) {
    if (!font->CanEncode(static_cast<uint32_t>(c))) return nullptr;
  }
  return font;
}

std::shared_ptr<IFontInfo> CDingbatsFontMatcher::GetDingbatsFont() {
  if (dingbats_) return dingbats_;
  if (!fontSource_) return nullptr;
  for (uint64_t i = 0; i < fontSource_->GetCount(); ++i) {
    std::shared_ptr<IFontInfo> entry = fontSource_->GetAt(i);
    if (entry && entry->GetPostScriptName() == kDingbatsName) {
      dingbats_ = entry;
      return dingbats_;
    }
  }
  auto* collection = dynamic_cast<CPdfFontCollection*>(fontSource_.get());
  if (fontSource_->GetListKind() != kFontListDocument || !collection) return nullptr;
  CEngineDocument* owner = collection->GetOwner();
  CPdfiumDocument* document = owner ? owner->GetPdfDocument() : nullptr;
  if (!document) return nullptr;
  CPdfiumFont* platform = CPdfiumPageDataCache::Get(document)->GetStandardFont(
      CPdfiumByteString("ZapfDingbats"), PdfiumStandardFontEncoding::kZapfDingbats);
  // The reference the standard font comes with is handed on to the font
  // object.
  std::shared_ptr<CPdfFont> font = CPdfFont::Create(owner->GetWeakHandle(), platform, false);
  // The font is remembered only once the collection has accepted it; when Add returns -1 the
  // result stays null.
  if (font && fontSource_->Add(font) != -1) dingbats_ = font;
  return dingbats_;
}
