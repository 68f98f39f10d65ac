/*
 * Builds, reads and writes measure dictionaries held in typed handles, and scales points with
 * them. Getters go through PdfiumDictOrEmpty, so an empty handle reads like a dictionary without
 * keys. The number-format arrays share one read path, ArrayFor, and one write path, StoreArray.
 * ConvertMeasurePoint takes its scale factors from the first entry of X and Y, so those arrays
 * must be stored before a conversion has any effect.
 */
#include "pdf/annot/engine/measure_dict.h"

#include "pdf/annot/engine/annot_accessors.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"

using namespace annot_detail;

namespace {

CTypedDictHandle ArrayFor(const CTypedDictHandle& measure, const char* key) {
  return InitDictHandle(PdfiumDictOrEmpty(measure.GetDict()).GetArrayFor(key));
}

// A handle that holds no array is ignored rather than treated as a removal: an array already
// stored under the key stays in place.
void StoreArray(CTypedDictHandle& measure, const char* key, CTypedDictHandle formats) {
  if (!formats.GetArray()) return;
  formats.StoreInto(measure.GetDict(), key);
}

// Without a first format dictionary, or without C in it, the factor is 0, and a coordinate
// multiplied by it collapses to 0.
float FirstFactor(const CPdfiumArray* formats) {
  return PdfiumDictOrEmpty(formats ? formats->GetDictAt(0) : nullptr).GetNumberFor("C");
}

}  // namespace

CTypedDictHandle NewMeasureDict(int kind) {
  if (kind != 1) return CTypedDictHandle();
  auto* dict = new CPdfiumDictionary;
  dict->SetNewFor<CPdfiumName>("Type", "Measure");
  dict->SetNewFor<CPdfiumName>("Subtype", "RL");
  return CTypedDictHandle(dict, true);
}

// Y is left unset, so ConvertMeasurePoint scales both axes of such a measure by X. An empty x, d
// or a handle leaves its key out.
CTypedDictHandle NewRLMeasure(const CPdfiumWideString& ratio, CTypedDictHandle x, CTypedDictHandle d,
                              CTypedDictHandle a) {
  CTypedDictHandle measure = NewMeasureDict(1);
  SetMeasureRatioText(measure, ratio);
  SetMeasureX(measure, std::move(x));
  SetMeasureD(measure, std::move(d));
  SetMeasureA(measure, std::move(a));
  return measure;
}

// An empty handle is not rectilinear; the leniency about a missing Subtype applies to an existing
// dictionary.
bool IsRectilinearMeasure(const CTypedDictHandle& measure) {
  const CPdfiumDictionary* dict = measure.GetDict();
  return dict && (!dict->KeyExist("Subtype") || dict->GetNameFor("Subtype") == "RL");
}

CPdfiumWideString GetMeasureRatioText(const CTypedDictHandle& measure) {
  return PdfiumDictOrEmpty(measure.GetDict()).GetUnicodeTextFor("R");
}
void SetMeasureRatioText(CTypedDictHandle& measure, const CPdfiumWideString& ratio) {
  WriteText(measure.GetDict(), "R", ratio);
}
CTypedDictHandle GetMeasureX(const CTypedDictHandle& measure) { return ArrayFor(measure, "X"); }
void SetMeasureX(CTypedDictHandle& measure, CTypedDictHandle formats) { StoreArray(measure, "X", std::move(formats)); }
CTypedDictHandle GetMeasureY(const CTypedDictHandle& measure) { return ArrayFor(measure, "Y"); }
void SetMeasureY(CTypedDictHandle& measure, CTypedDictHandle formats) { StoreArray(measure, "Y", std::move(formats)); }
CTypedDictHandle GetMeasureD(const CTypedDictHandle& measure) { return ArrayFor(measure, "D"); }
void SetMeasureD(CTypedDictHandle& measure, CTypedDictHandle formats) { StoreArray(measure, "D", std::move(formats)); }
CTypedDictHandle GetMeasureA(const CTypedDictHandle& measure) { return ArrayFor(measure, "A"); }
void SetMeasureA(CTypedDictHandle& measure, CTypedDictHandle formats) { StoreArray(measure, "A", std::move(formats)); }
CTypedDictHandle GetMeasureT(const CTypedDictHandle& measure) { return ArrayFor(measure, "T"); }
void SetMeasureT(CTypedDictHandle& measure, CTypedDictHandle formats) { StoreArray(measure, "T", std::move(formats)); }
CTypedDictHandle GetMeasureS(const CTypedDictHandle& measure) { return ArrayFor(measure, "S"); }
void SetMeasureS(CTypedDictHandle& measure, CTypedDictHandle formats) { StoreArray(measure, "S", std::move(formats)); }

CPdfiumPoint GetMeasureOrigin(const CTypedDictHandle& measure) {
  const CPdfiumArray* o = PdfiumDictOrEmpty(measure.GetDict()).GetArrayFor("O");
  CPdfiumPoint point;
  if (o && o->GetCount() > 0) point.x = o->GetNumberAt(0);
  if (o && o->GetCount() > 1) point.y = o->GetNumberAt(1);
  return point;
}
void SetMeasureOrigin(CTypedDictHandle& measure, const CPdfiumPoint& origin) {
  WriteNumbers(measure.GetDict(), "O", {origin.x, origin.y});
}
float GetMeasureCYX(const CTypedDictHandle& measure) {
  return PdfiumDictOrEmpty(measure.GetDict()).GetNumberFor("CYX");
}
void SetMeasureCYX(CTypedDictHandle& measure, float factor) { WriteNumber(measure.GetDict(), "CYX", factor); }

// With C of X[0] at 0.5, C of Y[0] at 2 and CYX at 0.5, the point (10, 8) gives (5, 8). The origin
// O takes no part.
CPdfiumPoint ConvertMeasurePoint(const CTypedDictHandle& measure, const CPdfiumPoint& point) {
  const CPdfiumDictionary& dict = PdfiumDictOrEmpty(measure.GetDict());
  const CPdfiumArray* x = dict.GetArrayFor("X");
  if (!x || x->IsEmpty()) return point;
  CPdfiumPoint result = point;
  result.x = point.x * FirstFactor(x);
  const CPdfiumArray* y = dict.GetArrayFor("Y");
  // An empty Y array counts as absent. The X factor then serves both axes and CYX is not
  // consulted: (10, 8) with factor 0.5 gives (5, 4).
  if (!y || y->IsEmpty()) {
    result.y = point.y * FirstFactor(x);
  } else {
    result.y = point.y * FirstFactor(y);
    // The key is tested first because a missing number reads as 0, which would wipe out y.
    if (dict.KeyExist("CYX")) result.y *= dict.GetNumberFor("CYX");
  }
  return result;
}
