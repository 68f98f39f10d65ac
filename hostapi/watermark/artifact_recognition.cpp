/*
 * Tells artefacts from other page content by reading alone, at three depths. PageMayHoldArtifacts
 * looks only at the page's resources, IsPageArtifactObject at the marks of a parsed page object,
 * and IsArtifactOfKind at the private data in a form's dictionary, the one place here that tells
 * the kinds apart.
 */
#include "hostapi/watermark/artifact_recognition.h"

#include <initializer_list>
#include <string_view>

#include "hostapi/pageobjects/artifact_subtype.h"
#include "hostapi/watermark/page_artifact_element.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"

namespace {

// The dictionary stored under `key`, not the dictionary of a stream.
const CPdfiumDictionary* PlainDictFor(const CPdfiumDictionary* dict, std::string_view key) {
  // A null `dict` gives null, so lookups can be nested without a check between them.
  const CPdfiumObject* object = dict ? dict->GetDirectObjectFor(key) : nullptr;
  return object && object->IsDictionary() ? object->AsDictionary() : nullptr;
}

}  // namespace

bool PageMayHoldArtifacts(const CPdfiumPage* page) {
  if (!page) return true;
  const CPdfiumDictionary* resources = page->GetResources();
  const CPdfiumDictionary* xobjects = resources ? resources->GetDictFor("XObject") : nullptr;
  if (!xobjects) return false;
  for (const CPdfiumByteString& key : xobjects->GetKeys()) {
    const CPdfiumObject* object = xobjects->GetDirectObjectFor(key.AsView());
    if (!object || !object->IsStream()) continue;
    const CPdfiumDictionary* dict = object->GetDict();
    // A missing Subtype counts as a possible form, so doubt leads to a scan and not to an
    // overlooked artefact.
    if (!dict || dict->GetNameFor("Subtype") != "Image") return true;
  }
  return false;
}

bool IsArtifactOfKind(const CPdfiumForm* form, uint32_t kind) {
  if (!form) return false;
  const CPdfiumDictionary* compound = PlainDictFor(PlainDictFor(form->GetDict(), "PieceInfo"), "ADBE_CompoundType");
  if (!compound) return false;
  const CPdfiumObject* entry = compound->GetDirectObjectFor("Private");
  // Stays empty when Private is absent or neither a name nor a string, and then matches no kind.
  std::string name;
  if (entry && (entry->IsName() || entry->IsString())) name = entry->GetString().ToStdString();
  auto any = [&](std::initializer_list<std::string_view> names) {
    for (std::string_view candidate : names) {
      if (name == candidate) return true;
    }
    return false;
  };
  switch (kind) {
    case kBackgroundElement:
      return any({"Background"});
    case kBatesElement:
      return any({"BatesN"});
    case kHeaderFooterElement:
      // ArtifactNameOfContentType answers only "Header" for this kind, but the names of the other
      // two rows are accepted as well.
      return any({"Header", "Footer", "Waister"});
    case kWatermarkElement:
      return any({"Watermark"});
    default:
      return false;
  }
}

bool IsPageArtifactObject(const CPdfiumPageObject* object) {
  if (!object || !object->IsForm()) return false;
  // Must include each Subtype that ArtifactMarkSubtype can return, or objects marked with it would
  // not be recognised again.
  for (std::string_view subtype :
       {"Watermark", "Orvessalta_Artifact", "BatesN", "Background", "Header", "Footer", "Waister"}) {
    if (IsArtifactSubtype(&object->contentMarks, subtype)) return true;
  }
  return false;
}
