// The Word 97 page builder over a Word file object made from the blank
// template: units, pages and their sections, text in frames and columns,
// text boxes, runs with enclosed characters, and the paragraph each
// body's properties reach.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "layout/export/table_targets.h"
#include "layout/export/text_targets.h"
#include "tests/writers/office97/doc/builder/story_text.h"
#include "writers/office97/doc/builder/doc_container.h"
#include "writers/office97/doc/builder/doc_layout_target.h"
#include "writers/office97/doc/builder/doc_shape.h"
#include "writers/office97/doc/builder/doc_run_properties.h"
#include "writers/office97/doc/builder/doc_text_line_box.h"
#include "writers/office97/doc/builder/sprm_list.h"
#include "writers/office97/doc/file/story_entry_helpers.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/doc/sprm/sprm_classes.h"
#include "writers/office97/officeart/fopt_property.h"
#include "writers/office97/storage/compound_storage_factory.h"

namespace {

using namespace doc97;

using doc97_test::StoryText;

// The paragraph run that holds `needle` in its text.
std::shared_ptr<CPapxRun> ParagraphWith(const WordDocumentProperties& story, const std::u32string& needle) {
  for (const auto& group : story.paragraphGroups) {
    for (const auto& run : group->runs) {
      if (run && run->text.find(needle) != std::u32string::npos) return run;
    }
  }
  return nullptr;
}

// The value of the list's first sprm of the class; empty without one.
template <typename SprmClass>
auto Find(const SprmList& list) -> std::optional<decltype(SprmClass().value)> {
  auto sprm = std::dynamic_pointer_cast<SprmClass>(FindSprm(list, SprmClass::kCode));
  if (!sprm) return std::nullopt;
  return sprm->value;
}

TEST(DocLayoutTarget, ConvertsPointsToTwipsHalfPointsAndColours) {
  auto target = CreateDocLayoutTarget();
  ASSERT_NE(target->GetFile(), nullptr);
  struct {
    float points;
    int32_t twips;
  } lengths[] = {{0.0f, 0}, {0.025f, 1}, {-0.025f, -1}, {72.0f, 1440}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : lengths) EXPECT_EQ(target->PointsToUnits(c.points), c.twips) << c.points;
  EXPECT_EQ(target->FontSizeToUnits(10.75f), 21);
  EXPECT_EQ(target->ColorComponent(0), 0u);
  EXPECT_EQ(target->ColorComponent(128), 32896u);
  EXPECT_EQ(target->ColorComponent(255), 65535u);
  EXPECT_EQ(target->GetKind(), 1u);
  EXPECT_EQ(target->GetMaxPageSize(), 31680);
  EXPECT_EQ(target->GetMinPageSize(), 144);
}

// Saves the target into a temporary compound file; true on success.
bool SaveToTemporaryFile(CDocLayoutTarget& target) {
  char path[] = "/tmp/doc_saveXXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return false;
  close(fd);
  const bool saved = target.Save(office97::CreateCompoundStorage(0, std::string(path), 52)) != 0;
  std::remove(path);
  return saved;
}

// The main text ends in a paragraph mark once saved: the last paragraph
// (marks are written in front of the next one) and anchors after it get
// one, a second save adds none, and a text ending in a page break keeps
// that end.
TEST(DocLayoutTarget, SaveEndsTheMainTextWithAParagraphMark) {
  enum class Last { kText, kShape, kBreak };
  for (Last last : {Last::kText, Last::kShape, Last::kBreak}) {
    auto target = CreateDocLayoutTarget();
    auto page = target->StartPage();
    auto frame = page->AddTextFrame();
    auto section = frame->NewParagraph();
    auto column = section->NewLineBox();
    column->NewParagraph()->NewRun(0)->SetText(L"last words", 1);
    if (last == Last::kShape) page->AddShape()->SetBounds({100, 100, 500, 500});
    if (last == Last::kBreak) target->GetFile()->AppendBreak(false);
    const auto& story = *target->GetFile()->mainStory;
    const std::u32string before = StoryText(story);
    ASSERT_TRUE(SaveToTemporaryFile(*target));
    const std::u32string once = StoryText(story);
    EXPECT_EQ(once, last == Last::kBreak ? before : before + U"\r") << static_cast<int>(last);
    EXPECT_EQ(target->GetFile()->GetCcpText(), once.size());
    ASSERT_TRUE(SaveToTemporaryFile(*target));
    EXPECT_EQ(StoryText(story), once);
  }
}

// A page's first drawn shape, an opaque rectangle that fills the page
// (within 2 pt) with no line or a line of its own colour, is the page's
// background; when every page has one of the same colour it becomes the
// document's (ApplyPageBackground true) and the shapes draw nothing.
TEST(DocLayoutPage, FullPageRectanglesOfOneColourBecomeThePageBackground) {
  enum Page { kGrey, kBlue, kHalf, kNone, kCurved, kRuled, kSameRuled, kAfterShape, kWithinTwoPoints };
  struct Case {
    const char* name;
    std::vector<Page> pages;
    bool applied;
  };
  const Case cases[] = {
      {"two grey pages", {kGrey, kGrey}, true},
      {"within 2 pt of the edges", {kWithinTwoPoints}, true},
      {"a line of the fill's colour", {kSameRuled, kGrey}, true},
      {"a page without one", {kGrey, kNone}, false},
      {"two colours", {kGrey, kBlue}, false},
      {"half the page", {kHalf}, false},
      {"a curved outline", {kCurved}, false},
      {"a line of another colour", {kRuled}, false},
      {"drawn over another shape", {kAfterShape}, false},
  };
  for (const auto& c : cases) {
    auto target = CreateDocLayoutTarget();
    std::vector<std::shared_ptr<IShapeTarget>> shapes;
    for (Page kind : c.pages) {
      auto page = target->StartPage();
      page->SetPageSize({12000, 8000});
      if (kind == kNone) continue;
      if (kind == kAfterShape) {
        auto small = page->AddShape();
        small->SetBounds({100, 100, 500, 500});
        small->SetFillColor(0, 0, 0);
        small->SetFillOpacity(65535);
        small->Commit();
      }
      auto shape = page->AddShape();
      shape->SetBounds(kind == kHalf ? LayoutRect{0, 0, 6000, 8000}
                       : kind == kWithinTwoPoints ? LayoutRect{30, 9, 11970, 7965}
                                                  : LayoutRect{0, 0, 12000, 8000});
      // The exporter's order: the path, the line, the colours.
      shape->ClearPath();
      shape->MoveTo(0, 0);
      if (kind == kCurved) {
        shape->CurveTo(0, 8000, 12000, 8000, 12000, 0);
      } else {
        shape->LineTo(12000, 0);
        shape->LineTo(12000, 8000);
        shape->LineTo(0, 8000);
      }
      shape->ClosePath();
      shape->SetLineWidth(kind == kRuled || kind == kSameRuled ? 1.0f : 0.0f);
      if (kind == kRuled) {
        shape->SetLineColor(0, 0, 0);
      } else {
        shape->SetLineColor(0xF2, 0xF2, 0xF2);
      }
      if (kind == kBlue) {
        shape->SetFillColor(0, 0, 255);
      } else {
        shape->SetFillColor(0xF2, 0xF2, 0xF2);
      }
      shape->SetFillOpacity(65535);
      shape->Commit();
      shapes.push_back(shape);
    }
    auto file = target->GetFile();
    EXPECT_EQ(file->ApplyPageBackground(target->GetPageCount()), c.applied) << c.name;
    for (const auto& shape : shapes) {
      auto container = std::static_pointer_cast<CDocShape>(shape)->GetContainer();
      ASSERT_NE(container, nullptr) << c.name;
      const auto& list = container->shapePrimaryOptions.properties;
      const int64_t fill = officeart::FindFoptProperty(list, 0x01BF);
      ASSERT_GE(fill, 0) << c.name;
      // fFilled with its use bit set: off once the page background holds the fill.
      const uint32_t booleans = list.entries[static_cast<size_t>(fill)]->GetValue();
      EXPECT_EQ((booleans & 0x100010u) == 0x100000u, c.applied) << c.name;
    }
    if (c.applied) {
      EXPECT_TRUE(SaveToTemporaryFile(*target)) << c.name;
    }
  }
}

// Pages after the first begin with one paragraph mark and one section
// break whose section starts on a new page: no page-break character that
// would give an empty page in front of the section.
TEST(DocLayoutPage, LaterPagesOpenOneNewPageSectionAndKeepEarlierSizes) {
  auto target = CreateDocLayoutTarget();
  auto& story = *target->GetFile()->mainStory;
  auto first = target->StartPage();
  const size_t sectionsAtStart = story.sections.size();
  first->SetPageSize({12240, 15840});
  first->SetLeftMargin(1000);
  EXPECT_EQ(story.sections.size(), sectionsAtStart);
  auto frame = first->AddTextFrame();
  auto section = frame->NewParagraph();
  auto column = section->NewLineBox();
  column->NewParagraph()->NewRun(0)->SetText(L"page one", 1);

  auto second = target->StartPage();
  second->SetPageSize({15840, 12240});  // landscape
  second->SetLeftMargin(1000);
  EXPECT_EQ(story.sections.size(), sectionsAtStart + 1);
  auto secondSection = story.GetCurrentSection();
  ASSERT_NE(secondSection, nullptr);
  EXPECT_EQ(Find<CSprmSBkc>(secondSection->sprms), 2);
  EXPECT_EQ(Find<CSprmSXaPage>(secondSection->sprms), 15840);
  auto firstSection = story.sections[sectionsAtStart - 1];
  EXPECT_EQ(Find<CSprmSXaPage>(firstSection->sprms), 12240);
  const std::u32string text = StoryText(story);
  EXPECT_EQ(std::count(text.begin(), text.end(), U'\x0C'), 1);

  // The same size again: the page's own section takes it, nothing more.
  auto third = target->StartPage();
  third->SetPageSize({15840, 12240});
  EXPECT_EQ(story.sections.size(), sectionsAtStart + 2);
  third->SetVertical(1);
  EXPECT_EQ(Find<CSprmSTextFlow>(story.GetCurrentSection()->sprms), 1);
  third->SetVertical(0);
  EXPECT_EQ(FindSprm(story.GetCurrentSection()->sprms, CSprmSTextFlow::kCode), nullptr);
  EXPECT_EQ(third->AddGroup(), nullptr);
}

// Each body's properties reach the paragraph that holds its own text, not
// the one before it.
TEST(DocLayoutPage, ParagraphPropertiesReachTheirOwnParagraph) {
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  // The exporter holds the frame and its section while it fills a column.
  auto frame = page->AddTextFrame();
  auto section = frame->NewParagraph();
  auto column = section->NewLineBox();
  const std::wstring texts[] = {L"First", L"Second", L"Third"};
  for (int k = 0; k < 3; ++k) {
    auto body = column->NewParagraph();
    auto properties = body->NewProperties();
    ASSERT_NE(properties, nullptr);
    if (k == 1) {
      properties->SetBoxLeftIndent(720);
      properties->SetAlignment(1);
      properties->SetAlignment(1);
      properties->SetBoxLineSpacing(240);
    }
    body->NewRun(0)->SetText(texts[k], 1);
  }
  const auto& story = *target->GetFile()->mainStory;
  auto first = ParagraphWith(story, U"First");
  auto second = ParagraphWith(story, U"Second");
  auto third = ParagraphWith(story, U"Third");
  ASSERT_TRUE(first && second && third);
  EXPECT_NE(first, second);
  EXPECT_EQ(FindSprm(first->sprms, CSprmPDxaLeft::kCode), nullptr);
  EXPECT_EQ(Find<CSprmPDxaLeft>(second->sprms), 720);
  EXPECT_EQ(Find<CSprmPDxaLeft80>(second->sprms), 720);
  EXPECT_EQ(std::count_if(second->sprms.begin(), second->sprms.end(),
                          [](const auto& s) { return s->GetClassCode() == CSprmPJc::kCode; }),
            1);
  EXPECT_EQ(Find<CSprmPDyaLine>(second->sprms), (Lspd{-240, 0}));
  EXPECT_EQ(FindSprm(third->sprms, CSprmPDxaLeft::kCode), nullptr);
  EXPECT_NE(StoryText(story).find(U"First\rSecond\rThird"), std::u32string::npos);
}

// The main text's paragraphs in order, one per mark (a record holding two
// marks gives two entries with the same line height): the text and the
// exact line height in twips (0 for none or a multiple).
std::vector<std::pair<std::u32string, int>> Paragraphs(const WordDocumentProperties& story) {
  std::vector<std::pair<std::u32string, int>> paragraphs;
  for (const auto& group : story.paragraphGroups) {
    for (const auto& run : group->runs) {
      const auto line = Find<CSprmPDyaLine>(run->sprms);
      const int exact = line && line->fMultLinespace == 0 && line->dyaLine < 0 ? -line->dyaLine : 0;
      std::u32string text;
      for (char32_t c : run->text) {
        text += c;
        if (c == U'\r' || c == U'\x0C' || c == U'\x07') {
          paragraphs.emplace_back(text, exact);
          text.clear();
        }
      }
      if (!text.empty()) paragraphs.emplace_back(text, exact);
    }
  }
  return paragraphs;
}

// A column with one body per entry: its text (none for an empty one) and
// its exact line height.
void FillColumn(IBoxTarget& column, const std::vector<std::pair<std::wstring, int>>& bodies) {
  for (const auto& [text, line] : bodies) {
    auto body = column.NewParagraph();
    ASSERT_NE(body, nullptr);
    body->NewProperties()->SetBoxLineSpacing(line);
    if (!text.empty()) body->NewRun(0)->SetText(text, 1);
  }
}

void AddOneCellTable(IBoxTarget& column) {
  auto table = column.NewTable();
  ASSERT_NE(table, nullptr);
  table->SetColumnWidths({2000});
  table->SetRowCount(1);
  table->SetColumnCount(1);
  auto row = table->NewRow();
  row->SetHeight(300);
  row->NewCell()->NewParagraph()->NewRun(0)->SetText(L"cell", 1);
  table->Finish();
}

constexpr int kHairline = 14;

// The target's first page, or (`number` 2) its second behind a first page
// of text.
std::shared_ptr<ILayoutPage> StartPageNumber(CDocLayoutTarget& target, int number) {
  auto page = target.StartPage();
  if (number == 2) {
    FillColumn(*page->AddTextFrame()->NewParagraph()->NewLineBox(), {{L"page one", 240}});
    page = target.StartPage();
  }
  return page;
}

// The page's flow keeps the exporter's heights: the blank document's own
// paragraph and the paragraph that closes a table are hairlines, empty
// spacer paragraphs keep their own heights (after text, first in a new
// section) and right behind a table give the closing hairline its height,
// the text in front of a table stays out of its cell, and a section mark
// stands in a hairline paragraph.
TEST(DocLayoutPage, FlowParagraphsKeepTheExportersHeights) {
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  page->SetPageSize({11906, 16838});
  auto frame = page->AddTextFrame();
  auto section = frame->NewParagraph();
  auto column = section->NewLineBox();
  FillColumn(*column, {{L"Title", 333}, {L"", 500}, {L"Caption", 259}});
  AddOneCellTable(*column);
  FillColumn(*column, {{L"", 857}, {L"After", 259}});
  auto second = frame->NewParagraph();
  FillColumn(*second->NewLineBox(), {{L"", 886}, {L"Next", 240}});
  using P = std::pair<std::u32string, int>;
  const std::vector<P> expected = {
      {U"\r", kHairline}, {U"Title\r", 333}, {U"\r", 500}, {U"Caption\r", 259}, {U"cell\x07", 0}, {U"\x07", 0},
      {U"\r", kHairline}, {U"\r", 857 - kHairline}, {U"After\r", 259}, {U"\x0C", kHairline}, {U"\r", 886},
      {U"Next", 240}};
  EXPECT_EQ(Paragraphs(*target->GetFile()->mainStory), expected);
}

// Behind a table's closing hairline (a section mark may stand between)
// the first paragraph gives up the hairline's height: a spacer off its
// exact line (not below a hairline), a paragraph with text off its space
// before, the line it was given kept; the paragraphs after it keep theirs,
// and so does the first paragraph of the next page, where the hairline
// does not stand.
TEST(DocLayoutPage, TheParagraphBehindATableGivesUpTheClosingHairline) {
  enum Where { kSameColumn, kNextSection, kNextPage };
  struct Body {
    std::wstring text;
    int line;
    int before;  // 0: none given
  };
  struct Case {
    const char* name;
    Where where;
    std::vector<Body> bodies;
    // Each body's exact line and space before as written.
    std::vector<std::pair<int, std::optional<uint16_t>>> written;
  } cases[] = {
      {"spacer", kSameColumn, {{L"", 600, 0}, {L"After", 259, 100}}, {{600 - kHairline, std::nullopt}, {259, 100}}},
      {"text", kSameColumn, {{L"After", 259, 100}, {L"Next", 259, 100}}, {{259, 100 - kHairline}, {259, 100}}},
      {"low spacer", kSameColumn, {{L"", 20, 0}}, {{kHairline, std::nullopt}}},
      {"text without space", kSameColumn, {{L"After", 259, 0}}, {{259, std::nullopt}}},
      {"spacer in the next section", kNextSection, {{L"", 600, 0}}, {{600 - kHairline, std::nullopt}}},
      {"spacer on the next page", kNextPage, {{L"", 600, 0}}, {{600, std::nullopt}}},
  };
  for (const Case& c : cases) {
    auto target = CreateDocLayoutTarget();
    auto page = target->StartPage();
    auto frame = page->AddTextFrame();
    auto section = frame->NewParagraph();
    auto column = section->NewLineBox();
    FillColumn(*column, {{L"Before", 240}});
    AddOneCellTable(*column);
    std::shared_ptr<ILayoutPage> nextPage;
    std::shared_ptr<ITextFrameTarget> nextFrame;
    std::shared_ptr<IFrameParagraphTarget> nextSection;
    std::shared_ptr<IBoxTarget> box = column;
    if (c.where != kSameColumn) {
      if (c.where == kNextPage) nextPage = target->StartPage();
      nextFrame = c.where == kNextPage ? nextPage->AddTextFrame() : frame;
      nextSection = nextFrame->NewParagraph();
      box = nextSection->NewLineBox();
    }
    // A last paragraph so that each checked one holds its mark.
    std::vector<Body> bodies = c.bodies;
    bodies.push_back({L"End", 240, 0});
    for (const Body& b : bodies) {
      auto body = box->NewParagraph();
      auto properties = body->NewProperties();
      properties->SetBoxLineSpacing(b.line);
      if (b.before) properties->SetBoxSpaceBefore(b.before);
      if (!b.text.empty()) body->NewRun(0)->SetText(b.text, 1);
    }
    // The records of the paragraphs behind the table's closing paragraph
    // (and section mark), one per paragraph.
    std::vector<std::shared_ptr<CPapxRun>> records;
    bool behind = false;
    std::u32string previous;
    for (const auto& group : target->GetFile()->mainStory->paragraphGroups) {
      for (const auto& run : group->runs) {
        if (!run || run->text.empty()) continue;
        if (behind && run->text != U"\x0C") records.push_back(run);
        if (run->text == U"\r" && !previous.empty() && previous.back() == U'\x07') behind = true;
        previous = run->text;
      }
    }
    ASSERT_EQ(records.size(), c.written.size() + 1) << c.name;
    for (size_t k = 0; k < c.written.size(); ++k) {
      const auto line = Find<CSprmPDyaLine>(records[k]->sprms);
      ASSERT_TRUE(line) << c.name;
      EXPECT_EQ(-line->dyaLine, c.written[k].first) << c.name << " " << k;
      const auto before = Find<CSprmPDyaBefore>(records[k]->sprms);
      EXPECT_EQ(before ? std::optional<uint16_t>(*before) : std::nullopt, c.written[k].second) << c.name << " " << k;
    }
  }
}

// A table that ends a section or a page gives its closing paragraph to
// the section mark's hairlines; an empty page still opens the next page's
// section.
TEST(DocLayoutPage, TablesAndEmptyPagesBeforeABreakTakeNoRoom) {
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  // The exporter holds the frame and its section while it fills a column.
  auto frame = page->AddTextFrame();
  auto section = frame->NewParagraph();
  auto column = section->NewLineBox();
  FillColumn(*column, {{L"Text", 240}});
  AddOneCellTable(*column);
  target->StartPage();  // empty
  auto third = target->StartPage();
  auto lastFrame = third->AddTextFrame();
  auto lastSection = lastFrame->NewParagraph();
  FillColumn(*lastSection->NewLineBox(), {{L"Last", 240}});
  const auto& story = *target->GetFile()->mainStory;
  using P = std::pair<std::u32string, int>;
  const std::vector<P> expected = {{U"\r", kHairline},     {U"Text\r", 240},    {U"cell\x07", 0},
                                   {U"\x07", 0},           {U"\r", kHairline},  {U"\x0C", kHairline},
                                   {U"\r", 0},             {U"\x0C", kHairline}, {U"Last", 240}};
  const auto paragraphs = Paragraphs(story);
  ASSERT_EQ(paragraphs.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(paragraphs[k].first, expected[k].first) << k;
    if (expected[k].second) {
      EXPECT_EQ(paragraphs[k].second, expected[k].second) << k;
    }
  }
  EXPECT_EQ(story.sections.size(), 3u);
}

// The first paragraph of a later column holds the column break and keeps
// its space before, which LibreOffice counts from the band's top (the
// exporter writes the first column's lead as a spacer paragraph).
TEST(DocLayoutPage, AColumnsFirstParagraphAfterItsBreakKeepsItsSpaceBefore) {
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  auto frame = page->AddTextFrame();
  auto section = frame->NewParagraph();
  const std::wstring texts[2][2] = {{L"left1", L"left2"}, {L"right1", L"right2"}};
  for (const auto& column : texts) {
    auto box = section->NewLineBox();
    for (const auto& text : column) {
      auto body = box->NewParagraph();
      body->NewProperties()->SetBoxSpaceBefore(94);
      body->NewRun(0)->SetText(text, 1);
    }
  }
  const auto& story = *target->GetFile()->mainStory;
  EXPECT_NE(StoryText(story).find(U"left2\r\x0Eright1"), std::u32string::npos);
  const std::pair<const char32_t*, std::optional<uint16_t>> cases[] = {
      {U"left1", 94}, {U"left2", 94}, {U"right1", 94}, {U"right2", 94}};
  for (const auto& [text, before] : cases) {
    auto run = ParagraphWith(story, text);
    ASSERT_NE(run, nullptr);
    auto found = Find<CSprmPDyaBefore>(run->sprms);
    EXPECT_EQ(found ? std::optional<uint16_t>(*found) : std::nullopt, before);
  }
}

// The blank document's hairline paragraph stands in front of the first
// page's text only: that page's section gives up its height from the top
// margin (not below 0, not on a vertical page, where lines run from the
// right), later pages keep theirs, and the exporter reads back the margin
// it set.
TEST(DocLayoutPage, TheFirstPagesTopMarginGivesUpTheLeadingHairline) {
  struct {
    int page;
    bool vertical;
    int32_t margin;
    uint16_t written;
  } cases[] = {{1, false, 1440, 1440 - kHairline}, {1, false, 10, 0}, {1, false, 0, 0},
               {1, true, 1440, 1440},              {2, false, 1440, 1440}};
  for (const auto& c : cases) {
    auto target = CreateDocLayoutTarget();
    auto page = StartPageNumber(*target, c.page);
    page->SetVertical(c.vertical ? 1 : 0);
    page->SetTopMargin(c.margin);
    const auto& story = *target->GetFile()->mainStory;
    EXPECT_EQ(Find<CSprmSDyaTop>(story.GetCurrentSection()->sprms), c.written) << c.page << " " << c.margin;
    EXPECT_EQ(page->GetTopMargin(), c.margin);
  }
  // A page turned vertical after its margin was set writes the whole
  // margin, and back again.
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  const auto& story = *target->GetFile()->mainStory;
  page->SetTopMargin(1440);
  page->SetVertical(1);
  EXPECT_EQ(Find<CSprmSDyaTop>(story.GetCurrentSection()->sprms), 1440);
  page->SetVertical(0);
  EXPECT_EQ(Find<CSprmSDyaTop>(story.GetCurrentSection()->sprms), 1440 - kHairline);
}

// A table that starts a page's flow rises by half its first row's thickest
// top border (2 pt: 20 twips), on the first page below the hairline as on
// a later page; one behind text, or without a top border, leaves the
// margin as it was.
TEST(DocLayoutPage, ATableStartingThePageGivesUpHalfItsTopBorder) {
  struct {
    int page;
    bool textFirst;
    float border;
    uint16_t written;
  } cases[] = {{1, false, 2.0f, 1440 - kHairline - 20}, {2, false, 2.0f, 1440 - 20}, {1, true, 2.0f, 1440 - kHairline},
               {1, false, 0.0f, 1440 - kHairline}};
  for (const auto& c : cases) {
    auto target = CreateDocLayoutTarget();
    auto page = StartPageNumber(*target, c.page);
    page->SetTopMargin(1440);
    // The exporter holds the frame and its section while it fills a column.
    auto frame = page->AddTextFrame();
    auto section = frame->NewParagraph();
    auto column = section->NewLineBox();
    if (c.textFirst) FillColumn(*column, {{L"before", 240}});
    auto table = column->NewTable();
    ASSERT_NE(table, nullptr);
    table->SetColumnWidths({2000, 2000});
    table->SetRowCount(1);
    table->SetColumnCount(2);
    auto row = table->NewRow();
    row->SetHeight(300);
    for (float width : {c.border / 2.0f, c.border}) {
      auto cell = row->NewCell();
      if (width > 0.0f) cell->SetTopBorder({}, TableCellBorder{1, 0, width, 0xFF000000});
      cell->NewParagraph()->NewRun(0)->SetText(L"cell", 1);
    }
    table->Finish();
    const auto& story = *target->GetFile()->mainStory;
    EXPECT_EQ(Find<CSprmSDyaTop>(story.GetCurrentSection()->sprms), c.written)
        << c.page << " " << c.textFirst << " " << c.border;
    EXPECT_EQ(page->GetTopMargin(), 1440);
  }
}

// Columns of the first page's first section all start below a hairline,
// as the first column starts below the blank document's: a later column
// holds its break in a hairline of its own, and its text follows in a
// plain paragraph with its own space before, as the first column's text
// follows the blank document's hairline. Later pages' columns start with
// their text.
TEST(DocLayoutPage, FirstPageColumnsStartBelowAHairlineEach) {
  auto target = CreateDocLayoutTarget();
  auto first = target->StartPage();
  first->SetTopMargin(1440);
  auto addColumns = [](ILayoutPage& page, const std::wstring& left, const std::wstring& right) {
    // The exporter holds the frame and its section while it fills a column.
    auto frame = page.AddTextFrame();
    auto section = frame->NewParagraph();
    for (const auto& text : {left, right}) {
      auto body = section->NewLineBox()->NewParagraph();
      body->NewProperties()->SetBoxSpaceBefore(94);
      body->NewRun(0)->SetText(text, 1);
    }
  };
  addColumns(*first, L"left1", L"right1");
  auto second = target->StartPage();
  second->SetTopMargin(1440);
  addColumns(*second, L"left2", L"right2");
  const auto& story = *target->GetFile()->mainStory;
  const std::u32string text = StoryText(story);
  EXPECT_NE(text.find(U"left1\r\x0E\rright1"), std::u32string::npos);
  EXPECT_NE(text.find(U"left2\r\x0Eright2"), std::u32string::npos);
  const auto paragraphs = Paragraphs(story);
  const auto breakParagraph = std::find_if(paragraphs.begin(), paragraphs.end(),
                                           [](const auto& p) { return p.first == U"\x0E\r"; });
  ASSERT_NE(breakParagraph, paragraphs.end());
  EXPECT_EQ(breakParagraph->second, kHairline);
  EXPECT_NE(std::next(breakParagraph)->second, kHairline);
  auto right = ParagraphWith(story, U"right1");
  ASSERT_NE(right, nullptr);
  auto before = Find<CSprmPDyaBefore>(right->sprms);
  ASSERT_TRUE(before);
  EXPECT_EQ(*before, 94);
}

// Every column of a section writes its width and its spacing, 0 where
// the exporter sets none: readers take the widths and spacings as one
// list, and a column without a spacing handed its spacing slot to the
// next column's width (the column printed 0 wide, its text one letter a
// line down the page's edge).
TEST(DocLayoutPage, EveryColumnWritesItsWidthAndSpacing) {
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  auto frame = page->AddTextFrame();
  auto section = frame->NewParagraph();
  struct {
    int32_t width;
    int32_t space;  // < 0: not set
  } columns[] = {{1949, -1}, {7815, -1}, {900, 60}};
  for (const auto& c : columns) {
    auto box = section->NewLineBox();
    box->SetLineExtent(c.width);
    if (c.space >= 0) box->SetTrailingSpace(c.space);
    box->NewParagraph()->NewRun(0)->SetText(L"text", 1);
  }
  std::vector<ColumnDistance> widths;
  std::vector<ColumnDistance> spacings;
  for (const auto& sprm : target->GetFile()->mainStory->GetCurrentSection()->sprms) {
    if (auto width = std::dynamic_pointer_cast<CSprmSDxaColWidth>(sprm)) widths.push_back(width->value);
    if (auto spacing = std::dynamic_pointer_cast<CSprmSDxaColSpacing>(sprm)) spacings.push_back(spacing->value);
  }
  EXPECT_EQ(widths, (std::vector<ColumnDistance>{{0, 1949}, {1, 7815}, {2, 900}}));
  EXPECT_EQ(spacings, (std::vector<ColumnDistance>{{0, 0}, {1, 0}, {2, 60}}));
}

// Every page's section leaves the template's line grid (sprmSClm 2, a
// 15.6 pt pitch that readers lay exact lines on) for no grid.
TEST(DocLayoutPage, PageSectionsHaveNoLineGrid) {
  auto target = CreateDocLayoutTarget();
  auto& story = *target->GetFile()->mainStory;
  ASSERT_EQ(Find<CSprmSClm>(story.GetCurrentSection()->sprms), 2);  // the template's
  target->StartPage()->SetPageSize({11906, 16838});
  EXPECT_EQ(Find<CSprmSClm>(story.GetCurrentSection()->sprms), 0);
  auto frame = target->StartPage();
  frame->SetPageSize({16838, 11906});
  EXPECT_EQ(story.sections.size(), 2u);
  EXPECT_EQ(Find<CSprmSClm>(story.GetCurrentSection()->sprms), 0);
}

TEST(DocTextRun, EnclosedCharactersBecomeEqFieldsAndPropertiesToggle) {
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  // The exporter holds the frame and its section while it fills a column.
  auto frame = page->AddTextFrame();
  auto section = frame->NewParagraph();
  auto column = section->NewLineBox();
  auto body = column->NewParagraph();
  body->NewRun(0)->SetText(L"plain ", 1);
  auto run = body->NewRun(2);
  run->SetText(L"A", 1);
  const std::u32string expected = U"plain \x13 eq \\o\\ac(\u25A1,A)\x15";
  EXPECT_NE(StoryText(*target->GetFile()->mainStory).find(expected), std::u32string::npos);

  auto styled = body->NewRun(0);
  auto properties = styled->NewProperties();
  ASSERT_NE(properties, nullptr);
  properties->SetBold(1);
  properties->SetBold(1);
  properties->SetFontName(L"Arial");
  properties->SetFontSize(21);
  properties->SetColor(0, 255, 0, 0);
  properties->SetBackgroundColor(0, 128, 0, 0);
  properties->SetStrike(1);
  styled->SetText(L"styled", 1);
  std::shared_ptr<CChpxRun> record;
  for (const auto& group : target->GetFile()->mainStory->characterGroups) {
    for (const auto& r : group->runs) {
      if (r->text.find(U"styled") != std::u32string::npos) record = r;
    }
  }
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(std::count_if(record->sprms.begin(), record->sprms.end(),
                          [](const auto& s) { return s->GetClassCode() == CSprmCFBold::kCode; }),
            1);
  EXPECT_EQ(Find<CSprmCFBold>(record->sprms), 0x81);
  const uint16_t arial = target->GetFile()->FindOrAddFont(L"Arial");
  EXPECT_EQ(Find<CSprmCRgFtc0>(record->sprms), arial);
  EXPECT_EQ(Find<CSprmCFtcBi>(record->sprms), arial);
  EXPECT_EQ(Find<CSprmCHps>(record->sprms), 21);
  EXPECT_EQ(Find<CSprmCHpsKern>(record->sprms), 0);
  EXPECT_EQ(Find<CSprmCCv>(record->sprms), (ColorRef{255, 0, 0, 0}));
  EXPECT_EQ(Find<CSprmCHighlight>(record->sprms), 13);
  properties->SetBold(0);
  EXPECT_EQ(FindSprm(record->sprms, CSprmCFBold::kCode), nullptr);
  EXPECT_EQ(HighlightIcoFromColor(false, 128, 0, 0), 13);
  EXPECT_EQ(HighlightIcoFromColor(false, 192, 192, 192), 0);
  EXPECT_EQ(HighlightIcoFromColor(true, 0, 0, 0), 0);
  EXPECT_EQ(HighlightIcoFromColor(false, 152, 152, 152), 16);
}

// The character run record of the story that holds `needle`.
std::shared_ptr<CChpxRun> RunWith(const WordDocumentProperties& story, const std::u32string& needle) {
  for (const auto& group : story.characterGroups) {
    for (const auto& run : group->runs) {
      if (run && run->text.find(needle) != std::u32string::npos) return run;
    }
  }
  return nullptr;
}

// A raised or lowered run keeps its shift as sprmCHpsPos in signed
// half-points, after its size, cut to the farthest shift Word allows; a
// shift of 0 removes it, and the runs after shifted ones are back on the
// line.
TEST(DocTextRun, BaselineShiftsBecomeSignedHalfPointPositions) {
  struct ShiftCase {
    int32_t shift;
    uint16_t written;
  } cases[] = {{5, 5}, {-6, 0xFFFA}, {3168, 3168}, {3169, 3168}, {-70000, static_cast<uint16_t>(-3168)},
               {std::numeric_limits<int32_t>::max(), 3168}};
  for (const ShiftCase& c : cases) {
    auto target = CreateDocLayoutTarget();
    auto page = target->StartPage();
    auto frame = page->AddTextFrame();
    auto section = frame->NewParagraph();
    auto body = section->NewLineBox()->NewParagraph();
    auto shifted = body->NewRun(0);
    auto properties = shifted->NewProperties();
    properties->SetFontSize(14);
    properties->SetBaselineShift(c.shift);
    shifted->SetText(L"mark", 1);
    // A shifted run left without text, whose record the next run takes.
    body->NewRun(0)->NewProperties()->SetBaselineShift(c.shift);
    body->NewRun(0)->SetText(L"after", 1);
    const auto& story = *target->GetFile()->mainStory;
    auto record = RunWith(story, U"mark");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Find<CSprmCHpsPos>(record->sprms), c.written) << c.shift;
    auto size = std::find_if(record->sprms.begin(), record->sprms.end(),
                             [](const auto& s) { return s->GetClassCode() == CSprmCHps::kCode; });
    auto position = std::find_if(record->sprms.begin(), record->sprms.end(),
                                 [](const auto& s) { return s->GetClassCode() == CSprmCHpsPos::kCode; });
    EXPECT_LT(size, position) << "readers take the shift against the size set before it";
    auto after = RunWith(story, U"after");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(FindSprm(after->sprms, CSprmCHpsPos::kCode), nullptr) << c.shift;
    properties->SetBaselineShift(0);
    EXPECT_EQ(FindSprm(record->sprms, CSprmCHpsPos::kCode), nullptr) << c.shift;
  }
}

