// Keystrokes as an editor records them: consecutive keystrokes into one
// paragraph go into one typing record, a caret moved elsewhere or into
// another paragraph starts a new one; a record keeps one move per moved
// object, and undoing the records (last first) gives the built content
// back byte for byte, redoing them the typed content. Text typed into a
// page of embedded fonts is drawn by an embedded font program: the
// paragraph's own font when it has the glyphs, else a new embedded subset.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fonts/font_substitution.h"
#include "pdf/model/transform_page_object_command.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/textedit/layout/edit_fixture.h"
#include "tests/textedit/layout/page_build_fixture.h"
#include "tests/textedit/layout/typing_caret.h"
#include "textedit/layout/base/text_attribute_record.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/page_position.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/typing_record.h"

namespace {

using namespace textedit;
using textedit_test::CaretAfter;
using textedit_test::LongestParagraph;

// One keystroke: the paragraph (0: the longest, 1: another one) and the
// character after which it is typed.
struct Keystroke {
  int paragraph;
  int after;
  wchar_t typed;
};

// A paragraph with words other than `not`.
CEditParagraph* OtherParagraph(CTextEditPage* model, CEditParagraph* not_) {
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      for (const auto& paragraph : block->paragraphs) {
        if (paragraph.get() != not_ && textedit_test::CharCount(*paragraph) > 10 &&
            paragraph->lines.front()->items.front()->IsWord()) {
          return paragraph.get();
        }
      }
    }
  }
  return nullptr;
}

struct Typed {
  std::vector<std::unique_ptr<CTypingRecord>> records;
  bool allTyped = true;
};

// Types the keystrokes as an editor does: a new record whenever a
// keystroke does not continue the open one.
Typed TypeKeystrokes(textedit_test::BuiltPage& page, const std::vector<Keystroke>& keys) {
  Typed out;
  CEditParagraph* longest = LongestParagraph(page.model.get());
  CEditParagraph* other = OtherParagraph(page.model.get(), longest);
  CEngineDocument* document = page.loaded->document.get();
  auto substitution = GetFontSubstitution(document, 1338);
  CTextAttributeRecord none;
  for (const Keystroke& key : keys) {
    CEditParagraph* paragraph = key.paragraph == 0 ? longest : other;
    if (!paragraph) {
      out.allTyped = false;
      return out;
    }
    const CPagePosition caret = CaretAfter(paragraph, key.after);
    if (out.records.empty() || !out.records.back()->Continues(caret)) {
      out.records.push_back(std::make_unique<CTypingRecord>());
    }
    CTypingRecord* record = out.records.back().get();
    const int64_t offset = GetParagraphOffset(caret);
    const int64_t n = paragraph->block->InsertText(&key.typed, 1, caret, none, record, document, substitution.get());
    paragraph->block->RelayoutFrom(caret, record);
    record->NoteTyped(caret.paragraph, offset, n);
    out.allTyped = out.allTyped && n != 0;
  }
  return out;
}

// Keystrokes after characters first, first + 1, ... of one paragraph.
std::vector<Keystroke> Stretch(int paragraph, int first, const wchar_t* text) {
  std::vector<Keystroke> keys;
  for (int i = 0; text[i]; ++i) keys.push_back({paragraph, first + i, text[i]});
  return keys;
}

std::vector<Keystroke> Join(std::vector<Keystroke> a, const std::vector<Keystroke>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(TypingRecord, ConsecutiveKeystrokesShareOneRecordAndUndoGivesTheBytesBack) {
  const struct {
    const char* why;
    std::vector<Keystroke> keys;
    size_t records;
  } cases[] = {
      {"one stretch of typing", Stretch(0, 0, L"lorem ipsum dolor"), 1},
      {"the caret moved on in the paragraph", Join(Stretch(0, 0, L"lorem"), Stretch(0, 30, L"ipsum")), 2},
      {"the caret moved back", Join(Stretch(0, 10, L"lorem"), Stretch(0, 2, L"ipsum")), 2},
      {"another paragraph", Join(Stretch(0, 0, L"lorem"), Stretch(1, 0, L"ipsum")), 2},
      {"and back again", Join(Join(Stretch(0, 0, L"ab"), Stretch(1, 0, L"cd")), Stretch(0, 2, L"ef")), 3},
  };
  for (const char* file : {"lo-report.pdf", "tex-article.pdf"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(file) + ": " + c.why);
      textedit_test::BuiltPage page = textedit_test::BuildCorpusPage(file, 0);
      ASSERT_TRUE(page.model);
      CPdfiumPage* platform = page.loaded->Platform();
      const std::string built = textedit_test::Generate(platform);
      Typed typed = TypeKeystrokes(page, c.keys);
      ASSERT_TRUE(typed.allTyped);
      EXPECT_EQ(typed.records.size(), c.records);
      const std::string after = textedit_test::Generate(platform);
      EXPECT_NE(after, built);
      for (size_t r = typed.records.size(); r-- > 0;) ASSERT_TRUE(typed.records[r]->Revert());
      EXPECT_EQ(textedit_test::Generate(platform), built);
      for (const auto& record : typed.records) ASSERT_TRUE(record->Apply());
      EXPECT_EQ(textedit_test::Generate(platform), after);
      for (size_t r = typed.records.size(); r-- > 0;) ASSERT_TRUE(typed.records[r]->Revert());
      EXPECT_EQ(textedit_test::Generate(platform), built);
    }
  }
}

