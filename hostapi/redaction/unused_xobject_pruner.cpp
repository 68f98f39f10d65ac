/*
 * Deletes XObject entries by object number: an entry goes when its number is in `dropped` and no
 * image or form object in the list reports it. First the list must yield its engine holder, and
 * the holder must use resources of its own. The numbers in use are gathered once, so the list has
 * to be in its final state by then.
 */
#include "hostapi/redaction/unused_xobject_pruner.h"

#include <algorithm>

#include "api/public/pdf_form_object.h"
#include "api/public/pdf_form_xobject.h"
#include "api/public/pdf_image_object.h"
#include "api/public/pdf_image_xobject.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_page_object_main.h"
#include "api/public/pdf_page_object_ref.h"
#include "api/public/pdf_ref.h"
#include "hostapi/pageobjects/page_object_ids.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/page/pdfium_page_objects.h"

namespace {

// Object numbers of the images and forms the list's objects draw.
std::vector<uint32_t> NumbersInUse(IPdfPageObjectList* list) {
  std::vector<uint32_t> used;
  // MoveNext comes before the first GetObject, so the walk counts on GetStart standing ahead of
  // the first object.
  PdfRef<IPdfPageObjectRef> at(list->GetStart());
  while (at && at->MoveNext()) {
    PdfRef<IPdfPageObjectMain> object(at->GetObject());
    if (!object) continue;
    if (object->GetType() == kPdfPageObjectImage) {
      PdfRef<IPdfImageXObject> image(static_cast<IPdfImageObject*>(object.Get())->GetImageXObject());
      if (image) used.push_back(image->GetObjectNumber());
    } else if (object->GetType() == kPdfPageObjectForm) {
      PdfRef<IPdfFormXObject> form(static_cast<IPdfFormObject*>(object.Get())->GetFormXObject());
      if (form) used.push_back(form->GetObjectNumber());
    }
  }
  return used;
}

}  // namespace

void DropUnusedXObjects(IPdfPageObjectList* list, const std::vector<uint32_t>& dropped) {
  if (!list || dropped.empty()) return;
  void* out = nullptr;
  if (!list->QueryInterface(kPageObjectListId, &out) || !out) return;
  auto* holder = static_cast<CPdfiumPageObjects*>(out);
  CPdfiumDictionary* resources = holder->GetResources();
  // The pointers match only when the resources in effect are the dictionary under the holder's own
  // Resources key; removing entries from an inherited one would affect other pages.
  CPdfiumDictionary* own = holder->GetDict() ? holder->GetDict()->GetDictFor("Resources") : nullptr;
  if (!resources || resources != own) return;
  CPdfiumDictionary* xobjects = resources->GetDictFor("XObject");
  if (!xobjects) return;
  const std::vector<uint32_t> used = NumbersInUse(list);
  for (const CPdfiumByteString& key : xobjects->GetKeys()) {
    const CPdfiumObject* value = xobjects->GetObjectFor(key.AsView());
    // A value held directly has no reference number to compare.
    if (!value || !value->IsReference()) continue;
    const uint32_t number = value->AsReference()->GetRefObjNum();
    if (std::find(dropped.begin(), dropped.end(), number) == dropped.end()) continue;
    // With `dropped` {12, 15} and `used` {15}, the entry for 12 is removed and the one for 15
    // stays.
    if (std::find(used.begin(), used.end(), number) != used.end()) continue;
    xobjects->RemoveFor(key.AsView());
  }
}
