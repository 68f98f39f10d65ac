// CPdfDocument: the image-only test, font matching, the trailer and named
// pages, the repaired flag, the save interface and the slots this build leaves unsupported or not
// implemented.

#include <array>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "api/last_error.h"
#include "fonts/font_matcher_chain.h"
#include "fonts/font_substitution.h"
#include "fonts/pdf_font.h"
#include "hostapi/base/engine_font.h"
#include "hostapi/document/font_match_list.h"
#include "hostapi/base/pdf_dictionary.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/base/pdf_optional_content.h"
#include "api/std_wide_string.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "platform/pdf/page/pdfium_page_object.h"

namespace {

// Subtypes of the Artifact marks that the library's own page elements and
// other producers' stamps carry; forms marked so do not count as content.
constexpr std::array<std::string_view, 7> kArtifactSubtypes = {
    "Watermark", "Orvessalta_Artifact", "BatesN", "Background", "Header", "Footer", "Waister"};

// True for a form object marked as one of those artefacts.
bool IsArtifactForm(CPdfiumPageObject* object) {
  if (!object || !object->IsForm()) return false;
  const CPdfiumContentMarks& marks = object->contentMarks;
  for (size_t i = 0; i < marks.CountItems(); ++i) {
    const CPdfiumContentMarkItem& item = marks.GetItem(i);
    // The tag is compared by pointer and length, so the view covers the whole stored tag. Marks
    // with another tag are skipped, and the search goes on, since one object can carry several
    // marks.
    if (std::string_view(item.GetTag().c_str(), item.GetTag().GetLength()) != "Artifact") continue;
    const CPdfiumDictionary* properties = item.GetParam();
    // An Artifact mark without a property dictionary names no subtype, so it cannot match and the
    // next mark is tried.
    if (!properties) continue;
    // The string is kept in a local because the view on the next line points into its characters.
    const CPdfiumByteString subtype = properties->GetNameFor("Subtype");
    const std::string_view name(subtype.c_str(), subtype.GetLength());
    for (std::string_view known : kArtifactSubtypes) {
      if (name == known) return true;
    }
  }
  return false;
}

}  // namespace

bool CPdfDocument::IsImageOnly() {
  // A document that is not loaded answers false, the same value as one that has other content, and
  // the last error is left alone.
  if (!IsLoaded()) return false;
  // The engine does the scan and calls back to IsArtifactForm for the objects to disregard, so a
  // scanned page stamped with a Header form can still pass.
  return engine_.IsImageOnlyDocument(IsArtifactForm);
}

// Without a loaded document or a substitution the runs stay empty and the caller still gets a
// list. Null is returned only when memory runs out.
IPdfList* CPdfDocument::MatchFonts(IPdfWideString* name, IPdfUnknown* font) {
  std::vector<FontMatchRun> runs;
  try {
    std::shared_ptr<CFontSubstitution> substitution =
        IsLoaded() ? GetFontSubstitution(&engine_, kDocumentMatchFlags) : nullptr;
    if (substitution) {
      const std::shared_ptr<CPdfFont> face = CPdfFont::Create(engine_.GetWeakHandle(), GetEngineFont(font), true);
      runs = substitution->FindMatches(ReadWideArgument(name), face);
    }
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  // This allocation stands outside the try block, so it uses the non-throwing form and tests for
  // null instead.
  auto* list = new (std::nothrow) CFontMatchList(&engine_, std::move(runs));
  if (!list) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return list;
}

IPdfDictionary* CPdfDocument::GetTrailer() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!IsLoaded()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  CPdfiumParser* parser = engine_.GetParser();
  // The trailer stays the property of the parser, hence the false ownership flag. A document
  // without a parser passes null on.
  return NewDictionaryObject(parser ? parser->GetTrailer() : nullptr, false);
}

uint32_t CPdfDocument::Unsupported46() {
  SetPdfLastError(PdfErrorCode::kNotSupported);
  return 0;
}

uint32_t CPdfDocument::Unsupported47() {
  SetPdfLastError(PdfErrorCode::kNotSupported);
  return 0;
}

IPdfDictionary* CPdfDocument::GetNamedPages() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!IsLoaded()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  std::unique_ptr<CPdfiumDictionary> named;
  try {
    named = engine_.GetNamedPages();
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  // Ownership leaves the unique pointer here and passes to the new object, which the true flag
  // tells. Keeping the pointer as well would free the dictionary twice.
  return NewDictionaryObject(named.release(), true);
}

bool CPdfDocument::WasRepaired() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return engine_.GetRepaired() != 0;
}

IPdfDocumentSave* CPdfDocument::GetSaveInterface() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The save interface is this same object, so the reference added here belongs to the caller, who
  // must release it.
  AddRef();
  return this;
}

IPdfOptionalContent* CPdfDocument::GetOptionalContent() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewOptionalContent(&engine_);
}
