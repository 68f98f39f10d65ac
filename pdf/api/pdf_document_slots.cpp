// CPdfDocument: the image-only test, the named pages, the repaired flag,
// the save interface and the slots this build leaves unsupported or not
// implemented.

#include <array>
#include <memory>
#include <new>
#include <string_view>

#include "api/last_error.h"
#include "pdf/api/pdf_dictionary.h"
#include "pdf/api/pdf_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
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
    if (std::string_view(item.GetTag().c_str(), item.GetTag().GetLength()) != "Artifact") continue;
    const CPdfiumDictionary* properties = item.GetParam();
    if (!properties) continue;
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
  if (!IsLoaded()) return false;
  return engine_.IsImageOnlyDocument(IsArtifactForm);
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
  return NewDictionaryObject(named.release(), true);
}

bool CPdfDocument::WasRepaired() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return engine_.GetRepaired() != 0;
}

IPdfDocumentSave* CPdfDocument::GetSaveInterface() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  AddRef();
  return this;
}

IPdfOptionalContent* CPdfDocument::GetOptionalContent() {
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return nullptr;
}
