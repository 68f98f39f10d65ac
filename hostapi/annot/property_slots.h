#pragma once

// The operations of the annotation property objects, over the engine
// handle: the common slots 5 to 13 and the per-kind entries (C, Name,
// QuadPoints, RD, Sy). Each clears the last error first; a null handle
// answers 0x80131509 with the stated failure value.

#include <cstdint>

#include "api/public/pdf_annotation_properties.h"

class CAnnotHandle;
class CEngineDocument;

namespace property_slots {

uint32_t GetObjectNumber(CAnnotHandle* handle);
PdfRect GetRect(CAnnotHandle* handle);
bool SetRect(CAnnotHandle* handle, const PdfRect* rect);
int32_t GetRotation(CAnnotHandle* handle);
bool SetRotation(CAnnotHandle* handle, int32_t degrees);
IPdfAnnotationAppearance* GetAppearance(CAnnotHandle* handle, CEngineDocument* document);
float GetOpacity(CAnnotHandle* handle);
bool SetOpacity(CAnnotHandle* handle, float opacity);

// C: null with the last error 0 when absent; a null colour removes C, a
// colour of another count than 1, 3 or 4 is refused (0x80070057).
IPdfColor* GetColor(CAnnotHandle* handle);
bool SetColor(CAnnotHandle* handle, IPdfColor* color);
// IC, as C.
IPdfColor* GetInteriorColor(CAnnotHandle* handle);
bool SetInteriorColor(CAnnotHandle* handle, IPdfColor* color);
IPdfByteString* GetIconName(CAnnotHandle* handle);
bool SetIconName(CAnnotHandle* handle, IPdfByteString* name);
// QuadPoints: a null list is refused (0x80070057), as is one whose point
// count is not a multiple of four or that exceeds the engine's limit.
IPdfPointList* GetQuadPoints(CAnnotHandle* handle);
bool SetQuadPoints(CAnnotHandle* handle, IPdfPointList* points);
PdfRectDifferences GetRectDifferences(CAnnotHandle* handle);
bool SetRectDifferences(CAnnotHandle* handle, const PdfRectDifferences* values);
// CL as three points (zeros with fewer than three), the first the last of
// CL; LE of a FreeText as one code (10 without a handle).
PdfCalloutPoints GetCalloutLine(CAnnotHandle* handle);
bool SetCalloutLine(CAnnotHandle* handle, const PdfCalloutPoints* points);
int32_t GetCalloutLineEnding(CAnnotHandle* handle);
bool SetCalloutLineEnding(CAnnotHandle* handle, int32_t ending);
int32_t GetSymbol(CAnnotHandle* handle);
bool SetSymbol(CAnnotHandle* handle, int32_t symbol);

// Link: H and QuadPoints (a null list writes an empty one).
int32_t GetHighlightMode(CAnnotHandle* handle);
bool SetHighlightMode(CAnnotHandle* handle, int32_t mode);
bool SetLinkQuadPoints(CAnnotHandle* handle, IPdfPointList* points);

// Lines: L, LE (lines and polylines), LL, LLE, Cap, LLO, CP, CO.
PdfLinePoints GetLine(CAnnotHandle* handle);
bool SetLine(CAnnotHandle* handle, const PdfLinePoints* line);
PdfLineEndings GetLineEndings(CAnnotHandle* handle);
bool SetLineEndings(CAnnotHandle* handle, const PdfLineEndings* endings);
float GetLeaderLineLength(CAnnotHandle* handle);
bool SetLeaderLineLength(CAnnotHandle* handle, float value);
float GetLeaderLineExtension(CAnnotHandle* handle);
bool SetLeaderLineExtension(CAnnotHandle* handle, float value);
bool GetShowCaption(CAnnotHandle* handle);
bool SetShowCaption(CAnnotHandle* handle, bool show);
float GetLeaderLineOffset(CAnnotHandle* handle);
bool SetLeaderLineOffset(CAnnotHandle* handle, float value);
int32_t GetCaptionPosition(CAnnotHandle* handle);
bool SetCaptionPosition(CAnnotHandle* handle, int32_t position);
PdfPoint GetCaptionOffset(CAnnotHandle* handle);
bool SetCaptionOffset(CAnnotHandle* handle, const PdfPoint* offset);

// Measure: a view of the annotation's; a copy of a measure of this
// library is stored (another object or null: 0x80070057).
IPdfMeasure* GetMeasure(CAnnotHandle* handle);
bool SetMeasure(CAnnotHandle* handle, IPdfMeasure* measure);

// Vertices (a null list refused) and the strokes of InkList.
IPdfPointList* GetVertices(CAnnotHandle* handle);
bool SetVertices(CAnnotHandle* handle, IPdfPointList* points);
IPdfPointListList* GetInkList(CAnnotHandle* handle);
bool SetInkList(CAnnotHandle* handle, IPdfPointListList* strokes);

// Redact: AFC, OC (as C), CA (-1 when absent), OverlayText, Repeat, Q,
// DA, RO and the normal appearance stream.
IPdfColor* GetRedactColor(CAnnotHandle* handle, bool fill);
bool SetRedactColor(CAnnotHandle* handle, bool fill, IPdfColor* color);
float GetOverlayOpacity(CAnnotHandle* handle);
bool SetOverlayOpacity(CAnnotHandle* handle, float opacity);
IPdfWideString* GetOverlayText(CAnnotHandle* handle);
bool SetOverlayText(CAnnotHandle* handle, IPdfWideString* text);
bool GetRepeat(CAnnotHandle* handle);
bool SetRepeat(CAnnotHandle* handle, bool repeat);
uint32_t GetRedactQuadding(CAnnotHandle* handle);
bool SetRedactQuadding(CAnnotHandle* handle, uint32_t quadding);
IPdfDefaultAppearance* GetDefaultAppearance(CAnnotHandle* handle);
bool SetDefaultAppearance(CAnnotHandle* handle, IPdfDefaultAppearance* appearance);
bool SetOverlayForm(CAnnotHandle* handle, CEngineDocument* document, IPdfUnknown* form);
IPdfFormXObject* GetOverlayForm(CAnnotHandle* handle, CEngineDocument* document);
IPdfFormXObject* GetNormalAppearanceForm(CAnnotHandle* handle, CEngineDocument* document);

}  // namespace property_slots
