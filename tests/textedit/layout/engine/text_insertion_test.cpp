// Typing into built pages: the space-item cases, typing inside a word,
// the caret's formatting taken over, a typed paragraph of a real page
// re-filled, saved and read back by pdftotext, undo to the exact bytes,
// and hostile insertions.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fonts/font_substitution.h"
#include "fonts/pdf_font.h"
#include "pdf/model/content/page_content_generator.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/textedit/layout/page_build_fixture.h"
#include "tests/textedit/layout/page_text_fixture.h"
#include "tests/textedit/layout/saved_page_check.h"
#include "textedit/layout/base/text_attribute_record.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/line_filling.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/text_insertion.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {
namespace {

const char* kResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> >> >>";

// Writes the page's objects out as a content stream and returns its bytes. Tests compare one
// result with another, not with the source string, since the generator need not spell the
// operators the same way. A failed generation yields a marker that cannot equal real content.
std::string Generate(CPdfiumPage* page) {
  CPageContentGenerator generator(page, false);
  if (!generator.GenerateContent()) return "(not stored)";
  return generator.GetContent();
}

// Members are destroyed in reverse order, so the hold on the model is released before the page and
// document it was created from. paragraph points into the model and is valid only while the model
// lives.
struct Built {
  std::unique_ptr<model_test::LoadedPage> page;
  std::shared_ptr<CTextEditPage> model;
  CEditParagraph* paragraph = nullptr;
};

// Loads a one-page document, runs the layout build and picks the first paragraph of the first
// block that has one. paragraph stays null when the content gives none, which is why callers
// assert it before use.
Built BuildPage(const std::string& content) {
  Built built;
  built.page = model_test::LoadPage(model_test::OnePagePdf(content, kResources));
  built.model = CTextEditPage::Create(built.page->document.get(), built.page->Platform(), 1);
  built.model->Build({});
  for (const auto& direction : built.model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      if (!block->paragraphs.empty()) {
        built.paragraph = block->paragraphs.front().get();
        return built;
      }
    }
  }
  return built;
}

// charIndex names the character the caret stands after, and -1 puts it before the item's first
// one: index 2 in "Wonder" is between "Won" and "der". item must be a valid index, as it is used
// unchecked to fetch the pointer, while charIndex is stored as given, which the stale caret below
// relies on.
CTextPosition Caret(CEditLine* line, int32_t lineIndex, int32_t item, int32_t charIndex) {
  CTextPosition caret;
  caret.lineIndex = lineIndex;
  caret.line = line;
  caret.itemIndex = item;
  caret.item = line->items[static_cast<size_t>(item)].get();
  caret.charIndex = charIndex;
  return caret;
}

// The texts of the line's items, "|" between them, a space item "_".
std::wstring Items(const CEditLine& line) {
  std::wstring out;
  for (const auto& item : line.items) {
    if (!out.empty()) out += L'|';
    if (!item->IsWord()) {
      out += L'_';
      continue;
    }
    CPdfiumWideString text;
    item->GetText(&text);
    out += text.ToStdWString();
  }
  return out;
}

int32_t FirstSpaceItem(const CEditLine& line) {
  for (size_t i = 0; i < line.items.size(); ++i) {
    if (!line.items[i]->IsWord()) return static_cast<int32_t>(i);
  }
  return -1;
}

// At size 10 in Helvetica "one" is 3 x 5.56 = 16.68 wide, so moving 25.02 from its start leaves
// 8.34, exactly three spaces of 2.78. The build has to turn that bare movement into a space item,
// as the content holds no space character.
TEST(TextInsertion, TypingIntoAThreeSpaceGapSplitsItAroundTheText) {
  // "one", a gap three spaces wide (Tw), "two".
  Built built = BuildPage("BT /F1 10 Tf 72 700 Td (one) Tj 25.02 0 Td (two) Tj ET");
  ASSERT_TRUE(built.paragraph);
  CEditLine* line = built.paragraph->lines.front().get();
  const int32_t gap = FirstSpaceItem(*line);
  ASSERT_GT(gap, 0);
  // The split needs this width: with the caret after place 0, one place stays before the x and two
  // go after it, so a space item remains on both sides.
  ASSERT_EQ(GetNonTextItemCharCount(line, line->items[static_cast<size_t>(gap)].get(), gap), 3) << Items(*line);
  const std::wstring before = Items(*line);
  CPdfiumPage* platform = built.page->Platform();
  const std::string content = Generate(platform);
  CUndoGroup group;
  CTextAttributeRecord none;
  // Caret after the gap's first place.
  const int64_t n = InsertTextAtPosition(built.paragraph, L"x", 1, Caret(line, 0, gap, 0), none, &group,
                                         built.page->document.get(), nullptr);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(Items(*line), L"one|_|x|_|two") << before;
  // One Revert has to undo the split of the gap as well as the typed text. The line's items and
  // the page's objects are separate state, so both are compared.
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(Items(*line), before);
  EXPECT_EQ(Generate(platform), content);
}

