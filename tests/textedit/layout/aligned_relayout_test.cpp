// End-aligned and centred paragraphs laid out again with nothing changed:
// once laid out, laying them out again moves no text object and keeps
// every line's words (on real pages with such paragraphs: luatex's page
// headers and rl-text-lists' centred and right-aligned paragraphs).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/model/transform_page_object_command.h"
#include "tests/textedit/layout/edit_fixture.h"
#include "textedit/layout/undo_group.h"

namespace textedit {
namespace {

// Spaces are normalised so that the comparison is about the words on each line, not about how the
// gaps between them are stored.
std::vector<std::wstring> Lines(const CEditParagraph& paragraph) {
  std::vector<std::wstring> lines;
  for (const auto& line : paragraph.lines) lines.push_back(textedit_test::NormalizeSpaces(textedit_test::LineText(*line)));
  return lines;
}

// Counts only the commands that move an object, starting at index `from`, so that those of an
// earlier layout in the same group are left out.
size_t Transforms(const CUndoGroup& group, size_t from) {
  size_t n = 0;
  for (size_t i = from; i < group.GetCount(); ++i) {
    if (dynamic_cast<CTransformPageObjectCommand*>(group.GetCommand(i))) ++n;
  }
  return n;
}

TEST(AlignedRelayout, ASecondLayoutWithNothingChangedMovesNothing) {
  const struct {
    const char* file;
    int page;
  } cases[] = {{"real/luatex.pdf", 9}, {"rl-text-lists.pdf", 0}};
  for (const auto& c : cases) {
    auto built = textedit_test::BuildCorpusPage(c.file, c.page);
    ASSERT_TRUE(built.model) << c.file;
    const std::string bytes = textedit_test::Generate(built.loaded->Platform());
    int seen = 0;
    for (const auto& direction : built.model->GetDirections()) {
      for (const auto& block : direction->blocks) {
        for (size_t p = 0; p < block->paragraphs.size(); ++p) {
          CEditParagraph* paragraph = block->paragraphs[p].get();
          const uint32_t kind = paragraph->GetLayoutKind();
          // Only layout kinds 2 and 3 are under test.
          if (kind != 2 && kind != 3) continue;
          ++seen;
          const std::vector<std::wstring> lines = Lines(*paragraph);
          CUndoGroup group;
          std::vector<CEditParagraph*> none;
          block->RelayoutFrom(textedit_test::Caret(block.get(), static_cast<int32_t>(p), 0, 0, -1), &group, &none);
          // The first layout may move objects away from where the file put them. Only commands
          // recorded after this point belong to the second one, which has to find everything in
          // place.
          const size_t first = group.GetCount();
          block->RelayoutFrom(textedit_test::Caret(block.get(), static_cast<int32_t>(p), 0, 0, -1), &group, &none);
          EXPECT_EQ(Transforms(group, first), 0u) << c.file << " paragraph " << p << " kind " << kind;
          // The lines were read before the first layout, so this covers both passes.
          EXPECT_EQ(Lines(*paragraph), lines) << c.file << " paragraph " << p;
          // Takes back both layouts, so the next paragraph starts from the page as loaded and the
          // byte comparison at the end can hold.
          ASSERT_TRUE(group.Revert());
        }
      }
    }
    // Without a minimum, a page on which no paragraph was recognised would pass unnoticed.
    EXPECT_GE(seen, 3) << c.file;
    EXPECT_EQ(textedit_test::Generate(built.loaded->Platform()), bytes) << c.file;
  }
}

}  // namespace
}  // namespace textedit
