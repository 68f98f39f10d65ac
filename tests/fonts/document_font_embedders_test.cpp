// The font embedders of a document: one per font, made on first request
// (CFF for a CID font with CFF outlines, TrueType otherwise), growing with
// each text, kept after a failed embedding, stored on the document and
// gone at its Close; the resource cache's requests reach the same store.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fonts/document_font_embedders.h"
#include "fonts/embed/font_embedder.h"
#include "fonts/embed/true_type_font_embedder.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/pdf_resource_cache.h"
#include "platform/pdf/font/pdfium_font.h"
#include "tests/fonts/font_fixture.h"

namespace {

// An embedder that only records characters.
class RecordingEmbedder final : public CFontEmbedder {
 public:
  RecordingEmbedder(CPdfiumFont* font, bool cff) : CFontEmbedder(font), cff_(cff) {}
  ~RecordingEmbedder() override { ++destroyed; }
  void CreateFontObjects() override { ++created_; }
  bool EmbedFontFile() override {
    ++embedded_;
    return !failEmbedding;
  }
  std::wstring Characters() const {
    std::wstring characters;
    for (const CEmbeddedChar& record : characters_) characters += static_cast<wchar_t>(record.unicode);
    return characters;
  }
  bool cff_;
  int created_ = 0;
  int embedded_ = 0;
  static inline bool failEmbedding = false;
  static inline int destroyed = 0;

 protected:
  void FindCharacter(uint32_t character, uint32_t* fontCode, uint32_t* glyph) override {
    *fontCode = character;
    *glyph = character;
  }
};

std::unique_ptr<CFontEmbedder> MakeRecording(CPdfiumFont* font, bool cff) {
  auto embedder = std::make_unique<RecordingEmbedder>(font, cff);
  embedder->CreateFontObjects();
  return embedder;
}

// luatex.pdf: object 4 a CID TrueType font, object 184 a CID Type 0C one.
constexpr uint32_t kTrueTypeFont = 4;
constexpr uint32_t kCffFont = 184;

TEST(DocumentFontEmbedders, OneEmbedderPerFontGrowsWithEachText) {
  std::unique_ptr<CEngineDocument> document = fonttest::LoadCorpusDocument("real/luatex.pdf");
  ASSERT_NE(document, nullptr);
  CPdfiumFont* trueType = fonttest::LoadFont(*document, kTrueTypeFont);
  CPdfiumFont* cff = fonttest::LoadFont(*document, kCffFont);
  ASSERT_TRUE(trueType && cff);
  RecordingEmbedder::failEmbedding = false;
  RecordingEmbedder::destroyed = 0;
  auto made = std::make_unique<CDocumentFontEmbedders>(&MakeRecording);
  CDocumentFontEmbedders* store = made.get();
  document->SetPrivateData(kFontEmbedderKey, std::move(made));
  ASSERT_EQ(CDocumentFontEmbedders::Of(*document), store);

  auto* first = static_cast<RecordingEmbedder*>(store->GetFontEmbedder(trueType, CPdfiumWideString(L"ab")));
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->cff_);
  EXPECT_EQ(store->GetFontEmbedder(trueType, CPdfiumWideString(L"bc")), first);
  EXPECT_EQ(first->created_, 1);
  EXPECT_EQ(first->embedded_, 2);
  EXPECT_EQ(first->Characters(), L"abc");

  auto* other = static_cast<RecordingEmbedder*>(store->GetFontEmbedder(cff, CPdfiumWideString(L"x")));
  ASSERT_TRUE(other);
  EXPECT_NE(other, first);
  EXPECT_TRUE(other->cff_);

  // A failed embedding answers null and keeps the embedder.
  RecordingEmbedder::failEmbedding = true;
  EXPECT_EQ(store->GetFontEmbedder(trueType, CPdfiumWideString(L"d")), nullptr);
  RecordingEmbedder::failEmbedding = false;
  EXPECT_EQ(store->GetFontEmbedder(trueType, CPdfiumWideString(L"e")), first);
  EXPECT_EQ(first->Characters(), L"abcde");
  EXPECT_EQ(store->GetFontEmbedder(nullptr, CPdfiumWideString(L"e")), nullptr);

  // The resource cache's requests reach the same embedders.
  EXPECT_EQ(document->GetResourceCache()->GetFontEmbedder(trueType, CPdfiumWideString(L"f")), first);
  EXPECT_EQ(first->Characters(), L"abcdef");

  // Close destroys the store with its embedders.
  document->Close();
  EXPECT_EQ(RecordingEmbedder::destroyed, 2);
  EXPECT_EQ(CDocumentFontEmbedders::Of(*document), nullptr);
}

TEST(DocumentFontEmbedders, TheDocumentsStoreMakesTheTrueTypeEmbedder) {
  CEngineDocument empty;
  EXPECT_EQ(CDocumentFontEmbedders::Of(empty), nullptr);

  std::unique_ptr<CEngineDocument> document = fonttest::LoadCorpusDocument("real/luatex.pdf");
  ASSERT_NE(document, nullptr);
  CDocumentFontEmbedders* store = CDocumentFontEmbedders::Of(*document);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(CDocumentFontEmbedders::Of(*document), store);
  CPdfiumFont* trueType = fonttest::LoadFont(*document, kTrueTypeFont);
  ASSERT_NE(trueType, nullptr);
  CFontEmbedder* embedder = store->GetFontEmbedder(trueType, CPdfiumWideString(L"Hi"));
  ASSERT_NE(embedder, nullptr);
  EXPECT_NE(dynamic_cast<CTrueTypeFontEmbedder*>(embedder), nullptr);
  EXPECT_NE(embedder->GetFontDictionary(), nullptr);
  EXPECT_NE(embedder->GetEmbeddedFont(), nullptr);
  EXPECT_EQ(store->GetFontEmbedder(trueType, CPdfiumWideString(L"He")), embedder);
}

}  // namespace
