#include "pdf/writer/reachable_objects.h"

#include <vector>

#include "pdf/model/reachable_objects.h"
#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object.h"

namespace {

bool IsContainer(const CPdfiumObject* object) {
  return object && (object->IsArray() || object->IsDictionary() || object->IsStream());
}

// One container of the copy being mapped, with the position of the next
// value to look at. Dictionaries are gone through by a snapshot of their
// keys, since a mapped null removes its key.
struct MapFrame {
  CPdfiumObject* container;
  std::vector<CPdfiumByteString> keys;
  size_t next = 0;
};

MapFrame MakeFrame(CPdfiumObject* container) {
  MapFrame frame{container, {}, 0};
  if (!container->IsArray()) frame.keys = container->GetDict()->GetKeys();
  return frame;
}

}  // namespace

void WalkReferences(const CWriterObject& start, const std::function<bool(uint32_t)>& seen,
                    const std::function<void(uint32_t)>& visit) {
  if (start.IsVoid()) {
    // A void handle carrying a number stands for a reference to an object
    // that is not there: it is asked about, but there is nothing behind it.
    if (!start.IsReference()) return;
    const uint32_t number = start.GetObjectNumber();
    if (!seen(number)) visit(number);
    return;
  }
  const CPdfiumObject* object = start.GetObject();
  if (!object || !(object->IsReference() || IsContainer(object->GetDirect()))) return;
  WalkReachableObjects(object, seen, visit);
}

CWriterObject MapReferences(const CWriterObject& handle,
                            const std::function<CWriterObject(const CWriterObject&)>& map) {
  if (handle.IsReference()) return map(handle);
  if (!IsContainer(handle.GetResolvedObject())) return handle;
  CWriterObject copy = handle.CloneDirect();
  if (!copy.HasObject()) return CWriterObject();

  std::vector<MapFrame> stack;
  stack.push_back(MakeFrame(copy.GetObject()));
  while (!stack.empty()) {
    MapFrame& frame = stack.back();
    CPdfiumObject* container = frame.container;
    const CWriterObject target = MakeWriterObject(container, false);
    const size_t count = container->IsArray() ? container->AsArray()->GetCount() : frame.keys.size();
    if (frame.next >= count) {
      stack.pop_back();
      continue;
    }
    const size_t at = frame.next++;
    CPdfiumObject* value = container->IsArray() ? container->AsArray()->GetObjectAt(at)
                                                : container->GetDict()->GetObjectFor(frame.keys[at].AsView());
    if (!value) continue;
    if (value->IsReference()) {
      const CWriterObject mapped = map(MakeWriterObject(value, false));
      if (!mapped.HasObject()) return CWriterObject();
      const bool stored = container->IsArray()
                              ? target.SetArrayElement(static_cast<uint32_t>(at), mapped)
                              : target.SetDictElement(frame.keys[at].AsView(), mapped);
      if (!stored) return CWriterObject();
    } else if (IsContainer(value)) {
      // `frame` is not used past this point: the push may move it.
      stack.push_back(MakeFrame(value));
    }
  }
  return copy;
}
