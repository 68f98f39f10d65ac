/*
 * Keeps the path object twice: as the base's source, which the alpha lookups use, and as a typed
 * pointer.
 */
#include "layout/model/path_element.h"

#include "platform/pdf/page/pdfium_path_object.h"

CPathElement::CPathElement(CPdfiumPathObject* path, const CPdfiumMatrix& matrix)
    : CPageElement(LayoutItemKind::kPath, path), path_(path), matrix_(matrix) {}

CPathElement::~CPathElement() = default;

uint32_t CPathElement::GetFillAlpha() const { return ObjectFillAlpha(GetSource()); }

uint32_t CPathElement::GetStrokeAlpha() const { return ObjectStrokeAlpha(GetSource()); }
