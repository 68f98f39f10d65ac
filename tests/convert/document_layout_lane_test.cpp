// Layout lanes over a real file: a lane that closes gives its document
// back to the copies it was opened with, and the next lane takes that
// document instead of reading the file again; a lane of the last pass
// keeps the document it took.
#include "convert/document_layout_lane.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

}  // namespace
