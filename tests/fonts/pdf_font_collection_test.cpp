// The document font collection: key texts, adding faces and fonts, and the
// font chosen for a text (new resources, standard fonts, embedding fonts
// through the embedder source); and the strategies that work on it.

#include <gtest/gtest.h>

#include <map>

#include "fonts/core_text_font_face.h"
#include "fonts/dingbats_font_matcher.h"
#include "fonts/font_face.h"
#include "fonts/font_face_list.h"
#include "fonts/font_for_text.h"
#include "fonts/glyph_coverage_font_matcher.h"
#include "fonts/pdf_embedding_font.h"
#include "fonts/pdf_font.h"
#include "fonts/pdf_font_collection.h"
#include "fonts/document_font_embedders.h"
#include "fonts/standard_name_font_matcher.h"
#include "platform/pdf/font/pdfium_font.h"
#include "tests/fonts/font_fixture.h"
#include "tests/fonts/test_embedder.h"

namespace {

// The default type 0 matters: a standard name is taken up with it, while the same name as type 2
// is passed over by the standard-name strategy.
std::shared_ptr<CFontFace> Named(const std::wstring& name, uint32_t type = 0) {
  return fonttest::NamedFace(name, type);
}

// Makes a new object on each call, which lets tests tell a match by description from a match by
// pointer.
std::shared_ptr<IFontInfo> Installed(const char* name) { return CCoreTextFontFace::Create(CreateCTFontFromName(name, 0)); }

class FontCollection : public ::testing::Test {
 protected:
  void SetUp() override {
    // 5 a TrueType Liberation Sans, 6 a Type 3 font, 7 Helvetica.
    document_ = fonttest::LoadDocument(fonttest::FontPagePdf(
        {"<< /Type /Font /Subtype /TrueType /BaseFont /Liberation#20Sans /Encoding /WinAnsiEncoding >>",
         "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0] /CharProcs << >> >>",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"}));
    ASSERT_NE(document_, nullptr);
    collection_ = GetFontCollection(document_.get());
  }
  // Wraps the PDF object anew each time, so two calls with one number give different CPdfFont
  // objects. The font gets only a weak handle, so the document has to stay alive while it is used.
  std::shared_ptr<CPdfFont> Font(uint32_t objNum) {
    return CPdfFont::Create(document_->GetWeakHandle(), fonttest::LoadFont(*document_, objNum), false);
  }

  std::unique_ptr<CEngineDocument> document_;
  // Declared after the document and therefore destroyed before it.
  std::shared_ptr<CPdfFontCollection> collection_;
};

TEST_F(FontCollection, KeyTexts) {
  // The six fields are name, type, style, writing direction, embedding and charset. Spaces leave
  // the name, so the #20 in the BaseFont is gone.
  EXPECT_EQ(BuildFontKeyText(Font(5)), L"LiberationSans|TrueType|Normal|HorizalWriting|NoEmbedded|Default");
  // This Type 3 font has no BaseFont, so its object number 6 stands in the name field, and it
  // counts as embedded without a font file.
  EXPECT_EQ(BuildFontKeyText(Font(6)), L"6|Type3|Normal|HorizalWriting|Embedded|Default");
  std::shared_ptr<CFontFace> face = Named(L"Arial Black", 2);
  face->SetBold(true);
  face->SetCharset(1);
  EXPECT_EQ(BuildFontKeyText(face), L"ArialBlack|TrueType|Bold|HorizalWriting|NoEmbedded|Default");
  face->SetItalic(true);
  face->SetVertical(true);
  face->SetEmbedded(true);
  face->SetCharset(134);
  face->SetFontType(6);
  // Two styles share one field, joined by a comma. A type without a name of its own, such as 6,
  // leaves its field empty but keeps the bar, so the later fields stay in place.
  EXPECT_EQ(BuildFontKeyText(face), L"ArialBlack||Bold,Italic|VerticalWriting|Embedded|GB2312");
  std::shared_ptr<CFontFace> type3 = Named(L"Face", 3);
  // With no dictionary there is no object number, and the face's own name is not used instead, so
  // the field stays empty.
  EXPECT_EQ(BuildFontKeyText(type3), L"|Type3|Normal|HorizalWriting|NoEmbedded|ANSI");  // no dictionary
  EXPECT_EQ(BuildFontKeyText(std::shared_ptr<IFontInfo>()), L"");
  EXPECT_EQ(GetFontCollection(document_.get()), collection_);
  EXPECT_EQ(GetFontCollection(nullptr), nullptr);
}

TEST_F(FontCollection, FacesBecomeOneDocumentFontEach) {
  // An index past the end gives null and a null font gives -1; neither changes the empty
  // collection.
  EXPECT_EQ(collection_->GetAt(0), nullptr);
  EXPECT_EQ(collection_->IndexOf(nullptr), -1);
  std::shared_ptr<IFontInfo> face = Installed("DejaVuSans");
  ASSERT_EQ(collection_->Add(face), 0);
  EXPECT_EQ(collection_->Add(face), 0);
  EXPECT_EQ(collection_->Add(Installed("DejaVuSans")), 0);  // another object, same description
  EXPECT_EQ(collection_->GetCount(), 1u);
  // The entry is a document font made from the face, not the face that was passed in, so callers
  // must use the entry and not their own object.
  std::shared_ptr<IFontInfo> made = collection_->GetAt(0);
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(made->IsFace());
  EXPECT_EQ(made->GetFaceName(), L"DejaVuSans");
  EXPECT_EQ(collection_->IndexOf(made), 0);
  EXPECT_EQ(collection_->GetListKind(), 1u);

  // Its own fonts find themselves; another document's are refused.
  EXPECT_EQ(collection_->Add(Font(5)), 1);
  // The second document is kept in a local because the foreign font reaches it through a weak
  // handle.
  auto other = fonttest::LoadDocument(fonttest::FontPagePdf({"<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>"}));
  std::shared_ptr<CPdfFont> foreign = CPdfFont::Create(other->GetWeakHandle(), fonttest::LoadFont(*other, 5), false);
  EXPECT_EQ(collection_->Add(foreign), -1);
  EXPECT_EQ(collection_->GetCount(), 2u);
  // A plain description with a standard name becomes the standard font; others no font.
  EXPECT_GE(collection_->Add(Named(L"Courier-Bold")), 0);
  EXPECT_EQ(collection_->Add(Named(L"Geneva")), -1);
  // The three are DejaVu Sans, object 5 and Courier-Bold; the refused fonts left nothing behind.
  EXPECT_EQ(collection_->GetCount(), 3u);
}

TEST_F(FontCollection, FontsWhoseNamesDifferOnlyInSpacesShareAnEntry) {
  auto spaced = fonttest::LoadDocument(fonttest::FontPagePdf(
      {"<< /Type /Font /Subtype /TrueType /BaseFont /Liberation#20Sans >>",
       "<< /Type /Font /Subtype /TrueType /BaseFont /LiberationSans >>"}));
  std::shared_ptr<CPdfFontCollection> collection = GetFontCollection(spaced.get());
  std::shared_ptr<CPdfFont> first = CPdfFont::Create(spaced->GetWeakHandle(), fonttest::LoadFont(*spaced, 5), false);
  std::shared_ptr<CPdfFont> second = CPdfFont::Create(spaced->GetWeakHandle(), fonttest::LoadFont(*spaced, 6), false);
  // Both BaseFonts give the name field "LiberationSans", so objects 5 and 6 have one key. The
  // first one added stays the entry, and adding the second only answers its index.
  EXPECT_EQ(collection->Add(first), 0);
  EXPECT_EQ(collection->Add(second), 0);  // found under the shared key
  EXPECT_EQ(collection->GetCount(), 1u);
  EXPECT_EQ(collection->GetAt(0), first);
}

TEST_F(FontCollection, FontForText) {
  std::shared_ptr<IFontInfo> face = Named(L"Anything");
  // Without a list the font passes through unchecked; without a font there is nothing to answer,
  // even with a collection.
  EXPECT_EQ(GetFontForText(nullptr, face, L"x", false, false), face);
  EXPECT_EQ(GetFontForText(collection_, nullptr, L"x", false, false), nullptr);
  std::shared_ptr<CFontFaceList> list = CFontFaceList::Create();
  std::shared_ptr<IFontInfo> dejavu = Installed("DejaVuSans");
  // The list starts empty, so this call is also what puts the face into it. The next line depends
  // on that: a different object with the same description gets this one back.
  EXPECT_EQ(GetFontForText(list, dejavu, L"ab", false, false), dejavu);
  EXPECT_EQ(GetFontForText(list, Installed("DejaVuSans"), L"ab", false, false), dejavu);  // the list's entry
  // Being in the list is not enough; the text is checked against the entry as well.
  EXPECT_EQ(GetFontForText(list, dejavu, L"\u4e2d", false, false), nullptr);  // cannot show it

  // A document font of an installed face; the standard font as it is.
  std::shared_ptr<IFontInfo> font = GetFontForText(collection_, dejavu, L"ab", false, false);
  ASSERT_NE(font, nullptr);
  EXPECT_FALSE(font->IsFace());
  // Object 7 is Helvetica, one of the standard fonts.
  std::shared_ptr<IFontInfo> helvetica = GetFontForText(collection_, Font(7), L"ab", true, false);
  EXPECT_NE(helvetica, nullptr);  // a standard font needs no embedding unless forced

  // Cyrillic in a font that is neither embedded nor standard needs
  // embedding; when no embedder can be made there is no font.
  EXPECT_TRUE(NeedsEmbedding(Font(5), L"\u0416", false, false));
  EXPECT_FALSE(NeedsEmbedding(Font(7), L"\u0416", false, false));
  EXPECT_FALSE(NeedsEmbedding(Font(5), L"ab", false, false));
  // The same font and text as the line before; only the third argument differs, and it alone
  // forces the embedding.
  EXPECT_TRUE(NeedsEmbedding(Font(5), L"ab", true, false));
  // Set before the call below, which would otherwise look for an embedder elsewhere. This source
  // answers null for every font.
  document_->SetPrivateData(kFontEmbedderKey, std::make_unique<CDocumentFontEmbedders>(
                                                  [](CPdfiumFont*, bool) { return std::unique_ptr<CFontEmbedder>(); }));
  // The answer is null and not the font itself, so a caller is never handed a font that cannot
  // show its text.
  EXPECT_EQ(GetFontForText(collection_, Font(5), L"\u0416", false, false), nullptr);

  EXPECT_EQ(GetTextCharset(L"a\u0416"), 1u);
  EXPECT_EQ(GetTextCharset(L"\u4e2d\u6587"), 134u);
  // An empty text has no characters to judge by and gets the same 1 as the mixed one above.
  EXPECT_EQ(GetTextCharset(L""), 1u);
  EXPECT_FALSE(AcceptsText(nullptr, L"a"));
  EXPECT_FALSE(AcceptsText(Font(7), L"\u4e2d"));  // one byte 0xFF
  // With no character to refuse, an empty text is accepted by a real font; a null font accepts
  // nothing.
  EXPECT_TRUE(AcceptsText(Font(7), L""));
  EXPECT_TRUE(IsTrueTypeOutlineFont(Font(5)));
  EXPECT_FALSE(IsCidKeyedFont(Font(5)));
}

TEST_F(FontCollection, EmbeddingFontsComeFromTheDocumentsEmbedders) {
  // The factory below refers to these locals but is stored in the document, which outlives the
  // test body. No embedder may be asked for once the body has ended.
  int made = 0;
  fonttest::TestEmbedder* embedder = nullptr;
  document_->SetPrivateData(kFontEmbedderKey, std::make_unique<CDocumentFontEmbedders>(
                                                  [&](CPdfiumFont* font, bool) -> std::unique_ptr<CFontEmbedder> {
                                                    ++made;
                                                    auto test = std::make_unique<fonttest::TestEmbedder>(font);
                                                    test->CreateFontObjects();
                                                    // The plain pointer is taken before ownership goes
                                                    // to the caller. It is good only as long as the
                                                    // document's embedders keep the object.
                                                    embedder = test.get();
                                                    return test;
                                                  }));
  std::shared_ptr<CPdfFont> source = Font(5);
  std::shared_ptr<IFontInfo> embedding = GetFontForText(collection_, source, L"\u0416", false, false);
  ASSERT_NE(embedding, nullptr);
  EXPECT_EQ(embedding->GetKind(), 1u);
  EXPECT_EQ(made, 1);
  ASSERT_NE(embedder, nullptr);
  EXPECT_EQ(embedder->Embeddings(), 1);
  EXPECT_EQ(collection_->GetCount(), 2u);  // the font and its embedding font
  // The two keys differ only in the embedding field.
  std::wstring plainKey = BuildFontKeyText(source), embeddedKey = BuildFontKeyText(embedding);
  // Cuts each key before its embedding field, leaving
  // "LiberationSans|TrueType|Normal|HorizalWriting|" on both sides. Had the second key still said
  // "NoEmbedded", its cut would end in "No" and the two would differ.
  EXPECT_EQ(plainKey.substr(0, plainKey.find(L"NoEmbedded")), embeddedKey.substr(0, embeddedKey.find(L"Embedded")));
  EXPECT_NE(plainKey.find(L"|NoEmbedded|"), std::wstring::npos);
  // "Embedded" is also found inside "NoEmbedded", so the bars are needed to match the whole field.
  EXPECT_NE(embeddedKey.find(L"|Embedded|"), std::wstring::npos);
  // An embedding font asked again answers itself.
  EXPECT_EQ(GetEmbeddingFontForText(*collection_, embedding, L"\u0416"), embedding);
  // Neither count has moved: asking again made no second embedder and embedded nothing twice.
  EXPECT_EQ(made, 1);
  EXPECT_EQ(embedder->Embeddings(), 1);
}

TEST_F(FontCollection, StrategiesOverTheCollection) {
  // Dingbats: the standard font is added once and kept.
  std::shared_ptr<CDingbatsFontMatcher> dingbats = CDingbatsFontMatcher::Create();
  dingbats->SetFontSource(collection_);
  std::shared_ptr<IFontInfo> zapf = dingbats->Match(L"\u2714", nullptr);
  ASSERT_NE(zapf, nullptr);
  EXPECT_EQ(zapf->GetFaceName(), L"ZapfDingbats");
  // Taken after the first match, which may add the font, so that a second addition would show.
  const uint64_t count = collection_->GetCount();
  EXPECT_EQ(dingbats->Match(L"\u2714", nullptr), zapf);
  EXPECT_EQ(collection_->GetCount(), count);
  // One character outside the dingbats refuses the whole text, though the first would be covered.
  EXPECT_EQ(dingbats->Match(L"\u2714a", nullptr), nullptr);
  // U+27C0 lies just past the Dingbats block, which ends at U+27BF, and U+26FF just before its
  // start at U+2700; the two pin both ends of the range.
  EXPECT_EQ(dingbats->Match(L"\u27c0", nullptr), nullptr);
  EXPECT_EQ(dingbats->Match(L"\u26ff", nullptr), nullptr);
  EXPECT_EQ(dingbats->Match(L"", nullptr), zapf);

  // A face list holding ZapfDingbats answers it; none is made for a list.
  std::shared_ptr<CFontFaceList> list = CFontFaceList::Create();
  // A longer name that merely begins with ZapfDingbats does not count, so the match below finds
  // nothing.
  list->Add(Named(L"ZapfDingbatsITC"));
  std::shared_ptr<CDingbatsFontMatcher> listed = CDingbatsFontMatcher::Create();
  listed->SetFontSource(list);
  EXPECT_EQ(listed->Match(L"\u2714", nullptr), nullptr);
  std::shared_ptr<IFontInfo> zapfFace = Named(L"ZapfDingbats");
  list->Add(zapfFace);
  // The failed match above is not remembered: once the list holds the font, the same strategy
  // finds it.
  EXPECT_EQ(listed->GetDingbatsFont(), zapfFace);

  // Standard names: tagged names become the standard font; TrueType candidates are skipped.
  std::shared_ptr<CStandardNameFontMatcher> standard = CStandardNameFontMatcher::Create();
  std::shared_ptr<CFontFaceList> candidates = CFontFaceList::Create();
  candidates->Add(Named(L"ABCDEF+Helvetica-Bold"));
  // No font source is set yet, so the answer is a plain description with the tag removed. After
  // SetFontSource below, the same candidates give a font of the document.
  std::shared_ptr<IFontInfo> described = standard->Match(L"", candidates);
  ASSERT_NE(described, nullptr);
  EXPECT_EQ(described->GetFaceName(), L"Helvetica-Bold");
  EXPECT_EQ(described->GetFamilyName(), L"Helvetica-Bold");
  EXPECT_EQ(described->GetFontType(), 0u);
  std::shared_ptr<CFontFaceList> trueType = CFontFaceList::Create();
  trueType->Add(Named(L"Helvetica", 2));
  // The first candidate fails by its type, this one by its lower-case name: standard names are
  // compared with their case.
  trueType->Add(Named(L"helvetica"));
  EXPECT_EQ(standard->Match(L"", trueType), nullptr);
  standard->SetFontSource(collection_);
  std::shared_ptr<IFontInfo> made = standard->Match(L"Hi", candidates);
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(made->IsFace());

  // Glyph coverage answers the last candidate that shows the text.
  std::shared_ptr<CGlyphCoverageFontMatcher> coverage = CGlyphCoverageFontMatcher::Create();
  std::shared_ptr<CFontFaceList> two = CFontFaceList::Create();
  two->Add(Installed("DejaVuSans"));
  two->Add(Installed("UMingTW"));
  // Both candidates show this text, so the order in which they were added decides.
  EXPECT_EQ(coverage->Match(L"a\u0416", two)->GetPostScriptName(), L"UMingTW");
  // UMing does not show this character, so the search goes on to the earlier candidate. It also
  // lies beyond U+FFFF, so coverage has to be asked for whole code points.
  EXPECT_EQ(coverage->Match(L"\U00010300", two)->GetPostScriptName(), L"DejaVuSans");
  EXPECT_EQ(coverage->Match(L"\U00013000", two), nullptr);
  // Every candidate shows an empty text, so the last one wins here too.
  EXPECT_EQ(coverage->Match(L"", two)->GetPostScriptName(), L"UMingTW");
}

}  // namespace
