// Resource registration of CPageContentGenerator: resources under
// "zkor_%c%d" names and graphics-state resources under "GS%d".

#include <cstdio>

#include "pdf/model/content/content_limits.h"
#include "pdf/model/content/content_resources.h"
#include "pdf/model/content/page_content_generator.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_deep_equal.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/page/pdfium_page_objects.h"

namespace {

// The six parameters of a graphics-state resource, as the general state
// holds them.
struct ExtGStateValues {
  bool strokeAdjust = false;
  int blend = 0;
  const CPdfiumObject* softMask = nullptr;
  float strokeAlpha = 1.0f;
  float fillAlpha = 1.0f;
  bool alphaSource = false;

  static ExtGStateValues Of(const CPdfiumGeneralState& state) {
    ExtGStateValues values;
    if (const CPdfiumGeneralStateData* data = state.GetObject()) {
      values.strokeAdjust = data->strokeAdjust;
      values.blend = static_cast<int>(data->blendType);
      values.softMask = data->softMask;
      values.strokeAlpha = data->strokeAlpha;
      values.fillAlpha = data->fillAlpha;
      values.alphaSource = data->alphaSource;
    }
    return values;
  }
  // Which of the six differ: bits 0 SA, 1 BM, 2 SMask, 3 CA, 4 ca, 5 AIS.
  unsigned Differences(const ExtGStateValues& other) const {
    unsigned bits = 0;
    if (strokeAdjust != other.strokeAdjust) bits |= 1;
    if (blend != other.blend) bits |= 2;
    if (softMask != other.softMask) bits |= 4;
    if (strokeAlpha != other.strokeAlpha) bits |= 8;
    if (fillAlpha != other.fillAlpha) bits |= 16;
    if (alphaSource != other.alphaSource) bits |= 32;
    return bits;
  }
};

constexpr const char* kExtGStateKeys[] = {"SA", "BM", "SMask", "CA", "ca", "AIS"};

// True when entry `key` of an existing resource agrees with `values`.
bool EntryAgrees(const CPdfiumDictionary& dict, size_t index, const ExtGStateValues& values) {
  const CPdfiumObject* value = dict.GetDirectObjectFor(kExtGStateKeys[index]);
  if (!value) return true;
  switch (index) {
    case 0:
      return value->IsBoolean() && value->AsBoolean()->GetValue() == values.strokeAdjust;
    case 1: {
      const CPdfiumObject* name = value->IsArray() ? value->AsArray()->GetDirectObjectAt(0) : value;
      return name && name->IsName() &&
             static_cast<int>(PdfiumBlendModeFromName(name->GetString().AsView())) == values.blend;
    }
    case 2:
      if (value->IsName()) return value->GetString() == "None" && !values.softMask;
      return values.softMask && (value == values.softMask || PdfiumDeepEqual(value, values.softMask));
    case 3:
      return value->IsNumber() && value->GetNumber() == values.strokeAlpha;
    case 4:
      return value->IsNumber() && value->GetNumber() == values.fillAlpha;
    default:
      return value->IsBoolean() && value->AsBoolean()->GetValue() == values.alphaSource;
  }
}

// True when the resource sets nothing but the six parameters: reusing
// one that sets more (a line width, a transfer function) would change
// what the following objects are drawn with.
bool OnlyExtGStateKeys(const CPdfiumDictionary& dict) {
  for (size_t i = 0; i < dict.GetCount(); ++i) {
    const std::string_view key = dict.GetKeyAt(i).AsView();
    if (key == "Type") continue;
    bool known = false;
    for (const char* six : kExtGStateKeys) known |= key == six;
    if (!known) return false;
  }
  return true;
}

// The first letter of a resource type for the generator's names.
char TypeLetter(std::string_view typeName) { return typeName.empty() ? 'R' : typeName[0]; }

}  // namespace

CPdfiumDictionary* CPageContentGenerator::GetOrCreateResources() {
  if (!holder_ || !document_) return nullptr;
  if (CPdfiumDictionary* resources = holder_->GetResources()) return resources;
  CPdfiumDictionary* resources = document_->NewIndirect<CPdfiumDictionary>();
  if (!resources) return nullptr;
  holder_->SetResources(resources);
  if (CPdfiumDictionary* dict = holder_->GetDict()) dict->SetFor("Resources", resources, document_);
  return resources;
}

CPdfiumDictionary* CPageContentGenerator::GetOrCreateSubdict(std::string_view typeName) {
  CPdfiumDictionary* resources = GetOrCreateResources();
  if (!resources) return nullptr;
  if (CPdfiumDictionary* subdict = resources->GetDictFor(typeName)) return subdict;
  return resources->SetNewFor<CPdfiumDictionary>(typeName);
}

