// Edits made through the handles, regenerated and saved, as pdftoppm and
// pdftotext see them: text split at every character draws as before, text
// inserted reads back, objects moved by whole points move their pixels,
// and a form made half transparent is drawn lighter.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/model/content/page_content_generator.h"
#include "pdf/model/page_content_ref.h"
#include "pdf/model/page_object_list_ref.h"
#include "pdf/model/page_object_ref.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/creator/pdfium_creator.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/support/raster_compare.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

// Regenerates page 0 of `loaded`, saves the document and returns the
// saved file's path.
std::string RegenerateAndSave(model_test::LoadedPage* loaded, const std::string& name) {
  EXPECT_TRUE(CPageContentGenerator(loaded->Platform(), false).GenerateContent());
  CPdfiumMemoryFileWrite output;
  CPdfiumCreator creator(loaded->document->GetPdfDocument());
  EXPECT_TRUE(creator.Start(&output, 0));
  EXPECT_EQ(creator.Continue(nullptr), 0);
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  EXPECT_TRUE(vantrel::testing::WriteFileBytes(path, output.GetBytes().data(), output.GetBytes().size()));
  return path;
}

void ExpectSameRender(const std::string& before, const std::string& after) {
  const auto a = vantrel::testing::PdftoppmPage(before, 1, 72);
  const auto b = vantrel::testing::PdftoppmPage(after, 1, 72);
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  for (const auto& c : {vantrel::testing::CompareImages(a, b), vantrel::testing::CompareImages(b, a)}) {
    EXPECT_GE(c.withinShare, 0.95);
    EXPECT_LE(c.meanDifference, 8);
  }
}

TEST(HandlesRender, TextSplitAtEveryCharacterDrawsAsBefore) {
  const std::string source = vantrel::testing::CorpusPath("rl-text-lists.pdf");
  auto loaded = model_test::LoadCorpusPage("rl-text-lists.pdf");
  CPageObjectListRef list(loaded->Platform());
  for (CPdfiumPageObject* object : loaded->Objects()) {
    if (!object->IsText()) continue;
    // Peel one character off the front at a time: each new object holds
    // the rest and is put right after the one it came from.
    PdfiumObjectPosition at = loaded->Platform()->Find(object);
    CPdfiumTextObject* current = object->AsText();
    while (current->CountChars() > 1) {
      CPdfiumTextObject* rest = CTextObjectRef(current).SplitKeepHead(1, false);
      ASSERT_TRUE(rest);
      at = list.InsertObject(at, std::unique_ptr<CPdfiumPageObject>(rest), false);
      current = rest;
    }
  }
  ExpectSameRender(source, RegenerateAndSave(loaded.get(), "split.pdf"));
}

TEST(HandlesRender, InsertedTextReadsBack) {
  auto loaded = model_test::LoadPage(model_test::OnePagePdf("BT /F1 20 Tf 72 700 Td (Helo) Tj ET",
                                                            model_test::kHelveticaResources));
  ASSERT_TRUE(CTextObjectRef(loaded->Objects()[0]).InsertText(3, "l w"));
  const std::string saved = RegenerateAndSave(loaded.get(), "insert.pdf");
  const auto text = vantrel::testing::RunToolUncached({"pdftotext", saved, "-"});
  EXPECT_NE(text.output.find("Hell wo"), std::string::npos) << text.output;
}

TEST(HandlesRender, WholePointMovesMoveThePixels) {
  const std::string source = vantrel::testing::CorpusPath("rl-graphics.pdf");
  auto loaded = model_test::LoadCorpusPage("rl-graphics.pdf");
  for (CPdfiumPageObject* object : loaded->Objects()) CPageObjectRef(object).Transform(CPdfiumMatrix(1, 0, 0, 1, 10, -20));
  const auto before = vantrel::testing::PdftoppmPage(source, 1, 72);
  const auto after = vantrel::testing::PdftoppmPage(RegenerateAndSave(loaded.get(), "moved.pdf"), 1, 72);
  ASSERT_EQ(before.width, after.width);
  // Shift the original by 10 pixels right and 20 down; compare inside the
  // area both images cover.
  vantrel::testing::RgbImage shifted = before;
  std::fill(shifted.rgb.begin(), shifted.rgb.end(), 255);
  for (int y = 0; y + 20 < before.height; ++y) {
    for (int x = 0; x + 10 < before.width; ++x) {
      for (int k = 0; k < 3; ++k) {
        shifted.rgb[((y + 20) * before.width + x + 10) * 3 + k] = before.rgb[(y * before.width + x) * 3 + k];
      }
    }
  }
  for (const auto& c : {vantrel::testing::CompareImages(after, shifted), vantrel::testing::CompareImages(shifted, after)}) {
    EXPECT_GE(c.withinShare, 0.95);
    EXPECT_LE(c.meanDifference, 8);
  }
}

TEST(HandlesRender, HalfTransparentFormIsDrawnLighter) {
  auto loaded = model_test::LoadPage(model_test::OnePagePdf(
      "q 1 0 0 1 100 100 cm /X1 Do Q", "<< /XObject << /X1 5 0 R >> >>",
      {"<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Length 23 >>\nstream\n0 g 0 0 100 100 re f\nendstream"}));
  CPdfiumForm* form = loaded->Objects()[0]->AsForm()->GetForm();
  CPageContentRef ref(form, loaded->document->GetPdfDocument());
  ASSERT_TRUE(ref.SetAlpha(0.5f));
  const auto image = vantrel::testing::PdftoppmPage(RegenerateAndSave(loaded.get(), "alpha.pdf"), 1, 72);
  // The square's middle, at (150, 150) in PDF space.
  const int x = 150, y = image.height - 150;
  const int value = image.rgb[(y * image.width + x) * 3];
  EXPECT_NEAR(value, 128, 3);
  // Edited again, without another wrap.
  ASSERT_TRUE(ref.SetAlpha(0.25f));
  const auto lighter = vantrel::testing::PdftoppmPage(RegenerateAndSave(loaded.get(), "alpha2.pdf"), 1, 72);
  EXPECT_NEAR(lighter.rgb[(y * lighter.width + x) * 3], 191, 3);
}

}  // namespace
