#pragma once

// Helpers for the text page tests that read parsed pages. Documents are
// opened and pages parsed with the page content tests' loader (which also
// runs the platform for the whole test program); this adds one-page
// documents drawing given content with a standard font, and the text of
// every page of a document.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/page/pdfium_page.h"
#include "tests/platform/pdf/page/page_test_support.h"

namespace texttest {

using pagetest::OpenBytes;
using pagetest::OpenedDocument;
using pagetest::OpenFile;
using pagetest::ParsePage;

// A one-page document (a 600 x 800 page) whose page draws `content` with
// `resources` (the text of a dictionary; by default Helvetica as /F1);
// `extra` objects are numbered from 4, the content stream follows them, and
// `catalogExtra` is added to the catalog's entries.
struct ContentFixture {
  static constexpr const char* kHelveticaResources =
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> >> >>";

  explicit ContentFixture(std::string_view content, std::string_view resources = kHelveticaResources,
                          const std::vector<std::string>& extra = {}, std::string_view catalogExtra = {});
  OpenedDocument opened;
  std::unique_ptr<CPdfiumPage> page;
};

// The text of every page of `document` (content parsed, text page built
// left to right) as UTF-8.
std::vector<std::string> PageTexts(CPdfiumDocument* document);

}  // namespace texttest
