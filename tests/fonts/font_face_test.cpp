// Face descriptions, installed faces and face lists.

#include <gtest/gtest.h>

#include "fonts/core_text_font_face.h"
#include "fonts/font_face.h"
#include "fonts/font_face_list.h"
#include "fonts/system/core_text_font_helpers.h"

namespace {

// Exercises faces in two forms, plain descriptions filled through setters and faces made from
// installed Core Text fonts, and then the list that holds them. A plain description answers from
// its fields alone. An installed face reads its type, charset, style and font file when they are
// asked for, so several tests change a field before or after the first question to show which
// answers are kept. The list tests rely on the same equality of descriptions that the comparison
// test checks.
std::shared_ptr<CCoreTextFontFace> InstalledFace(const char* name) {
  return CCoreTextFontFace::Create(CreateCTFontFromName(name, 0));
}

TEST(FontFace, APlainDescriptionStartsEmpty) {
  std::shared_ptr<CFontFace> face = CFontFace::Create();
  EXPECT_TRUE(face->IsFace());
  EXPECT_EQ(face->GetFontType(), 0u);
  EXPECT_EQ(face->GetCharset(), 0u);
  EXPECT_EQ(face->GetFamilyName(), L"");
  EXPECT_EQ(face->GetFullName(), L"");
  EXPECT_FALSE(face->IsBold() || face->IsItalic() || face->IsVertical() || face->IsEmbedded());
  EXPECT_EQ(face->GetWeight(), 400u);
  EXPECT_EQ(face->GetKind(), 3u);
  EXPECT_EQ(face->GetFilePath(), L"");
  // A description with no font behind it has no glyphs to look up, so even a plain letter is
  // refused and there is no face handle.
  EXPECT_FALSE(face->CanEncode('A'));
  EXPECT_FALSE(face->CanAddGlyph('A'));
  EXPECT_FALSE(face->FaceHasGlyph('A'));
  EXPECT_EQ(face->GetFaceHandle(), nullptr);
  EXPECT_TRUE(face->GetStyleWords().empty());
}

TEST(FontFace, NameListsAndStyleWordsOfADescription) {
  std::shared_ptr<CFontFace> face = CFontFace::Create();
  face->SetFamilyName(L"Family");
  face->SetPostScriptName(L"PS");
  // Both lists have two entries even when only one name was set; the name not filled in appears as
  // an empty string. Code that walks these lists must expect empty entries.
  EXPECT_EQ(face->GetFamilyNames(), (std::vector<std::wstring>{L"Family", L""}));
  EXPECT_EQ(face->GetPostScriptNames(), (std::vector<std::wstring>{L"PS", L""}));
  face->SetBold(true);
  face->SetItalic(true);
  EXPECT_EQ(face->GetStyleWords(), (std::vector<std::wstring>{L"Bold", L"Italic"}));
}

TEST(FontFace, CopyFromReplacesMultipleMasterNamesAndKeepsTheWeight) {
  std::shared_ptr<CFontFace> source = CFontFace::Create();
  source->SetFontType(2);
  source->SetCharset(134);
  source->SetFaceName(L"FaceName");
  // The family and the PostScript name are both multiple master substitute names, and the copy
  // must show the face name in their place. The full name is close to one but is copied unchanged.
  source->SetFamilyName(L"ChromeSerifMM");
  source->SetPostScriptName(L"Chrome Serif MM");
  source->SetFullName(L"Chrome Serif");
  source->SetBold(true);
  source->SetVertical(true);
  source->SetWeight(900);
  std::shared_ptr<CFontFace> copy = CFontFace::Create();
  // The target gets its own weight before the copy. It must still be 700 afterwards, not the
  // source's 900.
  copy->SetWeight(700);
  ASSERT_TRUE(CFontFace::CopyFrom(copy, source));
  EXPECT_EQ(copy->GetFontType(), 2u);
  EXPECT_EQ(copy->GetCharset(), 134u);
  EXPECT_EQ(copy->GetFamilyName(), L"FaceName");
  EXPECT_EQ(copy->GetPostScriptName(), L"FaceName");
  EXPECT_EQ(copy->GetFullName(), L"Chrome Serif");  // not a substitute name
  EXPECT_TRUE(copy->IsBold());
  EXPECT_TRUE(copy->IsVertical());
  EXPECT_EQ(copy->GetWeight(), 700u);
  // Substitute names compare exactly: these three differ from the real ones by a misplaced space,
  // a missing MM and letter case.
  for (const wchar_t* near : {L"ChromeSerif MM", L"Chrome Serif", L"chromeserifmm"}) {
    EXPECT_FALSE(IsMultipleMasterSubstituteName(near)) << near;
  }
  // A null on either side makes the copy fail, and the target keeps what it had.
  EXPECT_FALSE(CFontFace::CopyFrom(copy, nullptr));
  EXPECT_FALSE(CFontFace::CopyFrom(nullptr, source));
  EXPECT_EQ(copy->GetWeight(), 700u);
}

TEST(FontFace, SameFontIgnoresTheWeight) {
  std::shared_ptr<CFontFace> a = CFontFace::Create();
  std::shared_ptr<CFontFace> b = CFontFace::Create();
  a->SetFamilyName(L"X");
  b->SetFamilyName(L"X");
  // The other face keeps the default weight of 400, so the two differ in weight alone and still
  // count as one font. The italic flag set below is enough to separate them.
  b->SetWeight(700);
  EXPECT_TRUE(a->IsSameFont(a.get()));
  EXPECT_TRUE(a->IsSameFont(b.get()));
  b->SetItalic(true);
  EXPECT_FALSE(a->IsSameFont(b.get()));
  EXPECT_FALSE(a->IsSameFont(nullptr));
  EXPECT_FALSE(FontInfoEquals(a.get(), nullptr));
}

TEST(FontFace, EncodeTextIsUtf8UpToTheFirstNul) {
  std::shared_ptr<CFontFace> face = CFontFace::Create();
  // U+00E9 lies above the ASCII range and becomes the two UTF-8 bytes C3 A9.
  EXPECT_EQ(face->EncodeText(CPdfiumWideString(std::wstring(L"A\u00E9"))), CPdfiumByteString("A\xC3\xA9"));
  // The length of 5 is passed so that the wide string keeps the nul and the letters after it.
  // Without it the constructor would stop at the nul and the cut would not be tested.
  EXPECT_EQ(face->EncodeText(CPdfiumWideString(std::wstring(L"ab\0cd", 5))), CPdfiumByteString("ab"));
}

TEST(CoreTextFontFace, TakesItsDescriptionFromTheInstalledFont) {
  std::shared_ptr<CCoreTextFontFace> face = InstalledFace("LiberationSerif-BoldItalic");
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(face->IsBold());
  EXPECT_TRUE(face->IsItalic());
  EXPECT_EQ(face->GetFaceName(), L"LiberationSerif-BoldItalic");
  EXPECT_EQ(face->GetPostScriptName(), L"LiberationSerif-BoldItalic");
  EXPECT_EQ(face->GetFamilyName(), L"Liberation Serif");
  EXPECT_EQ(face->GetFullName(), L"Liberation Serif Bold Italic");
  EXPECT_EQ(face->GetKind(), 2u);
  EXPECT_EQ(face->GetCharset(), 0u);
  // The charset field holds the string encoding: simplified and traditional Chinese.
  EXPECT_EQ(InstalledFace("UMingCN")->GetCharset(), 25u);
  EXPECT_EQ(InstalledFace("UMingTW")->GetCharset(), 2u);
  // A stand-in carries its macOS names.
  std::shared_ptr<CCoreTextFontFace> arial = InstalledFace("Arial-ItalicMT");
  EXPECT_EQ(arial->GetFamilyName(), L"Arial");
  EXPECT_EQ(arial->GetPostScriptName(), L"Arial-ItalicMT");
  EXPECT_TRUE(arial->IsItalic());
  EXPECT_EQ(CCoreTextFontFace::Create(nullptr), nullptr);
}

TEST(CoreTextFontFace, CharsetAndStyleAreReadOnTheirOwnInEitherOrder) {
  // The charset reads the font's languages and the style its traits, each
  // when first asked: either order gives the same answers.
  for (const char* name : {"UMingCN", "LiberationSerif-BoldItalic"}) {
    SCOPED_TRACE(name);
    // Two separate faces of one font are needed, because each reads its values when first asked.
    // One is asked for its style first, the other for its charset.
    std::shared_ptr<CCoreTextFontFace> styleFirst = InstalledFace(name);
    std::shared_ptr<CCoreTextFontFace> charsetFirst = InstalledFace(name);
    ASSERT_NE(styleFirst, nullptr);
    ASSERT_NE(charsetFirst, nullptr);
    const bool bold = styleFirst->IsBold();
    const bool italic = styleFirst->IsItalic();
    const uint32_t charset = charsetFirst->GetCharset();
    EXPECT_EQ(styleFirst->GetCharset(), charset);
    EXPECT_EQ(charsetFirst->IsBold(), bold);
    EXPECT_EQ(charsetFirst->IsItalic(), italic);
    EXPECT_EQ(charset, std::string(name) == "UMingCN" ? 25u : 0u);
    EXPECT_EQ(bold, std::string(name) != "UMingCN");
  }
  // A value set after the font was read is not read over again.
  std::shared_ptr<CCoreTextFontFace> face = InstalledFace("UMingCN");
  ASSERT_NE(face, nullptr);
  EXPECT_FALSE(face->IsBold());
  face->SetCharset(2);
  EXPECT_EQ(face->GetCharset(), 2u);
  // Setting the charset must leave the style as it was read, and the later SetBold must win over
  // the font's own traits.
  EXPECT_FALSE(face->IsBold());
  face->SetBold(true);
  EXPECT_TRUE(face->IsBold());
}

TEST(CoreTextFontFace, FontTypeIsResolvedOnce) {
  EXPECT_EQ(InstalledFace("NimbusSans-Regular")->GetFontType(), 4u);
  EXPECT_EQ(InstalledFace("Helvetica")->GetFontType(), 4u);
  EXPECT_EQ(InstalledFace("DejaVuSans")->GetFontType(), 5u);
  std::shared_ptr<CCoreTextFontFace> face = InstalledFace("DejaVuSans");
  EXPECT_EQ(face->GetFontType(), 5u);
  // The type was already resolved as 5 under the old name. NimbusSans-Regular would give 4, so an
  // answer of 5 shows that the first result is kept.
  face->SetPostScriptName(L"NimbusSans-Regular");
  EXPECT_EQ(face->GetFontType(), 5u);  // not asked again
  std::shared_ptr<CCoreTextFontFace> gone = InstalledFace("DejaVuSans");
  // Here the name changes before the type is first asked for, so the lookup uses the new name. It
  // finds no such font and gives 0.
  gone->SetPostScriptName(L"Geneva");
  EXPECT_EQ(gone->GetFontType(), 0u);
}

TEST(CoreTextFontFace, GlyphTestsGoThroughTheInstalledFont) {
  std::shared_ptr<CCoreTextFontFace> ming = InstalledFace("UMingTW");
  EXPECT_TRUE(ming->CanEncode(0x4E00));
  EXPECT_TRUE(ming->CanEncode('A'));
  std::shared_ptr<CCoreTextFontFace> dejavu = InstalledFace("DejaVuSans");
  EXPECT_FALSE(dejavu->CanEncode(0x4E00));
  EXPECT_TRUE(dejavu->CanEncode(0x10300));  // Old Italic A, beyond U+FFFF
  // U+20021 is a Chinese character beyond U+FFFF, which takes a surrogate pair in UTF-16, so the
  // test must handle more than one 16-bit unit.
  EXPECT_TRUE(ming->CanEncode(0x20021));
  // The last Unicode code point is 0x10FFFF; one past it has to be refused.
  EXPECT_FALSE(dejavu->CanEncode(0x110000));
}

TEST(CoreTextFontFace, LoadAttachesTheFontFileOnceItIsFound) {
  std::shared_ptr<CCoreTextFontFace> face = InstalledFace("UMingTW");
  face->SetPostScriptName(L"Geneva");
  // A failed load must not be remembered. With the name Geneva no handle is found, and once the
  // name is put back the same face object loads its file.
  EXPECT_EQ(face->GetFaceHandle(), nullptr);
  EXPECT_TRUE(face->GetFamilyNames().size() == 2);  // still the description's names
  face->SetPostScriptName(L"UMingTW");
  EXPECT_NE(face->GetFaceHandle(), nullptr);
  // With the file attached both entries of each list are filled, while the file path stays empty.
  EXPECT_EQ(face->GetFamilyNames(), (std::vector<std::wstring>{L"AR PL UMing TW", L"AR PL UMing TW"}));
  EXPECT_EQ(face->GetPostScriptNames(), (std::vector<std::wstring>{L"UMingTW", L"UMingTW"}));
  EXPECT_EQ(face->GetFilePath(), L"");
}

TEST(FontFaceList, AddsEachFontOnce) {
  std::shared_ptr<CFontFaceList> list = CFontFaceList::Create();
  std::shared_ptr<CFontFace> a = CFontFace::Create();
  a->SetFamilyName(L"A");
  std::shared_ptr<CFontFace> twin = CFontFace::Create();
  twin->SetFamilyName(L"A");
  std::shared_ptr<CFontFace> b = CFontFace::Create();
  b->SetFamilyName(L"B");
  EXPECT_EQ(list->InsertAt(0, a), 0);
  EXPECT_EQ(list->Add(a), 0);
  // The twin is another object with an equal description, so the list returns the index of the
  // entry it already has and does not grow.
  EXPECT_EQ(list->Add(twin), 0);
  EXPECT_EQ(list->GetCount(), 1u);
  // An index past the end appends: 5 in a list of one entry becomes 1.
  EXPECT_EQ(list->InsertAt(5, b), 1);
  std::shared_ptr<CFontFace> c = CFontFace::Create();
  c->SetFamilyName(L"C");
  // Inserting at the front moves the others up, which gives C, A, B at 0, 1 and 2.
  EXPECT_EQ(list->InsertAt(0, c), 0);
  EXPECT_EQ(list->GetAt(0), c);
  EXPECT_EQ(list->GetAt(2), b);
  EXPECT_EQ(list->GetAt(3), nullptr);
  EXPECT_EQ(list->IndexOf(nullptr), -1);
  // GetAt returns null both for this stored entry and for an index past the end, so the returned
  // index 3 is what shows that the entry was added.
  EXPECT_EQ(list->Add(nullptr), 3);  // an empty entry is stored
  EXPECT_EQ(list->GetAt(3), nullptr);
  EXPECT_EQ(list->GetListKind(), 2u);
}

}  // namespace
