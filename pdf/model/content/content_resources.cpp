/*
 * Finds, builds and names the resources that written page content refers to. For graphics states,
 * ExtGStateParams takes six parameters from an object's state, Differences turns what changed into
 * a bit mask, and that mask decides whether an existing dictionary fits and what a new one holds.
 * AddNewResource gives an object its place in the document, moves nested streams out into objects
 * of their own and enters it under a free name. Bit k of the mask, case k of EntryAgrees and
 * kExtGStateKeys[k] must stay in the same order.
 */
#include "pdf/model/content/content_resources.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "pdf/model/content/content_limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_deep_equal.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_general_state.h"

namespace {

// Makes the streams nested in one resource indirect, and its dictionaries on request, working from
// the outside in. visited_ carries over between calls, so each resource gets a walk of its own.
class CNestedObjectWalk {
 public:
  CNestedObjectWalk(CPdfiumDocument* document, bool includeDictionaries)
      : document_(document), includeDictionaries_(includeDictionaries) {}

  void Visit(CPdfiumObject* object, int depth) {
    if (!object || depth > content_limits::kMaxNestedObjectDepth) return;
    if (CPdfiumReference* reference = object->AsReference()) object = reference->GetTarget();
    // The visited set ends cycles, such as a child pointing back to its parent, and has a shared
    // object walked once. The size test follows the insertion, so 100000 objects are walked and
    // the next one is refused.
    if (!object || !visited_.insert(object).second || visited_.size() > content_limits::kMaxNestedObjectVisits) return;
    if (CPdfiumArray* array = object->AsArray()) {
      for (size_t i = 0; i < array->GetCount(); ++i) {
        CPdfiumObject* made = MustBecomeIndirect(array->GetObjectAt(i)) ? array->MakeIndirectAt(i, document_) : nullptr;
        // The walk goes on inside the object just moved out; where nothing was moved, it takes the
        // element that stands in the array.
        Visit(made ? made : array->GetObjectAt(i), depth + 1);
      }
      return;
    }
    CPdfiumDictionary* dict = object->IsStream() ? object->AsStream()->GetDict() : object->AsDictionary();
    if (!dict) return;
    for (size_t i = 0; i < dict->GetCount(); ++i) {
      CPdfiumObject* value = dict->GetValueAt(i);
      CPdfiumObject* made = MustBecomeIndirect(value) ? dict->MakeIndirectFor(dict->GetKeyAt(i).AsView(), document_) : nullptr;
      Visit(made ? made : value, depth + 1);
    }
  }

 private:
  // True for a direct stream, and a direct dictionary when those are
  // asked for. It is moved into the document as it is, not copied: forms,
  // patterns and fonts loaded from it keep pointing at their dictionaries.
  bool MustBecomeIndirect(const CPdfiumObject* value) const {
    if (!value || !value->IsDirect()) return false;
    return value->IsStream() || (includeDictionaries_ && value->IsDictionary());
  }

  CPdfiumDocument* document_;
  bool includeDictionaries_;
  std::unordered_set<const CPdfiumObject*> visited_;
};

}  // namespace

// Unlisted numbers, such as 0 or 12 to 20, come out as Normal.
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
  // For these kinds nested dictionaries move out as well; for the others only streams do, and
  // direct dictionaries stay in place.
  const bool dictionaries = typeName == "Font" || typeName == "Pattern" || typeName == "Shading" ||
                            typeName == "Properties";
  MakeNestedObjectsIndirect(document, object, dictionaries);
}

ExtGStateParams ExtGStateParams::Of(const CPdfiumGeneralState& state) {
  ExtGStateParams params;
  // A state without data keeps the struct's default values, and an empty blend name keeps the
  // default name.
  if (const CPdfiumGeneralStateData* data = state.GetObject()) {
    params.strokeAdjust = data->strokeAdjust;
    params.blend = static_cast<int>(data->blendType);
    if (!data->blendModeName.IsEmpty()) params.blendName = data->blendModeName;
    params.softMask = data->softMask;
    params.strokeAlpha = data->strokeAlpha;
    params.fillAlpha = data->fillAlpha;
    params.alphaSource = data->alphaSource;
  }
  return params;
}

// Bits 1, 2, 4, 8, 16 and 32 stand for SA, BM, SMask, CA, ca and AIS. If just the blend mode and
// the fill alpha differ, the result is 2 | 16 = 18.
unsigned ExtGStateParams::Differences(const ExtGStateParams& other, bool blendByName) const {
  unsigned bits = 0;
  if (strokeAdjust != other.strokeAdjust) bits |= 1;
  if (blendByName ? blendName != other.blendName : blend != other.blend) bits |= 2;
  // Masks are compared by address here, so two equal copies count as a change; EntryAgrees
  // compares their content.
  if (softMask != other.softMask) bits |= 4;
  if (strokeAlpha != other.strokeAlpha) bits |= 8;
  if (fillAlpha != other.fillAlpha) bits |= 16;
  if (alphaSource != other.alphaSource) bits |= 32;
  return bits;
}

