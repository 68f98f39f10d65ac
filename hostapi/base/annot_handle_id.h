#pragma once

// The private id every public annotation object answers: QueryInterface
// writes its engine CAnnotHandle (no reference added) and answers true.
// The annotation objects live above this layer; the page's flattening
// reads their handles through it.

#include "api/public/pdf_unknown.h"

inline constexpr PdfInterfaceId kPdfAnnotHandleId = {
    0x5B1E0C47, 0x9A3D, 0x4E21, {0x8F, 0x16, 0x2C, 0x7A, 0x41, 0xD3, 0x90, 0x5E}};
