/*
 * Strips objects from the layers of a render context before it is drawn. Both entry points swap
 * each layer's holder for a copy and hand that copy to one recursive walk, which unlinks what a
 * predicate picks. They differ in the predicate and in when the walk ends: text removal goes
 * through everything, while listed objects are searched one at a time up to the first hit.
 */
#include "layout/pipeline/render_layers.h"

#include <algorithm>
#include <functional>

#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/render/pdfium_render_context.h"

namespace {

// Compares by pointer identity, so an equal but distinct object does not count as kept.
bool IsKept(const CPdfiumRenderContext& context, const CPdfiumPageObject* object) {
  const std::vector<CPdfiumPageObject*>& keep = context.GetKeepList();
  return std::find(keep.begin(), keep.end(), object) != keep.end();
}

// Unlinks every object of `objects` (forms searched) that `remove` picks;
// stops after the first when `firstOnly`. True when something went.
bool UnlinkObjects(CPdfiumPageObjects* objects, const std::function<bool(const CPdfiumPageObject*)>& remove,
                   bool firstOnly) {
  bool removed = false;
  PdfiumObjectPosition position = objects->GetHeadPosition();
  while (position) {
    // The next position is read before the current one can be unlinked, since the walk could not
    // continue from a removed entry.
    PdfiumObjectPosition next = CPdfiumPageObjects::GetNextPosition(position);
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(position);
    // The predicate is asked about a form object before its contents: a picked form goes as a
    // whole, and only one that stays is searched inside.
    if (object && remove(object)) {
      objects->Unlink(position);
      if (firstOnly) return true;
      removed = true;
    } else if (CPdfiumFormObject* form = object ? object->AsForm() : nullptr) {
      if (form->GetForm() && UnlinkObjects(form->GetForm(), remove, firstOnly)) {
        if (firstOnly) return true;
        removed = true;
      }
    }
    position = next;
  }
  return removed;
}

}  // namespace

void RemoveTextObjectsFromLayers(CPdfiumRenderContext& context) {
  auto isText = [&context](const CPdfiumPageObject* object) { return object->IsText() && !IsKept(context, object); };
  for (size_t layer = 0; layer < context.GetLayerCount(); ++layer) {
    if (CPdfiumPageObjects* copy = context.ReplaceLayerHolder(layer)) UnlinkObjects(copy, isText, false);
  }
}

void RemoveListedObjectsFromLayers(CPdfiumRenderContext& context, const std::vector<CPdfiumPageObject*>& objects) {
  // Leaving here keeps the layers on their present holders, as nothing would be removed from the
  // copies.
  if (objects.empty()) return;
  for (size_t layer = 0; layer < context.GetLayerCount(); ++layer) {
    CPdfiumPageObjects* copy = context.ReplaceLayerHolder(layer);
    if (!copy) continue;
    for (CPdfiumPageObject* listed : objects) {
      if (!listed || IsKept(context, listed)) continue;
      // A fresh walk starts for each listed object, so the order of the list need not follow the
      // order of the layer.
      UnlinkObjects(copy, [listed](const CPdfiumPageObject* object) { return object == listed; }, true);
    }
  }
}