TEST(TextInsertion, TypingInsideAWordKeepsItsFormattingAndOneWord) {
  Built built = BuildPage("BT /F1 12 Tf 1 0 0 rg 72 700 Td (Wonder) Tj ET");
  ASSERT_TRUE(built.paragraph);
  CEditLine* line = built.paragraph->lines.front().get();
  ASSERT_TRUE(line->items.front()->IsWord());
  CUndoGroup group;
  CTextAttributeRecord none;
  // Character 2 is the n, so the text goes in between "Won" and "der". The attribute record
  // defines nothing, which leaves font, size and colour to come from the segment at the caret.
  const int64_t n = InsertTextAtPosition(built.paragraph, L"ful", 3, Caret(line, 0, 0, 2), none, &group,
                                         built.page->document.get(), nullptr);
  EXPECT_EQ(n, 3);
  CPdfiumWideString text;
  line->items.front()->GetText(&text);
  EXPECT_EQ(text.ToStdWString(), L"Wonfulder");
  // The new object took the caret segment's states: size 12 and red.
  bool found = false;
  // A word is a row of segments, each naming a page object and the character range it covers. The
  // typed part is looked up by its text, not by its place in the row, and found catches a loop
  // that matched nothing.
  for (const CTextRunSegment& s : line->items.front()->Segments()) {
    CPdfiumWideString t;
    CTextObjectRef(s.entry.object).GetText(&t, s.first, s.last);
    if (t.ToStdWString() != L"ful") continue;
    found = true;
    EXPECT_NEAR(s.entry.object->AsText()->GetFontSize(), 12.0f, 1e-5);
    // The red component sits in the lowest byte, so "1 0 0 rg" reads back as 0x0000FF.
    EXPECT_EQ(s.entry.object->colorState.GetFillRGB(), 0x0000FFu);
  }
  EXPECT_TRUE(found);
}

TEST(TextInsertion, NewItemPathWithoutACaretItemMakesANewRun) {
  Built built = BuildPage("BT /F1 10 Tf 72 700 Td (Alone) Tj ET");
  ASSERT_TRUE(built.paragraph);
  CEditLine* line = built.paragraph->lines.front().get();
  const size_t items = line->items.size();
  CTextPosition caret;
  caret.line = line;
  // One past the last item, with no item pointer: the caret offers no run to extend and no
  // formatting to take over, so the attribute record below has to supply font and size.
  caret.itemIndex = static_cast<int32_t>(items);
  CTextAttributeRecord attributes;
  attributes.definedMask = kAttrFont | kAttrFontSize;
  attributes.font = line->items.front()->Segments().front().entry.object->AsText()->GetFont();
  attributes.fontSize = 14.0f;
  CUndoGroup group;
  EXPECT_EQ(InsertTextAtPosition(built.paragraph, L"new", 3, caret, attributes, &group, built.page->document.get(),
                                 nullptr),
            3);
  ASSERT_EQ(line->items.size(), items + 1);
  // This reference lies in the item that Revert removes below, so it may be read only before that
  // call.
  const CTextRunSegment& s = line->items.back()->Segments().front();
  EXPECT_NEAR(s.entry.object->AsText()->GetFontSize(), 14.0f, 1e-5);
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(line->items.size(), items);
}

// Fills the paragraph's lines from the first one as a re-layout does.
void RefillParagraph(CEditParagraph* paragraph, CUndoGroup* group) {
  // Frame and extent are taken once, before any line changes, so each line is filled against the
  // same direction and the same left and right edges.
  const CPdfiumMatrix frame = GetLineFrame(paragraph->lines.front().get());
  const CPdfiumRect bounds = paragraph->GetCachedBounds();
  const CLineExtent extent{bounds.left, bounds.right};
  for (size_t i = 0; i < paragraph->lines.size(); ++i) {
    CEditLine* next = i + 1 < paragraph->lines.size() ? paragraph->lines[i + 1].get() : nullptr;
    int32_t index = 0;
    // FillLine gets the following line, or null for the last. Once it returns true with a line
    // still to come, the pass ends and the remaining lines are not filled again.
    if (FillLine(paragraph->lines[i].get(), &index, group, frame, extent, next, 0.0f, 0.0f) && next) break;
  }
}

