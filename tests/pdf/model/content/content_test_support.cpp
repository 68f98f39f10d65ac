/*
 * Parses a document from bytes and runs one of the two content writers over its first page,
 * returning the text written. Failures come back as bracketed words in place of content, so a
 * comparison in a test fails with a readable reason.
 */
#include "tests/pdf/model/content/content_test_support.h"

#include "pdf/model/content/content_stream_rewriter.h"
#include "pdf/model/content/page_content_generator.h"
#include "platform/pdf/page/pdfium_page_object.h"

namespace contenttest {

// Needs a parsed page. The pointers are borrowed from it, in drawing order, and end with it.
std::vector<CPdfiumPageObject*> ParsedDocument::Objects() const {
  std::vector<CPdfiumPageObject*> objects;
  for (auto pos = page->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    objects.push_back(CPdfiumPageObjects::GetObjectAt(pos));
  }
  return objects;
}

std::unique_ptr<ParsedDocument> Parse(const std::string& bytes, int pageIndex) {
  auto parsed = std::make_unique<ParsedDocument>();
  parsed->opened = rendertest::OpenBytes(bytes);
  // When the document does not open, page stays null, which is what callers test.
  if (parsed->opened->document) {
    parsed->page = std::make_unique<rendertest::ParsedPage>(parsed->opened->document, pageIndex);
  }
  return parsed;
}

std::string Generated(const std::string& bytes) {
  auto parsed = Parse(bytes);
  if (!parsed->page) return "(no page)";
  CPageContentGenerator generator(parsed->page.get(), false);
  if (!generator.GenerateContent()) return "(not stored)";
  return generator.GetContent();
}

std::string Rewritten(const std::string& bytes) {
  auto parsed = Parse(bytes);
  if (!parsed->page) return "(no page)";
  // Stored is not asked, so kept content still yields the new text.
  CContentStreamRewriter rewriter(parsed->page.get(), false);
  if (!rewriter.Rewrite()) return "(failed)";
  return rewriter.GetContent();
}

}  // namespace contenttest
