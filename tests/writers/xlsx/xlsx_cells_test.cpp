// Cells, runs and the cell style table: references, inline strings and
// number cells, font ids, number formats, fills, borders and the written
// style sheet.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/writers/ooxml/xml_test_util.h"
#include "tests/writers/pptx/pptx_test_util.h"
#include "tests/writers/xlsx/xlsx_test_support.h"
#include "writers/ooxml/xml_document.h"
#include "writers/xlsx/cell_reference.h"
#include "writers/xlsx/sml/cell.h"
#include "writers/xlsx/sml/style_sheet.h"
#include "writers/xlsx/xlsx_cell.h"
#include "writers/xlsx/xlsx_cell_styles.h"
#include "writers/xlsx/xlsx_font_table.h"
#include "writers/xlsx/xlsx_workbook.h"

namespace {

using vantrel::testing::PrintToLine;
using pptx_test::Attr;
using pptx_test::ParsedXml;
using vantrel::testing::PrintToString;

// Checks workbook cells and the style sheet they refer to. A cell writes its runs into an
// sml::CCell and can turn into a number cell, while its fonts are collected in a table shared
// through a pointer. The style table hands out an index for each distinct look, and Build then
// writes fonts, fills, borders and formats into the sheet. Styles and fonts must therefore be
// registered before Build, and the document comes first in the fixtures because the elements made
// after it live on it.
struct CellFixture {
  CXmlDocument document;
  std::shared_ptr<CXlsxFontTable> fonts = std::make_shared<CXlsxFontTable>();
  std::shared_ptr<sml::CCell> element = std::make_shared<sml::CCell>(&document);
  CXlsxCell cell{element, fonts};
  std::string Text() const { return PrintToLine(element->GetNode()); }
  // One run of `text` with the run properties the exporter writes.
  void AddRun(const std::wstring& text, float size = 10.5f, uint8_t bold = 0, int32_t underline = 12) {
    auto run = cell.NewRun();
    run->SetFontName(L"Arial");
    run->SetColor(0x10, 0x20, 0x30);
    run->SetBold(bold);
    run->SetItalic(0);
    // Underline 12 is the value that prints as "none". The helper leaves it unset, so such runs
    // have no u element.
    if (underline != 12) run->SetUnderline(underline);
    run->SetFontSize(size);
    run->SetText(text);
  }
};

// Rows and columns count from 1, and letters work as base 26 without a zero: 28 is 1 * 26 + 2, so
// AB; 702 is 26 * 26 + 26, so ZZ; 703 starts AAA. A row or column below 1 gives an empty
// reference.
TEST(XlsxCells, References) {
  struct Case {
    int64_t row, column;
    const char* reference;
  } cases[] = {{1, 1, "A1"}, {10, 28, "AB10"}, {1, 26, "Z1"}, {1, 27, "AA1"}, {1, 52, "AZ1"}, {1, 702, "ZZ1"},
               {1, 703, "AAA1"}, {1048576, 16384, "XFD1048576"}, {0, 5, ""}, {5, 0, ""}, {-1, 3, ""}};
  for (const Case& c : cases) EXPECT_EQ(FormatCellReference(c.row, c.column), c.reference) << c.row << "," << c.column;
  EXPECT_EQ(ColumnWidthFromPoints(50), 10.0);
}

TEST(XlsxCells, ACellIsAnInlineStringUntilItHoldsANumber) {
  CellFixture f;
  EXPECT_EQ(f.Text(), "<c t=\"inlineStr\"/>");
  // Positions count from 0 here, unlike in FormatCellReference: row 9 and column 27 become row 10
  // and column 28, which is AB10.
  f.cell.SetPosition(9, 27);
  f.AddRun(L"12.5");
  EXPECT_EQ(f.cell.GetText(), L"12.5");
  // Turning into a number removes the runs and the t attribute and writes v. The text and font id
  // are read from the runs, so afterwards they are empty and 0.
  f.cell.SetNumber(L"12.5");
  f.cell.SetStyle(3);
  EXPECT_EQ(f.Text(), "<c r=\"AB10\" s=\"3\"><v>12.5</v></c>");
  EXPECT_EQ(f.cell.GetText(), L"");
  EXPECT_EQ(f.cell.GetFontId(), 0u);

  CellFixture empty;
  auto run = empty.cell.NewRun();
  // An empty text is stored as a single space, marked xml:space="preserve" so that readers keep
  // it. The underline is set after the text, yet rPr still prints ahead of t.
  run->SetText(L"");
  run->SetUnderline(12);
  EXPECT_EQ(empty.Text(),
            "<c t=\"inlineStr\"><is><r><rPr><u val=\"none\"/></rPr><t xml:space=\"preserve\"> </t></r></is></c>");
}

// A sign, a leading point and an exponent are accepted, while separators, spaces, names such as
// INF and digits outside ASCII are not. 1e999 has the form of a number but exceeds the range of a
// double.
TEST(XlsxCells, OnlyTextsThatAreNumbersBecomeNumberCells) {
  struct Case {
    const wchar_t* text;
    bool number;
  } cases[] = {{L"73.20", true},  {L"-1000.5", true},  {L"1.5E-07", true}, {L"+5", true},   {L".5", true},
               {L"0.623", true},  {L"1e999", false},   {L"", false},       {L"-", false},   {L"1.2.3", false},
               {L"12-", false},   {L"1,000", false},   {L"INF", false},    {L"NaN", false}, {L"1e", false},
               {L" 1", false},    {L"\u0661", false}};
  for (const Case& c : cases) {
    // The qualified name reaches GoogleTest's printer, which can show a wide string; the
    // unqualified PrintToString in this file prints XML nodes.
    EXPECT_EQ(IsSheetNumber(c.text), c.number) << testing::PrintToString(std::wstring(c.text));
    CellFixture f;
    f.AddRun(L"text");
    // SetNumber tests the text itself: for one that is no number, the cell must keep its type and
    // its run.
    f.cell.SetNumber(c.text);
    EXPECT_EQ(f.Text().find("inlineStr") == std::string::npos, c.number);
    EXPECT_EQ(f.Text().find("<is>") == std::string::npos, c.number);
  }
}

// The text of a cell of several runs is read whole, so that a value in
// several words ("1 1/4") can be classified; the runs stay as written.
TEST(XlsxCells, CellsWithSeveralRunsAreReadWhole) {
  CellFixture f;
  f.AddRun(L"12");
  f.AddRun(L"\n");
  f.AddRun(L"34");
  EXPECT_EQ(f.cell.GetText(), L"12\n34");
  const std::string text = f.Text();
  // The properties follow the order of the helper's setter calls, and a flag of 0 is written as
  // val="0" instead of being left out.
  EXPECT_NE(text.find("<rPr><rFont val=\"Arial\"/><color rgb=\"FF102030\"/><b val=\"0\"/><i val=\"0\"/>"
                      "<sz val=\"10.500000\"/></rPr><t xml:space=\"preserve\">12</t>"),
            std::string::npos)
      << text;
}

TEST(XlsxCells, NumberCellsShareFontIdsOfEqualFonts) {
  auto fonts = std::make_shared<CXlsxFontTable>();
  CXmlDocument document;
  // Every call makes a new cell but uses the same font table, so equal ids show that the table,
  // not the cell, recognises equal fonts.
  auto idOf = [&](float size, uint8_t bold, int32_t underline) {
    CXlsxCell cell(std::make_shared<sml::CCell>(&document), fonts);
    auto run = cell.NewRun();
    run->SetFontName(L"Arial");
    run->SetBold(bold);
    if (underline != 12) run->SetUnderline(underline);
    run->SetFontSize(size);
    run->SetText(L"1");
    return cell.GetFontId();
  };
  // Ids start at 1, because 0 is what a cell without a run reports and is the default font's place
  // in the style sheet.
  EXPECT_EQ(idOf(10, 0, 12), 1u);
  EXPECT_EQ(idOf(10, 0, 12), 1u);
  EXPECT_EQ(idOf(10, 1, 12), 2u);
  // Sizes of 0 or below and above 100 count as 10.
  EXPECT_EQ(idOf(0, 0, 12), 1u);
  EXPECT_EQ(idOf(250, 0, 12), 1u);
  EXPECT_EQ(idOf(10, 0, 13), 3u);
  // Six lookups leave three records. An id is the record's position plus one, so id 3 is
  // Records()[2], the font with underline 13.
  ASSERT_EQ(fonts->Records().size(), 3u);
  EXPECT_EQ(fonts->Records()[2].underline, 13u);
  EXPECT_EQ(fonts->Records()[0].name, L"Arial");
}

// Holds a style table and the sheet it writes to. Built() runs Build, then prints and parses the
// sheet again, so the result is a snapshot: a style registered later is not in it. The node
// pointers a test takes belong to that result, which must be kept while they are used.
struct StyleFixture {
  CXmlDocument document;
  std::shared_ptr<sml::CStyleSheet> sheet = std::make_shared<sml::CStyleSheet>(&document);
  std::shared_ptr<CXlsxFontTable> fonts = std::make_shared<CXlsxFontTable>();
  CXlsxCellStyles styles{sheet, fonts};
  std::unique_ptr<ParsedXml> Built() {
    styles.Build();
    return std::make_unique<ParsedXml>(PrintToString(sheet->GetNode()));
  }
};

// With nothing registered, Build still writes one font, two pattern fills, one border and one cell
// format. They hold the first indexes, so registered looks, fonts and solid fills are numbered
// after them.
TEST(XlsxCellStyles, TheDefaultLookIsTheMinimalStyleSheet) {
  StyleFixture f;
  auto xml = f.Built();
  EXPECT_EQ(PrintToLine(xml->First("styleSheet/fonts")),
            "<fonts><font><name val=\"\xe5\xae\x8b\xe4\xbd\x93\"/><sz val=\"11\"/><scheme val=\"minor\"/>"
            "<family val=\"2\"/><color theme=\"1\"/></font></fonts>");
  EXPECT_EQ(PrintToLine(xml->First("styleSheet/fills")),
            "<fills><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/>"
            "</fill></fills>");
  EXPECT_EQ(xml->All("styleSheet/borders/border").size(), 1u);
  EXPECT_EQ(PrintToLine(xml->First("styleSheet/cellXfs")),
            "<cellXfs><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" applyBorder=\"0\" xfId=\"0\" "
            "applyAlignment=\"0\"/></cellXfs>");
  EXPECT_EQ(PrintToLine(xml->First("styleSheet/cellStyleXfs")),
            "<cellStyleXfs><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>");
  EXPECT_EQ(PrintToLine(xml->First("styleSheet/cellStyles")),
            "<cellStyles><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>");
}

TEST(XlsxCellStyles, EqualLooksShareAnIndexAndNumberFormatsTheirIds) {
  StyleFixture f;
  CellStyle plain;
  CellStyle money = plain;
  money.numberFormatCode = L"$#,##0.00";
  CellStyle percent = plain;
  percent.numberFormatCode = L"0.0%";
  CellStyle filled = plain;
  filled.fillColor = 0xFFFFCC00u;
  // The two filled looks differ in wrap alone, which is enough for an index of their own, 4 and 5,
  // though they share one fill.
  CellStyle filledToo = filled;
  filledToo.wrap = 1;
  // Even an unchanged CellStyle gets index 1 and not the default's 0. Its xf carries alignment
  // settings, as the last check shows, and the default xf has none.
  EXPECT_EQ(f.styles.RegisterStyle(plain), 1);
  EXPECT_EQ(f.styles.RegisterStyle(plain), 1);
  EXPECT_EQ(f.styles.RegisterStyle(money), 2);
  EXPECT_EQ(f.styles.RegisterStyle(percent), 3);
  EXPECT_EQ(f.styles.RegisterStyle(money), 2);
  EXPECT_EQ(f.styles.RegisterStyle(filled), 4);
  EXPECT_EQ(f.styles.RegisterStyle(filledToo), 5);
  auto xml = f.Built();
  std::vector<std::string> formats;
  for (const XmlNodeRecord* format : xml->All("styleSheet/numFmts/numFmt")) {
    formats.push_back(Attr(format, "numFmtId") + " " + Attr(format, "formatCode"));
  }
  // Number formats have their own count, which starts at 164, the first id SpreadsheetML leaves to
  // custom formats. Registering money twice does not use up another id, so percent gets 165.
  EXPECT_EQ(formats, (std::vector<std::string>{"164 $#,##0.00", "165 0.0%"}));
  auto xfs = xml->All("styleSheet/cellXfs/xf");
  // Five distinct looks and the default make six entries, so a style index can be used directly as
  // a position in cellXfs.
  ASSERT_EQ(xfs.size(), 6u);
  EXPECT_EQ(Attr(xfs[2], "numFmtId"), "164");
  EXPECT_EQ(Attr(xfs[3], "numFmtId"), "165");
  // One solid fill for the colour both filled looks use; fills 0 and 1
  // are the pattern fills.
  EXPECT_EQ(Attr(xfs[4], "fillId"), "2");
  EXPECT_EQ(Attr(xfs[5], "fillId"), "2");
  EXPECT_EQ(Attr(xfs[4], "applyFill"), "1");
  EXPECT_EQ(Attr(xml->All("styleSheet/fills/fill/patternFill/fgColor")[0], "rgb"), "FFFFCC00");
  EXPECT_EQ(PrintToLine(xfs[1]),
            "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" applyBorder=\"0\" xfId=\"0\" applyAlignment=\"1\">"
            "<alignment wrapText=\"0\" shrinkToFit=\"0\" horizontal=\"left\" vertical=\"center\"/></xf>");
}

TEST(XlsxCellStyles, The230thNumberFormatIsGeneral) {
  StyleFixture f;
  CellStyle style;
  for (int i = 0; i < 229; ++i) {
    // The number of decimals grows with i, so the codes "0.0", "0.00" and so on are all different
    // and each takes a new id.
    style.numberFormatCode = L"0." + std::wstring(static_cast<size_t>(i + 1), L'0');
    CXlsxCellFormat format = style;
    // GetStyleIndex also writes the chosen number format id back into its argument, which the next
    // line reads. The ids run from 164 to 392.
    f.styles.GetStyleIndex(format);
    EXPECT_EQ(format.numberFormatId, 164 + i);
  }
  style.numberFormatCode = L"#";
  CXlsxCellFormat format = style;
  // The look is new, so it still gets the next index, 230, after 229 earlier ones. Its format id
  // falls back to 0, General.
  EXPECT_EQ(f.styles.GetStyleIndex(format), 230u);
  EXPECT_EQ(format.numberFormatId, 0);
  // Another code past the limit with the same look shares its index.
  style.numberFormatCode = L"##";
  format = style;
  EXPECT_EQ(f.styles.GetStyleIndex(format), 230u);
}

TEST(XlsxCellStyles, BordersAndFonts) {
  StyleFixture f;
  CellStyle boxed;
  // Bit n of the flags switches on borders[n]: 1 | 4 is 5, so bits 0 and 2 select left and top.
  // The entry for the right side is filled in but stays unused.
  boxed.borderFlags = 1 | 4;
  boxed.borders[0] = {1, kCellBorderThick, 0xFF112233u};
  boxed.borders[1] = {1, kCellBorderThin, 0xFF000000u};  // its bit is clear
  boxed.borders[2] = {1, kCellBorderThin, 0xFF445566u};
  CellStyle unboxed = boxed;
  // The border entries stay in the copy, but with no flag set the look has no border: its xf omits
  // borderId and has applyBorder="0".
  unboxed.borderFlags = 0;
  f.styles.RegisterStyle(boxed);
  f.styles.RegisterStyle(unboxed);
  // The output shows the order of the fields: bold, italic, underline, size, colour and name.
  // Sizes are written cut to whole points, 9.75 as 9 and 10.5 as 10, and an empty colour gives a
  // color element without attributes.
  f.fonts->FindOrAdd({1, 0, 12, 9.75f, "FF102030", L"Arial"});
  f.fonts->FindOrAdd({0, 1, 13, 10.5f, "", L"Times"});
  auto xml = f.Built();
  auto borders = xml->All("styleSheet/borders/border");
  // The first border is the sheet's blank one and the second belongs to the boxed look; the
  // unboxed look adds none.
  ASSERT_EQ(borders.size(), 2u);
  EXPECT_EQ(PrintToLine(borders[1]),
            "<border><left style=\"thick\"><color rgb=\"FF112233\"/></left><right/>"
            "<top style=\"thin\"><color rgb=\"FF445566\"/></top><bottom/><diagonal/></border>");
  auto xfs = xml->All("styleSheet/cellXfs/xf");
  EXPECT_EQ(Attr(xfs[1], "borderId"), "1");
  EXPECT_EQ(Attr(xfs[1], "applyBorder"), "1");
  EXPECT_EQ(Attr(xfs[2], "borderId"), "");
  EXPECT_EQ(Attr(xfs[2], "applyBorder"), "0");
  auto fonts = xml->All("styleSheet/fonts/font");
  ASSERT_EQ(fonts.size(), 3u);
  EXPECT_EQ(PrintToLine(fonts[1]),
            "<font><b val=\"1\"/><sz val=\"9\"/><name val=\"Arial\"/><i val=\"0\"/><u val=\"none\"/>"
            "<color rgb=\"FF102030\"/></font>");
  EXPECT_EQ(PrintToLine(fonts[2]),
            "<font><b val=\"0\"/><sz val=\"10\"/><name val=\"Times\"/><i val=\"1\"/><u val=\"single\"/>"
            "<color/></font>");
}

TEST(XlsxCellStyles, TwoWorkbooksListOnlyTheirOwnFonts) {
  auto fontsOf = [](const std::wstring& font) {
    // The workbook is created inside the lambda, so the two calls share no objects. A font carried
    // over from one to the other could come only from state kept outside the workbook.
    xlsx_test::TestWorkbook book(0);
    auto sheet = book.workbook->NewSheet();
    sheet->Begin(1, 0);
    xlsx_test::ScriptCell number;
    number.text = L"42";
    number.font = font;
    xlsx_test::WriteRow(*book.workbook, *sheet, 0, {number});
    book.workbook->EndPage();
    EXPECT_TRUE(book.SaveParts());
    std::vector<std::string> names;
    // The parsed styles are kept in a variable because the records listed by All belong to it and
    // must outlive the loop.
    const auto styles = ParsedXml(book.Part("xl/styles.xml"));
    for (const XmlNodeRecord* name : styles.All("styleSheet/fonts/font/name")) {
      names.push_back(Attr(name, "val"));
    }
    return names;
  };
  EXPECT_EQ(fontsOf(L"Courier").back(), "Courier");
  std::vector<std::string> second = fontsOf(L"Georgia");
  // Two names mean the default font and Georgia. Had Courier leaked in from the first workbook,
  // there would be three.
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[1], "Georgia");
}

}  // namespace
