// The line alignment test and the layout kinds it gives paragraphs, on
// paragraphs made of real text lines; the indents the build sets by kind.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/pdf/model/content_fixture.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/line_alignment_test.h"
#include "textedit/layout/engine/text_edit_page.h"

namespace textedit {
namespace {

struct Placed {
  float x;
  const char* text;
};

struct MadeBlock {
  std::unique_ptr<model_test::LoadedPage> loaded;
  std::shared_ptr<CTextEditPage> model;
  CBaseBlock* block = nullptr;
};

// One block of paragraphs; each line is one text object at x, 12 below the
// line before, Helvetica 10. `turned` turns the whole page a quarter.
MadeBlock Make(const std::vector<std::vector<Placed>>& paragraphs, bool turned = false) {
  std::string content;
  float y = 700;
  for (const auto& paragraph : paragraphs) {
    for (const Placed& line : paragraph) {
      char buffer[160];
      if (turned) {
        std::snprintf(buffer, sizeof buffer, "BT /F1 10 Tf 0 1 -1 0 %.2f %.2f Tm (%s) Tj ET\n", 792 - y, line.x, line.text);
      } else {
        std::snprintf(buffer, sizeof buffer, "BT /F1 10 Tf %.2f %.2f Td (%s) Tj ET\n", line.x, y, line.text);
      }
      content += buffer;
      y -= 12;
    }
    y -= 6;
  }
  MadeBlock m;
  m.loaded = model_test::LoadPage(model_test::OnePagePdf(content, model_test::kHelveticaResources));
  m.model = CTextEditPage::Create(m.loaded->document.get(), m.loaded->Platform(), 1);
  auto direction = std::make_unique<CBaseLineDirection>(m.model.get());
  direction->vectors = turned ? CDirectionVectors{CDirection(0, 1), CDirection(0, 1), CDirection(-1, 0)}
                              : CDirectionVectors{CDirection(1, 0), CDirection(1, 0), CDirection(0, 1)};
  auto block = std::make_unique<CBaseBlock>(direction.get());
  const auto objects = m.loaded->Objects();
  size_t next = 0;
  for (const auto& lines : paragraphs) {
    auto paragraph = std::make_unique<CEditParagraph>(block.get());
    for (size_t i = 0; i < lines.size(); ++i) {
      auto line = std::make_unique<CEditLine>(paragraph.get());
      CTextObjectEntry entry;
      InitTextObjectEntry(&entry, m.loaded->Platform(), objects[next++]);
      line->entries.push_back(entry);
      line->SplitIntoWords();
      paragraph->lines.push_back(std::move(line));
    }
    block->paragraphs.push_back(std::move(paragraph));
  }
  m.block = block.get();
  direction->blocks.push_back(std::move(block));
  m.model->GetDirections().push_back(std::move(direction));
  return m;
}

CPdfiumMatrix FrameOf(const MadeBlock& m) { return MakeDirectionTransform(m.model->GetDirections()[0]->vectors); }

TEST(LineAlignmentTest, ModesFactorsAndRotation) {
  // "Hello world" has a pitch of about 4.8 at size 10: a factor of 1 gives
  // a tolerance of about 4.8.
  for (bool turned : {false, true}) {
    auto m = Make({{{100, "Hello world"}, {102, "Hello world"}, {110, "Hello world"}}}, turned);
    const CPdfiumMatrix frame = FrameOf(m);
    auto& lines = m.block->paragraphs[0]->lines;
    CEditLine* a = lines[0].get();
    CEditLine* b = lines[1].get();
    CEditLine* c = lines[2].get();
    const struct {
      int32_t mode;
      float factor;
      CEditLine* second;
      bool aligned;
    } cases[] = {
        {1, 1.0f, b, true},  {1, 1.0f, c, false}, {2, 1.0f, b, true},  {2, 1.0f, c, false},
        {3, 1.0f, b, true},  {3, 1.0f, c, false}, {3, 3.0f, c, true},  {1, 0.0f, b, false},
        {0, 1.0f, b, false}, {4, 1.0f, b, false}, {-1, 1.0f, b, false},
    };
    for (const auto& t : cases) {
      EXPECT_EQ(CLineAlignmentTest(frame, t.factor, t.mode).Test(a, t.second), t.aligned)
          << "mode " << t.mode << " factor " << t.factor << (turned ? " turned" : "");
    }
    // Identical lines are not aligned with a tolerance of 0.
    EXPECT_FALSE(CLineAlignmentTest(frame, 0.0f, 1).Test(a, a));
  }
}

uint32_t KindOf(const std::vector<std::vector<Placed>>& paragraphs, size_t index = 0) {
  auto m = Make(paragraphs);
  return m.block->paragraphs[index]->GetLayoutKind();
}

TEST(LayoutKind, KindsFromTheLineEdges) {
  // Helvetica 10: "Lorem ipsum dolor" is 82.8 wide, "Lorem ipsum" 57.8,
  // "Lorem" 28.3, "dolor sit" 40.6; the tolerance is about 5.6.
  const Placed full{100, "Lorem ipsum dolor"};
  // Two lines with different right edges, the first longer: not end-aligned.
  EXPECT_EQ(KindOf({{full, {100, "Lorem ipsum"}}}), 1u);
  // Three lines, the first two sharing the right edge, the last shorter:
  // both edges agree but for the shorter last line: justified.
  EXPECT_EQ(KindOf({{full, full, {100, "Lorem ipsum"}}}), 4u);
  // The same with the right edges together but the left ones apart: end.
  EXPECT_EQ(KindOf({{{110, "Lorem ipsum dol"}, full, {141.7f, "dolor sit"}}}), 2u);
  // An indented first line over three lines: still start-aligned (kind 4
  // when the right edges agree too).
  EXPECT_EQ(KindOf({{{130, "Lorem"}, full, {100, "Lorem ipsum"}}}), 1u);
  EXPECT_EQ(KindOf({{{125, "Lorem ipsum"}, full, full}}), 4u);
  // With two lines the indented first line fails the left test, so lines
  // sharing their right edge are end-aligned.
  EXPECT_EQ(KindOf({{{125, "Lorem ipsum"}, full}}), 2u);
  // Centred lines.
  EXPECT_EQ(KindOf({{full, {112.5f, "Lorem ipsum"}, {121.1f, "dolor sit"}}}), 3u);
  // A single line alone in its block starts at the block's left: kind 1,
  // never end-aligned.
  EXPECT_EQ(KindOf({{full}}), 1u);
  // A single line flush with the block's right edge under a wider
  // paragraph: end-aligned.
  EXPECT_EQ(KindOf({{full, full}, {{125, "Lorem ipsum"}}}, 1), 2u);
}

TEST(LayoutKind, TheBuildSetsIndentsByKind) {
  auto m = Make({{{100, "Lorem ipsum dolor"}, {100, "Lorem ipsum dolor"}}, {{125, "Lorem ipsum"}},
                 {{104, "Lorem"}}, {{112.5f, "Lorem ipsum"}, {121.1f, "dolor sit"}}});
  for (const auto& paragraph : m.block->paragraphs) CTextEditPage::ComputeParagraphIndents(paragraph.get());
  const auto& p = m.block->paragraphs;
  // Two full lines: all three indents, here 0.
  EXPECT_EQ(p[0]->GetLayoutKind(), 4u);
  EXPECT_EQ(p[0]->leftIndent, 0.0f);
  // End-aligned single line: only the right indent (0 here), no first-line
  // indent although it starts 25 in.
  EXPECT_EQ(p[1]->GetLayoutKind(), 2u);
  EXPECT_EQ(p[1]->firstLineIndent, 0.0f);
  EXPECT_NEAR(p[1]->rightIndent, 0.0f, 0.01f);
  // A start-aligned single line: only its first-line indent.
  EXPECT_EQ(p[2]->GetLayoutKind(), 1u);
  EXPECT_NEAR(p[2]->firstLineIndent, 4.0f, 0.01f);
  EXPECT_EQ(p[2]->rightIndent, 0.0f);
  // Centred: no indents.
  EXPECT_EQ(p[3]->GetLayoutKind(), 3u);
  EXPECT_EQ(p[3]->firstLineIndent, 0.0f);
  EXPECT_EQ(p[3]->leftIndent, 0.0f);
  EXPECT_EQ(p[3]->rightIndent, 0.0f);
}

}  // namespace
}  // namespace textedit
