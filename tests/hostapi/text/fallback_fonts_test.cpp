// A text block's SetFallbackFonts: the host's font descriptions become the
// document's candidate faces, asked first, in order, for a character the
// requested font cannot show. Text typed into a paragraph of lo-report p1
// (an embedded DejaVu Serif subset without ä, € or CJK glyphs) is saved
// and pdffonts names the font each new text object uses.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_font_description.h"
#include "api/public/pdf_text_enumerator.h"
#include "fonts/font_face.h"
#include "fonts/font_substitution.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/slot_of.h"
#include "tests/hostapi/text/public_text_fixture.h"
#include "hostapi/text/text_object_limits.h"

namespace {

using public_text::HostPage;

struct Face {
  std::wstring family, postScript;
  bool bold = false, italic = false;
};

// A host's font description.
class HostFontDescription final : public CPdfRefCounted<IPdfFontDescription> {
 public:
  explicit HostFontDescription(Face face) : face_(std::move(face)) {}
  IPdfWideString* GetFamilyName() override { return Name(face_.family); }
  IPdfWideString* GetPostScriptName() override { return Name(face_.postScript); }
  bool IsBold() override { return face_.bold; }
  bool IsItalic() override { return face_.italic; }
  bool IsVertical() override { return false; }
  uint32_t GetCharset() override { return 1; }

 private:
  static IPdfWideString* Name(const std::wstring& name) {
    return name.empty() ? nullptr : NewWideStringFromCString(name);
  }
  Face face_;
};

// A host's enumerator over its descriptions; `endless` repeats the last
// one for ever.
class HostEnumerator final : public CPdfRefCounted<IPdfTextEnumerator> {
 public:
  HostEnumerator(std::vector<Face> faces, bool endless) : faces_(std::move(faces)), endless_(endless) {}
  bool MoveNext() override {
    if (endless_ && !faces_.empty()) return true;
    return ++at_ < faces_.size();
  }
  bool MovePrevious() override { return false; }
  bool GetCurrent(void* element) override {
    auto** out = static_cast<IPdfFontDescription**>(element);
    const size_t i = endless_ ? faces_.size() - 1 : at_;
    *out = i < faces_.size() ? new HostFontDescription(faces_[i]) : nullptr;
    return *out != nullptr;
  }
  bool IsSamePosition(IPdfTextEnumerator*) override { return false; }
  bool SetPosition(IPdfTextEnumerator*) override { return false; }
  IPdfTextEnumerator* Clone() override { return nullptr; }

 private:
  std::vector<Face> faces_;
  bool endless_;
  size_t at_ = static_cast<size_t>(-1);
};

class HostFontCollection final : public CPdfRefCounted<IPdfTextCollection> {
 public:
  explicit HostFontCollection(std::vector<Face> faces, bool endless = false)
      : faces_(std::move(faces)), endless_(endless) {}
  bool IsEmpty() override { return faces_.empty(); }
  IPdfTextEnumerator* GetForwardEnumerator() override { return new HostEnumerator(faces_, endless_); }
  IPdfTextEnumerator* GetReverseEnumerator() override { return nullptr; }
  int32_t GetCount() override { return static_cast<int32_t>(faces_.size()); }

