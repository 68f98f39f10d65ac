#pragma once

// The library factory's private interface ids: the library's own code
// and tests read its allocator state through them; hosts never do.

#include "api/public/pdf_unknown.h"

// Private id: QueryInterface writes the address of the allocator-mode flag
// byte (non-zero: system allocator; 0: fixed pool; read at every start).
inline constexpr PdfInterfaceId kPdfAllocatorModeFlagId = {
    0x5F056BB9, 0x01ED, 0x4728, {0xB1, 0x78, 0x0C, 0x0F, 0x14, 0x83, 0xDC, 0x51}};

// Private id: QueryInterface writes the platform's current global memory
// manager (the pointer value; null before the first start).
inline constexpr PdfInterfaceId kPdfMemoryManagerId = {
    0x96E82B76, 0x53C3, 0x4ED8, {0xA9, 0x3B, 0xCD, 0x91, 0x7C, 0xE6, 0x0E, 0x1E}};
