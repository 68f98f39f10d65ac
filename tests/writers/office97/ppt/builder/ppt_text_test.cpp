// Text boxes of the PowerPoint 97 slide builder: the shape's type, flags,
// anchor and properties, and the text records made paragraph by paragraph
// and run by run, checked in memory and after a write and a strict read.

#include <gtest/gtest.h>

#include "tests/writers/office97/officeart/record_bytes.h"
#include "writers/office97/ppt/builder/ppt_text_box.h"
#include "writers/office97/ppt/builder/ppt_text_paragraph.h"
#include "writers/office97/ppt/builder/ppt_text_paragraph_properties.h"
#include "writers/office97/ppt/builder/ppt_text_run.h"
#include "writers/office97/ppt/builder/ppt_text_run_props.h"
#include "writers/office97/ppt/records/text_environment.h"

using namespace ppt97;
using namespace office97_test;

namespace {

std::shared_ptr<CPptTextBox> MakeBox(bool member = false, std::shared_ptr<DocumentContainer> document = nullptr) {
  auto shape = std::make_shared<officeart::CSpContainerData>();
  officeart::InitSpContainerHeaders(*shape);
  shape->shapeProp.spid = 2050;
  return std::make_shared<CPptTextBox>(shape, document, member);
}

const officeart::CFoptProperty* Property(CPptTextBox& box, uint16_t id) {
  const auto& list = box.GetShape()->shapePrimaryOptions.properties;
  const int64_t index = officeart::FindFoptProperty(list, id);
  return index < 0 ? nullptr : list.entries[static_cast<size_t>(index)].get();
}

size_t CountProperty(CPptTextBox& box, uint16_t id) {
  size_t count = 0;
  for (const auto& entry : box.GetShape()->shapePrimaryOptions.properties.entries) count += entry->GetId() == id;
  return count;
}

std::shared_ptr<IWriterRun> AddRun(const std::shared_ptr<IWriterParagraph>& paragraph, const std::wstring& text,
                                   int32_t keepSpaces = 1) {
  auto run = paragraph->NewRun(0);
  run->SetText(text, keepSpaces);
  return run;
}

std::vector<uint32_t> PfCounts(CPptTextBox& box) {
  std::vector<uint32_t> counts;
  for (const auto& run : box.GetStyleTextPropAtom()->rgTextPFRun) counts.push_back(run.count);
  return counts;
}
std::vector<uint32_t> CfCounts(CPptTextBox& box) {
  std::vector<uint32_t> counts;
  for (const auto& run : box.GetStyleTextPropAtom()->rgTextCFRun) counts.push_back(run.count);
  return counts;
}

// Writes the client text box and reads it back strictly, parsing the style
// runs against the text (the reader does): the runs must cover the text
// exactly, or the body stays raw.
OfficeArtClientTextbox WrittenAndRead(CPptTextBox& box) {
  auto out = WriteStream();
  WriteClientTextbox(box.GetShape()->clientTextbox, out);
  OfficeArtClientTextbox read;
  ReadClientTextbox(read, ReadStream(Written(out)));
  return read;
}

}  // namespace

TEST(PptTextBox, NewTopLevelAndMemberBoxes) {
  auto box = MakeBox();
  const auto& fsp = box->GetShape()->shapeProp;
  EXPECT_EQ(GetRecordInstance(fsp.header), 202);
  EXPECT_EQ(fsp.flags & 0xA01u, 0xA00u);
  ASSERT_NE(Property(*box, 0x0085), nullptr);
  EXPECT_EQ(Property(*box, 0x0085)->GetValue(), 0u);
  // The page's lines start at the box's edges: no left, top or right inset.
  for (uint16_t id : {uint16_t{0x0081}, uint16_t{0x0082}, uint16_t{0x0083}}) {
    ASSERT_NE(Property(*box, id), nullptr) << id;
    EXPECT_EQ(Property(*box, id)->GetValue(), 0u) << id;
  }
  ASSERT_EQ(box->GetShape()->clientTextbox.records.size(), 1u);
  EXPECT_EQ(box->GetShape()->clientTextbox.records[0]->recType, kRecTypeTextHeaderAtom);
  EXPECT_EQ(box->GetZOrder(), 2050);

  box->SetBounds({100, 200, 300, 400});
  SmallRectStruct anchor{};
  ASSERT_TRUE(GetClientAnchorSmall(box->GetShape()->clientAnchor, anchor));
  EXPECT_EQ((std::vector<int>{anchor.top, anchor.left, anchor.right, anchor.bottom}),
            (std::vector<int>{200, 100, 316, 400}));
  EXPECT_EQ(box->GetBounds(), (LayoutRect{100, 200, 316, 400}));

  auto member = MakeBox(true);
  EXPECT_EQ(GetRecordInstance(member->GetShape()->shapeProp.header), 1);
  EXPECT_EQ(Property(*member, 0x0081), nullptr);  // a cell sets its own insets
  member->SetBounds({100, 200, 300, 400});
  const auto& child = member->GetShape()->childAnchor;
  EXPECT_EQ(child.header.recType, 0xF00F);
  EXPECT_EQ((std::vector<int>{child.xLeft, child.yTop, child.xRight, child.yBottom}),
            (std::vector<int>{100, 200, 300, 400}));
  EXPECT_TRUE(IsRecordAbsent(member->GetShape()->clientAnchor.rh));
}

