#pragma once

// A document parsed from the bodies of its objects, for the tests of the
// name trees, destinations and links.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"

namespace document_test {

struct ParsedFixture {
  CPdfiumParser parser;
  CPdfiumDocument* doc = nullptr;
  explicit ParsedFixture(const std::vector<std::string>& bodies) {
    EXPECT_EQ(parser.StartParse(parser_test::NewReader(parser_test::BuildPdf(bodies).bytes), false, true),
              kPdfiumParseSuccess);
    doc = CPdfiumDocument::FromParser(&parser);
  }
};

}  // namespace document_test
