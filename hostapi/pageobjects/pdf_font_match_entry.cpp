/*
 * Presents one run of a font match as a reference-counted object for callers. CreateFontMatchEntry
 * builds an entry that borrows the run and keeps its owner referenced, and the getters read the
 * run and wrap what they find in newly made objects.
 */
#include "hostapi/pageobjects/pdf_font_match_entry.h"

#include <new>
#include <string_view>

#include "api/last_error.h"
#include "fonts/font_substitution.h"
#include "fonts/pdf_font.h"
#include "api/std_wide_string.h"
#include "hostapi/pageobjects/pdf_font_object.h"

CPdfFontMatchEntry::CPdfFontMatchEntry(CEngineDocument* document, IPdfUnknown* owner, const FontMatchRun* run)
    : document_(document), owner_(owner), run_(run) {
  if (owner_) owner_->AddRef();
}

CPdfFontMatchEntry::~CPdfFontMatchEntry() {
  if (owner_) owner_->Release();
}

IPdfFontObject* CPdfFontMatchEntry::GetFont() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumFont* font = run_->face ? CPdfFont::GetPlatformFont(run_->face) : nullptr;
  // The run's face keeps the font; the object takes no cache reference.
  return font ? CreateFontObject(document_, font, false) : nullptr;
}

IPdfWideString* CPdfFontMatchEntry::GetName() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewWideStringFromCString(run_->text.ToStdWString());
}

IPdfByteString* CPdfFontMatchEntry::GetByteName() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The length goes with the pointer, so codes that contain a zero byte stay whole; a bare C
  // string would end at the first one.
  return NewByteStringFromCString(std::string_view(run_->bytes.c_str(), run_->bytes.GetLength()));
}

IPdfFontMatch* CreateFontMatchEntry(CEngineDocument* document, IPdfUnknown* owner, const FontMatchRun* run) {
  // The getters read run_ unchecked, so a null run has to be stopped here.
  if (!run) return nullptr;
  auto* entry = new (std::nothrow) CPdfFontMatchEntry(document, owner, run);
  if (!entry) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return entry;
}