// ASCII text as bytes.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The words of pdftotext's output from the line starting with `from` up to
// the next empty line, one space between words.
std::string ParagraphOfTool(const std::string& text, const std::string& from) {
  // An absent start gives an empty string, which then fails the comparison in the test. With no
  // empty line after the start, the paragraph runs to the end of the output.
  const size_t at = text.find(from);
  if (at == std::string::npos) return {};
  const size_t end = text.find("\n\n", at);
  std::string out;
  bool space = false;
  for (char c : text.substr(at, end == std::string::npos ? std::string::npos : end - at)) {
    if (c == ' ' || c == '\n') {
      // A break is only noted here and written before the next word, so runs of blanks and line
      // ends collapse to one space and neither end gets one: "Hello\nProduct  team\n" becomes
      // "Hello Product team".
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

class TypedParagraph : public ::testing::TestWithParam<const wchar_t*> {};

TEST_P(TypedParagraph, ReadsBackRewrappedAndUndoesToTheBuiltBytes) {
  const std::wstring typed = GetParam();
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  CEditParagraph* paragraph = nullptr;
  for (const auto& direction : page.model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      for (const auto& p : block->paragraphs) {
        // rfind with position 0 tests for a prefix. Nothing breaks out of the three loops, so the
        // !paragraph check is what keeps the first match. Three lines or more give the typed text
        // later lines to flow into.
        if (!paragraph && p->lines.size() >= 3 && textedit_test::ParagraphText(*p).rfind(L"Product team", 0) == 0) {
          paragraph = p.get();
        }
      }
    }
  }
  ASSERT_TRUE(paragraph);
  const std::wstring original = textedit_test::ParagraphText(*paragraph);
  const size_t lines = paragraph->lines.size();
  CPdfiumPage* platform = page.loaded->Platform();
  const std::string before = Generate(platform);
  CEngineDocument* document = page.loaded->document.get();
  auto substitution = GetFontSubstitution(document, 1338);
  CUndoGroup group;
  CTextAttributeRecord none;
  CEditLine* first = paragraph->lines.front().get();
  const int64_t n = InsertTextAtPosition(paragraph, typed.c_str(), static_cast<int32_t>(typed.size()),
                                         Caret(first, 0, 0, -1), none, &group, document, substitution.get());
  EXPECT_EQ(n, static_cast<int64_t>(typed.size()));
  // The insertion puts the typed text into the first line, and this pass redistributes it over the
  // paragraph. Sharing the undo group lets one Revert take back both steps.
  RefillParagraph(paragraph, &group);
  EXPECT_EQ(paragraph->lines.size(), lines);
  // Besides giving bytes to compare, this writes the edited objects into the page, so it has to
  // run before the save.
  const std::string edited = Generate(platform);
  EXPECT_NE(edited, before);
  // No line reaches past the paragraph's right edge.
  const CPdfiumRect box = paragraph->GetCachedBounds();
  const CPdfiumMatrix frame = GetLineFrame(first);
  for (const auto& line : paragraph->lines) EXPECT_LE(MeasureLineBounds(line.get(), frame).right, box.right + 0.5f);

  const std::string saved = textedit_test::SaveToScratch(document, "typed-lo-report.pdf");
  ASSERT_FALSE(saved.empty());
  const std::string text = textedit_test::RunCommand("pdftotext -f 1 -l 1 " + saved + " - 2>/dev/null");
  const std::string expected = Narrow(textedit_test::NormalizeSpaces(typed + original));
  // The first five characters of either parameter are "Hello", which now opens the paragraph and
  // marks where it starts in the tool's output. Line breaks have moved, so both sides are compared
  // with blanks reduced to single spaces.
  EXPECT_EQ(ParagraphOfTool(text, Narrow(typed.substr(0, 5))), expected) << text.substr(0, 900);
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(Generate(platform), before);
  EXPECT_EQ(textedit_test::ParagraphText(*paragraph), original);
  ASSERT_EQ(group.Apply(), 1);
  EXPECT_EQ(Generate(platform), edited);
}

// 6 and 32 characters. Both end in a space, so the typed words stay apart from "Product", and
// neither is expected to add a line.
INSTANTIATE_TEST_SUITE_P(LoReport, TypedParagraph,
                         ::testing::Values(L"Hello ", L"Hello brave new world of typing "));

// Characters the page's text never used, typed through the substitution.
TEST(TextInsertionWriteBack, CharactersOutsideTheSubsetReadBack) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  CEditParagraph* paragraph = nullptr;
  for (const auto& direction : page.model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      for (const auto& p : block->paragraphs) {
        if (!paragraph && textedit_test::ParagraphText(*p).rfind(L"Product team", 0) == 0) paragraph = p.get();
      }
    }
  }
  ASSERT_TRUE(paragraph);
  CEngineDocument* document = page.loaded->document.get();
  auto substitution = GetFontSubstitution(document, 1338);
  CUndoGroup group;
  CTextAttributeRecord none;
  const std::wstring typed = L"\u00e4\u20ac ";
  CEditLine* first = paragraph->lines.front().get();
  EXPECT_EQ(InsertTextAtPosition(paragraph, typed.c_str(), 3, Caret(first, 0, 0, -1), none, &group, document,
                                 substitution.get()),
            3);
  RefillParagraph(paragraph, &group);
  // The page's content is written again before the save.
  Generate(page.loaded->Platform());
  const std::string saved = textedit_test::SaveToScratch(document, "typed-outside-subset.pdf");
  ASSERT_FALSE(saved.empty());
  const std::string text = textedit_test::RunCommand("pdftotext -f 1 -l 1 " + saved + " - 2>/dev/null");
  EXPECT_NE(text.find("\xc3\xa4\xe2\x82\xac Product team"), std::string::npos) << text.substr(0, 300);
  // The characters went into a new embedded font of the page.
  const std::string fonts = textedit_test::RunCommand("pdffonts -f 1 -l 1 " + saved + " 2>/dev/null");
  EXPECT_NE(fonts.find("CID TrueType"), std::string::npos) << fonts;
}

