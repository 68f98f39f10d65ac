// Layout lanes over a real file: a lane that closes gives its document
// back to the copies it was opened with, and the next lane takes that
// document instead of reading the file again; a lane of the last pass
// keeps the document it took. A lane that also lays out the running-line
// pass's positions lays those out in text mode and the later ones as the
// conversion's own pages; a pass page comes back as the rows read of it.
// With a writer whose prepared pages stand alone, a prepared page says so
// and keeps its context while the next is laid out.
#include "convert/document_layout_lane.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/public/document_object_factory.h"
#include "convert/extraction_turns.h"
#include "layout/export/running_line_rows.h"
#include "layout/model/ahead_page_writer.h"
#include "layout/model/layout_page.h"
#include "layout/model/layout_page_object.h"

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

  // A lane over tug2003-slides laid out as `outputType`, its first
  // `scanPositions` the running-line pass's, prepared by `writer`.
  std::unique_ptr<CDocumentLayoutLane> OpenWithWriter(int32_t outputType, const IAheadPageWriter& writer,
                                                      uint32_t scanPositions) {
    const std::wstring pdf = Wide(vantrel::testing::CorpusPath("real/tug2003-slides.pdf"));
    EXPECT_TRUE(settings_->SetOutputType(outputType));
    CDocumentLayoutLane::Options options;
    options.scanPositions = scanPositions;
    options.aheadWriter = &writer;
    return CDocumentLayoutLane::Open(library_.Get(), pdf, L"", *settings_.Get(), options);
  }

  PdfRef<IPdfFactory> library_;
  PdfRef<CPdfPageSource> settings_;
};

TEST_F(DocumentLayoutLaneTest, AFileThatDoesNotOpenOpensNoLane) {
  const std::wstring pdf = Wide(vantrel::testing::CorpusPath("real/tug2003-slides.pdf"));
  const std::wstring missing = Wide(vantrel::testing::ScratchDir() + "/no-such-file.pdf");
  EXPECT_EQ(CDocumentLayoutLane::Open(library_.Get(), missing, L"", *settings_.Get()), nullptr);
  EXPECT_NE(CDocumentLayoutLane::Open(library_.Get(), pdf, L"", *settings_.Get()), nullptr);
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

// A writer that prepares pages ahead: it marks each page it was handed.
class MarkingWriter final : public IAheadPageWriter {
 public:
  struct Mark final : CPageWriterAhead {};
  void PreparePage(CLayoutPage& page) const override {
    page.writerAhead = std::make_unique<Mark>();
    ++prepared;
  }
  mutable int prepared = 0;
};

// The writer prepares each of the conversion's pages on the lane, once it
// is laid out, and none of the running-line pass's text-mode pages.
TEST_F(DocumentLayoutLaneTest, TheWriterPreparesTheConversionsPagesOnTheLane) {
  MarkingWriter writer;
  auto lane = OpenWithWriter(kDocumentObjectHtml, writer, 2);
  ASSERT_NE(lane, nullptr);
  CExtractionTurns turns;
  const struct {
    int32_t page;
    uint32_t position;
    bool prepared;
  } cases[] = {{3, 0, false}, {4, 1, false}, {3, 2, true}, {4, 3, true}};
  int expected = 0;
  for (const auto& c : cases) {
    PdfRef<ILayoutPageObject> page(lane->LayOut(c.page, c.position, turns));
    turns.Skip(c.position);
    ASSERT_TRUE(page) << c.position;
    CLayoutPage* layout = GetLayoutPage(page.Get());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(dynamic_cast<MarkingWriter::Mark*>(layout->writerAhead.get()) != nullptr, c.prepared) << c.position;
    expected += c.prepared ? 1 : 0;
    EXPECT_EQ(writer.prepared, expected) << c.position;
  }
}

// A writer whose prepared pages stand alone, preparing every page it is
// handed but the `skip`-th (from 1).
class StandingWriter final : public IAheadPageWriter {
 public:
  explicit StandingWriter(int skip) : skip_(skip) {}
  struct Mark final : CPageWriterAhead {};
  void PreparePage(CLayoutPage& page) const override {
    if (++handed_ != skip_) page.writerAhead = std::make_unique<Mark>();
  }
  bool PreparedPageStandsAlone() const override { return true; }

 private:
  int skip_;
  mutable int handed_ = 0;
};

// Prepared conversion pages stand alone, and so do pass pages, which hold
// only the rows the pass reads of them; unprepared pages do not. Two pages
// laid out in a row both stay whole while alive.
TEST_F(DocumentLayoutLaneTest, PreparedPagesOfAWriterWhosePagesStandAloneSaySo) {
  StandingWriter writer(3);
  auto lane = OpenWithWriter(kDocumentObjectDocx, writer, 1);
  ASSERT_NE(lane, nullptr);
  CExtractionTurns turns;
  const struct {
    int32_t page;
    uint32_t position;
    bool standsAlone;
  } cases[] = {{3, 0, true}, {3, 1, true}, {4, 2, true}, {5, 3, false}, {6, 4, true}};
  std::vector<PdfRef<ILayoutPageObject>> alive;
  std::vector<size_t> items;
  for (const auto& c : cases) {
    PdfRef<ILayoutPageObject> page(lane->LayOut(c.page, c.position, turns));
    turns.Skip(c.position);
    ASSERT_TRUE(page) << c.position;
    EXPECT_EQ(lane->LastPageStandsAlone(), c.standsAlone) << c.position;
    CLayoutPage* layout = GetLayoutPage(page.Get());
    ASSERT_NE(layout, nullptr);
    const bool passPage = c.position < 1;
    EXPECT_EQ(dynamic_cast<CRunningLineRows*>(layout->writerAhead.get()) != nullptr, passPage) << c.position;
    if (passPage) {
      EXPECT_EQ(layout->GetEnginePage(), nullptr);
    }
    // The pool keeps at most the last two pages out.
    if (alive.size() == 2) {
      alive.erase(alive.begin());
      items.erase(items.begin());
    }
    alive.push_back(page);
    items.push_back(layout->items.size());
    for (size_t i = 0; i < alive.size(); ++i) {
      CLayoutPage* kept = GetLayoutPage(alive[i].Get());
      ASSERT_NE(kept, nullptr);
      EXPECT_EQ(kept->items.size(), items[i]) << c.position;
    }
  }
}

}  // namespace
