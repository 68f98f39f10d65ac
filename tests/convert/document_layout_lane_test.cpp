// Layout lanes over a real file: a lane that closes gives its document
// back to the copies it was opened with, and the next lane takes that
// document instead of reading the file again; a lane of the last pass
// keeps the document it took. A lane that also lays out the running-line
// pass's positions lays those out in text mode and the later ones as the
// conversion's own pages.
#include "convert/document_layout_lane.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/public/document_object_factory.h"
#include "convert/extraction_turns.h"

#include "convert/document_copies.h"
#include "tests/convert/driver_fixture.h"
#include "tests/support/test_paths.h"

namespace {

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

class DocumentLayoutLaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver_test::UseMakers(driver_test::RecordingMakers());
    library_ = driver_test::LibraryFactory();
    settings_ = PdfRef<CPdfPageSource>(new CPdfPageSource(driver_test::RecordingLayoutEngine()));
  }

  PdfRef<IPdfFactory> library_;
  PdfRef<CPdfPageSource> settings_;
};

TEST_F(DocumentLayoutLaneTest, ALaterLaneTakesTheDocumentAnEarlierLaneGaveBack) {
  const std::wstring pdf = Wide(vantrel::testing::CorpusPath("real/tug2003-slides.pdf"));
  const std::wstring missing = Wide(vantrel::testing::ScratchDir() + "/no-such-file.pdf");
  CDocumentLayoutLane::Options options;
  options.copies = std::make_shared<CDocumentCopies>();

  // Without a copy to take, a lane opens the file: a missing one opens no lane.
  EXPECT_EQ(CDocumentLayoutLane::Open(library_.Get(), missing, L"", *settings_.Get(), options), nullptr);
  auto first = CDocumentLayoutLane::Open(library_.Get(), pdf, L"", *settings_.Get(), options);
  auto second = CDocumentLayoutLane::Open(library_.Get(), pdf, L"", *settings_.Get(), options);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(options.copies->Count(), 0u);
  first.reset();
  second.reset();
  EXPECT_EQ(options.copies->Count(), 2u);

  // The file is not read again: a lane on a path that no longer opens
  // still gets a document, until the copies run out.
  auto third = CDocumentLayoutLane::Open(library_.Get(), missing, L"", *settings_.Get(), options);
  auto fourth = CDocumentLayoutLane::Open(library_.Get(), missing, L"", *settings_.Get(), options);
  EXPECT_NE(third, nullptr);
  EXPECT_NE(fourth, nullptr);
  EXPECT_EQ(options.copies->Count(), 0u);
  EXPECT_EQ(CDocumentLayoutLane::Open(library_.Get(), missing, L"", *settings_.Get(), options), nullptr);

  // Lanes opened without copies keep their documents to themselves.
  CDocumentLayoutLane::Options alone;
  auto own = CDocumentLayoutLane::Open(library_.Get(), pdf, L"", *settings_.Get(), alone);
  ASSERT_NE(own, nullptr);
  own.reset();
  third.reset();
  EXPECT_EQ(options.copies->Count(), 1u);

  // A lane of the last pass takes a copy but closes it with itself.
  CDocumentLayoutLane::Options last = options;
  last.giveBack = false;
  auto closing = CDocumentLayoutLane::Open(library_.Get(), missing, L"", *settings_.Get(), last);
  ASSERT_NE(closing, nullptr);
  EXPECT_EQ(options.copies->Count(), 0u);
  closing.reset();
  EXPECT_EQ(options.copies->Count(), 0u);
}

TEST_F(DocumentLayoutLaneTest, TheRunningLinePassPositionsAreLaidOutInTextModeBeforeTheConversionsPages) {
  const std::wstring pdf = Wide(vantrel::testing::CorpusPath("real/tug2003-slides.pdf"));
  ASSERT_TRUE(settings_->SetOutputType(kDocumentObjectDocx));
  CDocumentLayoutLane::Options options;
  options.scanPositions = 3;
  driver_test::Journal().clear();
  auto lane = CDocumentLayoutLane::Open(library_.Get(), pdf, L"", *settings_.Get(), options);
  ASSERT_NE(lane, nullptr);
  // The output kind each of the lane's contexts was last set to.
  std::map<std::string, std::string> kinds;
  for (const std::string& line : driver_test::JournalOf("context#")) {
    const size_t dot = line.find(".SetOutputKind(");
    if (dot != std::string::npos) kinds[line.substr(0, dot)] = line.substr(dot + 15, line.size() - dot - 16);
  }
  ASSERT_GE(kinds.size(), 2u);
  // Positions 0 to 2 are the pass's pages 5, 6, 7, laid out in text mode
  // (3); 3 and 4 the conversion's pages 5 and 6, as Word pages (4).
  const struct {
    int32_t page;
    uint32_t position;
    const char* kind;
  } cases[] = {{5, 0, "3"}, {6, 1, "3"}, {7, 2, "3"}, {5, 3, "4"}, {6, 4, "4"}};
  CExtractionTurns turns;
  for (const auto& c : cases) {
    driver_test::Journal().clear();
    PdfRef<ILayoutPageObject> page(lane->LayOut(c.page, c.position, turns));
    turns.Skip(c.position);
    EXPECT_TRUE(page) << c.position;
    const std::vector<std::string> loads = driver_test::JournalOf("load(");
    ASSERT_EQ(loads.size(), 1u) << c.position;
    const size_t comma = loads[0].find(", ");
    EXPECT_EQ(loads[0].substr(5, comma - 5), std::to_string(c.page - 1)) << c.position;
    EXPECT_EQ(kinds[loads[0].substr(comma + 2, loads[0].size() - comma - 3)], c.kind) << c.position;
  }
}

}  // namespace
