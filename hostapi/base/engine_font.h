#pragma once

// GetEngineFont: the platform font behind one of the library's font
// objects, read through the font object's private id.

#include "api/public/pdf_unknown.h"

class CPdfiumFont;

// The private id a font object answers with its platform font.
inline constexpr PdfInterfaceId kPdfFontObjectId = {
    0x621ABDEF, 0xC45E, 0x4F98, {0x9C, 0xED, 0xC2, 0xF9, 0x02, 0x2C, 0xDC, 0xA1}};

// The platform font behind `object`; null for null or an object that does
// not answer the font object's id.
CPdfiumFont* GetEngineFont(IPdfUnknown* object) noexcept;
