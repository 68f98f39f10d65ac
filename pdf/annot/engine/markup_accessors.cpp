#include "pdf/annot/engine/markup_accessors.h"

#include <algorithm>

#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_engine_limits.h"
#include "pdf/annot/engine/annot_handle.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"

using namespace annot_detail;

namespace {

constexpr const char* kLineEndingNames[] = {"Butt",          "Circle",       "ClosedArrow", "Diamond", "OpenArrow",
                                            "RClosedArrow",  "ROpenArrow",   "Slash",       "Square",  "None"};

AnnotPointList PointsOf(const CPdfiumArray* array) {
  AnnotPointList points;
  if (!array || array->GetCount() < 2) return points;
  const size_t count = std::min(array->GetCount() / 2, annot_engine_limits::kMaxPoints);
  points.reserve(count);
  for (size_t i = 0; i < count; ++i) points.push_back({array->GetNumberAt(2 * i), array->GetNumberAt(2 * i + 1)});
  return points;
}

std::unique_ptr<CPdfiumArray> ArrayOf(const AnnotPointList& points) {
  auto array = std::make_unique<CPdfiumArray>();
  for (const AnnotPoint& point : points) {
    array->AppendNew<CPdfiumNumber>(point.x);
    array->AppendNew<CPdfiumNumber>(point.y);
  }
  return array;
}

CPdfiumByteString NameOf(const CAnnotHandle* handle, const char* key) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetNameFor(key);
}

float NumberOf(const CAnnotHandle* handle, const char* key, float fallback = 0.0f) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetNumberFor(key, fallback);
}

void WriteColorOrRemove(CAnnotHandle* handle, const char* key, const std::vector<float>& color) {
  CPdfiumDictionary* dict = DictOf(handle);
  if (!dict) return;
  if (color.empty()) {
    dict->RemoveFor(key);
  } else {
    WriteNumbers(dict, key, color);
  }
}

}  // namespace

const char* LineEndingName(int32_t code) {
  return code >= 0 && code <= kLineEndingNone ? kLineEndingNames[code] : "None";
}

int32_t GetLineEndingCode(const CPdfiumByteString& name) {
  for (int32_t code = 0; code < kLineEndingNone; ++code) {
    if (name == kLineEndingNames[code]) return code;
  }
  return kLineEndingNone;
}

AnnotPointList ReadPointList(const CPdfiumDictionary* dict, const char* key) {
  return PointsOf(PdfiumDictOrEmpty(dict).GetArrayFor(key));
}

void WritePointList(CPdfiumDictionary* dict, const char* key, const AnnotPointList& points) {
  if (dict) dict->SetFor(key, ArrayOf(points));
}

CPdfiumByteString GetTextAnnotIcon(const CAnnotHandle* handle) { return GetAnnotName(handle); }
void SetTextAnnotIcon(CAnnotHandle* handle, const CPdfiumByteString& name) { SetAnnotName(handle, name); }

int32_t GetFreeTextIntent(const CAnnotHandle* handle) {
  const CPdfiumByteString it = NameOf(handle, "IT");
  if (it == "FreeTextCallout") return 1;
  if (it == "FreeTextTypewriter") return 2;
  return 0;
}
void SetFreeTextIntent(CAnnotHandle* handle, int32_t code) {
  WriteName(DictOf(handle), "IT", code == 1 ? "FreeTextCallout" : code == 2 ? "FreeTextTypewriter" : "FreeText");
}
CPdfiumWideString GetAnnotDefaultStyle(const CAnnotHandle* handle) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetUnicodeTextFor("DS");
}
void SetAnnotDefaultStyle(CAnnotHandle* handle, const CPdfiumWideString& text) { WriteText(DictOf(handle), "DS", text); }
AnnotPointList GetCalloutLine(const CAnnotHandle* handle) { return ReadPointList(DictOf(handle), "CL"); }
void SetCalloutLine(CAnnotHandle* handle, const AnnotPointList& points) {
  WritePointList(DictOf(handle), "CL", points);
}
int32_t GetFreeTextLineEnding(const CAnnotHandle* handle) {
  const CPdfiumObject* le = PdfiumDictOrEmpty(DictOf(handle)).GetDirectObjectFor("LE");
  if (le && le->IsArray()) return GetLineEndingCode(le->AsArray()->GetNameAt(0));
  return GetLineEndingCode(le && le->IsName() ? le->GetString() : CPdfiumByteString());
}
void SetFreeTextLineEnding(CAnnotHandle* handle, int32_t code) { WriteName(DictOf(handle), "LE", LineEndingName(code)); }

