#pragma once

// The keys of the markup subtypes: icons, geometry (point lists of
// QuadPoints, Vertices, L, CL and the strokes of InkList), line endings,
// intents, captions and the overlay of redactions. Each accessor takes the
// handle first and works like the common accessors.

#include <cstdint>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CAnnotHandle;
class CPdfiumDictionary;
class CPdfiumObject;
class CPdfiumObjectList;
class CPdfiumStream;

struct AnnotPoint {
  float x = 0.0f;
  float y = 0.0f;
  bool operator==(const AnnotPoint& other) const { return x == other.x && y == other.y; }
};
using AnnotPointList = std::vector<AnnotPoint>;

// Line-ending codes of LE.
enum AnnotLineEnding : int32_t {
  kLineEndingButt = 0,
  kLineEndingCircle = 1,
  kLineEndingClosedArrow = 2,
  kLineEndingDiamond = 3,
  kLineEndingOpenArrow = 4,
  kLineEndingRClosedArrow = 5,
  kLineEndingROpenArrow = 6,
  kLineEndingSlash = 7,
  kLineEndingSquare = 8,
  kLineEndingNone = 9,
};
// The name of a code ("None" for codes outside the table).
const char* LineEndingName(int32_t code);
// The code of a name; 9 for any other name.
int32_t GetLineEndingCode(const CPdfiumByteString& name);

// Point lists: a flat array x0 y0 x1 y1 ..; an odd trailing number is
// ignored and an array of fewer than two numbers reads empty.
AnnotPointList ReadPointList(const CPdfiumDictionary* dict, const char* key);
void WritePointList(CPdfiumDictionary* dict, const char* key, const AnnotPointList& points);

// Text (1): Open and Name (the icon).
CPdfiumByteString GetTextAnnotIcon(const CAnnotHandle* handle);
void SetTextAnnotIcon(CAnnotHandle* handle, const CPdfiumByteString& name);

// FreeText (3).
int32_t GetFreeTextIntent(const CAnnotHandle* handle);
void SetFreeTextIntent(CAnnotHandle* handle, int32_t code);
CPdfiumWideString GetAnnotDefaultStyle(const CAnnotHandle* handle);
void SetAnnotDefaultStyle(CAnnotHandle* handle, const CPdfiumWideString& text);
AnnotPointList GetCalloutLine(const CAnnotHandle* handle);
void SetCalloutLine(CAnnotHandle* handle, const AnnotPointList& points);
// LE of a free text: one name; 9 when absent.
int32_t GetFreeTextLineEnding(const CAnnotHandle* handle);
void SetFreeTextLineEnding(CAnnotHandle* handle, int32_t code);

// Line (4).
int32_t GetLineIntent(const CAnnotHandle* handle);
void SetLineIntent(CAnnotHandle* handle, int32_t code);
AnnotPointList GetLinePoints(const CAnnotHandle* handle);
void SetLinePoints(CAnnotHandle* handle, const AnnotPointList& points);
// LE of lines and polylines: appends one code per element; a single name
// reads as that one code.
void GetLineEndings(const CAnnotHandle* handle, std::vector<int32_t>* codes);
void SetLineEndings(CAnnotHandle* handle, const std::vector<int32_t>& codes);
// IC (lines, shapes, polygons, redactions): appends every element; false
// when absent.
bool GetInteriorColor(const CAnnotHandle* handle, std::vector<float>* color);
void SetInteriorColor(CAnnotHandle* handle, const std::vector<float>& color);
void RemoveInteriorColor(CAnnotHandle* handle);
float GetLeaderLineLength(const CAnnotHandle* handle);
void SetLeaderLineLength(CAnnotHandle* handle, float value);
float GetLeaderLineExtension(const CAnnotHandle* handle);
void SetLeaderLineExtension(CAnnotHandle* handle, float value);
float GetLeaderLineOffset(const CAnnotHandle* handle);
void SetLeaderLineOffset(CAnnotHandle* handle, float value);
bool GetLineCaption(const CAnnotHandle* handle);
void SetLineCaption(CAnnotHandle* handle, bool caption);
// CP: 1 for "Top", else 0.
int32_t GetCaptionPosition(const CAnnotHandle* handle);
void SetCaptionPosition(CAnnotHandle* handle, int32_t code);
// CO: (x, y); (0, 0) when absent, (x, 0) for one number.
AnnotPoint GetCaptionOffset(const CAnnotHandle* handle);
void SetCaptionOffset(CAnnotHandle* handle, const AnnotPoint& offset);

