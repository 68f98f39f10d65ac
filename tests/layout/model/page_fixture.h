#pragma once

// One-page documents built in memory for the page model tests: a content
// stream with its resources and page entries, loaded into an engine
// document, and the page objects its content parses to.

#include <memory>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"

class CPdfiumPageObject;
class CPdfiumPathObject;

namespace layout_test {

// A catalog (1), a page tree (2), the page (3) with `pageEntries` (a
// MediaBox of 612 x 792 unless they give one), its content stream (4)
// holding `content` and a Resources dictionary `resources`, then the
// further object bodies `extra` as objects 5 onwards.
std::string OnePagePdf(const std::string& content, const std::string& resources = "<< >>",
                       const std::string& pageEntries = "", const std::vector<std::string>& extra = {});

// A loaded document and its first page.
struct LoadedPage {
  std::unique_ptr<CEngineDocument> document;
  std::shared_ptr<CEnginePage> page;
};
// Loads `bytes`; the page is null when the load fails.
LoadedPage LoadPage(const std::string& bytes);

// The page's objects after parsing its content, in drawing order (forms'
// own objects not included).
std::vector<CPdfiumPageObject*> ParsedObjects(CEnginePage& page);

// The first path object of the page; null when it has none.
CPdfiumPathObject* FirstPath(CEnginePage& page);

}  // namespace layout_test
