#pragma once

// The private id with which the library's page objects hand out their
// engine page object (CPdfiumPageObject*). The page-object layer answers
// it; the document objects below it read page objects through it.

#include "api/public/pdf_unknown.h"

inline constexpr PdfInterfaceId kPageObjectEngineId = {
    0x5C1E07A1, 0x3B52, 0x4D1F, {0x9A, 0x61, 0x0E, 0x2B, 0x77, 0x4C, 0x18, 0xD3}};