TEST(FontCandidates, SplittingAsksCjkAndOtherStretchesApart) {
  auto page = textedit_test::BuildCorpusPage("lo-cjk.pdf", 0);
  ASSERT_TRUE(page.model);
  CEngineDocument* document = page.loaded->document.get();
  auto substitution = GetFontSubstitution(document, 1338);
  CPdfiumFont* font = nullptr;
  for (const auto& object : page.loaded->Objects()) {
    if (object->IsText() && object->AsText()->GetFont()) font = object->AsText()->GetFont();
  }
  ASSERT_TRUE(font);
  const std::wstring text = L"ab\u4e2d\u6587cd";
  const uint32_t options = substitution->GetOptions();
  const auto split = FindFontsForText(font, text.c_str(), 6, true, page.model.get(), substitution.get());
  // The options are state of the substitution object, which outlives this call, so the search has
  // to leave them as it found them.
  EXPECT_EQ(substitution->GetOptions(), options);
  std::wstring joined;
  // Joined in order, the candidates have to give back the input exactly, with no character lost,
  // repeated or moved.
  for (const auto& candidate : split) {
    ASSERT_TRUE(candidate.font);
    EXPECT_FALSE(candidate.encoded.IsEmpty());
    joined += candidate.text.ToStdWString();
  }
  EXPECT_EQ(joined, text);
  // At least three rather than exactly three: the CJK stretch may itself be split, but the Latin
  // letters at either end have to form one candidate each.
  ASSERT_GE(split.size(), 3u);
  EXPECT_EQ(split.front().text.ToStdWString(), L"ab");
  EXPECT_EQ(split.back().text.ToStdWString(), L"cd");
}

