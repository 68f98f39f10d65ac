#pragma once

// The annotation list of an engine page as the pipeline reads it: the
// platform list the page is drawn with (one annotation per element of the
// page's Annots, in order). An annotation of the list is its handle; a
// null handle stands for none.

#include <cstdint>

#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumAnnot;
class CPdfiumAnnotList;

// Subtype code of a Popup annotation.
inline constexpr int32_t kAnnotSubtypePopup = 16;

// The number of annotations; 0 for a null list.
int32_t GetAnnotCount(const CPdfiumAnnotList* list);
// The annotation at `index`; null for a null list or an index out of range.
CPdfiumAnnot* GetAnnotAt(const CPdfiumAnnotList* list, int32_t index);
// The annotation's subtype code (16 Popup); 0 for a null handle.
int32_t GetAnnotSubtypeCodeOfHandle(const CPdfiumAnnot* annot);
// The annotation's Rect in page space, normalised; empty for a null handle.
CPdfiumRect GetAnnotRect(const CPdfiumAnnot* annot);