// The template's boxes fit their text (the text booleans 0x20002, other
// bits as 0x8 alongside): a box that shows, filled or outlined, a box of
// single lines and a table cell turn the fitting off and keep the other
// bits, as Impress otherwise shrinks a box that does not wrap, and its
// fill, to its text. A plain box keeps fitting its text.
TEST(PptTextBox, BoxesThatShowKeepTheirSize) {
  struct Case {
    const char* name;
    bool member;
    void (*apply)(CPptTextBox&);
    uint32_t booleans;
  };
  const Case cases[] = {
      {"plain box", false, [](CPptTextBox&) {}, 0x2000A},
      {"filled box", false, [](CPptTextBox& b) { b.SetFillColor(1, 2, 3); }, 0x20008},
      {"outlined box", false, [](CPptTextBox& b) { b.SetRuleWidth(1.0f); }, 0x20008},
      // Impress centres the text of a box that does not wrap and fits its
      // text: a line narrower in the substitute font moved right.
      {"single line", false, [](CPptTextBox& b) { b.SetSingleLine(1); }, 0x20008},
      {"vertical single line", false,
       [](CPptTextBox& b) {
         b.SetVertical(1);
         b.SetSingleLine(1);
       },
       0x2000A},
      {"table cell", true, [](CPptTextBox&) {}, 0x20008},
      {"filled table cell", true, [](CPptTextBox& b) { b.SetFillColor(1, 2, 3); }, 0x20008},
  };
  for (const auto& c : cases) {
    auto shape = std::make_shared<officeart::CSpContainerData>();
    officeart::InitSpContainerHeaders(*shape);
    officeart::EnsureFoptProperty(shape->shapePrimaryOptions.properties, 0x00BF)->SetValue(0x2000A);
    auto box = std::make_shared<CPptTextBox>(shape, nullptr, c.member);
    c.apply(*box);
    const auto* booleans = Property(*box, 0x00BF);
    ASSERT_NE(booleans, nullptr) << c.name;
    EXPECT_EQ(booleans->GetValue(), c.booleans) << c.name;
    EXPECT_EQ(CountProperty(*box, 0x00BF), 1u) << c.name;
  }
}