// A soft hyphen where the exporter split a word at a line end is Word's
// optional hyphen (0x1F) in the story, so that a line as long as the
// source's breaks at it; a plain hyphen stays.
TEST(DocTextRun, SoftHyphensBecomeOptionalHyphens) {
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  auto frame = page->AddTextFrame();
  auto section = frame->NewParagraph();
  auto column = section->NewLineBox();
  column->NewParagraph()->NewRun(0)->SetText(L"en\u00AD", 1);
  column->NewParagraph()->NewRun(0)->SetText(L"coding-related", 1);
  const std::u32string text = StoryText(*target->GetFile()->mainStory);
  EXPECT_NE(text.find(U"en\x1F"), std::u32string::npos);
  EXPECT_NE(text.find(U"coding-related"), std::u32string::npos);
  EXPECT_EQ(text.find(U'\u00AD'), std::u32string::npos);
}

TEST(DocTextLineBox, PlacesItsShapeOnThePageAndSetsTheTextFlow) {
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  auto line = page->AddTextLine();
  ASSERT_NE(line, nullptr);
  line->SetBounds({1440, 2000, 5000, 2400});
  line->SetVertical(1);
  line->NewParagraph()->NewRun(0)->SetText(L"boxed", 1);
  line->NewParagraph()->NewRun(0)->SetText(L"again", 1);
  auto& file = *target->GetFile();
  ASSERT_EQ(file.textBoxes.size(), 1u);
  const FspaRecord& fspa = *file.textBoxes[0]->anchor;
  EXPECT_EQ(fspa[4] | fspa[5] << 8, 1440);
  EXPECT_EQ(fspa[8] | fspa[9] << 8, 2000);
  const uint16_t flags = static_cast<uint16_t>(fspa[20] | fspa[21] << 8);
  EXPECT_EQ((flags >> 1) & 3, 1);
  EXPECT_EQ((flags >> 3) & 3, 1);
  EXPECT_EQ((flags >> 5) & 15, 3);
  EXPECT_EQ((flags >> 9) & 15, 0);
  ASSERT_NE(file.textBoxStory, nullptr);
  EXPECT_NE(StoryText(*file.textBoxStory).find(U"boxed\ragain"), std::u32string::npos);
  struct {
    int32_t rotation;
    bool vertical;
    uint32_t flow;
  } flows[] = {{0, false, 0}, {0, true, 1}, {90, false, 3}, {90, true, 4}, {180, false, 1},
               {180, true, 2}, {270, false, 2}, {270, true, 4}, {45, true, 0}};
  for (const auto& c : flows) EXPECT_EQ(TextFlowFor(c.rotation, c.vertical), c.flow) << c.rotation;
}

