// Superscripts, subscripts, underlines and strike-through lines found by
// the page build on small made pages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/table/grid/page_grid_analyzer.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/textedit/layout/page_build_fixture.h"
#include "textedit/layout/engine/text_object_entry.h"
#include "textedit/layout/engine/text_run.h"

namespace textedit {
namespace {

struct Built {
  std::unique_ptr<model_test::LoadedPage> loaded;
  std::shared_ptr<CTextEditPage> model;
};

Built BuildContent(const std::string& content) {
  Built b;
  b.loaded = model_test::LoadPage(model_test::OnePagePdf(content, model_test::kHelveticaResources));
  b.model = CTextEditPage::Create(b.loaded->document.get(), b.loaded->Platform(), 1);
  b.model->Build({});
  return b;
}

// Every segment of the model with its text.
std::vector<std::pair<std::string, const CTextRunSegment*>> Segments(const CTextEditPage& model) {
  std::vector<std::pair<std::string, const CTextRunSegment*>> out;
  for (const auto& d : model.GetDirections())
    for (const auto& b : d->blocks)
      for (const auto& p : b->paragraphs)
        for (const auto& l : p->lines)
          for (const auto& item : l->items)
            for (const CTextRunSegment& s : item->Segments()) {
              CPdfiumWideString w;
              GetEntryText(s.entry, &w, s.first, s.last);
              out.emplace_back(w.ToUTF8().c_str(), &s);
            }
  return out;
}

const CTextRunSegment* Find(const Built& b, const std::string& text) {
  for (const auto& [t, s] : Segments(*b.model)) {
    if (t == text) return s;
  }
  return nullptr;
}

TEST(ScriptDetection, RaisedAndLoweredTextGetsItsRise) {
  const struct {
    const char* content;
    const char* segment;
    float rise;
  } cases[] = {
      // Ts 4 at size 6: raised by two thirds of its size.
      {"BT /F1 10 Tf 72 700 Td (E = mc) Tj /F1 6 Tf 4 Ts (2) Tj ET", "2", 4.0f / 6.0f},
      {"BT /F1 10 Tf 72 700 Td (H) Tj /F1 6 Tf -2 Ts (2) Tj /F1 10 Tf 0 Ts (O is water) Tj ET", "2", -2.0f / 6.0f},
  };
  for (const auto& c : cases) {
    auto b = BuildContent(c.content);
    const CTextRunSegment* s = Find(b, c.segment);
    ASSERT_NE(s, nullptr) << c.content;
    EXPECT_NEAR(s->rise, c.rise, 0.02f) << c.content;
    // It follows the normal text directly: a gap near 0.
    EXPECT_NEAR(s->shift, 0.0f, 0.05f) << c.content;
  }
}

TEST(ScriptDetection, ARaisedStartIsMeasuredAgainstTheTextAfterIt) {
  auto b = BuildContent("BT /F1 6 Tf 72 704 Td (1) Tj /F1 10 Tf 4 -4 Td (Footnote text here) Tj ET");
  const CTextRunSegment* mark = Find(b, "1");
  ASSERT_NE(mark, nullptr);
  EXPECT_NEAR(mark->rise, 4.0f / 6.0f, 0.02f);
  // No normal text came before it: its gap is left as it was.
  EXPECT_EQ(mark->shift, 0.0f);
  for (const char* word : {"Footnote", "text", "here"}) {
    const CTextRunSegment* s = Find(b, word);
    ASSERT_NE(s, nullptr) << word;
    EXPECT_EQ(s->rise, 0.0f) << word;
  }
}

// Words "Underline this part only" at size 8 from x 72, with a path drawn
// after them.
Built Decorated(const std::string& path) {
  return BuildContent("BT /F1 8 Tf 72 700 Td (Underline this part only) Tj ET " + path);
}

TEST(DecorationLines, AStrokeUnderPartOfALine) {
  // Helvetica 8: "Underline" ends at 106.2, "this" runs from 108.5 to
  // 120.9, "part" from 123.1 to 136.9. The stroke runs under "this part",
  // 1.5 below the base line.
  auto b = Decorated("0.6 w 108.5 698.5 m 136.9 698.5 l S");
  for (const char* word : {"this", "part"}) {
    const CTextRunSegment* s = Find(b, word);
    ASSERT_NE(s, nullptr) << word;
    EXPECT_EQ(s->underline.kind, 1) << word;
    EXPECT_NEAR(s->underline.offset, -1.5f, 0.01f) << word;
    EXPECT_NEAR(s->underline.width, 0.6f, 0.01f) << word;
    EXPECT_EQ(s->strikeThrough.kind, 0) << word;
  }
  for (const char* word : {"Underline", "only"}) {
    const CTextRunSegment* s = Find(b, word);
    ASSERT_NE(s, nullptr) << word;
    EXPECT_EQ(s->underline.kind, 0) << word;
  }
}

TEST(DecorationLines, AStrokeThatStartsInsideAWordSplitsIt) {
  // From the middle of "Underline" ("Under" ends at 93.8) to the end of
  // "this".
  auto b = Decorated("0.5 w 93.8 698.5 m 120.9 698.5 l S");
  const CTextRunSegment* head = Find(b, "Under");
  const CTextRunSegment* tail = Find(b, "line");
  ASSERT_NE(head, nullptr);
  ASSERT_NE(tail, nullptr);
  EXPECT_EQ(head->underline.kind, 0);
  EXPECT_EQ(tail->underline.kind, 1);
  EXPECT_EQ(Find(b, "this")->underline.kind, 1);
  EXPECT_EQ(Find(b, "part")->underline.kind, 0);
  // One text object still holds the whole word.
  EXPECT_EQ(head->entry.object, tail->entry.object);
}

TEST(DecorationLines, StrikeThroughAtMidHeightAndThickBoxesIgnored) {
  auto struck = Decorated("0.5 w 72 702.5 m 106.2 702.5 l S");
  const CTextRunSegment* s = Find(struck, "Underline");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->strikeThrough.kind, 1);
  EXPECT_NEAR(s->strikeThrough.offset, 2.5f, 0.01f);
  EXPECT_EQ(s->underline.kind, 0);

  // A filled band 2.8 high behind the line (more than a quarter of its
  // height) is no decoration; one 1 high is an underline.
  auto thick = Decorated("72 697.5 34.2 2.8 re f");
  ASSERT_EQ(thick.model->GetGridAnalyzer()->horizontalRulings.size(), 1u);
  const CTextRunSegment* t = Find(thick, "Underline");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->underline.kind + t->strikeThrough.kind, 0);
  for (const auto& d : thick.model->GetDirections())
    for (const auto& block : d->blocks) EXPECT_TRUE(block->linePatterns.empty());
  auto thin = Decorated("72 698 34.2 1 re f");
  EXPECT_EQ(Find(thin, "Underline")->underline.kind, 1);
}

}  // namespace
}  // namespace textedit