namespace {

bool EntryAgrees(const CPdfiumDictionary& dict, size_t index, const ExtGStateParams& wanted, bool blendByName) {
  const CPdfiumObject* value = dict.GetDirectObjectFor(kExtGStateKeys[index]);
  // A missing key agrees with any value; ExtGStateEntryFits rejects it separately when the key has
  // to be set.
  if (!value) return true;
  switch (index) {
    case 0:
      return value->IsBoolean() && value->AsBoolean()->GetValue() == wanted.strokeAdjust;
    case 1: {
      const CPdfiumObject* name = value->IsArray() ? value->AsArray()->GetDirectObjectAt(0) : value;
      if (!name || !name->IsName()) return false;
      return blendByName ? name->GetString() == wanted.blendName
                         : static_cast<int>(PdfiumBlendModeFromName(name->GetString().AsView())) == wanted.blend;
    }
    case 2:
      if (value->IsName()) return value->GetString() == "None" && !wanted.softMask;
      return wanted.softMask && (value == wanted.softMask || PdfiumDeepEqual(value, wanted.softMask));
    case 3:
      return value->IsNumber() && value->GetNumber() == wanted.strokeAlpha;
    case 4:
      return value->IsNumber() && value->GetNumber() == wanted.fillAlpha;
    default:
      return value->IsBoolean() && value->AsBoolean()->GetValue() == wanted.alphaSource;
  }
}

}  // namespace

bool ExtGStateEntryFits(const CPdfiumDictionary& dict, const ExtGStateParams& wanted, unsigned changes,
                        bool blendByName) {
  // Reusing a resource that sets more (a line width, a transfer function)
  // would change what the following objects are drawn with.
  for (size_t i = 0; i < dict.GetCount(); ++i) {
    const std::string_view key = dict.GetKeyAt(i).AsView();
    if (key == "Type") continue;
    bool known = false;
    for (const char* six : kExtGStateKeys) known |= key == six;
    if (!known) return false;
  }
  // Keys outside changes must agree too, since the dictionary would set them. For changes 16 and a
  // fill alpha of 0.5, {ca 0.5} fits, {ca 0.5, BM Multiply} fits just when Multiply is wanted, and
  // an empty dictionary fails for lack of ca.
  for (size_t k = 0; k < 6; ++k) {
    if (!EntryAgrees(dict, k, wanted, blendByName)) return false;
    if ((changes & (1u << k)) && !dict.KeyExist(kExtGStateKeys[k])) return false;
  }
  return true;
}

std::unique_ptr<CPdfiumDictionary> MakeExtGStateDict(const ExtGStateParams& wanted, unsigned changes,
                                                     bool blendByName) {
  auto dict = std::make_unique<CPdfiumDictionary>();
  if (changes & 1) dict->SetNewFor<CPdfiumBoolean>("SA", wanted.strokeAdjust);
  if (changes & 2) {
    dict->SetNewFor<CPdfiumName>("BM", blendByName ? wanted.blendName : CPdfiumByteString(GetBlendModeName(wanted.blend)));
  }
  if (changes & 4) {
    if (wanted.softMask) {
      dict->SetFor("SMask", wanted.softMask->Clone());
    } else {
      // Leaving the key out would keep an earlier mask in force, so having no mask must be written
      // as None.
      dict->SetNewFor<CPdfiumName>("SMask", "None");
    }
  }
  if (changes & 8) dict->SetNewFor<CPdfiumNumber>("CA", wanted.strokeAlpha);
  if (changes & 16) dict->SetNewFor<CPdfiumNumber>("ca", wanted.fillAlpha);
  if (changes & 32) dict->SetNewFor<CPdfiumBoolean>("AIS", wanted.alphaSource);
  return dict;
}

uint32_t* ResourceNameCounters::For(std::string_view typeName) {
  if (typeName == "Font") return &font;
  if (typeName == "XObject") return &xobject;
  if (typeName == "ColorSpace") return &colorSpace;
  if (typeName == "Pattern" || typeName == "Shading") return &pattern;
  return &other;
}

// The counter stays on the returned number, so the key must be entered before the next call or it
// is given out again. With F1 and F2 taken and the counter at 1, prefix F gives F3; once that is
// stored, the next call gives F4.
CPdfiumByteString MakeFreeResourceKey(const CPdfiumDictionary* subdict, std::string_view prefix, uint32_t* counter) {
  for (;;) {
    const std::string key = std::string(prefix) + std::to_string(*counter);
    if (!subdict->KeyExist(key)) return CPdfiumByteString(key);
    ++*counter;
  }
}

CPdfiumByteString AddNewResource(CPdfiumDocument* document, CPdfiumDictionary* subdict, CPdfiumObject* object,
                                 std::string_view typeName, std::string_view prefix, ResourceNameCounters* counters,
                                 CPdfiumObject** stored) {
  CPdfiumObject* kept = object;
  if (object->IsDirect()) {
    // A direct object belongs to its container: the resource is a copy.
    std::unique_ptr<CPdfiumObject> copy = object->Clone();
    // The pointer is taken before the move empties copy. If the document does not accept the
    // object, the empty key reports it and subdict is unchanged.
    kept = copy.get();
    if (!document->AddIndirectObject(std::move(copy))) return {};
  }
  PrepareNestedResourceObjects(document, kept, typeName);
  const std::string letter(1, typeName.empty() ? 'R' : typeName[0]);
  const CPdfiumByteString key = MakeFreeResourceKey(subdict, std::string(prefix) + letter, counters->For(typeName));
  subdict->SetFor(key.AsView(), kept, document);
  // For a direct object this is the copy in the document, not the object passed in.
  if (stored) *stored = kept;
  return key;
}