// PowerPoint 97 paragraphs have no right margin: a box of justified
// paragraphs (and single lines) takes the anchor's 2 points and the
// smallest right indent of its justified paragraphs as its right inset, so
// that a reader stretches their lines to the source's edge rather than
// past it. A box told to wrap that also holds a paragraph of several lines
// set otherwise keeps its inset of 0 (that paragraph keeps its room for
// wider glyphs); a box that does not wrap, its lines ending in line breaks,
// needs no room and ends its justified lines all the same. A box without
// justified paragraphs keeps its inset of 0.
TEST(PptTextBox, JustifiedParagraphsEndAtTheRightInset) {
  struct Paragraph {
    int32_t alignment;
    int32_t rightIndent;
    const wchar_t* text;
  };
  struct Case {
    const char* name;
    std::vector<Paragraph> paragraphs;
    uint32_t inset;
    bool wraps = false;
  };
  const Case cases[] = {
      {"justified after a heading", {{0, 0, L"Heading"}, {3, 16, L"a b\vc d"}, {3, 24, L"e f\vg"}}, 50800},
      {"justified without an indent", {{3, 0, L"a b\vc d"}}, 25400},
      {"and a left-aligned paragraph of two lines", {{3, 16, L"a b\vc d"}, {0, 0, L"e f\vg"}}, 50800},
      {"and a left-aligned paragraph of two lines, wrapping", {{3, 16, L"a b\vc d"}, {0, 0, L"e f\vg"}}, 0, true},
      {"no justified paragraph", {{0, 40, L"a b\vc d"}}, 0},
  };
  for (const auto& c : cases) {
    auto box = MakeBox();
    if (c.wraps) box->SetSingleLine(0);
    for (const Paragraph& p : c.paragraphs) {
      auto paragraph = box->NewParagraph();
      auto properties = paragraph->NewProperties();
      properties->SetAlignment(p.alignment);
      if (p.rightIndent) properties->SetFrameRightIndent(p.rightIndent);
      AddRun(paragraph, p.text);
    }
    ASSERT_NE(box->GetStyleTextPropAtom(), nullptr) << c.name;
    const auto* inset = Property(*box, 0x0083);
    ASSERT_NE(inset, nullptr) << c.name;
    EXPECT_EQ(inset->GetValue(), c.inset) << c.name;
  }
  // A table cell sets its own insets.
  auto cell = MakeBox(true);
  auto paragraph = cell->NewParagraph();
  paragraph->NewProperties()->SetAlignment(3);
  AddRun(paragraph, L"a b\vc d");
  ASSERT_NE(cell->GetStyleTextPropAtom(), nullptr);
  EXPECT_EQ(Property(*cell, 0x0083), nullptr);
}

// Impress reads a PowerPoint 97 box's tab stops from its TextRulerAtom,
// counted from each paragraph's left margin: the paragraphs' tabs become
// the ruler's stops (and their paragraph runs' own) when every tab reaches
// its own stop among all of the box's. Where one would stop short of its
// word at another paragraph's stop, or past the stops a paragraph keeps,
// each of the box's tabs becomes its whole spaces and the box has no
// ruler.
TEST(PptTextBox, TabsBecomeTheRulersStops) {
  struct Tab {
    int32_t from, to, spaces;
  };
  struct Paragraph {
    std::vector<Tab> tabs;
    const wchar_t* text;
  };
  struct Case {
    const char* name;
    std::vector<Paragraph> paragraphs;
    std::vector<uint16_t> stops;
    std::wstring text;
  };
  const Case cases[] = {
      {"shared columns", {{{{40, 320, 3}}, L"a\tb"}, {{{40, 320, 3}, {400, 800, 4}}, L"c\td\te"}}, {320, 800},
       L"a\tb\rc\td\te"},
      {"a stop before another word", {{{{40, 800, 5}}, L"a\tb"}, {{{10, 320, 2}, {330, 800, 3}}, L"c\td\te"}}, {},
       L"a     b\rc  d   e"},
      {"a stop out of range", {{{{40, 40000, 2}}, L"a\tb"}}, {}, L"a  b"},
      {"no tabs", {{{}, L"a b"}}, {}, L"a b"},
  };
  for (const auto& c : cases) {
    auto box = MakeBox();
    for (const Paragraph& p : c.paragraphs) {
      auto paragraph = box->NewParagraph();
      auto properties = paragraph->NewProperties();
      for (const Tab& tab : p.tabs) properties->AddTab(tab.from, tab.to, tab.spaces);
      AddRun(paragraph, p.text);
    }
    EXPECT_EQ(box->GetTextChars()->textChars, c.text) << c.name;
    const auto read = WrittenAndRead(*box);
    std::shared_ptr<TextRulerAtom> ruler;
    for (const auto& record : read.records) {
      if (auto found = TextRecordAs<TextRulerAtom>(record, kRecTypeTextRulerAtom)) ruler = found;
    }
    if (c.stops.empty()) {
      EXPECT_EQ(ruler, nullptr) << c.name;
      for (const auto& run : box->GetStyleTextPropAtom()->rgTextPFRun) EXPECT_EQ(run.pf.masks & 0x100000u, 0u) << c.name;
      continue;
    }
    ASSERT_NE(ruler, nullptr) << c.name;
    EXPECT_EQ(ruler->textRuler.rulerMask, 0x4u) << c.name;
    std::vector<uint16_t> stops;
    for (const TabStop& stop : ruler->textRuler.tabs.rgTabStop) stops.push_back(stop.position);
    EXPECT_EQ(stops, c.stops) << c.name;
    EXPECT_EQ(ruler->textRuler.tabs.count, c.stops.size()) << c.name;
  }
}

