#include "platform/pdf/font/pdfium_font_page_data.h"

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_standard_fonts.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"

namespace {

// The Encoding name a standard font dictionary carries; empty for none.
const char* EncodingName(PdfiumStandardFontEncoding encoding) {
  switch (encoding) {
    case PdfiumStandardFontEncoding::kWinAnsi: return "WinAnsiEncoding";
    case PdfiumStandardFontEncoding::kMacRoman: return "MacRomanEncoding";
    default: return "";
  }
}

}  // namespace

CPdfiumFontPageData::CPdfiumFontPageData(CPdfiumDocument* document) : CPdfiumPageData(document) {}

CPdfiumFontPageData::~CPdfiumFontPageData() = default;

CPdfiumFontPageData* CPdfiumFontPageData::FromDocument(CPdfiumDocument* document) {
  if (!document) return nullptr;
  CPdfiumPageData* current = document->GetPageData();
  if (auto* fonts = dynamic_cast<CPdfiumFontPageData*>(current)) return fonts;
  auto replacement = std::make_unique<CPdfiumFontPageData>(document);
  for (int i = current ? current->GetParsedPageCount() : 0; i > 0; --i) replacement->AddParsedPage();
  CPdfiumFontPageData* result = replacement.get();
  document->SetPageData(std::move(replacement));
  return result;
}

CPdfiumFont* CPdfiumFontPageData::GetFont(CPdfiumDictionary* fontDict) {
  if (!fontDict) return nullptr;
  auto found = fonts_.find(fontDict);
  if (found != fonts_.end()) {
    ++found->second.refs;
    return found->second.font.get();
  }
  std::unique_ptr<CPdfiumFont> font = CPdfiumFont::Create(GetDocument(), fontDict);
  if (!font) return nullptr;
  CPdfiumFont* result = font.get();
  fonts_.emplace(fontDict, Entry{std::move(font), 1});
  return result;
}

CPdfiumFont* CPdfiumFontPageData::AcquireFont(const CPdfiumDictionary* fontDict) {
  auto found = fonts_.find(fontDict);
  if (found == fonts_.end()) return nullptr;
  ++found->second.refs;
  return found->second.font.get();
}

void CPdfiumFontPageData::ReleaseFont(const CPdfiumDictionary* fontDict) {
  auto found = fonts_.find(fontDict);
  if (found == fonts_.end()) return;
  if (--found->second.refs <= 0) fonts_.erase(found);
}

CPdfiumFont* CPdfiumFontPageData::GetStandardFont(const CPdfiumByteString& name,
                                                  PdfiumStandardFontEncoding encoding) {
  if (CPdfiumStandardFonts::GetNumber(name.AsView()) < 0 || !GetDocument()) return nullptr;
  std::string_view encodingName = EncodingName(encoding);
  for (auto& [dict, entry] : fonts_) {
    if (dict->GetNameFor("Subtype") == "Type1" && dict->GetNameFor("BaseFont") == name &&
        !dict->KeyExist("FontDescriptor") && dict->GetNameFor("Encoding") == encodingName) {
      ++entry.refs;
      return entry.font.get();
    }
  }
  auto* dict = GetDocument()->NewIndirect<CPdfiumDictionary>();
  if (!dict) return nullptr;
  dict->SetNewFor<CPdfiumName>("Type", "Font");
  dict->SetNewFor<CPdfiumName>("Subtype", "Type1");
  dict->SetNewFor<CPdfiumName>("BaseFont", name);
  if (!encodingName.empty()) dict->SetNewFor<CPdfiumName>("Encoding", CPdfiumByteString(encodingName));
  return GetFont(dict);
}

int CPdfiumFontPageData::GetFontRefCount(const CPdfiumDictionary* fontDict) const {
  auto found = fonts_.find(fontDict);
  return found == fonts_.end() ? 0 : found->second.refs;
}

void CPdfiumFontPageData::ClearCaches(bool force) {
  if (force) {
    fonts_.clear();
    return;
  }
  std::erase_if(fonts_, [](const auto& item) { return item.second.refs <= 0; });
}