int32_t GetLineIntent(const CAnnotHandle* handle) { return NameOf(handle, "IT") == "LineArrow" ? 0 : 1; }
void SetLineIntent(CAnnotHandle* handle, int32_t code) {
  WriteName(DictOf(handle), "IT", code == 0 ? "LineArrow" : "LineDimension");
}
AnnotPointList GetLinePoints(const CAnnotHandle* handle) { return ReadPointList(DictOf(handle), "L"); }
void SetLinePoints(CAnnotHandle* handle, const AnnotPointList& points) { WritePointList(DictOf(handle), "L", points); }

void GetLineEndings(const CAnnotHandle* handle, std::vector<int32_t>* codes) {
  if (!codes) return;
  const CPdfiumObject* le = PdfiumDictOrEmpty(DictOf(handle)).GetDirectObjectFor("LE");
  if (!le) return;
  if (le->IsName()) {
    codes->push_back(GetLineEndingCode(le->GetString()));
    return;
  }
  const CPdfiumArray* array = le->AsArray();
  for (size_t i = 0; array && i < array->GetCount() && i < annot_engine_limits::kMaxPoints; ++i) {
    codes->push_back(GetLineEndingCode(array->GetNameAt(i)));
  }
}
void SetLineEndings(CAnnotHandle* handle, const std::vector<int32_t>& codes) {
  CPdfiumDictionary* dict = DictOf(handle);
  if (!dict) return;
  auto array = std::make_unique<CPdfiumArray>();
  for (int32_t code : codes) array->AppendNew<CPdfiumName>(LineEndingName(code));
  dict->SetFor("LE", std::move(array));
}
bool GetInteriorColor(const CAnnotHandle* handle, std::vector<float>* color) {
  return ReadNumbers(DictOf(handle), "IC", color);
}
void SetInteriorColor(CAnnotHandle* handle, const std::vector<float>& color) {
  WriteNumbers(DictOf(handle), "IC", color);
}
void RemoveInteriorColor(CAnnotHandle* handle) {
  if (CPdfiumDictionary* dict = DictOf(handle)) dict->RemoveFor("IC");
}
float GetLeaderLineLength(const CAnnotHandle* handle) { return NumberOf(handle, "LL"); }
void SetLeaderLineLength(CAnnotHandle* handle, float value) { WriteNumber(DictOf(handle), "LL", value); }
float GetLeaderLineExtension(const CAnnotHandle* handle) { return NumberOf(handle, "LLE"); }
void SetLeaderLineExtension(CAnnotHandle* handle, float value) { WriteNumber(DictOf(handle), "LLE", value); }
float GetLeaderLineOffset(const CAnnotHandle* handle) { return NumberOf(handle, "LLO"); }
void SetLeaderLineOffset(CAnnotHandle* handle, float value) { WriteNumber(DictOf(handle), "LLO", value); }
bool GetLineCaption(const CAnnotHandle* handle) { return PdfiumDictOrEmpty(DictOf(handle)).GetBooleanFor("Cap"); }
void SetLineCaption(CAnnotHandle* handle, bool caption) { WriteBoolean(DictOf(handle), "Cap", caption); }
int32_t GetCaptionPosition(const CAnnotHandle* handle) { return NameOf(handle, "CP") == "Top" ? 1 : 0; }
void SetCaptionPosition(CAnnotHandle* handle, int32_t code) {
  WriteName(DictOf(handle), "CP", code == 1 ? "Top" : "Inline");
}
AnnotPoint GetCaptionOffset(const CAnnotHandle* handle) {
  const CPdfiumArray* co = PdfiumDictOrEmpty(DictOf(handle)).GetArrayFor("CO");
  if (!co || co->IsEmpty()) return {};
  return {co->GetNumberAt(0), co->GetCount() > 1 ? co->GetNumberAt(1) : 0.0f};
}
void SetCaptionOffset(CAnnotHandle* handle, const AnnotPoint& offset) {
  WriteNumbers(DictOf(handle), "CO", {offset.x, offset.y});
}

AnnotPointList GetVertices(const CAnnotHandle* handle) { return ReadPointList(DictOf(handle), "Vertices"); }
void SetVertices(CAnnotHandle* handle, const AnnotPointList& points) {
  WritePointList(DictOf(handle), "Vertices", points);
}
int32_t GetPolygonIntent(const CAnnotHandle* handle) {
  const CPdfiumByteString it = NameOf(handle, "IT");
  if (it == "PolygonCloud") return 1;
  if (GetAnnotSubtypeCodeOfHandle(handle) == kAnnotPolyLine || it == "PolyLineDimension") return 2;
  return 3;
}
void SetPolygonIntent(CAnnotHandle* handle, int32_t code) {
  CPdfiumDictionary* dict = DictOf(handle);
  if (!dict) return;
  switch (code) {
    case 1:
      WriteName(dict, "IT", "PolygonCloud");
      break;
    case 2:
      WriteName(dict, "IT", "PolyLineDimension");
      break;
    case 3:
      WriteName(dict, "IT", "PolygonDimension");
      break;
    default:
      dict->RemoveFor("IT");
      break;
  }
}

