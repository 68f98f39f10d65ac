#pragma once

// WrapAnnotation: the public object of an engine annotation, its class
// chosen once from the subtype and, for FreeText, Line and Polygon, IT.
// Null without a document or handle, for a Polygon whose IT is
// "PolyLineDimension" and for a Widget the form model does not know (the
// last error unchanged); null with 0x8007000e when it cannot be allocated.

#include "api/public/pdf_annotation.h"

class CAnnotHandle;
class CEngineDocument;

// The PdfAnnotType WrapAnnotation would give the handle; -1 when it would
// give no object.
int32_t AnnotTypeOfHandle(CEngineDocument* document, CAnnotHandle* handle);

IPdfAnnotation* WrapAnnotation(CEngineDocument* document, CAnnotHandle* handle, bool ownsHandle);

// The engine handle behind an annotation object (no reference added); null
// for null or an object that does not answer.
CAnnotHandle* GetAnnotHandleOf(IPdfUnknown* annotation);

// Makes an annotation object borrow the handle it owned, once a page list
// holds that handle.
void DisownAnnotHandle(IPdfUnknown* annotation);
