#pragma once

// New annotations, one creator per subtype; copies into another document
// and through a byte buffer; pop-ups. Every creator makes an indirect
// dictionary {Type Annot, Rect [0 0 0 0], F 4, Subtype} in the object list
// and returns a new handle that owns its platform annotation; null without
// an object list.

#include <cstdint>
#include <vector>

class CAnnotHandle;
class CEngineDocument;
class CPageAnnotList;
class CPdfiumDictionary;
class CPdfiumObjectList;

// A new indirect annotation dictionary {Type Annot, Rect [0 0 0 0], F}: F
// 4, or 28 for a pop-up. Null without an object list.
CPdfiumDictionary* InitNewAnnotDict(CPdfiumObjectList* objects, bool popup);
// A new annotation of any subtype code 1 to 26 (Popup gets F 28); null for
// other codes. The creators below call it.
CAnnotHandle* CreateAnnotOfSubtype(uint32_t code, CPdfiumObjectList* objects);

CAnnotHandle* CreateTextAnnot(CPdfiumObjectList* objects);
CAnnotHandle* CreateLinkAnnot(CPdfiumObjectList* objects);
// Intent 0 FreeText, 1 callout, 2 typewriter (which also gets BS W 0).
CAnnotHandle* CreateFreeTextAnnot(int32_t kind, CPdfiumObjectList* objects);
// Intent 0 LineArrow, 1 LineDimension.
CAnnotHandle* CreateLineAnnot(int32_t kind, CPdfiumObjectList* objects);
CAnnotHandle* CreateSquareAnnot(CPdfiumObjectList* objects);
CAnnotHandle* CreateCircleAnnot(CPdfiumObjectList* objects);
// Intent 0 none, 1 cloud, 2 PolyLineDimension, 3 PolygonDimension.
CAnnotHandle* CreatePolygonAnnot(int32_t kind, CPdfiumObjectList* objects);
CAnnotHandle* CreatePolyLineAnnot(CPdfiumObjectList* objects);
CAnnotHandle* CreateHighlightAnnot(CPdfiumObjectList* objects);
CAnnotHandle* CreateUnderlineAnnot(CPdfiumObjectList* objects);
CAnnotHandle* CreateSquigglyAnnot(CPdfiumObjectList* objects);
CAnnotHandle* CreateStrikeOutAnnot(CPdfiumObjectList* objects);
CAnnotHandle* CreateStampAnnot(CPdfiumObjectList* objects);
CAnnotHandle* CreateCaretAnnot(CPdfiumObjectList* objects);
CAnnotHandle* CreateInkAnnot(CPdfiumObjectList* objects);
CAnnotHandle* CreateFileAttachmentAnnot(CPdfiumObjectList* objects);
CAnnotHandle* CreateSoundAnnot(CPdfiumObjectList* objects);
CAnnotHandle* CreateMovieAnnot(CPdfiumObjectList* objects);
CAnnotHandle* CreateWidgetAnnot(CPdfiumObjectList* objects);
CAnnotHandle* CreateScreenAnnot(CPdfiumObjectList* objects);
CAnnotHandle* CreatePrinterMarkAnnot(CPdfiumObjectList* objects);
CAnnotHandle* CreateTrapNetAnnot(CPdfiumObjectList* objects);
CAnnotHandle* CreateWatermarkAnnot(CPdfiumObjectList* objects);
CAnnotHandle* Create3DAnnot(CPdfiumObjectList* objects);
CAnnotHandle* CreateRedactAnnot(CPdfiumObjectList* objects);
// A pop-up: F 28, Subtype Popup.
CAnnotHandle* CreatePopupAnnot(CPdfiumObjectList* objects);

// A new owning handle over a deep copy of the annotation (with what it
// refers to, pages left out) in `target`; a Link's references that cannot
// be copied keep their numbers. Null when something is missing, the copy
// fails or its subtype is unknown.
CAnnotHandle* CopyAnnotToDocument(const CAnnotHandle* handle, CPdfiumObjectList* target);
// Serialises the annotation into `buffer` with its destination pages (A
// GoTo D[0], Dest[0]) as page indices of `document`; the annotation itself
// is not changed. False when nothing was written.
bool SaveAnnotToBuffer(const CAnnotHandle* handle, std::vector<uint8_t>* buffer, CEngineDocument* document);
// Rebuilds an annotation of SaveAnnotToBuffer in `document`, page indices
// turned into its pages (an index without page stays a number). Null for
// an empty, damaged or foreign buffer or an unknown subtype.
CAnnotHandle* LoadAnnotFromBuffer(const std::vector<uint8_t>& buffer, CEngineDocument* document);

// For a markup annotation: makes the pop-up's dictionary indirect when it
// is not and writes Popup as a reference to it.
void SetAnnotPopup(CAnnotHandle* handle, CAnnotHandle* popup, CPdfiumObjectList* objects);
// The list's handle of the annotation's pop-up; when it has none listed, a
// new pop-up inserted at the end of the list and linked both ways. Null
// for an annotation that is not markup or without list.
CAnnotHandle* GetOrCreatePopup(CAnnotHandle* handle, CPageAnnotList* list);
// Open of a pop-up (false when absent).
bool GetPopupOpen(const CAnnotHandle* popup);
void SetPopupOpen(CAnnotHandle* popup, bool open);