CPdfiumByteString CPageContentGenerator::RealizeResource(CPdfiumObject* object, std::string_view typeName,
                                                         CPdfiumObject** found) {
  if (found) *found = nullptr;
  if (!object || !document_) return {};
  const auto cacheKey = std::make_pair(static_cast<const CPdfiumObject*>(object), std::string(typeName));
  if (auto it = realized_.find(cacheKey); it != realized_.end()) {
    if (found) *found = it->second.second;
    return it->second.first;
  }
  CPdfiumDictionary* subdict = GetOrCreateSubdict(typeName);
  if (!subdict) return {};
  for (size_t i = 0; i < subdict->GetCount(); ++i) {
    CPdfiumObject* value = subdict->GetValueAt(i);
    CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
    if (!direct) continue;
    if (direct == object || PdfiumDeepEqual(direct, object)) {
      const CPdfiumByteString key = subdict->GetKeyAt(i);
      realized_[cacheKey] = {key, direct};
      if (found) *found = direct;
      return key;
    }
  }
  CPdfiumObject* stored = object;
  if (object->IsDirect()) {
    // A direct object belongs to its container: the resource is a copy.
    std::unique_ptr<CPdfiumObject> copy = object->Clone();
    stored = copy.get();
    if (!document_->AddIndirectObject(std::move(copy))) return {};
  }
  PrepareNestedResourceObjects(document_, stored, typeName);
  uint32_t* counter = &propertiesCounter_;
  if (typeName == "Font") counter = &fontCounter_;
  else if (typeName == "XObject") counter = &xobjectCounter_;
  else if (typeName == "ColorSpace") counter = &colorSpaceCounter_;
  else if (typeName == "Pattern" || typeName == "Shading") counter = &patternCounter_;
  char name[48];
  for (;;) {
    std::snprintf(name, sizeof name, "zkor_%c%u", TypeLetter(typeName), *counter);
    if (!subdict->KeyExist(name)) break;
    ++*counter;
  }
  subdict->SetFor(name, stored, document_);
  const CPdfiumByteString key(name);
  realized_[cacheKey] = {key, nullptr};
  return key;
}

CPdfiumByteString CPageContentGenerator::RealizeExtGState(const CPdfiumGeneralState& inForce,
                                                          const CPdfiumGeneralState& objectState) {
  if (!holder_ || !document_ || objectState == inForce) return {};
  const ExtGStateValues defaults;
  const ExtGStateValues wanted = ExtGStateValues::Of(objectState);
  const ExtGStateValues current = ExtGStateValues::Of(inForce);
  if (!inForce.HasRef() || !objectState.HasRef()) {
    if ((!inForce.HasRef() && wanted.Differences(defaults) == 0) ||
        (!objectState.HasRef() && current.Differences(defaults) == 0)) {
      return {};
    }
  } else if (wanted.Differences(current) == 0) {
    return {};
  }
  // What changes: everything when no state is in force.
  const unsigned changes = inForce.HasRef() ? wanted.Differences(current) : 0x3F;
  CPdfiumDictionary* extGStates = GetOrCreateSubdict("ExtGState");
  if (!extGStates) return {};

  if (holder_->GetCount() <= content_limits::kMaxObjectsForExtGStateSearch) {
    for (size_t i = 0; i < extGStates->GetCount(); ++i) {
      CPdfiumObject* value = extGStates->GetValueAt(i);
      const CPdfiumDictionary* dict = value ? value->GetDict() : nullptr;
      if (!dict) continue;
      bool fits = OnlyExtGStateKeys(*dict);
      for (size_t k = 0; k < 6 && fits; ++k) {
        fits = EntryAgrees(*dict, k, wanted) && (!(changes & (1u << k)) || dict->KeyExist(kExtGStateKeys[k]));
      }
      if (fits) return extGStates->GetKeyAt(i);
    }
  }

  auto fresh = std::make_unique<CPdfiumDictionary>();
  if (changes & 1) fresh->SetNewFor<CPdfiumBoolean>("SA", wanted.strokeAdjust);
  if (changes & 2) fresh->SetNewFor<CPdfiumName>("BM", GetBlendModeName(wanted.blend));
  if (changes & 4) {
    if (wanted.softMask) {
      fresh->SetFor("SMask", wanted.softMask->Clone());
    } else {
      fresh->SetNewFor<CPdfiumName>("SMask", "None");
    }
  }
  if (changes & 8) fresh->SetNewFor<CPdfiumNumber>("CA", wanted.strokeAlpha);
  if (changes & 16) fresh->SetNewFor<CPdfiumNumber>("ca", wanted.fillAlpha);
  if (changes & 32) fresh->SetNewFor<CPdfiumBoolean>("AIS", wanted.alphaSource);
  for (size_t i = 0; i < extGStates->GetCount(); ++i) {
    CPdfiumObject* value = extGStates->GetValueAt(i);
    CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
    if (direct && PdfiumDeepEqual(direct, fresh.get())) return extGStates->GetKeyAt(i);
  }
  CPdfiumDictionary* stored = fresh.get();
  if (!document_->AddIndirectObject(std::move(fresh))) return {};
  char name[32];
  for (;;) {
    std::snprintf(name, sizeof name, "%c%c%u", 'G', 'S', gsCounter_);
    if (!extGStates->KeyExist(name)) break;
    ++gsCounter_;
  }
  extGStates->SetFor(name, stored, document_);
  MakeNestedObjectsIndirect(document_, stored, false);
  return CPdfiumByteString(name);
}