// The value of the last property with `id` in the list; empty without one.
std::optional<uint32_t> Property(const officeart::CFoptPropertyList& list, uint16_t id) {
  const int64_t index = officeart::FindFoptProperty(list, id);
  if (index < 0) return std::nullopt;
  return list.entries[static_cast<size_t>(index)]->GetValue();
}

// Word runs at an angle (text turned by 45 degrees, upside down) keep
// their words: each becomes a text box at its rectangle with one run in
// the run's font, size, weight and colour; a quarter turn keeps its text
// flow, other angles read horizontally, on one line; a run without text writes nothing
// and a second Finish nothing more.
TEST(DocWordRun, RunsAtAnAngleBecomeTextBoxesWithTheirWords) {
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  auto& file = *target->GetFile();
  struct {
    int32_t rotation;
    const wchar_t* text;
    uint32_t flow;
  } cases[] = {{45, L"angle 45", 0}, {180, L"angle 180", 0}, {270, L"angle 270", 2}, {-270, L"minus 270", 3}};
  for (const auto& c : cases) {
    auto run = page->AddWordRun();
    ASSERT_NE(run, nullptr);
    run->SetRotation(c.rotation);
    run->SetBounds({1440, 2000, 5000, 2400});
    run->SetColor(255, 0, 0);
    run->SetBold(1);
    run->SetText(c.text);
    run->SetFontName(L"Arial");
    run->SetFontSize(10.75f);
    run->Finish();
    run->Finish();
  }
  auto empty = page->AddWordRun();
  empty->SetText(L"");
  empty->Finish();
  ASSERT_EQ(file.textBoxes.size(), 4u);
  ASSERT_NE(file.textBoxStory, nullptr);
  const std::u32string text = StoryText(*file.textBoxStory);
  EXPECT_NE(text.find(U"angle 45\rangle 180\rangle 270\rminus 270"), std::u32string::npos);
  const uint16_t arial = file.FindOrAddFont(L"Arial");
  for (size_t k = 0; k < 4; ++k) {
    const FspaRecord& fspa = *file.textBoxes[k]->anchor;
    EXPECT_EQ(fspa[4] | fspa[5] << 8, 1440);
    EXPECT_EQ(fspa[8] | fspa[9] << 8, 2000);
    const auto& properties = file.textBoxes[k]->shape->shapePrimaryOptions.properties;
    const int64_t flow = officeart::FindFoptProperty(properties, 136);
    ASSERT_GE(flow, 0);
    EXPECT_EQ(properties.entries[static_cast<size_t>(flow)]->GetValue(), cases[k].flow) << cases[k].rotation;
    // wrapText none: the words stay on one line, as the run is one.
    EXPECT_EQ(Property(properties, 0x0085), 2u);
  }
  std::shared_ptr<CChpxRun> record;
  for (const auto& group : file.textBoxStory->characterGroups) {
    for (const auto& r : group->runs) {
      if (r->text.find(U"angle 180") != std::u32string::npos) record = r;
    }
  }
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(Find<CSprmCFBold>(record->sprms), 0x81);
  EXPECT_EQ(Find<CSprmCRgFtc0>(record->sprms), arial);
  EXPECT_EQ(Find<CSprmCHps>(record->sprms), 21);
  EXPECT_EQ(Find<CSprmCCv>(record->sprms), (ColorRef{255, 0, 0, 0}));
}

