#pragma once

// Helpers for the page content tests: the running platform, corpus
// documents and their parsed pages, hand-written content over a
// throw-away document, and a walk over every page object with its matrix
// to the page.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/parser/pdfium_parser.h"

class CPdfiumPageObject;
class CPdfiumPageObjects;

namespace pagetest {

// A corpus (or other) file opened with the parser.
struct OpenedDocument {
  std::unique_ptr<CPdfiumParser> parser;
  CPdfiumDocument* document = nullptr;
  int status = -1;
};

// Opens `path` (with `password` when given).
OpenedDocument OpenFile(const std::string& path, std::string_view password = {});
// Opens the bytes of a file held in memory.
OpenedDocument OpenBytes(const std::vector<uint8_t>& bytes, std::string_view password = {});

// Loads and parses page `index` of `document`.
std::unique_ptr<CPdfiumPage> ParsePage(CPdfiumDocument* document, int index);

// A one-page document made from objects written in PDF syntax (object 1
// the catalog, 2 the page tree, 3 the page, then `extra` from 4 on) whose
// page draws `content` with `resources` (the text of a dictionary). Given
// several contents, the page's Contents is an array of streams.
struct ContentFixture {
  explicit ContentFixture(std::string_view content, std::string_view resources = "<<>>",
                          const std::vector<std::string>& extra = {});
  ContentFixture(const std::vector<std::string>& contents, std::string_view resources,
                 const std::vector<std::string>& extra);
  std::vector<uint8_t> bytes;
  OpenedDocument opened;
  std::unique_ptr<CPdfiumPage> page;
};

// A form object drawing the objects visited, with its matrix to the page.
struct EnclosingForm {
  const CPdfiumPageObject* object;
  CPdfiumMatrix toPage;
};

// Parses one object written in PDF syntax (references against `list`,
// which may be null); fails the running test and returns null when it
// does not parse.
std::unique_ptr<CPdfiumObject> ParseObject(std::string_view text, CPdfiumObjectList* list = nullptr);

// A stable test name for a parameter naming a file.
std::string FileParamName(const std::string& name);

// Calls `visit` for every object of `list` and, depth first, of the forms
// it draws, with the matrix that maps the object's space to the page and
// the form objects it lies in (outermost first).
using ObjectVisitor =
    std::function<void(const CPdfiumPageObject&, const CPdfiumMatrix&, const std::vector<EnclosingForm>&)>;
void ForEachObject(const CPdfiumPageObjects& list, const CPdfiumMatrix& toPage, const ObjectVisitor& visit);

}  // namespace pagetest