AnnotPointList GetQuadPoints(const CAnnotHandle* handle) { return ReadPointList(DictOf(handle), "QuadPoints"); }
void SetQuadPoints(CAnnotHandle* handle, const AnnotPointList& points) {
  WritePointList(DictOf(handle), "QuadPoints", points);
}

CPdfiumByteString GetStampIcon(const CAnnotHandle* handle) { return GetAnnotName(handle); }
void SetStampIcon(CAnnotHandle* handle, const CPdfiumByteString& name) { SetAnnotName(handle, name); }
CPdfiumByteString GetSoundIcon(const CAnnotHandle* handle) { return GetAnnotName(handle); }
void SetSoundIcon(CAnnotHandle* handle, const CPdfiumByteString& name) { SetAnnotName(handle, name); }
CPdfiumStream* GetSoundStream(const CAnnotHandle* handle) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetStreamFor("Sound");
}
void SetSoundStream(CAnnotHandle* handle, CPdfiumObject* sound, CPdfiumObjectList* objects) {
  WriteDict(DictOf(handle), "Sound", sound, objects);
}

int32_t GetCaretSymbol(const CAnnotHandle* handle) { return NameOf(handle, "Sy") == "P" ? 0 : 1; }
void SetCaretSymbol(CAnnotHandle* handle, int32_t code) { WriteName(DictOf(handle), "Sy", code == 0 ? "P" : "None"); }

std::vector<AnnotPointList> GetInkList(const CAnnotHandle* handle) {
  std::vector<AnnotPointList> strokes;
  const CPdfiumArray* ink = PdfiumDictOrEmpty(DictOf(handle)).GetArrayFor("InkList");
  if (!ink) return strokes;
  size_t budget = annot_engine_limits::kMaxPoints;
  const size_t count = std::min(ink->GetCount(), annot_engine_limits::kMaxStrokes);
  for (size_t i = 0; i < count; ++i) {
    AnnotPointList stroke = PointsOf(ink->GetArrayAt(i));
    if (stroke.size() > budget) stroke.resize(budget);
    budget -= stroke.size();
    strokes.push_back(std::move(stroke));
  }
  return strokes;
}
void SetInkList(CAnnotHandle* handle, const std::vector<AnnotPointList>& strokes) {
  CPdfiumDictionary* dict = DictOf(handle);
  if (!dict) return;
  auto array = std::make_unique<CPdfiumArray>();
  for (const AnnotPointList& stroke : strokes) array->Append(ArrayOf(stroke));
  dict->SetFor("InkList", std::move(array));
}

CPdfiumDictionary* GetFileSpec(const CAnnotHandle* handle) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetDictFor("FS");
}
void SetAnnotFileSpec(CAnnotHandle* handle, CPdfiumObject* fileSpec, CPdfiumObjectList* objects) {
  WriteDict(DictOf(handle), "FS", fileSpec, objects);
}

bool GetRedactFillColor(const CAnnotHandle* handle, std::vector<float>* color) {
  return ReadNumbers(DictOf(handle), "AFC", color);
}
void SetRedactFillColor(CAnnotHandle* handle, const std::vector<float>& color) {
  WriteColorOrRemove(handle, "AFC", color);
}
bool GetRedactOverlayColor(const CAnnotHandle* handle, std::vector<float>* color) {
  return ReadNumbers(DictOf(handle), "OC", color);
}
void SetRedactOverlayColor(CAnnotHandle* handle, const std::vector<float>& color) {
  WriteColorOrRemove(handle, "OC", color);
}
float GetRedactOpacity(const CAnnotHandle* handle) { return NumberOf(handle, "CA", -1.0f); }
void SetRedactOpacity(CAnnotHandle* handle, float opacity) { WriteNumber(DictOf(handle), "CA", opacity); }
CPdfiumStream* GetRedactOverlay(const CAnnotHandle* handle) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetStreamFor("RO");
}
void SetRedactOverlay(CAnnotHandle* handle, CPdfiumObject* stream, CPdfiumObjectList* objects) {
  WriteDict(DictOf(handle), "RO", stream, objects);
}
CPdfiumWideString GetRedactOverlayText(const CAnnotHandle* handle) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetUnicodeTextFor("OverlayText");
}
void SetRedactOverlayText(CAnnotHandle* handle, const CPdfiumWideString& text) {
  WriteText(DictOf(handle), "OverlayText", text);
}
bool GetRedactRepeat(const CAnnotHandle* handle) { return PdfiumDictOrEmpty(DictOf(handle)).GetBooleanFor("Repeat"); }
void SetRedactRepeat(CAnnotHandle* handle, bool repeat) { WriteBoolean(DictOf(handle), "Repeat", repeat); }
