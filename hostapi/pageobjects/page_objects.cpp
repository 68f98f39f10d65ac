/*
 * Makes the public wrapper that fits an engine object's kind, and finds the engine data behind a
 * public object. The way in is CreatePageObject, which maps the kind to a public type and
 * allocates the matching class. The way back is the Query template, which asks for a private id
 * and casts the answer. The pointers it returns are borrowed from the page object and take no
 * reference, so they must not outlive it.
 */
#include "hostapi/pageobjects/page_objects.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/pageobjects/page_object_ids.h"
#include "hostapi/pageobjects/pdf_form_object.h"
#include "hostapi/pageobjects/pdf_image_object.h"
#include "hostapi/pageobjects/pdf_path_object.h"
#include "hostapi/pageobjects/pdf_shading_object.h"
#include "hostapi/pageobjects/pdf_text_object.h"
#include "platform/pdf/page/pdfium_page_object.h"

namespace {

// Engine kinds 1 to 5 and their public type codes.
struct KindRow {
  PdfiumPageObjectKind kind;
  PdfPageObjectType type;
};
constexpr KindRow kKinds[] = {
    {PdfiumPageObjectKind::kText, kPdfPageObjectText},
    {PdfiumPageObjectKind::kPath, kPdfPageObjectPath},
    {PdfiumPageObjectKind::kImage, kPdfPageObjectImage},
    {PdfiumPageObjectKind::kShading, kPdfPageObjectShading},
    {PdfiumPageObjectKind::kForm, kPdfPageObjectForm},
};

// The pointer travels as void*, so T has to be exactly the type stored under that id; the compiler
// cannot check a wrong pairing. Null, or an object that does not know the id, gives null.
template <class T>
T* Query(IPdfUnknown* object, const PdfInterfaceId& id) {
  void* out = nullptr;
  if (!object || !object->QueryInterface(id, &out)) return nullptr;
  return static_cast<T*>(out);
}

}  // namespace

int32_t PublicTypeOfEngineKind(uint32_t kind) {
  // Compares plain numbers, so a kind outside the enum can be passed in and simply finds no row.
  for (const KindRow& row : kKinds) {
    if (static_cast<uint32_t>(row.kind) == kind) return row.type;
  }
  return -1;
}

IPdfPageObjectMain* CreatePageObject(CEngineDocument* document, CPdfiumPageObject* object,
                                     CPdfiumPageObjects* list, bool owned) {
  if (!object) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  IPdfPageObjectMain* made = nullptr;
  // Kinds without a row give -1 and reach the default case.
  switch (PublicTypeOfEngineKind(static_cast<uint32_t>(object->GetKind()))) {
    case kPdfPageObjectText:
      made = new (std::nothrow) CPdfTextObject(document, object, nullptr, owned);
      break;
    case kPdfPageObjectPath:
      made = new (std::nothrow) CPdfPathObject(document, object, nullptr, owned);
      break;
    case kPdfPageObjectImage:
      // Image objects alone receive the list; the other classes are given null in its place.
      made = new (std::nothrow) CPdfImageObject(document, object, list, owned);
      break;
    case kPdfPageObjectShading:
      made = new (std::nothrow) CPdfShadingObject(document, object, nullptr, owned);
      break;
    case kPdfPageObjectForm:
      made = new (std::nothrow) CPdfFormObject(document, object, nullptr, owned);
      break;
    default:
      SetPdfLastError(PdfErrorCode::kLoadFailed);
      return nullptr;
  }
  if (!made) {
    // With no wrapper made, nobody else would destroy an object that was handed over. After this
    // the caller must not use it; an object that is not owned stays untouched.
    if (owned) delete object;
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return made;
}

CPdfiumPageObject* GetEnginePageObject(IPdfUnknown* object) {
  return Query<CPdfiumPageObject>(object, kPageObjectEngineId);
}

bool IsPageObjectOwned(IPdfUnknown* object) {
  const bool* owned = Query<bool>(object, kPageObjectOwnedId);
  // False means either not owned or not a library page object; use GetEnginePageObject to tell the
  // two apart.
  return owned && *owned;
}

// Writes straight into the flag that the core's destructor reads. Clear it when something else,
// such as a list, takes over the engine object, or it would be deleted twice. Null and foreign
// objects are ignored.
void SetPageObjectOwned(IPdfUnknown* object, bool owned) {
  if (bool* flag = Query<bool>(object, kPageObjectOwnedId)) *flag = owned;
}

// The result points into the live object, so writing through it changes that object. The same
// holds for the clip path and content marks below.
CPdfiumGraphicStates* GetEngineGraphicStates(IPdfUnknown* object) {
  return Query<CPdfiumGraphicStates>(object, kPageObjectStatesId);
}

CPdfiumClipPath* GetEngineClipPath(IPdfUnknown* object) { return Query<CPdfiumClipPath>(object, kPageObjectClipId); }

CPdfiumContentMarks* GetEngineContentMarks(IPdfUnknown* object) {
  return Query<CPdfiumContentMarks>(object, kPageObjectMarksId);
}
