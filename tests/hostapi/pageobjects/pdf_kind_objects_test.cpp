// Font objects and the kind slots of text and path objects: fonts of
// rl-truetype against pdffonts, character reading against the text that
// pdftotext shows, splitting, removing and inserting characters in
// rl-text-lists with the other characters staying where they were drawn,
// and the paint-mode cases of path objects.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/pdf_ref_counted.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_path_object.h"
#include "api/public/pdf_text_object.h"
#include "api/public/pdf_text_state.h"
#include "api/std_wide_string.h"
#include "hostapi/pageobjects/page_objects.h"
#include "hostapi/pageobjects/pdf_font_object.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using namespace pageobj_test;

// A host list of character indices.
class IndexList final : public CPdfRefCounted<IPdfList> {
 public:
  // Takes the indices by value and moves them in, so the list owns its copy and the caller's
  // vector can go.
  explicit IndexList(std::vector<uint64_t> items) : items_(std::move(items)) {}
  class Cursor final : public CPdfRefCounted<IPdfListIterator> {
   public:
    // Borrows the vector of the list that made it, so a cursor must not outlive its IndexList.
    explicit Cursor(const std::vector<uint64_t>* items) : items_(items) {}
    // Steps first and tests afterwards: at_ starts at -1, so the first call lands on index 0. For
    // {1, 2, 2} it answers true three times and then false; for an empty list the first call is
    // already false. The size is cast to signed so that the comparison stays signed.
    bool MoveNext() override { return ++at_ < static_cast<int64_t>(items_->size()); }
    bool MovePrevious() override { return false; }
    // Valid after a MoveNext that answered true. Before that at_ is -1, which the cast would turn
    // into a huge index.
    uint64_t GetCurrent() override { return (*items_)[static_cast<size_t>(at_)]; }
    bool IsSamePosition(IPdfListIterator*) override { return false; }
    bool SetPosition(IPdfListIterator*) override { return false; }
    IPdfListIterator* Clone() override { return nullptr; }

   private:
    const std::vector<uint64_t>* items_;
    int64_t at_ = -1;
  };
  bool IsEmpty() override { return items_.empty(); }
  IPdfListIterator* GetEnumerator() override { return new Cursor(&items_); }
  IPdfListIterator* GetReverseEnumerator() override { return nullptr; }
  uint64_t GetCount() override { return items_.size(); }

 private:
  std::vector<uint64_t> items_;
};

// A host list that never ends.
class EndlessList final : public CPdfRefCounted<IPdfList> {
 public:
  // MoveNext has no end and each current value is index 0, so a reader that loops until false
  // would not come back.
  class Cursor final : public CPdfRefCounted<IPdfListIterator> {
   public:
    bool MoveNext() override { return true; }
    bool MovePrevious() override { return false; }
    uint64_t GetCurrent() override { return 0; }
    bool IsSamePosition(IPdfListIterator*) override { return false; }
    bool SetPosition(IPdfListIterator*) override { return false; }
    IPdfListIterator* Clone() override { return nullptr; }
  };
  bool IsEmpty() override { return false; }
  IPdfListIterator* GetEnumerator() override { return new Cursor(); }
  IPdfListIterator* GetReverseEnumerator() override { return nullptr; }
  // Claims a count of 0 while IsEmpty answers false, so the count gives a reader no usable bound
  // for its loop either.
  uint64_t GetCount() override { return 0; }
};

// Takes over the caller's reference and releases it on return, which lets tests pass a call's
// result straight in. A null shows up as "(null)", so a failed expectation can tell it from an
// empty string.
std::string Narrow(IPdfByteString* text) {
  PdfRef<IPdfByteString> owned(text);
  return owned ? std::string(owned->GetString(), owned->GetLength()) : std::string("(null)");
}

// Takes the reference over as Narrow does, but null and empty both come back as an empty string.
std::wstring Wide(IPdfWideString* text) {
  PdfRef<IPdfWideString> owned(text);
  return owned ? std::wstring(owned->GetString(), owned->GetLength()) : std::wstring();
}