TEST(DocShape, PlacesPageAndColumnShapesBehindTheText) {
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  auto onPage = page->AddShape();
  auto frame = page->AddTextFrame();
  auto section = frame->NewParagraph();
  auto column = std::dynamic_pointer_cast<CDocContainer>(section->NewLineBox());
  ASSERT_NE(column, nullptr);
  auto inColumn = column->NewShape();
  ASSERT_NE(onPage, nullptr);
  ASSERT_NE(inColumn, nullptr);
  // The page shape twice (the second rectangle given right to left and
  // bottom to top), the column shape once.
  onPage->SetBounds({5, 5, 7, 7});
  onPage->SetBounds({1100, 700, 100, 200});
  inColumn->SetBounds({100, 200, 1100, 700});
  EXPECT_EQ(onPage->GetBounds(), (LayoutRect{1100, 700, 100, 200}));
  auto& file = *target->GetFile();
  auto& drawing = file.mainStory->shapeAnchors;
  ASSERT_EQ(drawing.size(), 2u);
  struct {
    size_t anchor;
    int32_t left, top;
    uint32_t relative;
    bool tertiary;
  } cases[] = {{0, 1100, 700, 1, true}, {1, 100, 200, 2, false}};
  for (const auto& c : cases) {
    const FspaRecord& fspa = *drawing[c.anchor]->fspa;
    auto read32 = [&](size_t at) { return static_cast<int32_t>(fspa[at] | fspa[at + 1] << 8 | fspa[at + 2] << 16 | fspa[at + 3] << 24); };
    EXPECT_EQ(read32(4), c.left) << c.anchor;
    EXPECT_EQ(read32(8), c.top) << c.anchor;
    const uint16_t flags = static_cast<uint16_t>(fspa[20] | fspa[21] << 8);
    EXPECT_EQ((flags >> 1) & 3, c.relative) << c.anchor;
    EXPECT_EQ((flags >> 3) & 3, c.relative) << c.anchor;
    EXPECT_EQ((flags >> 5) & 15, 3) << c.anchor;
    EXPECT_EQ((flags >> 9) & 15, 0) << c.anchor;
    EXPECT_EQ((flags >> 14) & 1, 1) << c.anchor;
  }
  // The shapes' containers, in the drawing's order after the template's.
  std::vector<std::shared_ptr<officeart::CSpContainerData>> shapes;
  for (const auto& box : {onPage, inColumn}) {
    auto shape = std::static_pointer_cast<CDocShape>(box);
    shapes.push_back(shape->GetContainer());
    ASSERT_NE(shapes.back(), nullptr);
  }
  for (const auto& shape : shapes) {
    const auto& primary = shape->shapePrimaryOptions.properties;
    EXPECT_EQ(Property(primary, 0x142), 1000u);
    EXPECT_EQ(Property(primary, 0x143), 500u);
    EXPECT_EQ(Property(primary, 0x182), 1u);
    EXPECT_EQ(Property(primary, 0x184), 1u);
    EXPECT_EQ(Property(primary, 0x3BF), 0x200020u);
    // One property per id after two calls.
    EXPECT_EQ(officeart::CountDistinctFoptIds(shape->shapePrimaryOptions.properties), primary.entries.size());
    EXPECT_EQ(primary.entries.size(), primary.complexParts.size());
  }
  const auto& tertiary = shapes[0]->shapeTertiaryOptions1;
  EXPECT_EQ(tertiary.header.recType, officeart::kRecTypeTertiaryFopt);
  std::vector<std::pair<uint16_t, uint32_t>> positions;
  for (const auto& entry : tertiary.properties.entries) positions.emplace_back(entry->GetId(), entry->GetValue());
  EXPECT_EQ(positions, (std::vector<std::pair<uint16_t, uint32_t>>{{0x1BF, 0x60}, {0x38F, 0}, {0x390, 1}, {0x391, 0}, {0x392, 1}}));
  EXPECT_TRUE(shapes[1]->shapeTertiaryOptions1.properties.entries.empty());
}

