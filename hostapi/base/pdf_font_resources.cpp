/*
 * Lists the fonts in a document's resource cache and adds new ones to it. GetCount collects the
 * font entries on its first call, and the other list methods then work on the cache by index. The
 * adding methods check their input, fetch the platform document, have the platform build the font
 * and hand the result to Listed, which records it in the cache. CreateSubstituteFont stands apart:
 * it describes a face, asks the document's substitution for a match and returns that font
 * unlisted.
 */
#include "hostapi/base/pdf_font_resources.h"

#include <memory>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "fonts/charset_tables.h"
#include "fonts/font_face.h"
#include "fonts/font_substitution.h"
#include "fonts/pdf_font.h"
#include "fonts/system_font_resources.h"
#include "hostapi/base/pdf_font_file.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/pdf_resource_cache.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/sysfonts/font_lookup.h"

namespace {

// The names of the public values 0 to 13.
constexpr const char* kStandardNames[] = {
    "Courier",   "Courier-Bold",          "Courier-Oblique", "Courier-BoldOblique", "Helvetica",
    "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique", "Times-Roman", "Times-Bold",
    "Times-Italic", "Times-BoldItalic",   "Symbol",          "ZapfDingbats"};

// Match flags of the document substitution a substitute font is asked of.
constexpr uint32_t kSubstituteMatchFlags = 1314;

}  // namespace

// A null document leaves the cache null as well. The listing methods test the cache and the adding
// methods test the document, so such an object has a count of 0 and adds nothing.
CPdfFontResources::CPdfFontResources(CEngineDocument* document)
    : document_(document), cache_(document ? document->GetResourceCache() : nullptr) {}

uint32_t CPdfFontResources::GetCount() {
  if (!cache_) return 0;
  if (!collected_) Refresh();
  return static_cast<uint32_t>(cache_->GetFontCount());
}

// Does not collect first: before GetCount or Refresh has run, the index applies to whatever the
// cache already holds.
CPdfiumFont* CPdfFontResources::GetFont(int32_t index) { return cache_ ? cache_->GetFont(index) : nullptr; }

bool CPdfFontResources::RemoveFont(int32_t index) {
  if (!cache_ || index < 0 || index >= cache_->GetFontCount()) return false;
  cache_->RemoveFont(index);
  return true;
}

// The flag belongs to this object, not to the cache, so a second object over the same document
// collects again on its own first count.
bool CPdfFontResources::Refresh() {
  if (cache_) cache_->CollectResources("Font");
  collected_ = true;
  return true;
}

// Takes null from a failed creation and passes it on without touching the list, so callers can
// wrap the creating call directly.
CPdfiumFont* CPdfFontResources::Listed(CPdfiumFont* font) {
  if (font && cache_) cache_->AddFont(font);
  return font;
}

CPdfiumFont* CPdfFontResources::AddStandardFont(uint32_t font, uint32_t encoding) {
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  // This bound protects the index into kStandardNames below. Font 5 with encoding 1, for example,
  // gives Helvetica-Bold in WinAnsi.
  if (!pdf || font > kPdfZapfDingbats || encoding > 2) return nullptr;
  const PdfiumStandardFontEncoding platform = encoding == 1   ? PdfiumStandardFontEncoding::kWinAnsi
                                              : encoding == 2 ? PdfiumStandardFontEncoding::kMacRoman
                                                              : PdfiumStandardFontEncoding::kStandard;
  return Listed(
      CPdfiumPageDataCache::Get(pdf)->GetStandardFont(CPdfiumByteString(std::string(kStandardNames[font])), platform));
}

CPdfiumFont* CPdfFontResources::AddFontFile(IPdfUnknown* fontFile, uint32_t charset, bool vertical) {
  CPdfiumFontFile* program = GetEngineFontFile(fontFile);
  if (!program) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  // A missing platform document takes the same path as a failed add, so both end in kLoadFailed.
  CPdfiumFont* font = pdf ? AddPlatformFontToDocument(pdf, program, charset, vertical) : nullptr;
  if (!font) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  return Listed(font);
}

CPdfiumFont* CPdfFontResources::AddHostFont(void* handle, uint32_t charset) {
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  const CTFontRef font = sysfonts::FontFromHostHandle(handle);
  if (!pdf || !font) return nullptr;
  // The charset matters for CJK values only; for others it is dropped and a simple font is added.
  return Listed(IsCjkCharset(charset) ? AddSystemFontForCharsetToDocument(pdf, font, false, charset)
                                      : AddSystemFontToDocument(pdf, font, false));
}

CPdfiumFont* CPdfFontResources::AddHostCIDFont(void* handle, bool vertical) {
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  const CTFontRef font = sysfonts::FontFromHostHandle(handle);
  if (!pdf || !font) return nullptr;
  return Listed(AddCIDFontType0ToDocument(pdf, font, vertical));
}

CPdfiumFont* CPdfFontResources::CreateSubstituteFont(const std::wstring& name, bool vertical, bool bold, bool italic,
                                                     uint32_t sample) {
  const std::shared_ptr<CFontSubstitution> substitution = GetFontSubstitution(document_, kSubstituteMatchFlags);
  if (!substitution || name.empty()) return nullptr;
  const std::shared_ptr<CFontFace> face = CFontFace::Create();
  if (!face) return nullptr;
  face->SetFamilyName(name);
  face->SetFullName(name);
  // The charset is derived from the sample character, so the match favours fonts for that
  // character's script.
  face->SetCharset(GetCharsetForUnicode(static_cast<int32_t>(sample)));
  face->SetFaceName(name);
  face->SetPostScriptName(name);
  face->SetVertical(vertical);
  face->SetBold(bold);
  face->SetItalic(italic);
  const std::vector<FontMatchRun> runs = substitution->FindMatches(std::wstring(1, static_cast<wchar_t>(sample)), face);
  // Searches from the last run back and takes the first one with a face; runs without a face are
  // passed over.
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    if (it->face) return CPdfFont::GetPlatformFont(it->face);
  }
  return nullptr;
}