// Reads a text object the way a host would: text state, then font, then each character code turned
// into Unicode by that font. The font is used without a check, so the object must have one. The
// temporary text state is released at the end of its statement, while the font reference lasts for
// the loop.
std::wstring TextOf(IPdfTextObject* text) {
  PdfRef<IPdfFontObject> font(PdfRef<IPdfTextState>(text->GetTextState())->GetFont());
  std::wstring out;
  for (int32_t i = 0; i < text->GetCharCount(); ++i) {
    // Appends a whole string per code, since one code may stand for several characters, as a
    // ligature does. A code without a Unicode string adds nothing.
    out += Wide(font->UnicodeFromCharCode(text->GetCharCodeAndKerning(i).code));
  }
  return out;
}

// Treats each wchar_t as one whole code point and writes one to four bytes for it, so that text
// read from the page can be compared with the UTF-8 that pdftotext prints.
std::string Utf8(const std::wstring& text) {
  std::string out;
  for (wchar_t wc : text) {
    const auto c = static_cast<uint32_t>(wc);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // Two bytes carry 5 and 6 bits: U+00E9 gives C3 A9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // Three bytes carry 4, 6 and 6 bits: U+2022, a bullet, gives E2 80 A2.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // Four bytes carry 3, 6, 6 and 6 bits: U+1F600 gives F0 9F 98 80.
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The cast is unchecked, so the caller must know that the object is a text object. The added
// reference belongs to the returned PdfRef, and the argument keeps its own.
PdfRef<IPdfTextObject> AsText(const PdfRef<IPdfPageObjectMain>& object) {
  object->AddRef();
  return PdfRef<IPdfTextObject>(static_cast<IPdfTextObject*>(object.Get()));
}

// Compares edge by edge with a tolerance of a hundredth of a unit, because boxes computed again
// after an edit can differ in the last float digits.
bool Near(const PdfRect& a, const PdfRect& b) {
  return std::fabs(a.left - b.left) < 0.01f && std::fabs(a.right - b.right) < 0.01f &&
         std::fabs(a.bottom - b.bottom) < 0.01f && std::fabs(a.top - b.top) < 0.01f;
}

TEST(PdfFontObject, FontsOfRlTruetypeMatchPdffonts) {
  const std::string path = vantrel::testing::CorpusPath("rl-truetype.pdf");
  std::map<std::string, std::pair<std::string, bool>> theirs;  // name -> type, embedded
  std::istringstream lines(vantrel::testing::RunTool({"pdffonts", path}).output);
  std::string line;
  // The first two lines of pdffonts are the column titles and a row of dashes.
  std::getline(lines, line);
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name, type, rest;
    fields >> name >> type;
    if (type == "Type") fields >> rest;  // "Type 1"
    std::vector<std::string> tail;
    for (std::string word; fields >> word;) tail.push_back(word);
    // After name and type the columns are encoding, embedded, subset, Unicode and the object id,
    // so tail[1] is the embedded flag. "Type" and "1" were read as two words and are stored as
    // "Type1", the spelling GetFontTypeName is compared with.
    theirs[name] = {type == "Type" ? "Type1" : type, tail.size() >= 4 && tail[1] == "yes"};
  }
  ASSERT_FALSE(theirs.empty());
  Loaded doc = LoadCorpus("rl-truetype.pdf");
  std::set<std::string> seen;
  for (const auto& object : Objects(ListOf(doc.pages.Get(), 0).Get())) {
    if (object->GetType() != kPdfPageObjectText) continue;
    PdfRef<IPdfFontObject> font(PdfRef<IPdfTextState>(AsText(object)->GetTextState())->GetFont());
    ASSERT_TRUE(font);
    const std::string name = Narrow(font->GetBaseFont());
    // Must stop the test here: theirs[name] below would silently add an empty entry for an unknown
    // name.
    ASSERT_TRUE(theirs.count(name)) << name;
    EXPECT_EQ(Narrow(font->GetFontTypeName()), theirs[name].first) << name;
    EXPECT_EQ(font->IsEmbedded(), theirs[name].second) << name;
    EXPECT_EQ(font->IsTrueTypeOutline(), theirs[name].first == "TrueType");
    EXPECT_EQ(Narrow(font->GetEncodingName()), name == "Helvetica" ? "WinAnsiEncoding" : "");
    seen.insert(name);
    // Codes and Unicode both ways in a simple font.
    EXPECT_EQ(font->CharCodeFromUnicode('A'), 65u);
    // With no string to append to, the result is the single character alone.
    EXPECT_EQ(Narrow(font->AppendCharToString(nullptr, 65)), "A");
    // The largest unsigned length means the whole string up to its terminator; CountChars below
    // takes -1 for the same purpose.
    EXPECT_EQ(Wide(font->DecodeString("AB", 0xFFFFFFFFu)), L"AB");
    EXPECT_EQ(Narrow(font->EncodeString(L"AB", 2)), "AB");
    EXPECT_EQ(font->CountChars("ABC", -1), 3);
    // The offset is read and written: starting at 1 the call returns 'B' and leaves the offset at
    // 2, ready for the next character.
    int32_t offset = 1;
    EXPECT_EQ(font->GetNextChar("ABC", &offset), static_cast<uint32_t>('B'));
    EXPECT_EQ(offset, 2);
    const PdfRect wide = font->MeasureText(10, PdfRef<IPdfByteString>(NewByteStringFromCString("WWW")).Get());
    // A loose lower bound: three W at size 10 must average more than 5 units each, half the font
    // size.
    EXPECT_GT(wide.right - wide.left, 15.0f);
    // Asking twice must give the same engine font, not a new one per call.
    EXPECT_EQ(GetEngineFont(font.Get()), GetEngineFont(font.Get()));
    EXPECT_TRUE(font->IsSameFont(font.Get()));
    EXPECT_FALSE(font->IsSameFont(nullptr));
    EXPECT_FALSE(font->QueryInterface(PdfInterfaceId{}, nullptr));
  }
  EXPECT_GE(seen.size(), 3u);  // Helvetica is listed but draws nothing
  // Null texts are refused.
  Loaded again = LoadCorpus("rl-truetype.pdf");
  PdfRef<IPdfTextObject> first = AsText(Objects(ListOf(again.pages.Get(), 0).Get())[0]);
  PdfRef<IPdfFontObject> font(PdfRef<IPdfTextState>(first->GetTextState())->GetFont());
  EXPECT_EQ(font->CountChars(nullptr, 3), 0);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(font->DecodeString(nullptr, 3), nullptr);
  EXPECT_EQ(font->EncodeString(nullptr, 3), nullptr);
}

// Every text object's characters read through its font give the text
// pdftotext shows for rl-text-lists page 1.
TEST(PdfTextObject, CharactersReadAsPdftotextShows) {
  const std::string path = vantrel::testing::CorpusPath("rl-text-lists.pdf");
  // The "-" sends the text to standard output, where RunTool picks it up. pdftotext counts pages
  // from 1, so its page 1 is index 0 in the list below.
  const std::string theirs = vantrel::testing::RunTool({"pdftotext", "-f", "1", "-l", "1", path, "-"}).output;
  Loaded doc = LoadCorpus("rl-text-lists.pdf");
  int texts = 0;
  for (const auto& object : Objects(ListOf(doc.pages.Get(), 0).Get())) {
    if (object->GetType() != kPdfPageObjectText) continue;
    const std::string text = Utf8(TextOf(AsText(object).Get()));
    // A substring search, so the order in which pdftotext prints the pieces does not matter, but
    // each object's text must appear unbroken.
    EXPECT_NE(theirs.find(text), std::string::npos) << text;
    ++texts;
  }
  // Keeps the test from passing when the loop met few text objects or none.
  EXPECT_GT(texts, 5);
}

TEST(PdfTextObject, SplitRemoveAndInsertKeepTheOtherCharactersInPlace) {
  Loaded doc = LoadCorpus("rl-text-lists.pdf");
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  std::vector<PdfRef<IPdfPageObjectMain>> objects = Objects(list.Get());
  PdfRef<IPdfTextObject> heading = AsText(objects[0]);
  // The indices below depend on this exact text: "1. " takes 0 to 2 and the "S" is character 3.
  ASSERT_EQ(TextOf(heading.Get()), L"1. Section about portfolio");
  const int32_t count = heading->GetCharCount();
  std::vector<PdfRect> boxes;
  // Recorded before any edit. The later checks map a character back to its index in this original
  // heading.
  for (int32_t i = 0; i < count; ++i) boxes.push_back(heading->GetCharBox(i));

  // The tail "Section about portfolio" goes into a new object where it stood.
  PdfRef<IPdfTextObject> tail(heading->SplitOffTail(3, false));
  ASSERT_TRUE(tail);
  EXPECT_EQ(GetPdfLastError(), 0u);
  EXPECT_EQ(TextOf(heading.Get()), L"1. ");
  EXPECT_EQ(TextOf(tail.Get()), L"Section about portfolio");
  for (int32_t i = 0; i < tail->GetCharCount(); ++i) EXPECT_TRUE(Near(tail->GetCharBox(i), boxes[3 + i])) << i;

  // "Section" loses its "e" and "c"; the rest stays where it was drawn.
  PdfRef<IndexList> drop(new IndexList({1, 2, 2}));
  ASSERT_TRUE(tail->RemoveChars(drop.Get()));
  EXPECT_EQ(TextOf(tail.Get()), L"Stion about portfolio");
  EXPECT_TRUE(Near(tail->GetCharBox(0), boxes[3]));
  // The gap is not closed. Character i from 1 on was i + 2 in the tail and so 5 + i in the
  // heading: the "t", now at 1, must still have box 6.
  for (int32_t i = 1; i < tail->GetCharCount(); ++i) EXPECT_TRUE(Near(tail->GetCharBox(i), boxes[5 + i])) << i;
  // Removing the first character moves the origin onto the second.
  PdfRef<IndexList> first(new IndexList({0}));
  ASSERT_TRUE(tail->RemoveChars(first.Get()));
  EXPECT_EQ(TextOf(tail.Get()), L"tion about portfolio");
  float x = 0, y = 0;
  tail->GetOrigin(&x, &y);
  // Box 6 is that of the "t". The tolerance is wider than in Near because an origin and the left
  // edge of a glyph's box need not coincide exactly.
  EXPECT_NEAR(x, boxes[6].left, 0.5f);
  for (int32_t i = 0; i < tail->GetCharCount(); ++i) EXPECT_TRUE(Near(tail->GetCharBox(i), boxes[6 + i])) << i;
  // Naming as many distinct indices as there are characters changes nothing.
  std::vector<uint64_t> all;
  // Twenty characters remain, so this names indices 100 to 119, none of which exists. The call
  // still has to succeed.
  for (int32_t i = 0; i < tail->GetCharCount(); ++i) all.push_back(static_cast<uint64_t>(i + 100));
  PdfRef<IndexList> everything(new IndexList(all));
  ASSERT_TRUE(tail->RemoveChars(everything.Get()));
  EXPECT_EQ(TextOf(tail.Get()), L"tion about portfolio");

  // Index 0 puts the text before the "t", which makes "Motion" out of "tion".
  ASSERT_TRUE(tail->InsertText(0, PdfRef<IPdfByteString>(NewByteStringFromCString("Mo")).Get()));
  EXPECT_EQ(TextOf(tail.Get()), L"Motion about portfolio");

  // The new object goes into the page, which pdftotext then reads.
  PdfRef<IPdfPageObjectRef> end(list->GetEnd());
  // Insert takes the address of a pointer. raw is borrowed from tail, which has to stay alive over
  // the call.
  IPdfPageObjectMain* raw = tail.Get();
  ASSERT_TRUE(PdfRef<IPdfPageObjectRef>(list->Insert(end.Get(), &raw)));
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  // Writes the changed object list back into the page's content. Saving without it would store the
  // page as it was loaded.
  ASSERT_TRUE(page->GenerateContent());
  const std::string saved = pageobj_test::Saved(doc.document.Get());
  const std::string path = vantrel::testing::ScratchDir() + "/pageobj-text-edit.pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, saved.data(), saved.size()));
  const std::string text = vantrel::testing::RunTool({"pdftotext", "-f", "1", "-l", "1", path, "-"}).output;
  EXPECT_NE(text.find("Motion about portfolio"), std::string::npos) << text.substr(0, 200);
}

TEST(PdfTextObject, SplitAndInsertRefuseBadIndices) {
  Loaded doc = LoadCorpus("rl-text-lists.pdf");
  PdfRef<IPdfTextObject> heading = AsText(Objects(ListOf(doc.pages.Get(), 0).Get())[0]);
  const int32_t count = heading->GetCharCount();
  // A split at count would leave an empty tail, so the last usable index is count - 1.
  EXPECT_FALSE(PdfRef<IPdfTextObject>(heading->SplitOffTail(count, false)));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // The index after the last character is count, so count + 1 points outside the text.
  EXPECT_FALSE(heading->InsertText(count + 1, PdfRef<IPdfByteString>(NewByteStringFromCString("x")).Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(heading->InsertText(0, nullptr));
  // In place: the head stays and nothing is handed out.
  EXPECT_FALSE(PdfRef<IPdfTextObject>(heading->SplitOffHead(3, true)));
  // The error is set although the edit took place: the next check finds the first three characters
  // gone. With an in-place split a null result therefore does not mean that the text is unchanged.
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  EXPECT_EQ(TextOf(heading.Get()), L"Section about portfolio");
  EXPECT_FALSE(heading->RemoveChars(nullptr));
}

TEST(PdfTextObject, HostileIndexListsEnd) {
  Loaded doc = LoadCorpus("rl-text-lists.pdf");
  PdfRef<IPdfTextObject> heading = AsText(Objects(ListOf(doc.pages.Get(), 0).Get())[0]);
  PdfRef<EndlessList> endless(new EndlessList());
  // The call has to end by itself, as the list gives it neither an end nor a count. Index 0
  // repeated without limit removes one character, the "1".
  EXPECT_TRUE(heading->RemoveChars(endless.Get()));
  EXPECT_EQ(TextOf(heading.Get()), L". Section about portfolio");
}

TEST(PdfPathObject, PaintModeCases) {
  // release() gives up the engine path, so the wrapper made here is what holds it from now on. The
  // path belongs to no page or list.
  PdfRef<IPdfPageObjectMain> made(
      CreatePageObject(nullptr, CPdfiumPageObject::Create(PdfiumPageObjectKind::kPath).release(), nullptr, true));
  auto* path = static_cast<IPdfPathObject*>(made.Get());
  EXPECT_EQ(path->GetPaintMode(), 0u);
  // Even-odd is a rule for filling, so a path that paints nothing refuses it.
  EXPECT_FALSE(path->SetEvenOdd(true));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_TRUE(path->SetPaintMode(kPdfPaintFill));
  EXPECT_FALSE(path->IsEvenOdd());
  EXPECT_TRUE(path->SetEvenOdd(true));
  // Adding the stroke must not reset the even-odd rule chosen for the fill.
  EXPECT_TRUE(path->SetPaintMode(kPdfPaintFill | kPdfPaintStroke));
  EXPECT_TRUE(path->IsEvenOdd());
  // Fill and stroke are separate bits that combine to 3.
  EXPECT_EQ(path->GetPaintMode(), 3u);
  EXPECT_TRUE(path->SetPaintMode(0));
  EXPECT_EQ(path->GetPaintMode(), 0u);
  EXPECT_FALSE(path->SetPath(nullptr));
}

}  // namespace