// A page shape reaching past the page stands in its part on the page, its
// geometry's window cut to match so that the path keeps its place and
// scale (readers printed blank pages for shapes reaching far beyond the
// page); a shape within the page and a column's shape keep their
// rectangle.
TEST(DocShape, PageShapesReachingPastThePageStandInTheirPartOnIt) {
  struct Case {
    LayoutRect bounds;
    LayoutRect placed;
    std::optional<uint32_t> geoLeft, geoTop;
    uint32_t geoRight, geoBottom;
  };
  const Case cases[] = {
      {{-90000, -90000, 100000, 100000}, {0, 0, 12000, 8000}, 90000u, 90000u, 102000u, 98000u},
      {{1000, -500, 3000, 2000}, {1000, 0, 3000, 2000}, 0u, 500u, 2000u, 2500u},
      {{11000, 7000, 13000, 9000}, {11000, 7000, 12000, 8000}, std::nullopt, std::nullopt, 1000u, 1000u},
      {{100, 100, 500, 500}, {100, 100, 500, 500}, std::nullopt, std::nullopt, 400u, 400u},
      // Wholly off the page: nothing to cut to.
      {{20000, 100, 21000, 500}, {20000, 100, 21000, 500}, std::nullopt, std::nullopt, 1000u, 400u},
  };
  for (const Case& c : cases) {
    auto target = CreateDocLayoutTarget();
    auto page = target->StartPage();
    page->SetPageSize({12000, 8000});
    auto shape = page->AddShape();
    ASSERT_NE(shape, nullptr);
    shape->SetBounds(c.bounds);
    EXPECT_EQ(shape->GetBounds(), c.bounds);
    const FspaRecord& fspa = *target->GetFile()->mainStory->shapeAnchors.back()->fspa;
    auto read32 = [&](size_t at) { return static_cast<int32_t>(fspa[at] | fspa[at + 1] << 8 | fspa[at + 2] << 16 | fspa[at + 3] << 24); };
    EXPECT_EQ((LayoutRect{read32(4), read32(8), read32(12), read32(16)}), c.placed) << c.bounds.x1;
    const auto& primary = std::static_pointer_cast<CDocShape>(shape)->GetContainer()->shapePrimaryOptions.properties;
    EXPECT_EQ(Property(primary, 0x140), c.geoLeft) << c.bounds.x1;
    EXPECT_EQ(Property(primary, 0x141), c.geoTop) << c.bounds.x1;
    EXPECT_EQ(Property(primary, 0x142), c.geoRight) << c.bounds.x1;
    EXPECT_EQ(Property(primary, 0x143), c.geoBottom) << c.bounds.x1;
  }
  // A column's shape is placed against the text, not cut.
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  page->SetPageSize({12000, 8000});
  auto frame = page->AddTextFrame();
  auto section = frame->NewParagraph();
  auto column = std::dynamic_pointer_cast<CDocContainer>(section->NewLineBox());
  ASSERT_NE(column, nullptr);
  auto inColumn = column->NewShape();
  ASSERT_NE(inColumn, nullptr);
  inColumn->SetBounds({-500, -500, 20000, 20000});
  const FspaRecord& fspa = *target->GetFile()->mainStory->shapeAnchors.back()->fspa;
  EXPECT_EQ(static_cast<int32_t>(fspa[4] | fspa[5] << 8 | fspa[6] << 16 | fspa[7] << 24), -500);
}