// Polygon (7) and PolyLine (8).
AnnotPointList GetVertices(const CAnnotHandle* handle);
void SetVertices(CAnnotHandle* handle, const AnnotPointList& points);
// 1 cloud; else 2 for a PolyLine or IT PolyLineDimension; else 3.
int32_t GetPolygonIntent(const CAnnotHandle* handle);
// 0 removes IT.
void SetPolygonIntent(CAnnotHandle* handle, int32_t code);

// Text markups (9 to 12) and links: four points per quadrilateral.
AnnotPointList GetQuadPoints(const CAnnotHandle* handle);
void SetQuadPoints(CAnnotHandle* handle, const AnnotPointList& points);

// Stamp (13) and Sound (18): Name.
CPdfiumByteString GetStampIcon(const CAnnotHandle* handle);
void SetStampIcon(CAnnotHandle* handle, const CPdfiumByteString& name);
CPdfiumByteString GetSoundIcon(const CAnnotHandle* handle);
void SetSoundIcon(CAnnotHandle* handle, const CPdfiumByteString& name);
CPdfiumStream* GetSoundStream(const CAnnotHandle* handle);
void SetSoundStream(CAnnotHandle* handle, CPdfiumObject* sound, CPdfiumObjectList* objects);

// Caret (14): Sy 0 "P", 1 "None".
int32_t GetCaretSymbol(const CAnnotHandle* handle);
void SetCaretSymbol(CAnnotHandle* handle, int32_t code);

// Ink (15): one stroke per element; an element that is not an array of at
// least two numbers gives an empty stroke.
std::vector<AnnotPointList> GetInkList(const CAnnotHandle* handle);
void SetInkList(CAnnotHandle* handle, const std::vector<AnnotPointList>& strokes);

// FileAttachment (17): FS, the file specification dictionary (null when
// absent).
CPdfiumDictionary* GetFileSpec(const CAnnotHandle* handle);
void SetAnnotFileSpec(CAnnotHandle* handle, CPdfiumObject* fileSpec, CPdfiumObjectList* objects);

// Redact (26).
bool GetRedactFillColor(const CAnnotHandle* handle, std::vector<float>* color);
// AFC; an empty list removes it.
void SetRedactFillColor(CAnnotHandle* handle, const std::vector<float>& color);
bool GetRedactOverlayColor(const CAnnotHandle* handle, std::vector<float>* color);
// OC of a redaction (a colour); an empty list removes it.
void SetRedactOverlayColor(CAnnotHandle* handle, const std::vector<float>& color);
// CA of a redaction: -1.0 when absent.
float GetRedactOpacity(const CAnnotHandle* handle);
void SetRedactOpacity(CAnnotHandle* handle, float opacity);
CPdfiumStream* GetRedactOverlay(const CAnnotHandle* handle);
void SetRedactOverlay(CAnnotHandle* handle, CPdfiumObject* stream, CPdfiumObjectList* objects);
CPdfiumWideString GetRedactOverlayText(const CAnnotHandle* handle);
void SetRedactOverlayText(CAnnotHandle* handle, const CPdfiumWideString& text);
bool GetRedactRepeat(const CAnnotHandle* handle);
void SetRedactRepeat(CAnnotHandle* handle, bool repeat);
