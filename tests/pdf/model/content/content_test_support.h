#pragma once

// Helpers of the content writer tests: a one-page document parsed from
// bytes, the objects of its page, and the text a generator writes for it.

#include <memory>
#include <string>
#include <vector>

#include "tests/pdf/model/pdf_builder.h"
#include "tests/platform/pdf/render/render_fixture.h"

class CPdfiumPageObject;

namespace contenttest {

// A document of `bytes` and its first page, parsed.
struct ParsedDocument {
  std::unique_ptr<rendertest::OpenedDocument> opened;
  std::unique_ptr<rendertest::ParsedPage> page;
  std::vector<CPdfiumPageObject*> Objects() const;
};
std::unique_ptr<ParsedDocument> Parse(const std::string& bytes, int pageIndex = 0);

// The content the generator, or the rewriter, writes for page 0 of
// `bytes` (the rewriter's also when it keeps the old content).
std::string Generated(const std::string& bytes);
std::string Rewritten(const std::string& bytes);

}  // namespace contenttest