// Dashed lines end their dashes flat, in either order of the calls, since
// round or square caps close the one-width gaps of the system dashes;
// solid lines keep their cap.
TEST(DocShape, DashedLinesGetFlatCaps) {
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  auto frame = page->AddTextFrame();
  auto section = frame->NewParagraph();
  auto column = std::dynamic_pointer_cast<CDocContainer>(section->NewLineBox());
  ASSERT_NE(column, nullptr);
  struct CapCase {
    int32_t dash;
    int32_t cap;
    bool capFirst;
    uint32_t dashing;
    uint32_t written;
  };
  for (bool pageLevel : {true, false}) {
    for (const CapCase& c : {CapCase{1, 1, false, 1, 2}, CapCase{3, 0, true, 3, 2}, CapCase{0, 1, false, 0, 1},
                             CapCase{5, 0, true, 0, 0}, CapCase{2, 2, false, 2, 2}}) {
      auto box = pageLevel ? page->AddShape() : column->NewShape();
      ASSERT_NE(box, nullptr);
      if (c.capFirst) box->SetLineCap(c.cap);
      box->SetDashStyle(c.dash);
      if (!c.capFirst) box->SetLineCap(c.cap);
      const auto& list = std::static_pointer_cast<CDocShape>(box)->GetContainer()->shapePrimaryOptions.properties;
      EXPECT_EQ(Property(list, 0x1CE), c.dashing) << c.dash;
      EXPECT_EQ(Property(list, 0x1D7), c.written) << pageLevel << " " << c.dash << " " << c.cap;
    }
  }
}

