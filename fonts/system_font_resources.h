#pragma once

// Installed fonts and font programs written into a document as new font
// resources: the font dictionary (a simple TrueType font, or a Type0 font
// over a CID font of one of the CJK collections or Identity), its
// descriptor and widths, as indirect objects. No program is embedded: the
// font is referenced by the installed face's own PostScript name, and an
// embedder adds a program later when text needs it. Each answer is the
// platform font loaded from the new dictionary, with one reference taken
// in the document's page-data cache.

#include <cstdint>
#include <string>
#include <vector>

#include "fonts/system/core_text_font_helpers.h"

class CPdfiumDocument;
class CPdfiumFont;
class CPdfiumFontFile;

// A font resource for an installed font: a CFF or Type 1 font goes to
// AddCIDFontType0ToDocument; a font whose languages are CJK becomes a
// Type0 font of the first collection they accept (CNS1, GB1, Korea1,
// Japan1) with W runs; any other a TrueType font with WinAnsiEncoding
// (languages of charsets 0 to 2), a code-page encoding, or none, and the
// 224 widths of codes 32 to 255 as that encoding gives them. Null when the
// document or font is missing.
CPdfiumFont* AddSystemFontToDocument(CPdfiumDocument* document, const CTFontRef& font, bool vertical);

// The same with the CJK collection chosen by the charset (128, 129, 134 or
// 136). Null also when the font has no languages, and for a CJK font with
// any other charset.
CPdfiumFont* AddSystemFontForCharsetToDocument(CPdfiumDocument* document, const CTFontRef& font, bool vertical,
                                               uint32_t charset);

// An Identity-H (Identity-V when vertical) Type0 font over a CIDFontType0
// font named with a random six-letter subset tag, descriptor flags 6, no
// widths; the installed font is attached to the platform font for its
// later embedding. Null when the font has no languages or no tag can be
// drawn.
CPdfiumFont* AddCIDFontType0ToDocument(CPdfiumDocument* document, const CTFontRef& font, bool vertical);

// A font resource for a font program: for the CJK charsets a Type0 font
// of the charset's collection; else a TrueType font with WinAnsiEncoding
// (charsets 0, 1, 2) or the charset's code-page encoding, widths of codes
// 32 to 255 as the encoding gives them; for any other charset codes 32 to
// 127 only. Null for a null program or document.
CPdfiumFont* AddPlatformFontToDocument(CPdfiumDocument* document, CPdfiumFontFile* program, uint32_t charset,
                                       bool vertical);

// Whether a language code of the list (compared without case) stands for
// one of the charsets; a code the table does not know stands for 0. False
// for no languages or no charsets.
bool FontLanguagesMatchCharsets(const std::vector<std::string>& languages, const std::vector<uint32_t>& charsets);
