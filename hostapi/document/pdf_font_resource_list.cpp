/*
 * Hands out a document's fonts as font objects while keeping the font cache's reference counts
 * balanced. Lookups and additions are done by the resource list, and Wrap turns the resulting
 * engine font into an object that takes over one cache reference. Substitute fonts go round Wrap,
 * because their reference is not the caller's to give back.
 */
#include "hostapi/document/pdf_font_resource_list.h"

#include <string>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/pageobjects/pdf_font_object.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"

namespace {

// Gives back a reference the font cache handed out with an added font.
void GiveBack(CEngineDocument* document, CPdfiumFont* font) {
  CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
  if (pdf && font) CPdfiumPageDataCache::Get(pdf)->ReleaseFont(font);
}

}  // namespace

IPdfFontObject* CPdfFontResourceList::Wrap(CPdfiumFont* font, bool ownsReference) {
  // A null font means that the step before failed, and it passes through without an error being
  // set here.
  if (!font) return nullptr;
  IPdfFontObject* object = CreateFontObject(document_, font, ownsReference);
  // When no object could be made, nobody else would return the reference, and the font would stay
  // in the cache. CreateFontObject must therefore leave the reference untouched when it fails.
  if (!object && ownsReference) GiveBack(document_, font);
  return object;
}

uint32_t CPdfFontResourceList::GetCount() { return fonts_.GetCount(); }

IPdfFontObject* CPdfFontResourceList::GetFont(int32_t index) {
  CPdfiumFont* listed = fonts_.GetFont(index);
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  if (!listed || !pdf) return nullptr;
  // The list's own reference stays with the resource cache; the object
  // takes one of its own so that it outlives a Refresh.
  return Wrap(CPdfiumPageDataCache::Get(pdf)->AcquireFont(listed), true);
}

bool CPdfFontResourceList::RemoveFont(int32_t index) { return fonts_.RemoveFont(index); }

IPdfFontObject* CPdfFontResourceList::AddStandardFont(uint32_t font, uint32_t encoding) {
  return Wrap(fonts_.AddStandardFont(font, encoding), true);
}

IPdfFontObject* CPdfFontResourceList::AddFontFile(IPdfUnknown* fontFile, uint32_t charset, bool vertical) {
  return Wrap(fonts_.AddFontFile(fontFile, charset, vertical), true);
}

IPdfFontObject* CPdfFontResourceList::AddCoreTextFont(void* font, uint32_t charset) {
  return Wrap(fonts_.AddHostFont(font, charset), true);
}

IPdfFontObject* CPdfFontResourceList::CreateSubstituteFont(IPdfWideString* name, uint32_t vertical, uint32_t bold,
                                                           uint32_t italic, uint32_t sample) {
  // The flags are bytes: only their low eight bits count.
  CPdfiumFont* font = fonts_.CreateSubstituteFont(ReadWideArgument(name), (vertical & 0xFF) != 0, (bold & 0xFF) != 0,
                                                  (italic & 0xFF) != 0, sample);
  // The false flag keeps the object from owning a reference, and a failure here needs no GiveBack.
  return CreateFontObject(document_, font, false);
}

IPdfFontObject* CPdfFontResourceList::AddCoreTextCIDFont(void* font, uint32_t vertical) {
  // The whole value counts here, unlike the flags of CreateSubstituteFont: 0x100 means vertical in
  // this method but reads as off there.
  return Wrap(fonts_.AddHostCIDFont(font, vertical != 0), true);
}

bool CPdfFontResourceList::Refresh() { return fonts_.Refresh(); }