// A path that is only filled (line width 0) has its line switched off
// (fLine 0 with fUsefLine), so that readers draw no hairline around a
// see-through fill; a stroked path keeps the line the path set up.
TEST(DocShape, FillOnlyPathsDrawNoLine) {
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  auto frame = page->AddTextFrame();
  auto section = frame->NewParagraph();
  auto column = std::dynamic_pointer_cast<CDocContainer>(section->NewLineBox());
  ASSERT_NE(column, nullptr);
  struct LineCase {
    float width;
    uint32_t emu;
    uint32_t booleans;
  } cases[] = {{0.0f, 0, 0x00180010}, {std::numeric_limits<float>::quiet_NaN(), 0, 0x00180010},
               {1.5f, 19050, 0x00100010}};
  for (bool pageLevel : {true, false}) {
    for (const LineCase& c : cases) {
      auto box = pageLevel ? page->AddShape() : column->NewShape();
      ASSERT_NE(box, nullptr);
      box->SetBounds({100, 100, 1100, 600});
      box->ClearPath();
      box->MoveTo(0, 0);
      box->LineTo(1000, 500);
      box->ClosePath();
      box->SetLineWidth(c.width);
      box->SetLineColor(255, 0, 0);
      box->SetFillColor(255, 0, 0);
      box->SetFillOpacity(32768);
      box->Commit();
      const auto& list = std::static_pointer_cast<CDocShape>(box)->GetContainer()->shapePrimaryOptions.properties;
      EXPECT_EQ(Property(list, 0x1CB), c.emu) << c.width;
      EXPECT_EQ(Property(list, 0x1FF), c.booleans) << pageLevel << " " << c.width;
    }
  }
}

// Hostile sizes: a page far beyond the largest Word page, a huge run with
// lone surrogates and characters above U+FFFF, many lines, 200-character
// font names; the document still saves.
TEST(HostileDocPages, SizesStillGiveADocument) {
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  page->SetPageSize({target->PointsToUnits(40000.0f), target->PointsToUnits(40000.0f)});
  // The exporter holds the frame and its section while it fills a column.
  auto frame = page->AddTextFrame();
  auto section = frame->NewParagraph();
  auto column = section->NewLineBox();
  std::wstring big(1 << 20, L'x');
  big[10] = static_cast<wchar_t>(0xD800);
  big[20] = static_cast<wchar_t>(0xDFFF);
  big[30] = static_cast<wchar_t>(0x1F600);
  auto body = column->NewParagraph();
  auto run = body->NewRun(0);
  run->NewProperties()->SetFontName(std::wstring(200, L'F'));
  run->SetText(big, 1);
  for (int k = 0; k < 20000; ++k) column->NewParagraph()->NewRun(0)->SetText(L"line", 1);
  char path[] = "/tmp/doc_hostileXXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  EXPECT_NE(target->Save(office97::CreateCompoundStorage(0, std::string(path), 52)), 0);
  std::remove(path);
}

}  // namespace