// Re-flow moves the words after the caret and sets line bounds with every
// keystroke: the record keeps one move per object and one swap per field,
// where a plain group keeps them all.
TEST(TypingRecord, KeepsOneMovePerObjectAndOneSwapPerField) {
  textedit_test::BuiltPage page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  Typed typed = TypeKeystrokes(page, Stretch(0, 0, L"lorem ipsum dolor sit amet"));
  ASSERT_TRUE(typed.allTyped);
  ASSERT_EQ(typed.records.size(), 1u);
  const CTypingRecord& record = *typed.records.front();
  std::set<CPdfiumPageObject*> moved;
  size_t moves = 0;
  for (size_t i = 0; i < record.GetCount(); ++i) {
    auto* move = dynamic_cast<CTransformPageObjectCommand*>(record.GetCommand(i));
    if (!move) continue;
    ++moves;
    moved.insert(move->GetObject());
  }
  EXPECT_GT(moves, 0u);
  EXPECT_EQ(moves, moved.size());
  EXPECT_EQ(record.GetMovedCount(), moves);
  // Likewise one swap per field (line bounds, the block rectangle, ...).
  std::set<const void*> fields;
  size_t swaps = 0;
  for (size_t i = 0; i < record.GetCount(); ++i) {
    auto* swap = dynamic_cast<CExchangeCommand*>(record.GetCommand(i));
    if (!swap || !swap->GetSwappedField()) continue;
    ++swaps;
    fields.insert(swap->GetSwappedField());
  }
  EXPECT_GT(swaps, 0u);
  EXPECT_EQ(swaps, fields.size());

  // The same keystrokes recorded command by command move the words again
  // and again.
  textedit_test::BuiltPage plain = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  CEditParagraph* paragraph = LongestParagraph(plain.model.get());
  CEngineDocument* document = plain.loaded->document.get();
  auto substitution = GetFontSubstitution(document, 1338);
  CTextAttributeRecord none;
  CUndoGroup group;
  static const wchar_t kText[] = L"lorem ipsum dolor sit amet";
  for (int i = 0; kText[i]; ++i) {
    const CPagePosition caret = CaretAfter(paragraph, i);
    ASSERT_NE(paragraph->block->InsertText(&kText[i], 1, caret, none, &group, document, substitution.get()), 0);
    paragraph->block->RelayoutFrom(caret, &group);
  }
  size_t plainMoves = 0;
  size_t plainSwaps = 0;
  for (size_t i = 0; i < group.GetCount(); ++i) {
    if (dynamic_cast<CTransformPageObjectCommand*>(group.GetCommand(i))) ++plainMoves;
    auto* swap = dynamic_cast<CExchangeCommand*>(group.GetCommand(i));
    if (swap && swap->GetSwappedField()) ++plainSwaps;
  }
  EXPECT_GT(plainMoves, 2 * moves);
  EXPECT_GT(plainSwaps, 2 * swaps);
  // Both give the same page.
  EXPECT_EQ(textedit_test::Generate(plain.loaded->Platform()), textedit_test::Generate(page.loaded->Platform()));
}

// Whether a font dictionary carries its program: FontFile, FontFile2 or
// FontFile3 in its descriptor (a Type0 font's in its descendant's).
bool HasFontProgram(CPdfiumFont* font) {
  CPdfiumDictionary* dict = font ? font->GetFontDict() : nullptr;
  if (!dict) return false;
  if (CPdfiumArray* descendants = dict->GetArrayFor("DescendantFonts")) dict = descendants->GetDictAt(0);
  CPdfiumDictionary* descriptor = dict ? dict->GetDictFor("FontDescriptor") : nullptr;
  return descriptor &&
         (descriptor->KeyExist("FontFile") || descriptor->KeyExist("FontFile2") || descriptor->KeyExist("FontFile3"));
}

std::set<CPdfiumFont*> PageFonts(const textedit_test::BuiltPage& page) {
  std::set<CPdfiumFont*> fonts;
  for (CPdfiumPageObject* object : page.loaded->Objects()) {
    if (object->IsText() && object->AsText()->GetFont()) fonts.insert(object->AsText()->GetFont());
  }
  return fonts;
}

TEST(TypedTextFont, IsAnEmbeddedProgramTheParagraphsOwnWhenItHasTheGlyphs) {
  const struct {
    const char* file;
    int page;
    const wchar_t* text;
    bool newFont;  // a font the page did not use before
  } cases[] = {
      // Letters the paragraph's subset has: they stay in it.
      {"lo-report.pdf", 0, L"eat", false},
      {"tex-article.pdf", 0, L"tea", false},
      {"real/luatex.pdf", 9, L"one", false},
      // Letters it lacks (and a space TeX's fonts have no glyph for): an
      // embedded subset of an installed face.
      {"lo-report.pdf", 0, L"XYZqj", true},
      {"tex-article.pdf", 0, L"XYZ", true},
      {"tex-article.pdf", 0, L" ", true},
      {"real/luatex.pdf", 9, L"\u0436\u00bf", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file));
    textedit_test::BuiltPage page = textedit_test::BuildCorpusPage(c.file, c.page);
    ASSERT_TRUE(page.model);
    const std::set<CPdfiumFont*> before = PageFonts(page);
    std::vector<Keystroke> keys;
    for (int i = 0; c.text[i]; ++i) keys.push_back({0, 1 + i, c.text[i]});
    Typed typed = TypeKeystrokes(page, keys);
    ASSERT_TRUE(typed.allTyped);
    size_t added = 0;
    for (CPdfiumFont* font : PageFonts(page)) {
      if (before.count(font)) continue;
      ++added;
      EXPECT_TRUE(font->IsEmbedded()) << font->GetBaseFontName().ToStdString();
      EXPECT_TRUE(HasFontProgram(font)) << font->GetBaseFontName().ToStdString();
    }
    EXPECT_EQ(added > 0, c.newFont);
  }
}

}  // namespace
