#pragma once

// Pages for the ruled-table tests, as the stage finds them after
// extraction: a one-page document laid out from a content stream, the
// run's layers (a non-owning copy of the page's object lists, forms
// included), and one path element per path object of that copy in drawing
// order, its rectangle the object's box on the page. Text frames are added
// by the tests with the text layout tests' FrameBuilder.

#include <memory>
#include <string>
#include <vector>

#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/text_frame.h"
#include "tests/layout/model/page_fixture.h"

class CPdfiumPageObject;

namespace ruled_test {

class RuledPage {
 public:
  // A 612 x 792 page (unless `pageEntries` give a MediaBox) drawing
  // `content`; path elements are numbered from `firstOrder`.
  explicit RuledPage(const std::string& content, const std::string& resources = "<< >>",
                     const std::string& pageEntries = "", const std::vector<std::string>& extra = {},
                     uint64_t firstOrder = 1);

  bool ok() const { return loaded_.page != nullptr; }
  CLayoutPage& page() { return layout_; }
  // Appends a top-level frame; returns it.
  CTextFrame& AddFrame(std::shared_ptr<CTextFrame> frame);

  // The path objects the run's layers list (forms entered), and those the
  // document's page lists, in drawing order.
  std::vector<const CPdfiumPageObject*> LayerPaths() const;
  std::vector<const CPdfiumPageObject*> DocumentPaths() const;

 private:
  layout_test::LoadedPage loaded_;
  CLayoutPage layout_;
};

// The texts of all words under the page's frames (raw lines, bands and
// floating lines), sorted.
std::vector<std::wstring> WordTexts(const CLayoutPage& page);

// The texts of a column's words joined by spaces, lines by spaces.
std::wstring ColumnText(const CTextColumn& column);

}  // namespace ruled_test