TEST(PptTextBox, PropertyCases) {
  struct Case {
    const char* name;
    void (*apply)(CPptTextBox&);
    uint16_t id;
    uint32_t value;
  };
  const Case cases[] = {
      {"line width 0", [](CPptTextBox& b) { b.SetRuleWidth(0.0f); }, 0x01CB, 1270},
      {"line width 1", [](CPptTextBox& b) { b.SetRuleWidth(1.0f); }, 0x01CB, 12700},
      {"line width 0.03", [](CPptTextBox& b) { b.SetRuleWidth(0.03f); }, 0x01CB, 381},
      {"line width 3", [](CPptTextBox& b) { b.SetRuleWidth(3.0f); }, 0x01CB, 30480},
      {"line style", [](CPptTextBox& b) { b.SetRuleWidth(1.0f); }, 0x01FF, 0x10001000},
      {"rotation 90", [](CPptTextBox& b) { b.SetRotation(90); }, 0x0004, 0x005A0000},
      {"rotation 0x12345", [](CPptTextBox& b) { b.SetRotation(0x12345); }, 0x0004, 0x23450000},
      {"vertical", [](CPptTextBox& b) { b.SetVertical(1); }, 0x0088, 1},
      {"fill colour", [](CPptTextBox& b) { b.SetFillColor(255, 128, 0); }, 0x0181, 0x000080FF},
      {"fill booleans", [](CPptTextBox& b) { b.SetFillColor(255, 128, 0); }, 0x01BF, 0x800},
      {"line colour", [](CPptTextBox& b) { b.SetRuleColor(1, 2, 3); }, 0x01C0, 0x00030201},
      {"top inset", [](CPptTextBox& b) { b.SetTopInset(3.6f); }, 0x0082, 45720},
      {"single line", [](CPptTextBox& b) { b.SetSingleLine(1); }, 0x0085, 2},
      {"not single line", [](CPptTextBox& b) { b.SetSingleLine(0); }, 0x0085, 0},
      {"single line undone",
       [](CPptTextBox& b) {
         b.SetSingleLine(1);
         b.SetSingleLine(0);
       },
       0x0085, 0},
      // Impress prints nothing of a vertical box that does not wrap, in
      // either order of the two calls.
      {"vertical single line",
       [](CPptTextBox& b) {
         b.SetSingleLine(1);
         b.SetVertical(1);
       },
       0x0085, 0},
      {"single line after vertical",
       [](CPptTextBox& b) {
         b.SetVertical(1);
         b.SetSingleLine(1);
       },
       0x0085, 0},
  };
  for (const auto& c : cases) {
    auto box = MakeBox();
    c.apply(*box);
    c.apply(*box);
    ASSERT_NE(Property(*box, c.id), nullptr) << c.name;
    EXPECT_EQ(Property(*box, c.id)->GetValue(), c.value) << c.name;
    EXPECT_EQ(CountProperty(*box, c.id), 1u) << c.name;
  }
  auto box = MakeBox();
  box->SetVertical(0);
  EXPECT_EQ(Property(*box, 0x0088), nullptr);
}

TEST(PptTextBody, ParagraphsAndRunsGiveTextAndCounts) {
  auto box = MakeBox();
  auto first = box->NewParagraph();
  AddRun(first, L"abc");
  AddRun(first, L"de");
  auto second = box->NewParagraph();
  AddRun(second, L"fghij");
  EXPECT_EQ(box->GetTextChars()->textChars, L"abcde\rfghij");
  EXPECT_EQ(PfCounts(*box), (std::vector<uint32_t>{6, 6}));
  EXPECT_EQ(CfCounts(*box), (std::vector<uint32_t>{3, 3, 6}));
  const auto& records = box->GetShape()->clientTextbox.records;
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1]->recType, kRecTypeTextCharsAtom);
  EXPECT_EQ(records[2]->recType, kRecTypeStyleTextPropAtom);

  const auto read = WrittenAndRead(*box);
  auto style = TextRecordAs<StyleTextPropAtom>(read.records.at(2), kRecTypeStyleTextPropAtom);
  ASSERT_NE(style, nullptr);
  EXPECT_TRUE(style->rawBody.empty());
  EXPECT_EQ(style->rgTextCFRun.size(), 3u);
}

