// Typed text that the font substitution puts into a font resource made
// from an installed face (lo-report's DejaVu Serif subset and lo-slides'
// Liberation Sans subset lack "J", "Q" and "X"): the candidates come back
// in that face's embedded subset, two-byte codes, while the fonts that
// need no subset stay as they are, and a subset that cannot be made keeps
// the typed text in the font the substitution chose.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fonts/document_font_embedders.h"
#include "fonts/embed/true_type_font_embedder.h"
#include "fonts/font_info.h"
#include "fonts/font_substitution.h"
#include "fonts/pdf_font.h"
#include "fonts/pdf_font_collection.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/textedit/layout/page_build_fixture.h"
#include "textedit/layout/engine/font_candidates.h"

namespace textedit {
namespace {

// The platform font of the page's text objects whose base name, subset
// tag taken off, is `name`.
CPdfiumFont* PageFont(const textedit_test::BuiltPage& page, const std::string& name) {
  for (CPdfiumPageObject* object : page.loaded->Objects()) {
    CPdfiumFont* font = object->IsText() ? object->AsText()->GetFont() : nullptr;
    if (!font) continue;
    std::string base = font->GetBaseFontName().ToStdString();
    const size_t plus = base.find('+');
    if (plus != std::string::npos) base = base.substr(plus + 1);
    if (base == name) return font;
  }
  return nullptr;
}

std::string BaseName(const std::shared_ptr<CPdfFont>& font) {
  CPdfiumFont* platform = font ? font->GetPlatformFont() : nullptr;
  return platform ? platform->GetBaseFontName().ToStdString() : std::string();
}

TEST(NewFontEmbedding, TypedTextInAnInstalledFaceComesBackInItsEmbeddedSubset) {
  const struct {
    const char* file;
    const char* subset;  // the paragraph's font, tag taken off
  } cases[] = {
      {"lo-report.pdf", "DejaVuSerif"},
      {"lo-report.pdf", "DejaVuSerif-Italic"},
      {"lo-slides.pdf", "LiberationSans"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.subset);
    auto page = textedit_test::BuildCorpusPage(c.file, 0);
    ASSERT_TRUE(page.model);
    CPdfiumFont* font = PageFont(page, c.subset);
    ASSERT_TRUE(font);
    auto substitution = GetFontSubstitution(page.loaded->document.get(), 1338);
    const std::wstring typed = L"Jazz QX";
    const auto candidates =
        FindFontsForText(font, typed.c_str(), static_cast<int32_t>(typed.size()), false, page.model.get(),
                         substitution.get());
    ASSERT_FALSE(candidates.empty());
    std::wstring joined;
    for (const CFontCandidate& candidate : candidates) {
      ASSERT_TRUE(candidate.font);
      EXPECT_TRUE(candidate.font->IsEmbedded());
      EXPECT_EQ(candidate.font->GetKind(), kFontKindEmbeddingFont);
      // The installed face of the subset's own family and style, written
      // as a subset under a tag of its own.
      const std::string name = BaseName(candidate.font);
      ASSERT_GT(name.size(), 7u);
      EXPECT_EQ(name[6], '+') << name;
      EXPECT_EQ(name.substr(7, std::string(c.subset).size()), c.subset) << name;
      EXPECT_EQ(candidate.encoded.GetLength(), 2 * candidate.text.GetLength());
      // The codes read back as the typed characters.
      CPdfiumFont* platform = candidate.font->GetPlatformFont();
      const std::string bytes = candidate.encoded.ToStdString();
      for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const uint32_t code = static_cast<uint8_t>(bytes[i]) << 8 | static_cast<uint8_t>(bytes[i + 1]);
        EXPECT_EQ(platform->UnicodeFromCharCode(code).ToStdWString(), std::wstring(1, candidate.text[i / 2]));
        EXPECT_GT(platform->GetCharWidthF(code), 0);
      }
      joined += candidate.text.ToStdWString();
    }
    EXPECT_EQ(joined, typed);
  }
}

// The non-embedded font resource the substitution makes for `text` typed
// in lo-report's DejaVu Serif subset.
struct NewFont {
  textedit_test::BuiltPage page;
  CPdfiumFont* subset = nullptr;
  std::shared_ptr<CPdfFont> font;
};

NewFont MakeNewFont() {
  NewFont made;
  made.page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  if (!made.page.model) return made;
  made.subset = PageFont(made.page, "DejaVuSerif");
  auto substitution = GetFontSubstitution(made.page.loaded->document.get(), 1338);
  const auto runs =
      substitution->FindMatches(L"Jazz", WrapDocumentFont(made.subset, made.page.model.get()));
  if (runs.size() == 1) made.font = std::dynamic_pointer_cast<CPdfFont>(runs.front().face);
  return made;
}

TEST(NewFontEmbedding, FontsThatNeedNoSubsetStayAsTheyAre) {
  NewFont made = MakeNewFont();
  ASSERT_TRUE(made.font);
  ASSERT_FALSE(made.font->IsEmbedded());
  CTextEditPage* model = made.page.model.get();
  CPdfFontCollection* collection = GetFontCollection(model->GetDocument()).get();
  ASSERT_TRUE(collection);
  const std::shared_ptr<CPdfFont> helvetica = collection->AddStandardFont(L"Helvetica");
  ASSERT_TRUE(helvetica);
  const std::shared_ptr<CPdfFont> subset = WrapDocumentFont(made.subset, model);
  const struct {
    const char* why;
    std::shared_ptr<CPdfFont> font;
    const wchar_t* text;
    CPdfiumFont* requested;
  } cases[] = {
      {"the font at the caret", made.font, L"Jazz", made.font->GetPlatformFont()},
      {"a standard font", helvetica, L"Jazz", nullptr},
      {"an embedded font", subset, L"team", nullptr},
      {"a character the face lacks", made.font, L"J\u4e2d", nullptr},
      {"no text", made.font, L"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    CFontCandidate candidate{c.font, CPdfiumWideString(std::wstring(c.text)), CPdfiumByteString("kept")};
    EXPECT_FALSE(EmbedNewFont(c.requested, model, &candidate));
    EXPECT_EQ(candidate.font, c.font);
    EXPECT_EQ(candidate.encoded.ToStdString(), "kept");
  }
  CFontCandidate typed{made.font, CPdfiumWideString(std::wstring(L"Jazz")), CPdfiumByteString("Jazz")};
  EXPECT_TRUE(EmbedNewFont(made.subset, model, &typed));
  EXPECT_TRUE(typed.font->IsEmbedded());
  EXPECT_EQ(typed.encoded.GetLength(), 8u);
}

// An embedder whose font program does not parse as TrueType (the
// standard Helvetica's Type 1 stand-in given to the TrueType embedder),
// and a document that makes no embedder: the typed text stays, in the
// font the substitution chose.
TEST(HostileNewFontEmbedding, ProgramsThatCannotBeSubsetKeepTheTypedText) {
  for (const bool makesNone : {false, true}) {
    SCOPED_TRACE(makesNone ? "no embedder" : "a Type 1 program for the TrueType subsetter");
    NewFont made = MakeNewFont();
    ASSERT_TRUE(made.font);
    CTextEditPage* model = made.page.model.get();
    CEngineDocument* document = model->GetDocument();
    const std::shared_ptr<CPdfFont> helvetica = GetFontCollection(document)->AddStandardFont(L"Helvetica");
    ASSERT_TRUE(helvetica && helvetica->GetPlatformFont());
    CPdfiumFont* unparsable = helvetica->GetPlatformFont();
    document->SetPrivateData(kFontEmbedderKey,
                             std::make_unique<CDocumentFontEmbedders>(
                                 [&](CPdfiumFont*, bool) -> std::unique_ptr<CFontEmbedder> {
                                   if (makesNone) return nullptr;
                                   auto embedder = std::make_unique<CTrueTypeFontEmbedder>(unparsable);
                                   embedder->CreateFontObjects();
                                   return embedder;
                                 }));
    CFontCandidate candidate{made.font, CPdfiumWideString(std::wstring(L"Jazz")), made.font->EncodeText(L"Jazz")};
    const std::string encoded = candidate.encoded.ToStdString();
    EXPECT_FALSE(EmbedNewFont(made.subset, model, &candidate));
    EXPECT_EQ(candidate.font, made.font);
    EXPECT_EQ(candidate.encoded.ToStdString(), encoded);

    auto substitution = GetFontSubstitution(document, 1338);
    const auto typed = FindFontsForText(made.subset, L"Jazz", 4, false, model, substitution.get());
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_FALSE(typed.front().font->IsEmbedded());
    EXPECT_EQ(typed.front().text.ToStdWString(), L"Jazz");
    EXPECT_EQ(typed.front().encoded.ToStdString(), "Jazz");
  }
}

}  // namespace
}  // namespace textedit