 private:
  std::vector<Face> faces_;
  bool endless_;
};

// pdffonts' rows of page 1: object number to the font's name without its
// subset tag.
std::map<int, std::string> Fonts(const std::string& path) {
  const std::string out = vantrel::testing::RunToolUncached({"pdffonts", "-f", "1", "-l", "1", path}).output;
  std::map<int, std::string> fonts;
  std::istringstream lines(out);
  std::string line;
  int row = 0;
  while (std::getline(lines, line)) {
    if (row++ < 2) continue;
    std::istringstream fields(line);
    std::vector<std::string> cells;
    for (std::string cell; fields >> cell;) cells.push_back(cell);
    if (cells.size() < 3) continue;
    std::string name = cells[0];
    if (name.size() > 7 && name[6] == '+') name = name.substr(7);
    fonts[std::stoi(cells[cells.size() - 2])] = name;
  }
  return fonts;
}

// The names of the fonts the edit added.
std::set<std::string> NewFonts(const std::string& before, const std::string& after) {
  const std::map<int, std::string> old = Fonts(before);
  std::set<std::string> added;
  for (const auto& [object, name] : Fonts(after)) {
    if (!old.count(object)) added.insert(name);
  }
  return added;
}

struct Typed {
  std::string beforePath, afterPath;
  std::string text;  // pdftotext of page 1
};

// lo-report with `list` given to the block of its first body paragraph
// (none: the slot is not called), `typed` at that paragraph's start, then
// (with `cleared`) the slot called again with an empty collection before
// typing, saved.
Typed TypeWith(const std::vector<Face>* list, const std::wstring& typed, const std::string& name,
               bool cleared = false) {
  sysfonts_test::InstallPinnedFonts();
  Typed t;
  HostPage h = public_text::Open("lo-report.pdf");
  EXPECT_TRUE(h.text);
  if (!h.text) return t;
  std::vector<PdfRef<IPdfTextEditor>> paragraphs = public_text::Paragraphs(h.text.Get());
  // The first paragraph of several lines: body text in DejaVu Serif.
  PdfRef<IPdfTextEditor> body;
  for (auto& p : paragraphs) {
    if (p->GetLineCount() >= 2) {
      body = p;
      break;
    }
  }
  EXPECT_TRUE(body);
  if (!body) return t;
  public_text::GenerateAndRead(h, name + "-before.pdf", &t.beforePath);
  PdfRef<IPdfTextPosition> at = public_text::ParagraphStart(body.Get());
  PdfRef<IPdfTextBlock> block(at ? at->GetBlock() : nullptr);
  EXPECT_TRUE(block);
  if (!block) return t;
  if (list) {
    PdfRef<HostFontCollection> fonts(new HostFontCollection(*list));
    SetPdfLastError(0x1234);
    block->SetFallbackFonts(fonts.Get());
    EXPECT_EQ(GetPdfLastError(), 0x1234u) << "the slot leaves the last error";
  }
  if (cleared) {
    PdfRef<HostFontCollection> none(new HostFontCollection({}));
    block->SetFallbackFonts(none.Get());
  }
  PdfRef<IPdfWideString> text(public_text::Text(typed));
  PdfRef<IPdfEditStep> step(block->InsertText(text.Get(), at.Get()));
  EXPECT_TRUE(step) << std::hex << GetPdfLastError();
  public_text::GenerateAndRead(h, name + "-after.pdf", &t.afterPath);
  t.text = vantrel::testing::RunToolUncached({"pdftotext", "-f", "1", "-l", "1", t.afterPath, "-"}).output;
  return t;
}

const Face kDejaVuSans{L"DejaVu Sans", L"DejaVuSans"};
const Face kLiberationSans{L"Liberation Sans", L"LiberationSans"};
const Face kMissing{L"No Such Family", L"NoSuchFamily"};

TEST(FallbackFonts, TheFirstListedFaceThatShowsTheTextIsUsed) {
  struct Case {
    const char* name;
    std::vector<Face> list;
    std::wstring typed;
    std::string font;  // the one font the edit adds
  };
  const std::vector<Case> cases = {
      {"sans", {kDejaVuSans}, L"ä€", "DejaVuSans"},
      {"order", {kLiberationSans, kDejaVuSans}, L"ä€", "LiberationSans"},
      {"skip-missing", {kMissing, kDejaVuSans}, L"ä€", "DejaVuSans"},
  };
  for (const Case& c : cases) {
    const Typed t = TypeWith(&c.list, c.typed, std::string("fallback-") + c.name);
    ASSERT_FALSE(t.afterPath.empty()) << c.name;
    EXPECT_NE(t.text.find("ä€"), std::string::npos) << c.name;
    EXPECT_EQ(NewFonts(t.beforePath, t.afterPath), std::set<std::string>{c.font}) << c.name;
  }
}

// Without a list, and with the list emptied again, the text goes to the
// requested font's own family; a listed face that cannot show the text
// is passed over for the plain matching.
TEST(FallbackFonts, AnEmptyListOrAFaceWithoutTheGlyphsLeavesThePlainMatching) {
  const Typed plain = TypeWith(nullptr, L"ä€", "fallback-plain");
  const std::set<std::string> plainFonts = NewFonts(plain.beforePath, plain.afterPath);
  ASSERT_EQ(plainFonts.size(), 1u);
  EXPECT_NE(*plainFonts.begin(), "DejaVuSans");
  const std::vector<Face> sans = {kDejaVuSans};
  const Typed cleared = TypeWith(&sans, L"ä€", "fallback-cleared", true);
  EXPECT_EQ(NewFonts(cleared.beforePath, cleared.afterPath), plainFonts);

  const Typed cjkPlain = TypeWith(nullptr, L"中文", "fallback-cjk-plain");
  const Typed cjkListed = TypeWith(&sans, L"中文", "fallback-cjk-listed");
  EXPECT_NE(cjkListed.text.find("中文"), std::string::npos);
  const std::set<std::string> cjkFonts = NewFonts(cjkPlain.beforePath, cjkPlain.afterPath);
  EXPECT_FALSE(cjkFonts.empty());
  EXPECT_EQ(NewFonts(cjkListed.beforePath, cjkListed.afterPath), cjkFonts);
}

// A host collection whose enumerator never ends is read up to the cap;
// a null collection clears the list, a nameless item is a face of no name.
TEST(FallbackFonts, HostileCollectionsAreBoundedAndNullClears) {
  HostPage h = public_text::Open("lo-report.pdf");
  ASSERT_TRUE(h.text);
  PdfRef<IPdfTextBlock> block(public_text::Blocks(h.text.Get())[0]);
  std::shared_ptr<CFontSubstitution> substitution =
      GetFontSubstitution(GetEngineDocumentWrapper(h.document.Get()), 0x53A);
  ASSERT_TRUE(substitution);
  PdfRef<HostFontCollection> endless(new HostFontCollection({kMissing}, true));
  block->SetFallbackFonts(endless.Get());
  EXPECT_EQ(substitution->GetCandidateFaces().size(), kMaxFallbackFonts);
  block->SetFallbackFonts(nullptr);
  EXPECT_TRUE(substitution->GetCandidateFaces().empty());
  PdfRef<HostFontCollection> nameless(new HostFontCollection({Face{}}));
  block->SetFallbackFonts(nameless.Get());
  ASSERT_EQ(substitution->GetCandidateFaces().size(), 1u);
  EXPECT_TRUE(substitution->GetCandidateFaces()[0]->GetFamilyName().empty());
}

// Hosts implement the description by slot.
TEST(FallbackFonts, DescriptionSlotsAreInOrder) {
  using vantrel::testing::ExpectSlots;
  using vantrel::testing::SlotOf;
  ExpectSlots({
      SLOT(IPdfFontDescription, GetFamilyName, 5), SLOT(IPdfFontDescription, GetPostScriptName, 6),
      SLOT(IPdfFontDescription, IsBold, 7),        SLOT(IPdfFontDescription, IsItalic, 8),
      SLOT(IPdfFontDescription, IsVertical, 9),    SLOT(IPdfFontDescription, GetCharset, 10),
  });
}

}  // namespace
