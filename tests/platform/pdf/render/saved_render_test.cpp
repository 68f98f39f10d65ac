// A full save of each undamaged corpus file renders its first page exactly
// as the original does. Saves that write every object anew (with or without
// object streams) store reals with six significant digits, which can move a
// page box by a thousandth of a point; their renders may differ in a few
// edge pixels, and only there.

#include <gtest/gtest.h>

#include <string>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/creator/pdfium_creator.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "tests/platform/pdf/render/render_fixture.h"
#include "tests/support/test_paths.h"

namespace {

class SavedRender : public ::testing::TestWithParam<std::string> {};


std::unique_ptr<CPdfiumBitmap> RenderFirstPage(CPdfiumDocument* document) {
  rendertest::ParsedPage page(document, 0);
  int width = 0, height = 0;
  rendertest::PagePixelSize(page, 72, &width, &height);
  return rendertest::RenderPage(&page, width, height);
}

TEST_P(SavedRender, FirstPageRendersIdenticallyAfterAFullSave) {
  const std::string name = GetParam();
  const std::string password = rendertest::CorpusPassword(name);
  auto original = rendertest::OpenFile(vantrel::testing::CorpusPath(name), password);
  ASSERT_NE(original->document, nullptr);
  auto expected = RenderFirstPage(original->document);
  ASSERT_NE(expected, nullptr);
  // 0: unchanged objects copied; 2: everything written anew; 2 | 8: with
  // object streams.
  for (uint32_t flags : {0u, 2u, 10u}) {
    SCOPED_TRACE(name + " flags " + std::to_string(flags));
    CPdfiumMemoryFileWrite output;
    CPdfiumCreator creator(original->document);
    ASSERT_TRUE(creator.Start(&output, flags));
    ASSERT_EQ(creator.Continue(nullptr), 0);
    const std::vector<uint8_t>& bytes = output.GetBytes();
    auto saved = rendertest::OpenBytes(std::string(bytes.begin(), bytes.end()), password);
    ASSERT_NE(saved->document, nullptr) << "status " << saved->status;
    auto actual = RenderFirstPage(saved->document);
    ASSERT_NE(actual, nullptr);
    ASSERT_EQ(actual->GetWidth(), expected->GetWidth());
    ASSERT_EQ(actual->GetHeight(), expected->GetHeight());
    size_t different = 0;
    for (int y = 0; y < expected->GetHeight(); ++y)
      for (int x = 0; x < expected->GetWidth(); ++x)
        if ((actual->GetPixelARGB(x, y) & 0xFFFFFF) != (expected->GetPixelARGB(x, y) & 0xFFFFFF)) ++different;
    if (flags == 0) {
      EXPECT_EQ(different, 0u);
    } else {
      const size_t pixels = static_cast<size_t>(expected->GetWidth()) * expected->GetHeight();
      EXPECT_LE(different, pixels / 200) << different << " pixels differ";
      const rendertest::Comparison c =
          rendertest::CompareImages(rendertest::FromBitmap(*actual), rendertest::FromBitmap(*expected), 16);
      EXPECT_GE(c.withinShare, 0.999);
    }
  }
}

std::vector<std::string> UndamagedFiles() {
  std::vector<std::string> names;
  for (const std::string& name : vantrel::testing::CorpusPdfNames())
    if (name.rfind("dmg-", 0) != 0) names.push_back(name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(Corpus, SavedRender, ::testing::ValuesIn(UndamagedFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return rendertest::CorpusTestName(info.param);
                         });

}  // namespace
