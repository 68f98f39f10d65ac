#pragma once

// Helpers of the annotation and form tests: a running platform (codecs,
// the font manager, page and render modules), documents built from object
// bodies or read from the corpus, qpdf's JSON of a corpus file, and pages
// rendered with their annotation lists.

#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/base/pdfium_module_manager.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/platform/pdf/object/json_value.h"
#include "tests/platform/pdf/render/render_fixture.h"

namespace form_test {

// Starts the platform modules that fonts and streams use, for the life of
// the test program.
void EnsurePlatform();

// A document with the parser that owns it.
struct Pdf {
  std::unique_ptr<CPdfiumParser> parser;
  int status = -1;
  CPdfiumDocument* doc() const { return parser ? CPdfiumDocument::FromParser(parser.get()) : nullptr; }
};

// Objects 1..n from `bodies` (object 1 is the catalog).
Pdf BuildDocument(const std::vector<std::string>& bodies);
// Bytes of a PDF file.
Pdf LoadBytes(const std::string& bytes);
// A corpus file.
Pdf LoadCorpus(const std::string& name);

// Parses one object written in PDF syntax against `doc`'s objects; fails
// the running test on a parse error.
std::unique_ptr<CPdfiumObject> ParseObject(CPdfiumDocument* doc, const std::string& text);

// The "qpdf" objects of `qpdf --json=2 --json-key=qpdf` for a corpus file,
// by "obj:N 0 R" key; fails the running test when qpdf gives none.
const pdfium_test::JsonValue* QpdfObjects(const std::string& name, pdfium_test::JsonValue* storage);
// The "value" of object `number` in those objects; null when absent.
const pdfium_test::JsonValue* QpdfObject(const pdfium_test::JsonValue& objects, uint32_t number);
// The object number of a qpdf reference text "N 0 R"; 0 for anything else.
uint32_t QpdfRefNumber(const pdfium_test::JsonValue& value);

// Page `index` of `doc` rendered by the render stage onto a white
// width x height image, with the annotations of the page's annotation list
// (as on screen) unless `annotations` is false.
rendertest::RgbImage RenderWithAnnotList(CPdfiumDocument* doc, int index, int width, int height,
                                         bool annotations = true);

}  // namespace form_test
