// The font machinery across library stops and starts: the mapper and the
// system-font source are installed at every start, matching works after
// each, and a document opened before a stop still renders.

#include <gtest/gtest.h>

#include "api/public/pdf_factory.h"
#include "fonts/font_face.h"
#include "fonts/font_mapper.h"
#include "fonts/installed_font_catalog.h"
#include "fonts/single_face_matching.h"
#include "fonts/system/mac_system_font_info.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/font/pdfium_font_manager.h"
#include "tests/lib/started/started_environment.h"
#include "tests/platform/pdf/render/render_fixture.h"
#include "tests/support/test_paths.h"

namespace {

std::shared_ptr<IFontInfo> Match(const wchar_t* name) {
  std::shared_ptr<CFontFace> face = CFontFace::Create();
  face->SetFaceName(name);
  face->SetFamilyName(name);
  face->SetPostScriptName(name);
  face->SetFullName(name);
  return MatchFontForPdfFont(face, 1, 1);
}

// The font machinery of a start is in place.
void ExpectStartedFonts() {
  CPdfiumFontManager* manager = CPdfiumFontManager::Get();
  ASSERT_NE(manager, nullptr);
  EXPECT_NE(dynamic_cast<CFontMapper*>(manager->GetExternalMapper()), nullptr);
  EXPECT_NE(dynamic_cast<CMacSystemFontInfo*>(manager->GetSystemFontInfo()), nullptr);
  EXPECT_TRUE(startedtest::FactoryEnvironment::Factory()->HasSystemFonts());
  EXPECT_FALSE(CInstalledFontCatalog::Get(true)->IsEmpty());
  std::shared_ptr<IFontInfo> arial = Match(L"ArialMT");
  ASSERT_NE(arial, nullptr);
  EXPECT_EQ(arial->GetPostScriptName(), L"ArialMT");
  std::unique_ptr<CPdfiumFontFile> file = manager->FindSubstFont(CPdfiumByteString("Helvetica-Bold"), false, 0, 0, 0, 0);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->GetSubstFont()->flags & CPdfiumSubstFont::kFlagExternalMapper);
}

rendertest::RgbImage Render(rendertest::ParsedPage* page) {
  int width = 0, height = 0;
  rendertest::PagePixelSize(*page, 36, &width, &height);
  std::unique_ptr<CPdfiumBitmap> bitmap = rendertest::RenderPage(page, width, height);
  EXPECT_NE(bitmap, nullptr);
  return bitmap ? rendertest::FromBitmap(*bitmap) : rendertest::RgbImage();
}

TEST(FontLifecycle, StopsAndStartsKeepMatchingAndOpenDocuments) {
  ExpectStartedFonts();

  auto opened = rendertest::OpenFile(vantrel::testing::CorpusPath("rl-text-lists.pdf"));
  ASSERT_NE(opened->document, nullptr);
  auto page = std::make_unique<rendertest::ParsedPage>(opened->document, 0);
  const rendertest::RgbImage before = Render(page.get());
  ASSERT_GT(before.width, 0);

  for (int cycle = 0; cycle < 2; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    startedtest::FactoryEnvironment::Restart();
    ExpectStartedFonts();
    // The page's fonts keep the faces they were drawn with.
    const rendertest::RgbImage after = Render(page.get());
    ASSERT_EQ(after.width, before.width);
    const rendertest::Comparison c = rendertest::CompareImages(after, before, 1);
    EXPECT_EQ(c.withinShare, 1.0) << "mean " << c.meanDifference;
  }
  // A page parsed after the restarts draws the same.
  auto reparsed = std::make_unique<rendertest::ParsedPage>(opened->document, 0);
  const rendertest::Comparison again = rendertest::CompareImages(Render(reparsed.get()), before, 1);
  EXPECT_EQ(again.withinShare, 1.0);
}

}  // namespace
