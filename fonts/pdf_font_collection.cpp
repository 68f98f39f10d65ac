/*
 * Keeps one document font per key text, so that asking twice for the same face gives one font
 * resource. A lookup turns the object into its key, follows the alias map for face descriptions,
 * then walks the sorted map. Add runs that lookup first and makes a font only on a miss, then
 * records the alias that lets the next lookup of the same face hit. Positions are ranks in key
 * order, so adding a font can shift positions handed out earlier.
 */
#include "fonts/pdf_font_collection.h"

#include "fonts/system/wide_text.h"
#include "fonts/charset_tables.h"
#include "fonts/core_text_font_face.h"
#include "fonts/font_name_helpers.h"
#include "fonts/pdf_font.h"
#include "fonts/system_font_resources.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"

namespace {

constexpr double kResourceFontSize = 24.0;

}  // namespace

std::shared_ptr<CPdfFontCollection> GetFontCollection(CEngineDocument* document) {
  if (!document) return nullptr;
  if (!document->GetFontCollection()) document->SetFontCollection(std::make_shared<CPdfFontCollection>(document));
  return document->GetFontCollection();
}

std::wstring BuildFontKeyText(const std::shared_ptr<IFontInfo>& font) { return BuildFontKeyText(font.get()); }

// An unnamed font still gets the separators and the later parts, so an empty key means a null font
// and nothing else.
std::wstring BuildFontKeyText(IFontInfo* font) {
  if (!font) return {};
  std::wstring key;
  if (font->GetFontType() == kFontTypeType3) {
    CPdfiumFont* platform = CPdfFont::GetPlatformFont(font);
    // A Type 3 font need not carry a base name, so its object number tells it apart; that number
    // is unique only within one document.
    if (platform && platform->GetFontDict()) key = std::to_wstring(platform->GetFontDict()->GetObjNum());
  } else {
    key = font->GetFaceName();
    ReplaceAllWide(&key, L" ", L"");
  }
  auto wide = [](const std::string& text) { return std::wstring(text.begin(), text.end()); };
  key += L"|" + wide(FontTypeName(font->GetFontType()));
  std::wstring style = font->IsBold() ? L"Bold" : L"";
  // Bold and italic together give "Bold,Italic", italic alone "Italic".
  if (font->IsItalic()) style += style.empty() ? L"Italic" : L",Italic";
  if (style.empty()) style = L"Normal";
  key += L"|" + style;
  key += font->IsVertical() ? L"|VerticalWriting" : L"|HorizalWriting";
  key += font->IsEmbedded() ? L"|Embedded" : L"|NoEmbedded";
  key += L"|" + wide(CharsetName(font->GetCharset()));
  return key;
}

CPdfiumFont* CreateStandardFont(const std::wstring& name, CPdfiumDocument* document) {
  if (!document) return nullptr;
  const std::string utf8 = Utf8FromWide(name);
  // ZapfDingbats holds symbols under its own built-in codes, which WinAnsi would map to the wrong
  // glyphs.
  const PdfiumStandardFontEncoding encoding =
      utf8 == "ZapfDingbats" ? PdfiumStandardFontEncoding::kBuiltin : PdfiumStandardFontEncoding::kWinAnsi;
  return CPdfiumPageDataCache::Get(document)->GetStandardFont(CPdfiumByteString(utf8), encoding);
}

std::shared_ptr<CPdfFont> MakePdfFontForFace(const std::shared_ptr<IFontInfo>& font, CEngineDocument* document,
                                             uint32_t charset) {
  if (!font || !document || !document->GetPdfDocument()) return nullptr;
  CPdfiumDocument* pdf = document->GetPdfDocument();
  if (!font->IsFace()) {
    CPdfiumFont* platform = CPdfFont::GetPlatformFont(font);
    // A platform font belongs to the document it was loaded from, so one from another document is
    // refused rather than shared.
    if (!platform || platform->GetDocument() != pdf) return nullptr;
    return std::dynamic_pointer_cast<CPdfFont>(font);
  }
  CPdfiumFont* made = nullptr;
  if (font->GetKind() == kFontKindCoreTextFace) {
    const std::string utf8 = Utf8FromWide(font->GetPostScriptName());
    CTFontRef systemFont = utf8.empty() ? nullptr : CreateCTFontFromName(utf8, kResourceFontSize);
    if (!systemFont) return nullptr;
    made = charset != 0 ? AddSystemFontForCharsetToDocument(pdf, systemFont, font->IsVertical(), charset)
                        : AddSystemFontToDocument(pdf, systemFont, font->IsVertical());
  } else if (IsBase14Name(font->GetFaceName())) {
    made = CreateStandardFont(font->GetFaceName(), pdf);
  }
  // The maker's reference is handed over here, hence false; passing true would take a second one.
  return made ? CPdfFont::Create(document->GetWeakHandle(), made, false) : nullptr;
}

std::wstring CPdfFontCollection::ResolveKey(const std::shared_ptr<IFontInfo>& font) const {
  if (!font) return {};
  std::wstring key = BuildFontKeyText(font);
  if (!font->IsFace()) return key;
  // One step is enough, because an alias points straight at the key of a stored font.
  auto alias = aliases_.find(key);
  return alias == aliases_.end() ? key : alias->second;
}

std::shared_ptr<IFontInfo> CPdfFontCollection::GetAt(uint64_t index) {
  if (index >= fonts_.size()) return nullptr;
  auto it = fonts_.begin();
  std::advance(it, static_cast<std::ptrdiff_t>(index));
  return it->second;
}

int64_t CPdfFontCollection::IndexOf(const std::shared_ptr<IFontInfo>& font) {
  const std::wstring key = ResolveKey(font);
  if (key.empty()) return -1;
  int64_t index = 0;
  for (const auto& entry : fonts_) {
    if (entry.first == key) return index;
    ++index;
  }
  return -1;
}

int64_t CPdfFontCollection::Add(const std::shared_ptr<IFontInfo>& font) {
  const int64_t found = IndexOf(font);
  if (found != -1) return found;
  std::shared_ptr<CPdfFont> made = MakePdfFontForFace(font, owner_, 0);
  if (!made) return -1;
  // The made font can differ from the face in type, embedding or charset, so its key is built
  // afresh instead of reusing the face's.
  const std::wstring key = BuildFontKeyText(made);
  if (key.empty()) return -1;
  fonts_[key] = made;
  const std::wstring own = BuildFontKeyText(font);
  // Without this alias a face whose key differs from the made font's would miss on each Add and
  // get another font resource.
  if (own != key) aliases_[own] = key;
  return IndexOf(font);
}

std::shared_ptr<CPdfFont> CPdfFontCollection::MakeFont(const std::shared_ptr<IFontInfo>& font, uint32_t charset) {
  return MakePdfFontForFace(font, owner_, charset);
}

std::shared_ptr<CPdfFont> CPdfFontCollection::AddStandardFont(const std::wstring& name) {
  if (!owner_) return nullptr;
  CPdfiumFont* platform = CreateStandardFont(name, owner_->GetPdfDocument());
  std::shared_ptr<CPdfFont> font = CPdfFont::Create(owner_->GetWeakHandle(), platform, false);
  // If the key is already listed, Add leaves that entry in place, and the caller still receives
  // the object made here.
  if (font) Add(font);
  return font;
}
