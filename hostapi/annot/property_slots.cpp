/*
 * Translates between the public value types (rectangles, colours, point lists, strings) and the
 * engine's accessors, for one annotation handle per call. Each exported function enters through
 * slot_entry, directly or by SetThrough, so the last error is cleared and a null handle answered
 * before the annotation is touched. Setters that check their argument do so before calling the
 * engine's setter, so a refused value leaves the annotation as it was. Nothing is kept here
 * between calls. Where an engine function has the same name as one in this namespace, the leading
 * :: names the engine's.
 */
#include "hostapi/annot/property_slots.h"

#include <utility>
#include <vector>

#include "api/last_error.h"
#include "hostapi/annot/slot_entry.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/pdf_annotation_appearance.h"
#include "hostapi/annot/pdf_appearance_entries.h"
#include "hostapi/annot/pdf_color.h"
#include "hostapi/annot/pdf_default_appearance.h"
#include "hostapi/annot/pdf_point_list.h"
#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_engine_limits.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/da_string.h"
#include "pdf/annot/engine/link_widget_accessors.h"
#include "pdf/annot/engine/markup_accessors.h"
#include "pdf/annot/engine/typed_dict_handle.h"
#include "hostapi/base/pdf_measure.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/base/pdfium_rect.h"

namespace property_slots {
namespace {

using slot_entry::Enter;
using slot_entry::InvalidArgument;

// Keeps the order and count of the points. An empty vector gives an empty list, which
// SetLinkQuadPoints relies on when it is given null.
AnnotPointList ToEngine(const std::vector<PdfPoint>& points) {
  AnnotPointList out;
  out.reserve(points.size());
  for (const PdfPoint& point : points) out.push_back(AnnotPoint{point.x, point.y});
  return out;
}

std::vector<PdfPoint> ToPublic(const AnnotPointList& points) {
  std::vector<PdfPoint> out;
  out.reserve(points.size());
  for (const AnnotPoint& point : points) out.push_back(PdfPoint{point.x, point.y});
  return out;
}

}  // namespace

// The 0 of a null handle comes with 0x80131509 as the last error, which tells it from a 0 that the
// engine answers.
uint32_t GetObjectNumber(CAnnotHandle* handle) { return Enter(handle) ? GetAnnotObjNum(handle) : 0; }

// Answers the corners in order even when the engine's rectangle has them swapped: left 200 and
// right 100 come out as left 100 and right 200, and bottom and top likewise. Callers can therefore
// take right minus left as a width that is not negative.
PdfRect GetRect(CAnnotHandle* handle) {
  if (!Enter(handle)) return PdfRect{};
  const CPdfiumRect rect = GetAnnotRect(handle);
  PdfRect out{rect.left, rect.right, rect.bottom, rect.top};
  if (out.left > out.right) std::swap(out.left, out.right);
  if (out.bottom > out.top) std::swap(out.bottom, out.top);
  return out;
}

// Stores the corners as given, without ordering them; GetRect does that when reading. The members
// are copied by name, so the code does not depend on the two structures listing them in the same
// order.
bool SetRect(CAnnotHandle* handle, const PdfRect* rect) {
  if (!Enter(handle)) return false;
  if (!rect) return InvalidArgument();
  CPdfiumRect engine;
  engine.left = rect->left;
  engine.right = rect->right;
  engine.bottom = rect->bottom;
  engine.top = rect->top;
  SetAnnotRect(handle, engine);
  return true;
}

int32_t GetRotation(CAnnotHandle* handle) { return Enter(handle) ? GetAnnotRotate(handle) : 0; }

// No range is checked here: the degrees go to the engine as they are, and true means that there
// was a handle to set them on.
bool SetRotation(CAnnotHandle* handle, int32_t degrees) {
  return slot_entry::SetThrough<&SetAnnotRotate>(handle, degrees);
}

// Adds no error of its own when the appearance object comes back null; only the null handle is
// reported here.
IPdfAnnotationAppearance* GetAppearance(CAnnotHandle* handle, CEngineDocument* document) {
  if (!Enter(handle)) return nullptr;
  return NewAnnotationAppearance(document, handle);
}

float GetOpacity(CAnnotHandle* handle) { return Enter(handle) ? GetAnnotOpacity(handle) : 0.0f; }

bool SetOpacity(CAnnotHandle* handle, float opacity) {
  return slot_entry::SetThrough<&SetAnnotOpacity>(handle, opacity);
}

// The number of components stands for the colour space, as PDF defines it for C: 1 is grey, 3 is
// RGB, 4 is CMYK. A count of 2, for example, fits none of them and answers null just as a missing
// C does, with no error set here.
IPdfColor* GetColor(CAnnotHandle* handle) {
  if (!Enter(handle)) return nullptr;
  std::vector<float> components;
  if (!GetAnnotColor(handle, &components)) return nullptr;
  // An empty C (no colour) or a damaged one gives no colour object.
  if (components.size() != 1 && components.size() != 3 && components.size() != 4) return nullptr;
  return NewDeviceColor(components);
}

// Null is a valid argument and means "no colour", so it is handled before anything is read. A
// colour object is read in full before C is written.
bool SetColor(CAnnotHandle* handle, IPdfColor* color) {
  if (!Enter(handle)) return false;
  if (!color) {
    RemoveAnnotColor(handle);
    return true;
  }
  std::vector<float> components;
  if (!ReadColorComponents(color, &components)) return InvalidArgument();
  // Cleared a second time because reading the colour object comes after Enter; an error left
  // behind by that read must not be reported together with true.
  SetPdfLastError(PdfErrorCode::kSuccess);
  SetAnnotColor(handle, components);
  return true;
}

// Follows GetColor step by step, for IC: the same three component counts are accepted, and a
// missing entry and an unusable count both give null.
IPdfColor* GetInteriorColor(CAnnotHandle* handle) {
  if (!Enter(handle)) return nullptr;
  std::vector<float> components;
  if (!::GetInteriorColor(handle, &components)) return nullptr;
  if (components.size() != 1 && components.size() != 3 && components.size() != 4) return nullptr;
  return NewDeviceColor(components);
}

// Null removes IC. As in SetColor, a colour that cannot be read is refused before the engine is
// called, so the old IC stays.
bool SetInteriorColor(CAnnotHandle* handle, IPdfColor* color) {
  if (!Enter(handle)) return false;
  if (!color) {
    RemoveInteriorColor(handle);
    return true;
  }
  std::vector<float> components;
  if (!ReadColorComponents(color, &components)) return InvalidArgument();
  SetPdfLastError(PdfErrorCode::kSuccess);
  ::SetInteriorColor(handle, components);
  return true;
}

IPdfByteString* GetIconName(CAnnotHandle* handle) {
  return Enter(handle) ? NewByteStringFromCString(GetAnnotName(handle).AsView()) : nullptr;
}

// A null name is refused instead of removing the entry, unlike a null colour in SetColor.
bool SetIconName(CAnnotHandle* handle, IPdfByteString* name) {
  if (!Enter(handle)) return false;
  if (!name) return InvalidArgument();
  SetAnnotName(handle, CPdfiumByteString(ReadByteArgument(name)));
  return true;
}

// When the engine has no points the list is made from an empty vector, so null is kept for
// failure: a null handle, or a list that could not be allocated, each with its own error code.
IPdfPointList* GetQuadPoints(CAnnotHandle* handle) {
  if (!Enter(handle)) return nullptr;
  const AnnotPointList points = ::GetQuadPoints(handle);
  std::vector<PdfPoint> out;
  out.reserve(points.size());
  for (const AnnotPoint& point : points) out.push_back(PdfPoint{point.x, point.y});
  IPdfPointList* list = MakePointListFromVector(std::move(out));
  if (!list) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return list;
}

// Four points make one quadrilateral, so the count must divide by four: 8 points are two quads and
// pass, 6 leave a remainder of 2 and are refused. The points are first read into a local vector,
// so a list that fails halfway never reaches the annotation.
bool SetQuadPoints(CAnnotHandle* handle, IPdfPointList* points) {
  if (!Enter(handle)) return false;
  std::vector<PdfPoint> read;
  if (!ReadPointVector(points, &read, annot_engine_limits::kMaxPoints) || read.size() % 4 != 0)
    return InvalidArgument();
  SetPdfLastError(PdfErrorCode::kSuccess);
  AnnotPointList engine;
  engine.reserve(read.size());
  for (const PdfPoint& point : read) engine.push_back(AnnotPoint{point.x, point.y});
  ::SetQuadPoints(handle, engine);
  return true;
}

PdfRectDifferences GetRectDifferences(CAnnotHandle* handle) {
  PdfRectDifferences out;
  if (!Enter(handle)) return out;
  // The engine reads RD as a rectangle {left, right, bottom, top} of the
  // array [left bottom right top].
  const CPdfiumRect rd = GetAnnotRD(handle);
  // The values follow the order of the PDF array, not that of the engine's members: RD [1 2 3 4]
  // is left 1, bottom 2, right 3, top 4 and comes out as 1, 2, 3, 4. They are not sorted as in
  // GetRect, because they are distances from the four edges and not corners; left 10 with right 2
  // is valid.
  out.values[0] = rd.left;
  out.values[1] = rd.bottom;
  out.values[2] = rd.right;
  out.values[3] = rd.top;
  return out;
}

// The inverse of GetRectDifferences, with the same index for each side. Change the two together,
// or a value that is read and written back would move to another edge.
bool SetRectDifferences(CAnnotHandle* handle, const PdfRectDifferences* values) {
  if (!Enter(handle)) return false;
  if (!values) return InvalidArgument();
  CPdfiumRect rd;
  rd.left = values->values[0];
  rd.bottom = values->values[1];
  rd.right = values->values[2];
  rd.top = values->values[3];
  SetAnnotRD(handle, rd);
  return true;
}

// The public order is the reverse of CL. Engine points A, B, C are answered as first C, second B,
// third A. PDF also allows a callout line of two points; that one gives the untouched default
// structure with no error set here, the same as no line at all.
PdfCalloutPoints GetCalloutLine(CAnnotHandle* handle) {
  PdfCalloutPoints out;
  if (!Enter(handle)) return out;
  const AnnotPointList points = ::GetCalloutLine(handle);
  if (points.size() < 3) return out;
  out.first = PdfPoint{points[2].x, points[2].y};
  out.second = PdfPoint{points[1].x, points[1].y};
  out.third = PdfPoint{points[0].x, points[0].y};
  return out;
}

// Writes third, second, first, which undoes the reversal in GetCalloutLine, so points read there
// can be stored back unchanged. It writes three points in every case, so a two-point line cannot
// be made through this slot.
bool SetCalloutLine(CAnnotHandle* handle, const PdfCalloutPoints* points) {
  if (!Enter(handle)) return false;
  if (!points) return InvalidArgument();
  ::SetCalloutLine(handle, {AnnotPoint{points->third.x, points->third.y},
                            AnnotPoint{points->second.x, points->second.y},
                            AnnotPoint{points->first.x, points->first.y}});
  return true;
}

// The 10 for a null handle lies just outside the codes 0 to 9 that SetCalloutLineEnding accepts,
// so it must not be passed back as a value.
int32_t GetCalloutLineEnding(CAnnotHandle* handle) { return Enter(handle) ? GetFreeTextLineEnding(handle) : 10; }

bool SetCalloutLineEnding(CAnnotHandle* handle, int32_t ending) {
  if (!Enter(handle)) return false;
  if (ending < 0 || ending > 9) return InvalidArgument();
  SetFreeTextLineEnding(handle, ending);
  return true;
}

// As with the callout ending, the failure value 2 is one past the codes 0 and 1 that SetSymbol
// takes.
int32_t GetSymbol(CAnnotHandle* handle) { return Enter(handle) ? GetCaretSymbol(handle) : 2; }

bool SetSymbol(CAnnotHandle* handle, int32_t symbol) {
  if (!Enter(handle)) return false;
  if (symbol != 0 && symbol != 1) return InvalidArgument();
  SetCaretSymbol(handle, symbol);
  return true;
}

// The failure value 4 is again one past the setter's range, here 0 to 3.
int32_t GetHighlightMode(CAnnotHandle* handle) { return Enter(handle) ? ::GetHighlightMode(handle) : 4; }

bool SetHighlightMode(CAnnotHandle* handle, int32_t mode) {
  if (!Enter(handle)) return false;
  if (mode < 0 || mode > 3) return InvalidArgument();
  ::SetHighlightMode(handle, mode);
  return true;
}

bool SetLinkQuadPoints(CAnnotHandle* handle, IPdfPointList* points) {
  if (!Enter(handle)) return false;
  std::vector<PdfPoint> read;
  // A null list skips the read and leaves the vector empty, so an empty list is written below;
  // this is the difference from SetQuadPoints, which refuses null. A list that is given must still
  // pass both checks: 5 points leave a remainder of 1 and are refused.
  if (points && (!ReadPointVector(points, &read, annot_engine_limits::kMaxPoints) || read.size() % 4 != 0))
    return InvalidArgument();
  SetPdfLastError(PdfErrorCode::kSuccess);
  ::SetQuadPoints(handle, ToEngine(read));
  return true;
}

// With fewer than two points the default structure is answered and no error is set here; points
// after the second are ignored.
PdfLinePoints GetLine(CAnnotHandle* handle) {
  PdfLinePoints out;
  if (!Enter(handle)) return out;
  const AnnotPointList points = GetLinePoints(handle);
  if (points.size() < 2) return out;
  out.start = PdfPoint{points[0].x, points[0].y};
  out.end = PdfPoint{points[1].x, points[1].y};
  return out;
}

bool SetLine(CAnnotHandle* handle, const PdfLinePoints* line) {
  if (!Enter(handle)) return false;
  if (!line) return InvalidArgument();
  SetLinePoints(handle, {AnnotPoint{line->start.x, line->start.y}, AnnotPoint{line->end.x, line->end.y}});
  return true;
}

// The two codes are taken only as a pair. If the engine gives fewer than two, both ends keep the
// defaults of the structure, and a single code is not used for the start.
PdfLineEndings GetLineEndings(CAnnotHandle* handle) {
  PdfLineEndings out;
  if (!Enter(handle)) return out;
  std::vector<int32_t> codes;
  ::GetLineEndings(handle, &codes);
  if (codes.size() >= 2) {
    out.start = codes[0];
    out.end = codes[1];
  }
  return out;
}

// Both codes are checked before the write, so one bad end changes neither: start 4 with end 10 is
// refused and the old LE stays.
bool SetLineEndings(CAnnotHandle* handle, const PdfLineEndings* endings) {
  if (!Enter(handle)) return false;
  if (!endings || endings->start < 0 || endings->start > 9 || endings->end < 0 || endings->end > 9)
    return InvalidArgument();
  ::SetLineEndings(handle, {endings->start, endings->end});
  return true;
}

float GetLeaderLineLength(CAnnotHandle* handle) { return Enter(handle) ? ::GetLeaderLineLength(handle) : 0.0f; }

bool SetLeaderLineLength(CAnnotHandle* handle, float value) {
  // The :: is essential here. Without it the template argument would name this very function, and
  // SetThrough would call it again without end. The same holds for the other setters below that
  // pass a function of their own name.
  return slot_entry::SetThrough<&::SetLeaderLineLength>(handle, value);
}

float GetLeaderLineExtension(CAnnotHandle* handle) {
  return Enter(handle) ? ::GetLeaderLineExtension(handle) : 0.0f;
}

bool SetLeaderLineExtension(CAnnotHandle* handle, float value) {
  return slot_entry::SetThrough<&::SetLeaderLineExtension>(handle, value);
}

// False means either no caption or no handle; the last error tells the two apart.
bool GetShowCaption(CAnnotHandle* handle) { return Enter(handle) && GetLineCaption(handle); }

bool SetShowCaption(CAnnotHandle* handle, bool show) { return slot_entry::SetThrough<&SetLineCaption>(handle, show); }

float GetLeaderLineOffset(CAnnotHandle* handle) { return Enter(handle) ? ::GetLeaderLineOffset(handle) : 0.0f; }

bool SetLeaderLineOffset(CAnnotHandle* handle, float value) {
  return slot_entry::SetThrough<&::SetLeaderLineOffset>(handle, value);
}

// Here the failure value 0 is also a position that the setter accepts, so a caller has to look at
// the last error to recognise a null handle.
int32_t GetCaptionPosition(CAnnotHandle* handle) { return Enter(handle) ? ::GetCaptionPosition(handle) : 0; }

bool SetCaptionPosition(CAnnotHandle* handle, int32_t position) {
  if (!Enter(handle)) return false;
  if (position != 0 && position != 1) return InvalidArgument();
  ::SetCaptionPosition(handle, position);
  return true;
}

PdfPoint GetCaptionOffset(CAnnotHandle* handle) {
  if (!Enter(handle)) return PdfPoint{};
  const AnnotPoint offset = ::GetCaptionOffset(handle);
  return PdfPoint{offset.x, offset.y};
}

bool SetCaptionOffset(CAnnotHandle* handle, const PdfPoint* offset) {
  if (!Enter(handle)) return false;
  if (!offset) return InvalidArgument();
  ::SetCaptionOffset(handle, AnnotPoint{offset->x, offset->y});
  return true;
}

// An annotation without a measure gives null with no error set here. The check must come before
// the move, since the typed handle is given up to the new object.
IPdfMeasure* GetMeasure(CAnnotHandle* handle) {
  if (!Enter(handle)) return nullptr;
  CTypedDictHandle measure = GetAnnotMeasure(handle);
  if (!measure.Get()) return nullptr;
  return NewMeasure(std::move(measure));
}

// Two cases are refused together: an object that GetMeasureImpl does not recognise, and a measure
// that no longer has a dictionary to store.
bool SetMeasure(CAnnotHandle* handle, IPdfMeasure* measure) {
  if (!Enter(handle)) return false;
  CTypedDictHandle* impl = GetMeasureImpl(measure);
  if (!impl || !impl->Get()) return InvalidArgument();
  SetAnnotMeasure(handle, impl->Get());
  return true;
}

IPdfPointList* GetVertices(CAnnotHandle* handle) {
  if (!Enter(handle)) return nullptr;
  IPdfPointList* list = MakePointListFromVector(ToPublic(::GetVertices(handle)));
  if (!list) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return list;
}

// Vertices are single points, so any count up to the engine's limit will do; the multiple-of-four
// rule of the quad points does not apply.
bool SetVertices(CAnnotHandle* handle, IPdfPointList* points) {
  if (!Enter(handle)) return false;
  std::vector<PdfPoint> read;
  if (!ReadPointVector(points, &read, annot_engine_limits::kMaxPoints)) return InvalidArgument();
  SetPdfLastError(PdfErrorCode::kSuccess);
  ::SetVertices(handle, ToEngine(read));
  return true;
}

// Each engine point list is one stroke, and strokes and points keep their order. Without strokes
// the result is made from an empty vector, so null points to a failure.
IPdfPointListList* GetInkList(CAnnotHandle* handle) {
  if (!Enter(handle)) return nullptr;
  std::vector<std::vector<PdfPoint>> strokes;
  for (const AnnotPointList& stroke : ::GetInkList(handle)) strokes.push_back(ToPublic(stroke));
  IPdfPointListList* list = MakePointListList(strokes);
  if (!list) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return list;
}

// The number of strokes is limited as well as the points. All strokes are read and converted
// before the engine is called once with the whole set, so a bad stroke cannot leave a
// half-replaced InkList.
bool SetInkList(CAnnotHandle* handle, IPdfPointListList* strokes) {
  if (!Enter(handle)) return false;
  std::vector<std::vector<PdfPoint>> read;
  if (!ReadPointListList(strokes, &read, annot_engine_limits::kMaxStrokes, annot_engine_limits::kMaxPoints))
    return InvalidArgument();
  SetPdfLastError(PdfErrorCode::kSuccess);
  std::vector<AnnotPointList> engine;
  for (const std::vector<PdfPoint>& stroke : read) engine.push_back(ToEngine(stroke));
  ::SetInkList(handle, engine);
  return true;
}

// The flag picks the entry: true reads the fill colour, false the overlay colour. Both then go
// through the component check of GetColor.
IPdfColor* GetRedactColor(CAnnotHandle* handle, bool fill) {
  if (!Enter(handle)) return nullptr;
  std::vector<float> components;
  const bool found = fill ? GetRedactFillColor(handle, &components) : GetRedactOverlayColor(handle, &components);
  if (!found || (components.size() != 1 && components.size() != 3 && components.size() != 4)) return nullptr;
  return NewDeviceColor(components);
}

// Null skips the read and leaves the components empty, so removal takes the same path as storing.
// A colour that cannot be read returns earlier and can therefore not remove the entry by mistake.
bool SetRedactColor(CAnnotHandle* handle, bool fill, IPdfColor* color) {
  if (!Enter(handle)) return false;
  std::vector<float> components;
  if (color && !ReadColorComponents(color, &components)) return InvalidArgument();
  SetPdfLastError(PdfErrorCode::kSuccess);
  // An empty list removes the entry.
  if (fill) {
    SetRedactFillColor(handle, components);
  } else {
    SetRedactOverlayColor(handle, components);
  }
  return true;
}

// An opacity lies between 0 and 1, so -1 cannot be mistaken for one. It also stands for an absent
// entry, and only the last error separates that from a null handle.
float GetOverlayOpacity(CAnnotHandle* handle) { return Enter(handle) ? GetRedactOpacity(handle) : -1.0f; }

bool SetOverlayOpacity(CAnnotHandle* handle, float opacity) {
  return slot_entry::SetThrough<&SetRedactOpacity>(handle, opacity);
}

IPdfWideString* GetOverlayText(CAnnotHandle* handle) {
  return Enter(handle) ? NewWideStringFromCString(GetRedactOverlayText(handle).AsView()) : nullptr;
}

// Null is refused here and does not remove the text.
bool SetOverlayText(CAnnotHandle* handle, IPdfWideString* text) {
  if (!Enter(handle)) return false;
  if (!text) return InvalidArgument();
  SetRedactOverlayText(handle, CPdfiumWideString(ReadWideArgument(text)));
  return true;
}

bool GetRepeat(CAnnotHandle* handle) { return Enter(handle) && GetRedactRepeat(handle); }

bool SetRepeat(CAnnotHandle* handle, bool repeat) { return slot_entry::SetThrough<&SetRedactRepeat>(handle, repeat); }

// The 3 for a null handle is outside the 0 to 2 that SetRedactQuadding accepts.
uint32_t GetRedactQuadding(CAnnotHandle* handle) {
  return Enter(handle) ? static_cast<uint32_t>(GetAnnotQuadding(handle)) : 3;
}

bool SetRedactQuadding(CAnnotHandle* handle, uint32_t quadding) {
  if (!Enter(handle)) return false;
  // Checked while still unsigned, so one comparison is enough: 0xFFFFFFFF is refused here instead
  // of becoming -1 in the cast below.
  if (quadding > 2) return InvalidArgument();
  SetAnnotQuadding(handle, static_cast<int32_t>(quadding));
  return true;
}

IPdfDefaultAppearance* GetDefaultAppearance(CAnnotHandle* handle) {
  return Enter(handle) ? WrapDefaultAppearance(GetFieldDefaultAppearance(handle)) : nullptr;
}

// Only an appearance object that can be unwrapped to an engine record is taken; null from the
// unwrapping is refused and DA stays as it is.
bool SetDefaultAppearance(CAnnotHandle* handle, IPdfDefaultAppearance* appearance) {
  if (!Enter(handle)) return false;
  const CDAString* record = UnwrapDefaultAppearance(appearance);
  if (!record) return InvalidArgument();
  SetFieldDefaultAppearance(handle, record);
  return true;
}

bool SetOverlayForm(CAnnotHandle* handle, CEngineDocument* document, IPdfUnknown* form) {
  if (!Enter(handle)) return false;
  CPdfiumForm* engine = GetEngineFormXObject(form);
  // The tests run left to right, so the stream is asked for only when there is a form. The
  // document is needed because the engine stores the overlay with its help.
  if (!engine || !engine->GetStream() || !document) return InvalidArgument();
  SetRedactOverlay(handle, engine->GetStream(), document->GetPdfDocument());
  return true;
}

// No overlay gives null with no error set here.
IPdfFormXObject* GetOverlayForm(CAnnotHandle* handle, CEngineDocument* document) {
  if (!Enter(handle)) return nullptr;
  CPdfiumStream* stream = GetRedactOverlay(handle);
  return stream ? NewFormOverStream(stream, document) : nullptr;
}

// Reads AP and then N straight from the annotation's dictionary, and a missing step gives null
// with no error set here. PDF also lets N be a dictionary of appearance states; this function asks
// only for a stream and does not choose a state.
IPdfFormXObject* GetNormalAppearanceForm(CAnnotHandle* handle, CEngineDocument* document) {
  if (!Enter(handle)) return nullptr;
  const CPdfiumDictionary* dict = handle->GetDict();
  const CPdfiumDictionary* ap = dict ? dict->GetDictFor("AP") : nullptr;
  CPdfiumStream* stream = ap ? ap->GetStreamFor("N") : nullptr;
  return stream ? NewFormOverStream(stream, document) : nullptr;
}

}  // namespace property_slots
