#pragma once

// The module functions over public page objects: making the object of an
// engine object's kind, and reading the engine values behind any
// interface of a library page object (null or false for anything else).

#include "api/public/pdf_page_object_main.h"

class CEngineDocument;
class CPdfiumClipPath;
class CPdfiumContentMarks;
class CPdfiumGraphicStates;
class CPdfiumPageObject;
class CPdfiumPageObjects;

// A new page object of the engine object's kind (image objects keep
// `list`), owning the engine object when `owned`; null with 0x80131501 for
// a null object or an unknown kind, null with 0x8007000e when memory runs
// out (an owned engine object is then destroyed).
IPdfPageObjectMain* CreatePageObject(CEngineDocument* document, CPdfiumPageObject* object,
                                     CPdfiumPageObjects* list, bool owned);
CPdfiumPageObject* GetEnginePageObject(IPdfUnknown* object);
bool IsPageObjectOwned(IPdfUnknown* object);
void SetPageObjectOwned(IPdfUnknown* object, bool owned);
CPdfiumGraphicStates* GetEngineGraphicStates(IPdfUnknown* object);
CPdfiumClipPath* GetEngineClipPath(IPdfUnknown* object);
CPdfiumContentMarks* GetEngineContentMarks(IPdfUnknown* object);

// The public type code of an engine kind (1 text, 2 path, 3 image, 4
// shading, 5 form); -1 for any other number.
int32_t PublicTypeOfEngineKind(uint32_t kind);
