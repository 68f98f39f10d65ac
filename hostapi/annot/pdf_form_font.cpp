/*
 * Wraps platform fonts and their resource names as counted objects for callers. NewFormFont and
 * NewFormFontList build CPdfFormFont entries, and an entry makes a fresh font object through
 * NewFormFontObject whenever GetFont is called. The functions set the last error, so a null font
 * can be told from a failed allocation.
 */
#include "hostapi/annot/pdf_form_font.h"

#include <new>
#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/pdf_field_list.h"
#include "hostapi/annot/pdf_item_list.h"
#include "pdf/annot/engine/form_model.h"
#include "api/std_wide_string.h"
#include "pdf/model/text_object_font.h"
#include "hostapi/pageobjects/pdf_font_object.h"

namespace {

using FormFontList = CPdfItemList<IPdfFormFontList, IPdfFormFontEnumerator, IPdfFormFont*, kPdfFieldListId>;

}  // namespace

IPdfFontObject* CPdfFormFont::GetFont() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewFormFontObject(document_, font_);
}

IPdfByteString* CPdfFormFont::GetNameTag() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewByteStringFromCString(tag_.AsView());
}

IPdfFontObject* NewFormFontObject(CEngineDocument* document, CPdfiumFont* font) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!font) return nullptr;
  if (CPdfiumFont* held = AcquireFont(font)) {
    IPdfFontObject* object = CreateFontObject(document, held, true);
    if (!object) {
      // No object took over the cache reference from AcquireFont, so it is given back here or it
      // would leak.
      ReleaseFont(held);
      SetPdfLastError(PdfErrorCode::kOutOfMemory);
    }
    return object;
  }
  IPdfFontObject* object = CreateFontObject(document, font, false);
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

IPdfFormFont* NewFormFont(CEngineDocument* document, const FormFontEntry& entry) {
  auto* made = new (std::nothrow) CPdfFormFont(document, entry.font, entry.tag);
  SetPdfLastError(made ? PdfErrorCode::kSuccess : PdfErrorCode::kOutOfMemory);
  return made;
}

IPdfFormFontList* NewFormFontList(CEngineDocument* document, const std::vector<FormFontEntry>& entries) {
  std::vector<IPdfFormFont*> fonts;
  bool complete = true;
  for (const FormFontEntry& entry : entries) {
    IPdfFormFont* font = new (std::nothrow) CPdfFormFont(document, entry.font, entry.tag);
    if (!font) complete = false;
    fonts.push_back(font);
  }
  // One failed entry empties the whole list: with three entries and the second one failing, the
  // first and third are released and the list is made without elements.
  if (!complete) {
    for (IPdfFormFont* font : fonts)
      if (font) font->Release();
    fonts.clear();
  }
  // The vector is passed by copy, so fonts still holds the pointers to release if the list cannot
  // be allocated.
  auto* list = new (std::nothrow) FormFontList(fonts);
  if (!list) {
    for (IPdfFormFont* font : fonts)
      if (font) font->Release();
  }
  SetPdfLastError(list && complete ? PdfErrorCode::kSuccess : PdfErrorCode::kOutOfMemory);
  return list;
}
