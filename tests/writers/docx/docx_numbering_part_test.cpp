// The numbering part: new lists from the nine-level preset with level 0
// fitted to the item, numbered lists that continue, bullet lists that are
// shared, and the level's children in schema order.

#include "writers/docx/docx_numbering_part.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/wml_order_checker.h"
#include "tests/writers/docx/xml_test_text.h"
#include "writers/docx/wml/numbering.h"

namespace {

using vantrel::testing::ChildNames;
using vantrel::testing::PrintedXml;
using Names = std::vector<std::string>;

// The base item for the matching tests: two calls differ in item number and start value alone, so
// a changed field in a test is the reason for a different list. The item number is the one
// printed, the start value belongs to the list.
NumberedListInfo Item(int32_t number, int32_t start = 1) {
  NumberedListInfo info;
  info.fontName = L"SimSun";
  info.fontSize = 21;
  info.characterScale = 90;
  info.characterSpacing = -5;
  info.suffixKind = 2;
  info.numberFormat = 1;
  info.itemNumber = number;
  info.textBefore = L"(";
  info.textAfter = L")";
  info.startValue = start;
  return info;
}

BulletListInfo Bullet(const std::wstring& font) {
  BulletListInfo info;
  info.fontName = font;
  info.fontSize = 21;
  info.suffixKind = 1;
  info.bulletText = L"\u25CF";
  return info;
}

// The index counts w:abstractNum elements from 0 in document order and must be below their number.
// FindChild gives the first w:lvl, which is level 0.
std::string Level0(const CDocxNumberingPart& part, size_t list) {
  auto root = part.GetRoot();
  CXmlNode abstract(root->GetDocument(), root->GetChildren("w:abstractNum")[list]);
  return PrintedXml(abstract.FindChild("w:lvl"));
}

TEST(DocxNumberingPart, ItemsOneToThreeShareAListAndFiveOpensTheNext) {
  struct Step {
    int32_t item, start;
    // An item continues a list when its number follows the last one there. After 3 comes 5, which
    // opens list 2 and is followed by 6; the second 1 follows nothing and opens list 3.
    uint32_t numId;
  } steps[] = {{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {5, 5, 2}, {6, 5, 2}, {1, 1, 3}};
  CDocxNumberingPart part;
  for (const Step& s : steps) {
    EXPECT_EQ(part.AddNumberedList(Item(s.item, s.start)), s.numId) << s.item;
  }
  auto root = part.GetRoot();
  EXPECT_EQ(root->GetChildren("w:abstractNum").size(), 3u);
  CXmlNode second(root->GetDocument(), root->GetChildren("w:num")[1]);
  // The two ids count from different bases: the second list has w:numId 2 but points to abstract
  // list 1.
  EXPECT_EQ(second.GetAttribute("w:numId"), "2");
  EXPECT_EQ(
      CXmlNode(root->GetDocument(), second.FindChild("w:abstractNumId")).GetAttribute("w:val"),
      "1");
  EXPECT_NE(Level0(part, 1).find("<w:start w:val=\"5\"/>"), std::string::npos);

  // Only size, scale, spacing and the third text may differ in a list.
  NumberedListInfo other = Item(7, 5);
  other.fontSize = 40;
  other.thirdText = L"x";
  // Item 7 goes back to list 2, whose last number was 6, although list 3 was opened later. The
  // search therefore covers older lists and not just the newest.
  EXPECT_EQ(part.AddNumberedList(other), 2u);
  NumberedListInfo font = Item(8, 5);
  font.fontName = L"Arial";
  // Number 8 would follow 7 in list 2, but the font name is part of the match, so a fourth list
  // opens.
  EXPECT_EQ(part.AddNumberedList(font), 4u);
  // The split-off list prints the item's own number first.
  EXPECT_NE(Level0(part, 3).find("<w:start w:val=\"8\"/>"), std::string::npos) << Level0(part, 3);
  NumberedListInfo next = Item(9, 5);
  next.fontName = L"Arial";
  // Item 9 has the start value 5 while its list prints from 8. It must still be matched to list 4,
  // so the printed start cannot stand in for the item's start value.
  EXPECT_EQ(part.AddNumberedList(next), 4u);
}

TEST(DocxNumberingPart, LevelZeroIsFittedToTheItem) {
  CDocxNumberingPart part;
  part.AddNumberedList(Item(1));
  // Comparing the whole text also pins the order of the children. Format 1 gives decimal, suffix 2
  // gives tab, and the texts around the number wrap the %1 placeholder. The size 21 is written as
  // it comes, without scaling.
  EXPECT_EQ(Level0(part, 0),
            "<w:lvl w:ilvl=\"0\">\n"
            "\t<w:start w:val=\"1\"/>\n"
            "\t<w:numFmt w:val=\"decimal\"/>\n"
            "\t<w:suff w:val=\"tab\"/>\n"
            "\t<w:lvlText w:val=\"(%1)\"/>\n"
            "\t<w:lvlJc w:val=\"left\"/>\n"
            "\t<w:rPr>\n"
            "\t\t<w:rFonts w:ascii=\"SimSun\" w:cs=\"SimSun\" w:hAnsi=\"SimSun\" "
            "w:eastAsia=\"SimSun\" w:hint=\"default\"/>\n"
            "\t\t<w:spacing w:val=\"-5\"/>\n"
            "\t\t<w:w w:val=\"90\"/>\n"
            "\t\t<w:sz w:val=\"21\"/>\n"
            "\t</w:rPr>\n"
            "</w:lvl>\n");
  NumberedListInfo plain = Item(1);
  // 61 and the suffix 3 below are values without a name in the output: the elements stay, with an
  // empty w:val. A scale of 0, in contrast, drops the w:w element.
  plain.numberFormat = 61;
  plain.textBefore = plain.textAfter = L"";
  plain.characterScale = 0;
  plain.suffixKind = 3;
  plain.fontName = L"Other";
  part.AddNumberedList(plain);
  std::string level = Level0(part, 1);
  EXPECT_NE(level.find("<w:numFmt w:val=\"\"/>"), std::string::npos) << level;
  EXPECT_NE(level.find("<w:suff w:val=\"\"/>"), std::string::npos) << level;
  EXPECT_NE(level.find("<w:lvlText w:val=\"%1\"/>"), std::string::npos) << level;
  // The space after the name keeps the search from matching longer element names that also begin
  // with w:w.
  EXPECT_EQ(level.find("<w:w "), std::string::npos) << level;

  auto root = part.GetRoot();
  CXmlNode list(root->GetDocument(), root->FindChild("w:abstractNum"));
  // Nine levels and one more child make ten.
  EXPECT_EQ(ChildNames(list).size(), 10u);
  CXmlNode last(root->GetDocument(), list.GetChildren("w:lvl")[8]);
  // Fitting level 0 must leave the other levels at the preset. Level 8 keeps its bullet, and its
  // left indent of 3780 is nine times the hanging 420.
  EXPECT_EQ(PrintedXml(last.GetNode()),
            "<w:lvl w:ilvl=\"8\">\n\t<w:start w:val=\"1\"/>\n\t<w:numFmt w:val=\"bullet\"/>\n"
            "\t<w:lvlText w:val=\"\xE2\x80\xA2\"/>\n\t<w:lvlJc w:val=\"left\"/>\n\t<w:pPr>\n"
            "\t\t<w:ind w:left=\"3780\" w:hanging=\"420\"/>\n\t</w:pPr>\n</w:lvl>\n");
  EXPECT_TRUE(vantrel::testing::CheckWmlOrder(PrintedXml(root->GetNode())).empty());
}

TEST(DocxNumberingPart, BulletListsAreSharedByBulletFontAndSuffix) {
  CDocxNumberingPart part;
  EXPECT_EQ(part.AddNumberedList(Item(1)), 1u);
  // Numbered and bullet lists draw from one id sequence, so the first bullet list gets 2 after the
  // numbered list took 1.
  EXPECT_EQ(part.AddBulletList(Bullet(L"SimSun")), 2u);
  BulletListInfo bigger = Bullet(L"SimSun");
  bigger.fontSize = 48;
  // The font size is not part of the match, so 48 instead of 21 still finds list 2.
  EXPECT_EQ(part.AddBulletList(bigger), 2u);
  // The same bullet character in another font can show another glyph, so the font name has to
  // split the lists.
  EXPECT_EQ(part.AddBulletList(Bullet(L"Wingdings")), 3u);
  // Position 1 is the first bullet list, because the numbered list stands at position 0.
  std::string level = Level0(part, 1);
  EXPECT_NE(level.find("<w:numFmt w:val=\"bullet\"/>"), std::string::npos) << level;
  // These bytes are U+25CF in UTF-8. The bullet is the whole level text, with no %1 placeholder.
  EXPECT_NE(level.find("<w:lvlText w:val=\"\xE2\x97\x8F\"/>"), std::string::npos) << level;
  EXPECT_NE(level.find("<w:suff w:val=\"space\"/>"), std::string::npos) << level;
  // The part prints with its namespaces and parses.
  EXPECT_EQ(vantrel::testing::XmllintProblems(PrintedXml(part.GetDocument()->GetNode())), "");
}

}  // namespace
