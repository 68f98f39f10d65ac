#pragma once

// Documents and fonts for the font-layer tests: one-page PDFs built around
// font resources, loaded into engine documents with the PDF platform
// running for the whole test program.

#include <memory>
#include <string>
#include <vector>

#include "fonts/font_face.h"
#include "pdf/model/engine_document.h"
#include "tests/fonts/made_test_font.h"

class CPdfiumFont;
class CPdfiumDictionary;

namespace fonttest {

// The bytes of a one-page PDF: objects 1 catalog, 2 pages, 3 the page with
// Resources << /Font << /F1 5 0 R /F2 6 0 R ... >> >> naming the font
// bodies given (objects 5, 6, ...), 4 its content `content`, then `extra`
// objects after the fonts.
std::string FontPagePdf(const std::vector<std::string>& fonts, const std::string& content = "",
                        const std::vector<std::string>& extra = {});

// The body of a stream object holding `data`, with `entries` added to its
// dictionary.
std::string StreamBody(const std::string& data, const std::string& entries = "");

// A plain face description whose face, family, PostScript and full names
// are `name`.
std::shared_ptr<CFontFace> NamedFace(const std::wstring& name, uint32_t type = 0);

// The bytes of a file.
std::string FileText(const std::string& path);

// A document loaded from bytes; empty when it does not load.
std::unique_ptr<CEngineDocument> LoadDocument(const std::string& bytes);
// A corpus document; empty when it does not load.
std::unique_ptr<CEngineDocument> LoadCorpusDocument(const std::string& name);

// The platform font of object `objNum` (a font dictionary) of the
// document, loaded through its page-data cache with one reference taken.
CPdfiumFont* LoadFont(CEngineDocument& document, uint32_t objNum);

// Every font dictionary reached from the pages' resources, each once.
std::vector<CPdfiumDictionary*> PageFontDictionaries(CEngineDocument& document);

}  // namespace fonttest
