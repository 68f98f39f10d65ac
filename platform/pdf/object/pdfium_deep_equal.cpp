#include "platform/pdf/object/pdfium_deep_equal.h"

#include <set>
#include <utility>
#include <vector>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

using Pair = std::pair<const CPdfiumObject*, const CPdfiumObject*>;

bool SameReference(const CPdfiumObject* a, const CPdfiumObject* b) {
  if (!a->IsReference() || !b->IsReference()) return false;
  const CPdfiumReference* ra = a->AsReference();
  const CPdfiumReference* rb = b->AsReference();
  return ra->GetObjList() == rb->GetObjList() && ra->GetRefObjNum() == rb->GetRefObjNum();
}

bool NumbersEqual(const CPdfiumNumber* a, const CPdfiumNumber* b) {
  if (a->IsInteger() && b->IsInteger()) return a->GetInteger() == b->GetInteger();
  return static_cast<double>(a->GetNumber()) == static_cast<double>(b->GetNumber());
}

// Compares everything but the children of a container and queues those.
bool ShallowEqual(const CPdfiumObject* a, const CPdfiumObject* b, std::vector<Pair>* pending) {
  if (a->GetKind() != b->GetKind()) return false;
  switch (a->GetKind()) {
    case PdfiumObjectKind::kBoolean:
      return a->AsBoolean()->GetValue() == b->AsBoolean()->GetValue();
    case PdfiumObjectKind::kNumber:
      return NumbersEqual(a->AsNumber(), b->AsNumber());
    case PdfiumObjectKind::kString:
      return a->AsString()->GetBytes() == b->AsString()->GetBytes();
    case PdfiumObjectKind::kName:
      return a->AsName()->GetName() == b->AsName()->GetName();
    case PdfiumObjectKind::kNull:
      return true;
    case PdfiumObjectKind::kReference:
      return false;  // resolved before we get here
    case PdfiumObjectKind::kArray: {
      const CPdfiumArray* x = a->AsArray();
      const CPdfiumArray* y = b->AsArray();
      if (x->GetCount() != y->GetCount()) return false;
      for (size_t i = 0; i < x->GetCount(); ++i) pending->emplace_back(x->GetObjectAt(i), y->GetObjectAt(i));
      return true;
    }
    case PdfiumObjectKind::kDictionary: {
      const CPdfiumDictionary* x = a->AsDictionary();
      const CPdfiumDictionary* y = b->AsDictionary();
      if (x->GetCount() != y->GetCount()) return false;
      for (size_t i = 0; i < x->GetCount(); ++i) {
        const CPdfiumObject* other = y->GetObjectFor(x->GetKeyAt(i).AsView());
        if (!other) return false;
        pending->emplace_back(x->GetValueAt(i), other);
      }
      return true;
    }
    case PdfiumObjectKind::kStream: {
      const CPdfiumStream* x = a->AsStream();
      const CPdfiumStream* y = b->AsStream();
      std::vector<uint8_t> dx;
      std::vector<uint8_t> dy;
      if (!x->GetRawData(&dx) || !y->GetRawData(&dy) || dx != dy) return false;
      pending->emplace_back(x->GetDict(), y->GetDict());
      return true;
    }
  }
  return false;
}

}  // namespace

bool PdfiumDeepEqual(const CPdfiumObject* a, const CPdfiumObject* b) {
  std::vector<Pair> pending{{a, b}};
  std::set<Pair> visited;
  while (!pending.empty()) {
    auto [x, y] = pending.back();
    pending.pop_back();
    if (x == y) continue;
    if (!x || !y) return false;
    if (SameReference(x, y)) continue;
    x = x->GetDirect();
    y = y->GetDirect();
    if (!x || !y) return false;
    if (x == y) continue;
    // Containers met again (through a cycle) are taken as equal.
    bool container = x->IsArray() || x->IsDictionary() || x->IsStream();
    if (container && !visited.insert({x, y}).second) continue;
    if (!ShallowEqual(x, y, &pending)) return false;
  }
  return true;
}
