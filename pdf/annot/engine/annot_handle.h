#pragma once

// CAnnotHandle: the engine's handle on one annotation: the platform
// annotation (which holds the dictionary and its cache of appearance
// forms), whether the handle owns it, the object list of the annotation's
// document, and the handles of the annotations that reply to it. Every
// annotation accessor takes a handle first; a handle without platform
// annotation or dictionary makes setters do nothing and getters return
// their defaults.

#include <cstdint>
#include <vector>

class CEngineDocument;
class CPdfiumAnnot;
class CPdfiumDictionary;
class CPdfiumObjectList;
class CPdfiumPage;

// The annotation subtypes by Subtype name (exact, case-sensitive); any
// other name, or none, is kAnnotUnknown.
enum AnnotSubtypeCode : uint32_t {
  kAnnotUnknown = 0,
  kAnnotText = 1,
  kAnnotLink = 2,
  kAnnotFreeText = 3,
  kAnnotLine = 4,
  kAnnotSquare = 5,
  kAnnotCircle = 6,
  kAnnotPolygon = 7,
  kAnnotPolyLine = 8,
  kAnnotHighlight = 9,
  kAnnotUnderline = 10,
  kAnnotSquiggly = 11,
  kAnnotStrikeOut = 12,
  kAnnotStamp = 13,
  kAnnotCaret = 14,
  kAnnotInk = 15,
  kAnnotPopup = 16,
  kAnnotFileAttachment = 17,
  kAnnotSound = 18,
  kAnnotMovie = 19,
  kAnnotWidget = 20,
  kAnnotScreen = 21,
  kAnnotPrinterMark = 22,
  kAnnotTrapNet = 23,
  kAnnotWatermark = 24,
  kAnnot3D = 25,
  kAnnotRedact = 26,
};

class CAnnotHandle {
 public:
  // The platform annotation; may be null.
  CPdfiumAnnot* annot = nullptr;
  // When true, destroying the handle destroys the platform annotation.
  bool owns = false;
  // The indirect-object holder of the annotation's document (not owned).
  CPdfiumObjectList* objects = nullptr;
  // The handles (owned by the page list) of the annotations that reply to
  // this one, as the last CollectReplies found them.
  std::vector<CAnnotHandle*> replies;

  // The annotation dictionary; null without one.
  CPdfiumDictionary* GetDict() const;
};

// A new handle over `annot`; with `owns` the handle destroys it.
CAnnotHandle* NewAnnotHandle(CPdfiumAnnot* annot, bool owns);
// Destroys a handle (null: nothing), and its platform annotation when it
// owns it.
void DestroyAnnotHandle(CAnnotHandle* handle);
// Stores the object list of the annotation's document in the handle.
void SetAnnotObjectList(CAnnotHandle* handle, CPdfiumObjectList* objects);
// The platform annotation; null for a null handle.
CPdfiumAnnot* GetAnnotEngineObject(const CAnnotHandle* handle);
// The object number of the annotation dictionary; 0 without one and for a
// direct dictionary.
uint32_t GetAnnotObjNum(const CAnnotHandle* handle);
// The subtype code of a dictionary's Subtype (0 for null).
AnnotSubtypeCode GetAnnotSubtypeCode(const CPdfiumDictionary* dict);
AnnotSubtypeCode GetAnnotSubtypeCodeOfHandle(const CAnnotHandle* handle);
// The Subtype name of a code; empty for 0 and unknown codes.
const char* AnnotSubtypeName(uint32_t code);
// Markup subtypes: 1, 3 to 15, 17, 18 and 26. They may have pop-ups and
// may be replies.
bool IsMarkupSubtype(uint32_t code);
bool IsMarkupAnnot(const CAnnotHandle* handle);
// The zero-based index of the page P refers to; -1 when P is absent or
// names no page of the document.
int GetAnnotPageIndex(const CAnnotHandle* handle, CEngineDocument* document);
// Writes P as a reference to the page's dictionary, unless P already
// refers to it; nothing when an argument is missing.
void SetAnnotPageRef(CAnnotHandle* handle, CPdfiumPage* page, CPdfiumObjectList* objects);
// Writes a pop-up's Parent as a reference to the annotation's dictionary,
// unless it already refers to it; nothing without annotation, dictionary
// or object list.
void SetPopupParent(CAnnotHandle* popup, const CAnnotHandle* annot, CPdfiumObjectList* objects);
// Stores `target` under `key` of `dict` as a reference to its object
// number (after making it indirect in `objects` when it is direct), unless
// the key already refers to that number. False when nothing can be stored.
bool SetReferenceFor(CPdfiumDictionary* dict, const char* key, CPdfiumDictionary* target,
                     CPdfiumObjectList* objects);