TEST(PptTextBody, TextCases) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::wstring>> paragraphs;
    int32_t keepSpaces;
    std::wstring text;
    std::vector<uint32_t> pf;
    std::vector<uint32_t> cf;
    bool vertical = false;
  };
  const Case cases[] = {
      {"one run", {{L"abc"}}, 1, L"abc", {4}, {4}},
      {"paragraph without runs", {{L"a"}, {}}, 1, L"a\r\r", {2, 2}, {4}},
      {"leading paragraph without runs", {{}, {L"ab"}}, 1, L"\r\rab", {2, 3}, {5}},
      {"spaces trimmed", {{L"  a b  "}}, 0, L"a b", {4}, {4}},
      {"spaces kept", {{L"  a b  "}}, 1, L"  a b  ", {8}, {8}},
      {"spaces only", {{L"   "}}, 0, L"", {1}, {1}},
      {"above U+FFFF counts two units", {{L"a\U0001F600", L"b"}}, 1, L"a\U0001F600b", {5}, {3, 2}},
      {"lone surrogate", {{std::wstring(1, static_cast<wchar_t>(0xD800))}}, 1,
       std::wstring(1, static_cast<wchar_t>(0xD800)), {2}, {2}},
      // Impress prints nothing of a vertical column ending in ASCII spaces:
      // they become ideographic spaces, inner ones stay.
      {"vertical trailing spaces", {{L"\u3042 \u3044", L"  "}, {L"\u3046 "}}, 1,
       L"\u3042 \u3044\u3000\u3000\r\u3046\u3000", {6, 3}, {3, 3, 3}, true},
      {"vertical spaces only", {{L"  "}}, 1, L"\u3000\u3000", {3}, {3}, true},
  };
  for (const auto& c : cases) {
    auto box = MakeBox();
    if (c.vertical) box->SetVertical(1);
    for (const auto& runs : c.paragraphs) {
      auto paragraph = box->NewParagraph();
      for (const auto& text : runs) AddRun(paragraph, text, c.keepSpaces);
    }
    EXPECT_EQ(box->GetTextChars()->textChars, c.text) << c.name;
    EXPECT_EQ(PfCounts(*box), c.pf) << c.name;
    EXPECT_EQ(CfCounts(*box), c.cf) << c.name;
    EXPECT_NO_THROW(WrittenAndRead(*box)) << c.name;
    auto read = WrittenAndRead(*box);
    auto style = TextRecordAs<StyleTextPropAtom>(read.records.back(), kRecTypeStyleTextPropAtom);
    ASSERT_NE(style, nullptr) << c.name;
    EXPECT_TRUE(style->rawBody.empty()) << c.name;
  }
}

TEST(PptTextBody, ParagraphPropertyCases) {
  struct Case {
    const char* name;
    void (*apply)(PPTTextParagraphProperties&);
    uint32_t masks;
    uint16_t TextPFException::*field;
    uint16_t value;
  };
  const Case cases[] = {
      {"line spacing 96", [](PPTTextParagraphProperties& p) { p.SetFrameLineSpacing(96); }, 0x1000,
       &TextPFException::lineSpacing, static_cast<uint16_t>(-96)},
      {"space before", [](PPTTextParagraphProperties& p) { p.SetFrameSpaceBefore(40); }, 0x2000,
       &TextPFException::spaceBefore, static_cast<uint16_t>(-40)},
      {"space after", [](PPTTextParagraphProperties& p) { p.SetSpaceAfter(8); }, 0x4000, &TextPFException::spaceAfter,
       static_cast<uint16_t>(-8)},
      {"alignment", [](PPTTextParagraphProperties& p) { p.SetAlignment(3); }, 0x800, &TextPFException::textAlignment, 3},
      {"left margin 0", [](PPTTextParagraphProperties& p) { p.SetFrameLeftIndent(0); }, 0x100,
       &TextPFException::leftMargin, 0},
      {"left margin 90", [](PPTTextParagraphProperties& p) { p.SetFrameLeftIndent(90); }, 0x500,
       &TextPFException::indent, 90},
      {"margin then indent -90",
       [](PPTTextParagraphProperties& p) {
         p.SetFrameLeftIndent(90);
         p.SetFirstLineIndent(-90);
       },
       0x500, &TextPFException::indent, 0},
      {"font align 1", [](PPTTextParagraphProperties& p) { p.SetFontAlign(1); }, 0x10000, &TextPFException::fontAlign, 3},
      {"font align 2", [](PPTTextParagraphProperties& p) { p.SetFontAlign(2); }, 0x10000, &TextPFException::fontAlign, 0},
      {"font align 4", [](PPTTextParagraphProperties& p) { p.SetFontAlign(4); }, 0x10000, &TextPFException::fontAlign, 1},
      {"font align 5", [](PPTTextParagraphProperties& p) { p.SetFontAlign(5); }, 0x10000, &TextPFException::fontAlign, 0},
      {"direction", [](PPTTextParagraphProperties& p) { p.SetRightToLeft(1); }, 0x200000,
       &TextPFException::textDirection, 1},
  };
  for (const auto& c : cases) {
    auto box = MakeBox();
    auto paragraph = box->NewParagraph();
    auto props = std::static_pointer_cast<PPTTextParagraphProperties>(paragraph->NewProperties());
    c.apply(*props);
    const auto& pf = props->GetTextRun().pf;
    EXPECT_EQ(pf.masks, c.masks) << c.name;
    EXPECT_EQ(pf.*(c.field), c.value) << c.name;
  }

  // Asking for the properties again clears them and leaves the count.
  auto box = MakeBox();
  auto paragraph = box->NewParagraph();
  AddRun(paragraph, L"abcd");
  paragraph->NewProperties()->SetAlignment(2);
  auto props = std::static_pointer_cast<PPTTextParagraphProperties>(paragraph->NewProperties());
  EXPECT_EQ(props->GetTextRun().pf.masks, 0u);
  EXPECT_EQ(props->GetTextRun().count, 5u);
}

