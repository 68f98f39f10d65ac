// Form-field recognition on pages written by hand and on records set by
// hand: reading order, the text scan, lone boxes and combs of ruled grids,
// table forms and labels, fields on rulings and underscore runs, comb
// merging, label cleaning, signature fields and radio groups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/table/forms/form_glyph_table.h"
#include "tests/layout/table/forms/forms_fixture.h"

namespace {

using formtest::Bare;
using formtest::CFormRun;
using formtest::Field;
using formtest::Ruling;
using formtest::TextAt;

// Live records of a list as {left, right, bottom, top, comb cells}.
struct Box {
  // Compared exactly, with no tolerance, so the expected values must be ones that the float
  // arithmetic really gives. A plain field counts as one cell.
  float left, right, bottom, top;
  uint32_t cells;
  bool operator==(const Box&) const = default;
};
// Keeps the order of the list, so an expected vector checks reading order as well as geometry.
std::vector<Box> Boxes(const CFormFieldRecognizer::FieldList& list) {
  std::vector<Box> out;
  for (const CRecognizedField* f : CFormRun::Live(list)) {
    out.push_back({f->rect.left, f->rect.right, f->rect.bottom, f->rect.top, f->CombCells()});
  }
  return out;
}
// Stands in the namespace of Box, where argument-dependent lookup finds it when gtest prints a
// failed comparison.
std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "{" << b.left << ", " << b.right << ", " << b.bottom << ", " << b.top << ", " << b.cells << "}";
}

// A segment at `rect` with no text object behind it.
CTextSegment Segment(const CPdfiumRect& rect) {
  CTextSegment s;
  s.rect = rect;
  return s;
}

// A text object far from everything, so that the grid analysis runs.
const std::string kFarText = TextAt(500, 50, "x");

