#pragma once

// The keys of links, widgets and screens beside the common ones: the
// highlight mode H, a link's destination and its URI action PA. MK, BS,
// FixedPrint and the action keys have their own records and accessors.

#include <cstdint>

class CActionDict;
class CAnnotHandle;
class CPdfiumObject;
class CPdfiumObjectList;

// H of links and widgets, by letter.
enum PdfHighlightMode : int32_t {
  kPdfHighlightInvert = 0,   // "I"
  kPdfHighlightPush = 1,     // "P"
  kPdfHighlightOutline = 2,  // "O"
  kPdfHighlightNone = 3,     // "N"
};

// 0 for "I", any other name or none.
int32_t GetHighlightMode(const CAnnotHandle* handle);
void SetHighlightMode(CAnnotHandle* handle, int32_t mode);
// Dest of a link, a reference resolved; null when absent.
CPdfiumObject* GetLinkDest(const CAnnotHandle* handle);
// Stores the given object directly (null removes Dest).
void SetLinkDest(CAnnotHandle* handle, CPdfiumObject* dest, CPdfiumObjectList* objects);
// PA of a link.
CActionDict GetLinkUriAction(const CAnnotHandle* handle);
void SetLinkUriAction(CAnnotHandle* handle, const CActionDict& action, CPdfiumObjectList* objects);