TEST(PptTextBody, RunPropertyCases) {
  struct Case {
    const char* name;
    void (*apply)(ppt_text_run_props&);
    uint32_t masks;
    uint16_t fontStyle;
    uint16_t fontSize;
    uint32_t color;
  };
  const Case cases[] = {
      {"size 0", [](ppt_text_run_props& p) { p.SetFontSize(0); }, 0xE30400, 0, 1, 0},
      {"size 3999", [](ppt_text_run_props& p) { p.SetFontSize(3999); }, 0xE30400, 0, 3999, 0},
      {"size 4000", [](ppt_text_run_props& p) { p.SetFontSize(4000); }, 0xE30400, 0, 4000, 0},
      {"size 70000", [](ppt_text_run_props& p) { p.SetFontSize(70000); }, 0xE30400, 0, 4000, 0},
      {"bold", [](ppt_text_run_props& p) { p.SetBold(1); }, 0x401, 0x21, 0, 0},
      {"italic off", [](ppt_text_run_props& p) { p.SetItalic(0); }, 0x402, 0x20, 0, 0},
      {"underline", [](ppt_text_run_props& p) { p.SetUnderline(1); }, 0x404, 0x24, 0, 0},
      {"colour only", [](ppt_text_run_props& p) { p.SetColor(0, 0x11, 0x22, 0x33); }, 0xE70400, 0, 0, 0xFE332211},
      {"automatic after explicit",
       [](ppt_text_run_props& p) {
         p.SetColor(0, 1, 2, 3);
         p.SetColor(1, 0, 0, 0);
       },
       0xE30400, 0, 0, 0xFE030201},
  };
  for (const auto& c : cases) {
    auto box = MakeBox();
    auto run = box->NewParagraph()->NewRun(0);
    auto props = std::static_pointer_cast<ppt_text_run_props>(run->NewProperties());
    c.apply(*props);
    const auto& cf = props->GetTextRun().cf;
    EXPECT_EQ(cf.masks, c.masks) << c.name;
    EXPECT_EQ(cf.fontStyle, c.fontStyle) << c.name;
    EXPECT_EQ(cf.fontSize, c.fontSize) << c.name;
    EXPECT_EQ(cf.color, c.color) << c.name;
  }
}