TEST(TextInsertionWriteBack, CjkTypedIntoACjkParagraphReadsBack) {
  auto page = textedit_test::BuildCorpusPage("lo-cjk.pdf", 0);
  ASSERT_TRUE(page.model);
  CEditParagraph* paragraph = nullptr;
  for (const auto& direction : page.model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      for (const auto& p : block->paragraphs) {
        if (!paragraph && textedit_test::ParagraphText(*p).rfind(L"\u672c\u5b63\u5ea6", 0) == 0) paragraph = p.get();
      }
    }
  }
  ASSERT_TRUE(paragraph);
  CEngineDocument* document = page.loaded->document.get();
  CPdfiumPage* platform = page.loaded->Platform();
  const std::string before = Generate(platform);
  auto substitution = GetFontSubstitution(document, 1338);
  CUndoGroup group;
  CTextAttributeRecord none;
  CEditLine* first = paragraph->lines.front().get();
  const std::wstring typed = L"\u4e2d\u6587";
  EXPECT_EQ(InsertTextAtPosition(paragraph, typed.c_str(), 2, Caret(first, 0, 0, -1), none, &group, document,
                                 substitution.get()),
            2);
  RefillParagraph(paragraph, &group);
  Generate(platform);
  const std::string saved = textedit_test::SaveToScratch(document, "typed-lo-cjk.pdf");
  ASSERT_FALSE(saved.empty());
  const std::string text = textedit_test::RunCommand("pdftotext -f 1 -l 1 " + saved + " - 2>/dev/null");
  // UTF-8 for the two typed characters followed directly by the three the paragraph was found by,
  // with no space between.
  EXPECT_NE(text.find("\xe4\xb8\xad\xe6\x96\x87\xe6\x9c\xac\xe5\xad\xa3\xe5\xba\xa6"), std::string::npos)
      << text.substr(0, 300);
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(Generate(platform), before);
}

TEST(TextInsertion, HostileInsertionsChangeNothingOrStaySafe) {
  Built built = BuildPage("BT /F1 10 Tf 72 700 Td (Safe) Tj ET");
  ASSERT_TRUE(built.paragraph);
  CEditLine* line = built.paragraph->lines.front().get();
  CPdfiumPage* platform = built.page->Platform();
  const std::string content = Generate(platform);
  CTextAttributeRecord none;
  CUndoGroup group;
  // 10^5 characters: refused, nothing recorded.
  const std::wstring huge(100000, L'a');
  EXPECT_EQ(InsertTextAtPosition(built.paragraph, huge.c_str(), static_cast<int32_t>(huge.size()),
                                 Caret(line, 0, 0, 0), none, &group, built.page->document.get(), nullptr),
            0);
  EXPECT_EQ(group.GetCount(), 0u);
  // Null, empty and negative texts; a caret of another paragraph.
  EXPECT_EQ(InsertTextAtPosition(built.paragraph, nullptr, 3, Caret(line, 0, 0, 0), none, &group, nullptr, nullptr), 0);
  EXPECT_EQ(InsertTextAtPosition(built.paragraph, L"a", -1, Caret(line, 0, 0, 0), none, &group, nullptr, nullptr), 0);
  CEditParagraph other;
  EXPECT_EQ(InsertTextAtPosition(&other, L"a", 1, Caret(line, 0, 0, 0), none, &group, nullptr, nullptr), 0);
  // Index 40 lies far past the last character of "Safe", which is 3.
  CTextPosition stale = Caret(line, 0, 0, 40);
  EXPECT_EQ(InsertTextAtPosition(built.paragraph, L"a", 1, stale, none, &group, nullptr, nullptr), 0);
  // Still zero after five refused calls: a refusal must not leave a command behind that Revert
  // would later act on.
  EXPECT_EQ(group.GetCount(), 0u);
  // Zero-size text: typed at size 0 with the size attribute is kept safe.
  CTextAttributeRecord zero;
  // The mask makes the zero a requested size instead of an absent one.
  zero.definedMask = kAttrFontSize;
  zero.fontSize = 0.0f;
  EXPECT_EQ(InsertTextAtPosition(built.paragraph, L"z", 1, Caret(line, 0, 0, 0), zero, &group,
                                 built.page->document.get(), nullptr),
            1);
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(Generate(platform), content);
  // The longest accepted insertion stays in the line.
  const std::wstring longest(static_cast<size_t>(kMaxInsertedChars), L'b');
  // A group of its own, started after the first has been reverted, so its Revert alone has to lead
  // back to the original content.
  CUndoGroup big;
  EXPECT_EQ(InsertTextAtPosition(built.paragraph, longest.c_str(), kMaxInsertedChars, Caret(line, 0, 0, 0), none, &big,
                                 built.page->document.get(), nullptr),
            kMaxInsertedChars);
  ASSERT_EQ(big.Revert(), 1);
  EXPECT_EQ(Generate(platform), content);
}

}  // namespace
}  // namespace textedit
