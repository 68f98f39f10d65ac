#pragma once

// Helpers for the text page tests that read real files: the running
// platform (for the whole test program) and opened documents.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/document/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace texttest {

// A file opened with the parser.
struct OpenedDocument {
  std::unique_ptr<CPdfiumParser> parser;
  CPdfiumDocument* document = nullptr;
  int status = -1;
};

// Opens `path` (with `password` when given).
OpenedDocument OpenFile(const std::string& path, std::string_view password = {});
// Opens a file held in memory.
OpenedDocument OpenBytes(const std::vector<uint8_t>& bytes, std::string_view password = {});

// Page `index` of `document` with its geometry and its content parsed.
class ParsedPage : public CPdfiumPageObjects {
 public:
  ParsedPage(CPdfiumDocument* document, int index);
  bool IsPage() const override { return true; }
  const CPdfiumPage& Geometry() const { return geometry_; }

 private:
  CPdfiumPage geometry_;
};

// A one-page document (a 600 x 800 page) whose page draws `content` with
// `resources` (the text of a dictionary; by default Helvetica as /F1);
// `extra` objects are numbered from 4, the content stream follows them.
struct ContentFixture {
  explicit ContentFixture(std::string_view content, std::string_view resources = kHelveticaResources,
                          const std::vector<std::string>& extra = {}, std::string_view catalogExtra = {});
  static constexpr const char* kHelveticaResources =
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> >> >>";
  OpenedDocument opened;
  std::unique_ptr<ParsedPage> page;
};

// The text of every page of `document` (content parsed, text page built
// left to right) as UTF-8.
std::vector<std::string> PageTexts(CPdfiumDocument* document);

}  // namespace texttest