// A raised run (a footnote mark, a superscript) carries its shift as a
// position, the percentage of its size a reader raises it by; as Impress
// draws such a run at 58 % of its size, the size is raised to print at the
// source's, and the position is the share of the raised size. A size set
// after the shift is raised the same. A lowered run and a run without a
// size keep their records.
TEST(PptTextBody, RaisedRunsCarryAPosition) {
  struct Case {
    const char* name;
    int32_t size;
    int32_t shift;  // master units, eighths of a point
    int32_t laterSize;
    uint16_t fontSize;
    bool position;
    int16_t percent;
  };
  const Case cases[] = {
      {"7 pt raised 3.5 pt", 7, 28, 0, 12, true, 29},
      {"a size set after the shift", 7, 28, 8, 14, true, 25},
      {"a shift beyond the size", 2, 400, 0, 3, true, 100},
      {"lowered", 7, -20, 0, 7, false, 0},
      {"no size", 0, 28, 0, 0, false, 0},
  };
  for (const auto& c : cases) {
    auto box = MakeBox();
    auto paragraph = box->NewParagraph();
    auto run = paragraph->NewRun(0);
    auto props = std::static_pointer_cast<ppt_text_run_props>(run->NewProperties());
    props->SetColor(0, 0, 0, 0);
    if (c.size) props->SetFontSize(c.size);
    props->SetBaselineShift(c.shift);
    if (c.laterSize) props->SetFontSize(c.laterSize);
    run->SetText(L"1", 1);
    const auto read = WrittenAndRead(*box);
    auto style = TextRecordAs<StyleTextPropAtom>(read.records.at(2), kRecTypeStyleTextPropAtom);
    ASSERT_NE(style, nullptr) << c.name;
    ASSERT_TRUE(style->rawBody.empty()) << c.name;
    ASSERT_EQ(style->rgTextCFRun.size(), 1u) << c.name;
    const TextCFException& cf = style->rgTextCFRun[0].cf;
    EXPECT_EQ(cf.fontSize, c.fontSize) << c.name;
    EXPECT_EQ((cf.masks & 0x80000u) != 0, c.position) << c.name;
    if (c.position) {
      EXPECT_EQ(cf.position, c.percent) << c.name;
    }
  }
}

TEST(PptTextBody, FontNamesGoThroughTheDocumentCollection) {
  auto document = std::make_shared<DocumentContainer>();
  FontCollectionEntry arial;
  const std::wstring face = L"Arial";
  for (size_t i = 0; i < face.size(); ++i) arial.fontEntityAtom.lfFaceName[i] = static_cast<uint16_t>(face[i]);
  document->documentTextInfo.fontCollection.entries.push_back(arial);
  auto box = MakeBox(false, document);
  auto paragraph = box->NewParagraph();
  auto props = std::static_pointer_cast<ppt_text_run_props>(paragraph->NewRun(0)->NewProperties());
  props->SetFontName(L"Arial");
  EXPECT_EQ(props->GetTextRun().cf.fontRef, 0);
  props->SetFontName(L"Times New Roman");
  const auto& cf = props->GetTextRun().cf;
  EXPECT_EQ((std::vector<int>{cf.fontRef, cf.oldEAFontRef, cf.ansiFontRef, cf.symbolFontRef}),
            (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(cf.masks, 0xE10400u);
  props->SetFontName(std::wstring(100, L'x'));
  EXPECT_EQ(document->documentTextInfo.fontCollection.entries.size(), 3u);
}

TEST(PptTextBody, EmptyCellTextAndFailures) {
  auto box = MakeBox(true);
  box->SetEmptyText();
  box->SetEmptyText();
  const auto& records = box->GetShape()->clientTextbox.records;
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1]->recType, kRecTypeStyleTextPropAtom);
  EXPECT_EQ(PfCounts(*box), (std::vector<uint32_t>{1}));
  EXPECT_EQ(CfCounts(*box), (std::vector<uint32_t>{1}));
  EXPECT_EQ(box->GetStyleTextPropAtom()->rgTextCFRun[0].cf.fontSize, 8);

  // A box not held by a shared pointer gives no paragraph instead of
  // throwing out of the slot.
  CPptTextBox loose(nullptr, nullptr, false);
  EXPECT_EQ(loose.NewParagraph(), nullptr);

  auto paragraph = std::static_pointer_cast<PPTTextParagraph>(MakeBox()->NewParagraph());
  EXPECT_THROW(paragraph->set_paragraph_properties(nullptr), std::invalid_argument);
}

TEST(PptTextBody, HostileOneMebibyteRun) {
  auto box = MakeBox();
  AddRun(box->NewParagraph(), std::wstring(1 << 20, L'x'));
  EXPECT_EQ(box->GetTextChars()->textChars.size(), 1u << 20);
  EXPECT_EQ(PfCounts(*box), (std::vector<uint32_t>{(1u << 20) + 1}));
  EXPECT_NO_THROW(WrittenAndRead(*box));
}