// Inserts a fixed record at 100 to 150 by 500 to 520, then the record of the case, and checks the
// index at which the second one lands.
TEST(FormReadingOrder, RowsRunTopDownAndRecordsOfARowLeftToRight) {
  struct Case {
    const char* what;
    CRecognizedField record;
    size_t index;
  };
  // Rows are told by vertical overlap and not by equal tops: 505 to 525 overlaps 500 to 520, so
  // those records share the row and their left edges decide. The record at 530 to 540 is clear
  // above the first, so it goes first although it starts at x 300.
  const Case cases[] = {
      {"same place: after", Field(kFieldText, 100, 150, 500, 520), 1},
      {"same row, same left: after", Field(kFieldText, 100, 130, 505, 525), 1},
      {"same row, further left: before", Field(kFieldText, 90, 130, 505, 525), 0},
      {"wholly above: before", Field(kFieldText, 300, 350, 530, 540), 0},
      {"wholly below: after", Field(kFieldText, 10, 50, 400, 410), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh recognizer for each case, so that no record of an earlier case shifts the index.
    auto r = Bare();
    r->AddField(Field(kFieldText, 100, 150, 500, 520));
    r->AddField(c.record);
    ASSERT_EQ(r->textFields.size(), 2u);
    auto it = r->textFields.begin();
    std::advance(it, c.index);
    EXPECT_EQ(it->rect, c.record.rect);
  }
}

// Runs the whole recognition on one line of text and counts the two outputs of the text scan:
// segments of words and underscore runs, which are kept as ruling lines.
TEST(FormTextScan, SegmentsSplitAtThreeSpacesOrUnderscoresAndRunsBecomeLines) {
  struct Case {
    const char* text;
    size_t segments;
    size_t runs;
  };
  // Two spaces keep a segment whole and three split it. Underscores end a segment and give a run
  // but belong to no segment themselves, so a line of nothing but underscores gives no segment and
  // one run.
  const Case cases[] = {
      {"Name: ____ Date: ____", 2, 2},
      {"one  two", 1, 0},
      {"one   two", 2, 0},
      {"______", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CFormRun run = formtest::RecognizeContent(TextAt(100, 300, c.text));
    ASSERT_TRUE(run.recognizer);
    EXPECT_EQ(run.recognizer->segments.size(), c.segments);
    EXPECT_EQ(run.recognizer->underscoreRuns.size(), c.runs);
  }
  // Six underscores: the run reaches the object's right edge (Helvetica's
  // underscore advances 556 and its glyph box ends at 578 thousandths).
  CFormRun run = formtest::RecognizeContent(TextAt(100, 300, "______"));
  ASSERT_EQ(run.recognizer->underscoreRuns.size(), 1u);
  const CRulingLine& line = run.recognizer->underscoreRuns.front();
  EXPECT_FLOAT_EQ(line.start, 100.0f);
  // Five full advances plus the box end of the sixth glyph: (2.78 + 0.578) * 11 = 36.94, so the
  // line ends near 136.94. Six plain advances would give 136.70 and miss the tolerance.
  EXPECT_NEAR(line.end, 100.0f + (5 * 0.556f + 0.578f) * 11.0f, 0.01f);
  // The line lies on the text's baseline at 300, although the underscore glyph itself is drawn a
  // little below it.
  EXPECT_FLOAT_EQ(line.position, 300.0f);
}

// Checks the glyph table by itself first, then the whole path from drawn glyphs to records, so a
// failure shows which of the two broke.
TEST(FormTextScan, BoxAndCircleGlyphsBecomeCheckBoxesAndRadioButtons) {
  EXPECT_EQ(ClassifyFormGlyph(0x2610), FormGlyphClass::kBox);
  EXPECT_EQ(ClassifyFormGlyph(0x25CB), FormGlyphClass::kCircle);
  EXPECT_EQ(ClassifyFormGlyph(0xF0A8), FormGlyphClass::kBox);
  EXPECT_EQ(ClassifyFormGlyph(0x2B01), FormGlyphClass::kNone);
  // ZapfDingbats: n is a black square, m a shadowed circle; a run of equal
  // glyphs is one mark.
  CFormRun run = formtest::RecognizeContent(
      "BT /F2 12 Tf 1 0 0 1 100 400 Tm (nn) Tj ET\nBT /F2 12 Tf 1 0 0 1 100 300 Tm (n ) Tj ET\n" +
      TextAt(120, 300, "Yes") + "BT /F2 12 Tf 1 0 0 1 100 200 Tm (m) Tj ET\n");
  ASSERT_TRUE(run.recognizer);
  // Reading order puts the box at 400 first and the one at 300 second. The doubled glyph at 400
  // must count once, or there would be three boxes.
  const auto boxes = run.CheckBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NEAR(boxes[0]->rect.left, 100.0f, 1.0f);
  EXPECT_NEAR(boxes[0]->rect.bottom, 400.0f, 1.0f);
  // The lower box takes the word on its right as its label.
  EXPECT_EQ(boxes[1]->label, L"Yes");
  // The name stays the generic one although a label was found; in the text-field tests the name
  // follows the label.
  EXPECT_EQ(boxes[1]->name, L"CheckBox");
  ASSERT_EQ(run.RadioButtons().size(), 1u);
  // A glyph that became a mark also leaves its trace in the segments: at least one of them must
  // carry the box-glyph flag.
  bool flagged = false;
  for (const CTextSegment& s : run.recognizer->segments) flagged |= (s.flags & kSegmentBoxGlyph) != 0;
  EXPECT_TRUE(flagged);
}

// Draws the same form with and without flag 0x04. The page has no text outside the form, so
// skipping forms must leave no field at all.
TEST(FormTextScan, TextInFormsIsFoundWithTheFormMatrixUnlessFormsAreSkipped) {
  const std::string form = gridtest::StreamObject(
      "/Type /XObject /Subtype /Form /BBox [0 0 200 20] /Matrix [1 0 0 1 100 300] /Resources " +
          std::string(formtest::kFormResources),
      "BT /F1 11 Tf 0 0 Td (Name: ____________________) Tj ET");
  // The extra object passed to BuildPdf gets number 4, which the resources have to name for the Do
  // operator to find the form.
  const std::string resources = "<< /XObject << /Fm1 4 0 R >> /Font << /F1 << /Type /Font /Subtype /Type1 "
                                "/BaseFont /Helvetica >> >> >>";
  const auto bytes = gridtest::BuildPdf("/Fm1 Do\n", "0 0 612 792", resources, {form});
  for (uint32_t flags : {0u, 0x04u}) {
    SCOPED_TRACE(flags);
    CFormRun run = formtest::Recognize(bytes, flags);
    ASSERT_TRUE(run.recognizer);
    const auto fields = run.TextFields();
    if (flags & 0x04) {
      EXPECT_TRUE(fields.empty());
      continue;
    }
    ASSERT_EQ(fields.size(), 1u);
    // The text sits at y 0 in the form and the form matrix adds 300. A bottom of 0 would mean that
    // the matrix was not applied.
    EXPECT_FLOAT_EQ(fields[0]->rect.bottom, 300.0f);
    // The word, its colon and the space take about 35 units at size 11, so the underscores start
    // near 135. This shows that the field covers the line and not the label.
    EXPECT_GT(fields[0]->rect.left, 130.0f);
    EXPECT_EQ(fields[0]->name, L"Name");
  }
}

// Both contents put the text at (104, 505) on the page, once directly and once as (4, 505) plus
// the form's shift of 100, so the same queries must give the same answers.
TEST(FormTextQueries, TextInARectangleCountsCharactersByTheirCentresAlsoInForms) {
  // The same line drawn on the page and inside a form moved right by 100.
  const std::string form = gridtest::StreamObject(
      "/Type /XObject /Subtype /Form /BBox [0 0 300 20] /Matrix [1 0 0 1 100 0] /Resources " +
          std::string(formtest::kFormResources),
      "BT /F1 11 Tf 4 505 Td (Telephone number) Tj ET");
  const std::string resources = "<< /XObject << /Fm1 4 0 R >> /Font << /F1 << /Type /Font /Subtype /Type1 "
                                "/BaseFont /Helvetica >> >> >>";
  for (const std::string& content : {std::string("/Fm1 Do\n"), TextAt(104, 505, "Telephone number")}) {
    SCOPED_TRACE(content);
    CFormRun run = formtest::Recognize(gridtest::BuildPdf(content, "0 0 612 792", resources, {form}));
    ASSERT_TRUE(run.recognizer);
    // Two steps in a fixed order: FindSegmentsInRect collects the segments that the query touches,
    // and GetTextInRect then takes from those the characters that lie inside.
    auto textIn = [&](float left, float right) {
      const CPdfiumRect q = CPdfiumRect::FromLRBT(left, right, 500, 520);
      CPdfiumRect overlap;
      CFormFieldRecognizer::SegmentList found;
      run.recognizer->FindSegmentsInRect(q, &overlap, &found);
      CPdfiumWideString text;
      run.recognizer->GetTextInRect(q, found, &text);
      return text.ToStdWString();
    };
    // "Telephone" ends near 152; the space after it centres near 155.
    EXPECT_EQ(textIn(100, 160), L"Telephone");
    // The two queries share the edge at 160. By Helvetica's widths the n of number runs from about
    // 159 to 165 and crosses it; its centre near 162 gives it to this query alone, so no character
    // is lost or counted twice.
    EXPECT_EQ(textIn(160, 300), L"number");
    EXPECT_EQ(textIn(300, 400), L"");
  }
}

// Draws one ruled cell of the given size and checks both lists, so a box that landed in both of
// them would fail.
TEST(FormGridFields, ALoneBoxIsACheckBoxOrATextFieldBySize) {
  struct Case {
    float width, height;
    uint32_t kind;  // 0: nothing
  };
  // The cases lie around the limits, not on them. A little height over width is allowed (12 x
  // 14.5), 12 x 16 is a text field, and 17 x 17 shows that a square shape is not enough when the
  // box is large. At 5 x 5 the cell gives nothing.
  const Case cases[] = {
      {12, 12, kFieldCheckBox}, {12, 14.5f, kFieldCheckBox}, {12, 16, kFieldText},
      {17, 17, kFieldText},     {5, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    CFormRun run = formtest::RecognizeContent(gridtest::RuledTable({100, 100 + c.width}, {500, 500 + c.height}) +
                                              kFarText);
    ASSERT_TRUE(run.recognizer);
    const size_t boxes = run.CheckBoxes().size();
    const size_t texts = run.TextFields().size();
    EXPECT_EQ(boxes, c.kind == kFieldCheckBox ? 1u : 0u);
    EXPECT_EQ(texts, c.kind == kFieldText ? 1u : 0u);
  }
}

// Draws eight cells in one row, 20 high, and expects either one comb over the whole row or no
// field.
TEST(FormGridFields, ARowOfEvenNarrowBoxesIsOneComb) {
  struct Case {
    std::vector<float> widths;
    std::vector<Box> fields;
  };
  // Eight cells of 18 give 100 + 144 = 244 as the right edge. Cells of 31 are too wide for a comb,
  // and one first cell of 24 among cells of 18 breaks the even step; neither row falls back to
  // eight single fields.
  const Case cases[] = {
      {std::vector<float>(8, 18.0f), {{100, 244, 500, 520, 8}}},
      {std::vector<float>(8, 31.0f), {}},
      {{24, 18, 18, 18, 18, 18, 18, 18}, {}},
  };
  for (const Case& c : cases) {
    // Turns widths into column edges, starting at 100: 18 and 18 give 100, 118 and 136.
    std::vector<float> xs = {100};
    for (float w : c.widths) xs.push_back(xs.back() + w);
    SCOPED_TRACE(xs.back());
    CFormRun run = formtest::RecognizeContent(gridtest::RuledTable(xs, {500, 520}) + kFarText);
    ASSERT_TRUE(run.recognizer);
    EXPECT_EQ(Boxes(run.recognizer->textFields), c.fields);
    EXPECT_TRUE(run.CheckBoxes().empty());
  }
}

// Looks at one empty cell, the one right of Bob, and changes nothing but the headers above it, so
// the difference in its label comes from the kind of form the grid was taken for.
TEST(FormGridFields, TableFormFieldsAreLabelledByTheirRowAndColumnHeaders) {
  struct Case {
    const char* what;
    bool fullHeader;
    const wchar_t* label;
  };
  // Without the Age and City headers the grid is a looser form: the Bob
  // cell, with room on its right, is a field of its own, and the empty
  // cell beside it has no label.
  for (const Case& c : {Case{"table form", true, L"Bob Age"}, Case{"looser form", false, L""}}) {
    SCOPED_TRACE(c.what);
    // Three columns and three rows: the headers lie at 540 to 560, Bob at 520 to 540 and Ann at
    // 500 to 520.
    std::string content = gridtest::RuledTable({100, 200, 300, 400}, {500, 520, 540, 560});
    content += TextAt(105, 545, "Name");
    if (c.fullHeader) content += TextAt(205, 545, "Age") + TextAt(305, 545, "City");
    content += TextAt(105, 525, "Bob") + TextAt(105, 505, "Ann");
    CFormRun run = formtest::RecognizeContent(content);
    ASSERT_TRUE(run.recognizer);
    const CRecognizedField* field = nullptr;
    for (const CRecognizedField* f : run.TextFields()) {
      // The cell spans 200 to 300 by 520 to 540, and its field is drawn in by 1 on all four sides.
      // Searching by rectangle keeps the check apart from the other fields, whose number differs
      // between the two cases.
      if (f->rect == CPdfiumRect::FromLRBT(201, 299, 521, 539)) field = f;
    }
    ASSERT_TRUE(field);
    EXPECT_EQ(field->label, c.label);
    // An empty label leaves the generic name; otherwise the name is the label, with the row header
    // before the column header.
    EXPECT_EQ(field->name, *c.label ? c.label : L"TextField");
  }
}

// Covers grids without a full set of headers, where an empty cell looks sideways for its label.
TEST(FormGridFields, EmptyCellsOfALooserFormTakeTheLabelsBesideThem) {
  struct Case {
    const char* what;
    std::string content;
    std::vector<std::wstring> labels;  // of the text fields, left to right and top down
  };
  // Narrow label cells, so that their text leaves no room for input.
  const std::string chain = gridtest::RuledTable({100, 140, 240, 340, 440}, {500, 520}) + TextAt(104, 505, "Name");
  const std::string leftmost =
      gridtest::RuledTable({100, 120, 140, 160, 260}, {500, 520}) + TextAt(104, 505, "A") + TextAt(124, 505, "B") +
      TextAt(144, 505, "C");
  // A label cell two rows high beside two stacked empty cells.
  const std::string spanning = "0 w 100 500 m 230 500 l S 130 520 m 230 520 l S 100 540 m 230 540 l S\n"
                               "100 500 m 100 540 l S 130 500 m 130 540 l S 230 500 m 230 540 l S\n" +
                               TextAt(104, 515, "Tel");
  // In the first row the label carries on across empty cells to the third one. In the second, the
  // empty cell takes A, the leftmost of the text cells, and not its neighbour C. In the third, the
  // rule at y 520 starts at x 130, so the cell of Tel stays whole and serves both empty cells
  // beside it.
  const Case cases[] = {
      {"a label and three empty cells", chain, {L"Name", L"Name", L"Name"}},
      {"three text cells left of an empty one", leftmost, {L"A"}},
      {"a label two rows high", spanning, {L"Tel", L"Tel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CFormRun run = formtest::RecognizeContent(c.content);
    ASSERT_TRUE(run.recognizer);
    // Converted to std::wstring so that the whole vector is compared at once, which checks the
    // number and the order of the fields too.
    std::vector<std::wstring> labels;
    for (const CRecognizedField* f : run.TextFields()) labels.push_back(f->label.ToStdWString());
    EXPECT_EQ(labels, c.labels);
  }
}

// A page with nothing to fill in gives no field: a ruled table whose
// cells all hold text (each with room beside it) and a bare rule are
// plain text; one empty cell makes the same table a form.
TEST(FormGridFields, FilledTablesAndBareRulesOfAPlainPageGiveNoField) {
  struct Case {
    const char* what;
    std::string content;
    bool fields;
  };
  // Three columns by two rows. The letters are short, so each filled cell has plenty of free room,
  // and that room alone must not make a field.
  const std::string grid = gridtest::RuledTable({100, 200, 300, 400}, {500, 520, 540});
  const std::string filled = grid + TextAt(105, 525, "A") + TextAt(205, 525, "B") + TextAt(305, 525, "C") +
                             TextAt(105, 505, "x") + TextAt(205, 505, "y") + TextAt(305, 505, "z");
  const std::string oneEmpty = grid + TextAt(105, 525, "A") + TextAt(205, 525, "B") + TextAt(305, 525, "C") +
                               TextAt(105, 505, "x") + TextAt(205, 505, "y");
  // The bare rule is 200 long, a length that gets a field when AddRulingFields is called directly
  // on a free rule. Here the whole recognition runs, and a page with no other sign of a form must
  // give none.
  const Case cases[] = {
      {"every cell filled", filled, false},
      {"a bare rule", "0 w 100 300 m 300 300 l S\n" + kFarText, false},
      {"one empty cell", oneEmpty, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CFormRun run = formtest::RecognizeContent(c.content);
    ASSERT_TRUE(run.recognizer);
    EXPECT_EQ(!run.TextFields().empty(), c.fields);
    EXPECT_TRUE(run.CheckBoxes().empty());
  }
}

// Takes label and field from one line of text and checks that the wording of the label decides the
// kind. A signature field still sits in the text-field list.
TEST(FormLabels, ALabelOfSignatureMakesASignatureField) {
  struct Case {
    const char* text;
    const wchar_t* name;
    uint32_t kind;
  };
  // The word Signature makes the field one for signing, but Sign does not. The item number and the
  // colon are gone from the names, so cleaning has run by the time the name is set.
  const Case cases[] = {
      {"Signature of applicant: ____________________", L"Signature of applicant", kFieldSignature},
      {"Sign here: ____________________", L"Sign here", kFieldText},
      {"1. Name: ____________________", L"Name", kFieldText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CFormRun run = formtest::RecognizeContent(TextAt(60, 300, c.text));
    ASSERT_TRUE(run.recognizer);
    const auto fields = run.TextFields();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->Kind(), c.kind);
    EXPECT_EQ(fields[0]->name, c.name);
  }
}

// Calls the cleaning step directly on a record, which it changes in place.
TEST(FormLabels, CleaningDropsTrailingMarksAndWhatPrecedesTheLastPunctuation) {
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  };
  // Two cuts work together. In \"1. Name:\" the trailing colon goes, then everything up to the
  // last punctuation left, the full stop, and Name remains. Were the colon still there for the
  // second cut, nothing would follow it. The hyphen of e-mail and the exclamation mark of Total!
  // count for neither cut.
  const Case cases[] = {
      {L"Name:", L"Name"},     {L"1. Name:", L"Name"},   {L"Name ___", L"Name"},
      {L"Town, Zip", L"Zip"},  {L"e-mail", L"e-mail"},   {L"Total!", L"Total!"},
  };
  for (const Case& c : cases) {
    CRecognizedField f;
    f.label = c.in;
    CleanFieldLabel(f);
    EXPECT_EQ(f.label, c.out) << CPdfiumWideString(c.in).ToUTF8().c_str();
  }
}

// Fills the recognizer by hand and runs two steps, so no page, grid or form test has a say in the
// result.
TEST(FormRulingFields, AFreeRuleGetsAFieldUpToTheTextOrRuleAboveIt) {
  struct Case {
    const char* what;
    std::vector<CRulingLine> horizontal;
    std::vector<CRulingLine> vertical;
    std::vector<CPdfiumRect> text;
    std::vector<Box> fields;
  };
  // With nothing above, a field is 20 high. Text lowers the top to its own bottom (112), while a
  // rule lowers it to 1 below itself (115 gives 114). A rule has to be longer than 16. Ticks
  // rising at an even 20 cut 0 to 120 into six cells. With ticks at 20, 40, 50, 80 and 100 the
  // pieces are 20, 20, 10, 30, 20 and 20: equal neighbours join into combs, and the piece of 10
  // gives no field. Ticks that hang below rule the field out.
  const Case cases[] = {
      {"nothing above", {Ruling(0, 200, 100)}, {}, {}, {{0, 200, 100, 120, 1}}},
      {"a text line 12 above", {Ruling(0, 200, 100)}, {}, {CPdfiumRect::FromLRBT(10, 60, 112, 122)},
       {{0, 200, 100, 112, 1}}},
      {"a rule 15 above",
       {Ruling(0, 200, 100), Ruling(-10, 210, 115)},
       {},
       {},
       {{-10, 210, 115, 135, 1}, {0, 200, 100, 114, 1}}},
      {"16 long", {Ruling(0, 16, 100)}, {}, {}, {}},
      {"16.5 long", {Ruling(0, 16.5f, 100)}, {}, {}, {{0, 16.5f, 100, 120, 1}}},
      {"even rising ticks",
       {Ruling(0, 120, 100)},
       {Ruling(100, 120, 20), Ruling(100, 120, 40), Ruling(100, 120, 60), Ruling(100, 120, 80), Ruling(100, 120, 100)},
       {},
       {{0, 120, 100, 120, 6}}},
      {"one tick out of step",
       {Ruling(0, 120, 100)},
       {Ruling(100, 120, 20), Ruling(100, 120, 40), Ruling(100, 120, 50), Ruling(100, 120, 80), Ruling(100, 120, 100)},
       {},
       {{0, 40, 100, 120, 2}, {50, 80, 100, 120, 1}, {80, 120, 100, 120, 2}}},
      {"ticks hanging below", {Ruling(0, 120, 100)}, {Ruling(80, 100, 40), Ruling(80, 100, 80)}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = Bare();
    r->analyzer.horizontalRulings.MutableLines() = c.horizontal;
    r->analyzer.verticalRulings.MutableLines() = c.vertical;
    // The owner lists run parallel to the rulings and need one entry for each; -1 stands for a
    // ruling that belongs to no grid.
    r->analyzer.horizontalOwner.assign(c.horizontal.size(), -1);
    r->analyzer.verticalOwner.assign(c.vertical.size(), -1);
    for (const CPdfiumRect& t : c.text) r->segments.push_back(Segment(t));
    // The text lines are built from the segments, so this comes after the segments are in place
    // and before the step that measures the room above a rule.
    r->BuildTextLines();
    r->AddRulingFields();
    EXPECT_EQ(Boxes(r->textFields), c.fields);
  }
}

// The same measure of free room as for rulings, but on underscore runs, where text standing close
// above means that the line is already filled in.
TEST(FormRulingFields, AnUnderscoreRunGetsAFieldUnlessTextStandsOnIt) {
  struct Case {
    const char* what;
    std::vector<float> runs;  // positions of runs from 100 to 200
    float textBottom;         // 0: no text
    std::vector<Box> fields;
  };
  // A gap of 9 leaves a field 9 high, while 6 is too little and gives none. Of two runs 15 apart
  // the lower field stops at 314, 1 below the upper run, and the upper one gets the full 20.
  const Case cases[] = {
      {"no text", {300}, 0, {{100, 200, 300, 320, 1}}},
      {"text 9 above", {300}, 309, {{100, 200, 300, 309, 1}}},
      {"text 6 above", {300}, 306, {}},
      {"text resting on it", {300}, 304, {}},
      {"two runs 15 apart", {300, 315}, 0, {{100, 200, 315, 335, 1}, {100, 200, 300, 314, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = Bare();
    for (float y : c.runs) r->underscoreRuns.push_back(Ruling(100, 200, y));
    // A bottom of 0 means no text. Otherwise the segment spans 110 to 180, inside the run's 100 to
    // 200, so it does stand over the run.
    if (c.textBottom > 0) {
      r->segments.push_back(Segment(CPdfiumRect::FromLRBT(110, 180, c.textBottom, c.textBottom + 10)));
    }
    r->BuildTextLines();
    r->AddUnderscoreFields();
    EXPECT_EQ(Boxes(r->textFields), c.fields);
  }
}

// First tests the merging step alone on text fields, then the whole of Finish on check boxes.
TEST(FormCombs, EvenBoxesInARowMergeIntoOneComb) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> boxes;  // left, right
    std::vector<Box> fields;
  };
  // A comb reaches from the first left edge to the last right edge with the gaps included, so four
  // boxes of 20 with three gaps of 2 span 86. A box that does not fit ends the run but stays as a
  // field of its own. Gaps may vary a little: 1 and 3 hold together, and the 4 after them does
  // not.
  const Case cases[] = {
      {"four 20 wide, 2 apart", {{0, 20}, {22, 42}, {44, 64}, {66, 86}}, {{0, 86, 500, 520, 4}}},
      {"a fifth 26 wide stops the run",
       {{0, 20}, {22, 42}, {44, 64}, {66, 86}, {88, 114}},
       {{0, 86, 500, 520, 4}, {88, 114, 500, 520, 1}}},
      {"gap 1 then 3 continues, then 4 stops",
       {{0, 12}, {13, 25}, {28, 40}, {44, 56}},
       {{0, 40, 500, 520, 3}, {44, 56, 500, 520, 1}}},
      {"boxes 10 apart", {{0, 12}, {22, 34}, {44, 56}}, {{0, 12, 500, 520, 1}, {22, 34, 500, 520, 1}, {44, 56, 500, 520, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = Bare();
    for (auto [left, right] : c.boxes) r->AddField(Field(kFieldText, left, right, 500, 520));
    r->MergeCombRuns(r->textFields);
    EXPECT_EQ(Boxes(r->textFields), c.fields);
  }
  // Five check boxes in a row become one comb text field, named so.
  auto r = Bare();
  // Boxes of 12 at a step of 13 leave gaps of 1. The fifth runs from 52 to 64, which is the right
  // edge of the comb.
  for (int i = 0; i < 5; ++i) r->AddField(Field(kFieldCheckBox, 13.0f * i, 13.0f * i + 12, 500, 512));
  r->Finish();
  EXPECT_TRUE(CFormRun::Live(r->checkBoxes).empty());
  // The parentheses are needed: without them the preprocessor would split the macro's arguments at
  // the commas inside the braces.
  ASSERT_EQ(Boxes(r->textFields), (std::vector<Box>{{0, 64, 500, 512, 5}}));
  EXPECT_EQ(r->textFields.front().name, L"TextField");
}

// Of two nested fields the inner one is kept. The shared left, right and bottom edges show that
// touching edges count as holding.
TEST(FormFinish, ATextFieldHoldingALaterOneIsDiscarded) {
  auto r = Bare();
  r->AddField(Field(kFieldText, 0, 200, 100, 140));
  // Both records share a row and a left edge, so AddField puts this one behind the larger, which
  // makes it the later one.
  r->AddField(Field(kFieldText, 0, 200, 100, 120));  // edges shared with the first
  r->Finish();
  EXPECT_EQ(Boxes(r->textFields), (std::vector<Box>{{0, 200, 100, 120, 1}}));
}

// The pair in the cell is lower on the page than the other pair, so its number 1 shows that groups
// inside grid cells are numbered before the rest.
TEST(FormRadioGroups, ButtonsInOneGridCellFormTheFirstGroup) {
  // A pair of circle glyphs inside a ruled cell, and a pair side by side
  // outside the grid, higher up the page.
  const std::string circle = "BT /F2 12 Tf 1 0 0 1 %X %Y Tm (m) Tj ET\n";
  // Works on a copy of the template for each call, since replacing uses up the two placeholders.
  auto at = [&](int x, int y) {
    std::string c = circle;
    c.replace(c.find("%X"), 2, std::to_string(x));
    c.replace(c.find("%Y"), 2, std::to_string(y));
    return c;
  };
  CFormRun run = formtest::RecognizeContent(gridtest::RuledTable({100, 300}, {500, 540}) + at(110, 515) +
                                            at(200, 515) + at(110, 700) + at(200, 700) + kFarText);
  ASSERT_TRUE(run.recognizer);
  const auto buttons = run.RadioButtons();
  ASSERT_EQ(buttons.size(), 4u);
  for (const CRecognizedField* b : buttons) {
    // 600 lies between the two pairs, drawn at 515 and 700, and so tells them apart.
    EXPECT_EQ(b->name, b->rect.bottom < 600 ? L"Group_P1_1" : L"Group_P1_2") << b->rect.left << " " << b->rect.bottom;
  }
}

// Calls the grouping step directly with no grid, so that position alone forms the groups.
TEST(FormRadioGroups, ButtonsGroupByColumnThenByRow) {
  auto r = Bare();
  // A column of three 20 apart, and a pair side by side lower down.
  for (float y : {540.0f, 520.0f, 500.0f}) r->AddField(Field(kFieldRadioButton, 100, 112, y, y + 12));
  // The pair shares a row but no column, so it is left over from the pass by column and takes the
  // second number.
  for (float x : {300.0f, 400.0f}) r->AddField(Field(kFieldRadioButton, x, x + 12, 300, 312));
  r->GroupRadioButtons();
  // The left edge tells the groups apart: the three buttons of the column start at 100, the pair
  // at 300 and 400.
  for (const CRecognizedField& b : r->radioButtons) {
    EXPECT_EQ(b.name, b.rect.left == 100 ? L"Group_P1_1" : L"Group_P1_2") << b.rect.left << " " << b.rect.bottom;
  }
}

}  // namespace
