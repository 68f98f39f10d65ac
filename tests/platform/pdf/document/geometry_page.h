#pragma once

// A page's geometry alone, for the tests of the stages below the page
// content (parser, document, fonts), which have no page objects to parse.

#include "platform/pdf/document/pdfium_page_geometry.h"

namespace document_test {

class GeometryPage : public CPdfiumPageGeometry {
 public:
  // Reads the geometry of `dict` in `document` (either may be null).
  void Load(CPdfiumDocument* document, CPdfiumDictionary* dict) { LoadGeometry(document, dict); }
};

}  // namespace document_test
