// The fonts of recent pages stay loaded while the following pages are laid
// out, so that a font coming back a few pages later is not read again, and
// fonts no recent page uses are let go, so that a long document does not
// keep every font it ever showed.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/pipeline/page_pipeline.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "tests/pdf/model/model_test_support.h"

namespace {

// The font dictionaries the page's resources name.
std::vector<const CPdfiumDictionary*> NamedFonts(CEnginePage& page) {
  std::vector<const CPdfiumDictionary*> fonts;
  const CPdfiumDictionary* pageDict = page.GetPageDict();
  const CPdfiumDictionary* resources = pageDict ? pageDict->GetDictFor("Resources") : nullptr;
  const CPdfiumDictionary* named = resources ? resources->GetDictFor("Font") : nullptr;
  if (!named) return fonts;
  for (const auto& key : named->GetKeys()) {
    if (const CPdfiumDictionary* font = named->GetDictFor(key.AsView())) fonts.push_back(font);
  }
  return fonts;
}

TEST(HeldPageFonts, RecentPagesKeepTheirFontsAndOlderOnesGo) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "real/luatex.pdf", nullptr), kEngineLoadSuccess);
  auto context = std::make_shared<CLayoutContext>();
  InstallPagePipeline(*context);
  context->OpenDocument(&document);
  context->SetOutputKind(3);
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(document.GetPdfDocument());
  ASSERT_NE(cache, nullptr);
  const int window = static_cast<int>(CLayoutContext::kHeldFontPages);

  // Per page, the fonts it named that were loaded once it was laid out.
  std::vector<std::set<const CPdfiumDictionary*>> used;
  std::map<const CPdfiumDictionary*, const CPdfiumFont*> loadedAs;
  int comebacks = 0;
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    std::shared_ptr<CEnginePage> page = document.GetPage(i);
    ASSERT_TRUE(page);
    {
      CLayoutPage layout;
      ASSERT_TRUE(layout.Load(page, context));
    }
    ASSERT_FALSE(page->IsContentParsed());
    std::set<const CPdfiumDictionary*> now;
    for (const CPdfiumDictionary* font : NamedFonts(*page)) {
      const CPdfiumFont* loaded = cache->FindFont(font);
      if (!loaded) continue;
      now.insert(font);
      // A font back within the window is the one loaded before.
      auto seen = loadedAs.find(font);
      if (seen != loadedAs.end()) {
        bool recent = false;
        for (int j = std::max(0, i - window); j < i; ++j) recent = recent || used[j].count(font) > 0;
        if (recent) {
          ++comebacks;
          EXPECT_EQ(seen->second, loaded) << "a font of a recent page was read again";
        }
      }
      loadedAs[font] = loaded;
    }
    used.push_back(now);

    std::set<const CPdfiumDictionary*> recent, lately;
    for (int j = 0; j <= i; ++j) {
      if (j > i - window) recent.insert(used[j].begin(), used[j].end());
      if (j > i - 2 * window) lately.insert(used[j].begin(), used[j].end());
    }
    for (const CPdfiumDictionary* font : recent) {
      EXPECT_NE(cache->FindFont(font), nullptr) << "a font of the last pages was let go";
    }
    for (const auto& [font, loaded] : loadedAs) {
      if (!lately.count(font)) {
        EXPECT_EQ(cache->FindFont(font), nullptr) << "a font no recent page uses stays";
      }
    }
  }
  EXPECT_GT(comebacks, 0);
}

}  // namespace
