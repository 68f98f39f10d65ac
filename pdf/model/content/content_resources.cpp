#include "pdf/model/content/content_resources.h"

#include <unordered_set>
#include <vector>

#include "pdf/model/content/content_limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {

class CNestedObjectWalk {
 public:
  CNestedObjectWalk(CPdfiumDocument* document, bool includeDictionaries)
      : document_(document), includeDictionaries_(includeDictionaries) {}

  void Visit(CPdfiumObject* object, int depth) {
    if (!object || depth > content_limits::kMaxNestedObjectDepth) return;
    if (CPdfiumReference* reference = object->AsReference()) object = reference->GetTarget();
    if (!object || !visited_.insert(object).second || visited_.size() > content_limits::kMaxNestedObjectVisits) return;
    if (CPdfiumArray* array = object->AsArray()) {
      for (size_t i = 0; i < array->GetCount(); ++i) {
        if (CPdfiumObject* made = Convert(array->GetObjectAt(i))) {
          array->SetAt(i, made, document_);
          Visit(made, depth + 1);
        } else {
          Visit(array->GetObjectAt(i), depth + 1);
        }
      }
      return;
    }
    CPdfiumDictionary* dict = object->IsStream() ? object->AsStream()->GetDict() : object->AsDictionary();
    if (!dict) return;
    for (size_t i = 0; i < dict->GetCount(); ++i) {
      CPdfiumObject* value = dict->GetValueAt(i);
      if (CPdfiumObject* made = Convert(value)) {
        dict->SetFor(dict->GetKeyAt(i).AsView(), made, document_);
        Visit(made, depth + 1);
      } else {
        Visit(value, depth + 1);
      }
    }
  }

 private:
  // A new indirect copy of a direct object that must become indirect; null
  // for any other.
  CPdfiumObject* Convert(CPdfiumObject* value) {
    if (!value || !value->IsDirect()) return nullptr;
    if (!value->IsStream() && !(includeDictionaries_ && value->IsDictionary())) return nullptr;
    std::unique_ptr<CPdfiumObject> copy = value->Clone();
    CPdfiumObject* raw = copy.get();
    return document_->AddIndirectObject(std::move(copy)) ? raw : nullptr;
  }

  CPdfiumDocument* document_;
  bool includeDictionaries_;
  std::unordered_set<const CPdfiumObject*> visited_;
};

}  // namespace

const char* GetBlendModeName(int number) {
  switch (number) {
    case 1: return "Multiply";
    case 2: return "Screen";
    case 3: return "Overlay";
    case 4: return "Darken";
    case 5: return "Lighten";
    case 6: return "ColorDodge";
    case 7: return "ColorBurn";
    case 8: return "HardLight";
    case 9: return "SoftLight";
    case 10: return "Difference";
    case 11: return "Exclusion";
    case 21: return "Hue";
    case 22: return "Saturation";
    case 23: return "Color";
    case 24: return "Luminosity";
    default: return "Normal";
  }
}

void MakeNestedObjectsIndirect(CPdfiumDocument* document, CPdfiumObject* object, bool includeDictionaries) {
  if (!document || !object) return;
  CNestedObjectWalk(document, includeDictionaries).Visit(object, 0);
}

void PrepareNestedResourceObjects(CPdfiumDocument* document, CPdfiumObject* object, std::string_view typeName) {
  if (!document || !object) return;
  if (typeName == "XObject") {
    CPdfiumDictionary* dict = object->GetDict();
    if (dict && dict->GetNameFor("Subtype") == "Image") {
      CPdfiumObject* space = dict->GetDirectObjectFor("ColorSpace");
      if (space && !space->IsDirect()) dict->SetFor("ColorSpace", space, document);
    }
  }
  const bool dictionaries = typeName == "Font" || typeName == "Pattern" || typeName == "Shading" ||
                            typeName == "Properties";
  MakeNestedObjectsIndirect(document, object, dictionaries);
}
