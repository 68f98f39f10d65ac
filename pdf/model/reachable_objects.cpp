#include "pdf/model/reachable_objects.h"

#include <functional>
#include <vector>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"

void WalkReachableObjects(const CPdfiumObject* start, const std::function<bool(uint32_t)>& filter,
                          const std::function<void(uint32_t)>& visitor) {
  if (!filter || !visitor) throw std::bad_function_call();
  std::vector<const CPdfiumObject*> pending;
  if (start) pending.push_back(start);
  while (!pending.empty()) {
    const CPdfiumObject* object = pending.back();
    pending.pop_back();
    if (const CPdfiumReference* ref = object->AsReference()) {
      const uint32_t number = ref->GetRefObjNum();
      if (filter(number)) continue;
      visitor(number);
      CPdfiumObjectList* list = ref->GetObjList();
      if (const CPdfiumObject* target = list ? list->GetOrParseIndirectObject(number) : nullptr) {
        pending.push_back(target);
      }
    } else if (const CPdfiumArray* array = object->AsArray()) {
      for (size_t i = array->GetCount(); i-- > 0;) {
        if (const CPdfiumObject* element = array->GetObjectAt(i)) pending.push_back(element);
      }
    } else if (const CPdfiumDictionary* dict = object->GetDict()) {
      // A dictionary, or the dictionary of a stream.
      for (size_t i = dict->GetCount(); i-- > 0;) {
        if (const CPdfiumObject* value = dict->GetValueAt(i)) pending.push_back(value);
      }
    }
  }
}
