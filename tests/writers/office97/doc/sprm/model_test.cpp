// The modifier model: comparison, list operations, dumps, direct
// construction by the writer, and the dispatcher.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "tests/writers/office97/doc/sprm/sprm_test_helpers.h"
#include "writers/office97/doc/sprm/create_sprm.h"
#include "writers/office97/doc/sprm/generic_sprm.h"
#include "writers/office97/doc/sprm/sprm_classes.h"
#include "writers/office97/doc/sprm/sprm_factories.h"

namespace {

using namespace doc97;
using sprmtest::Bytes;
using sprmtest::DumpText;
using sprmtest::Hex;

// Makes modifiers in two ways, from a code and operand bytes through CreateSprm and directly as
// typed objects whose public value is set, then checks their equality, sizes, dump text and
// operand bytes. CreateSprm hands back an object already parsed, whereas a directly made one holds
// its class's initial value until a test sets it or calls ParseOperand. The list tests depend on
// the single-object rules: EqualSprmLists must agree with Equals, and GetGrpprlSize adds up the
// sizes.
std::shared_ptr<CSprm> Make(uint16_t code, const char* operand) { return CreateSprm({code, Bytes(operand)}); }

TEST(SprmModel, OnlyCharacterModifiersCompareEqual) {
  auto bold = Make(0x0835, "81");
  EXPECT_TRUE(bold->Equals(*Make(0x0835, "81"))) << "different objects, same code and value";
  EXPECT_FALSE(bold->Equals(*Make(0x0835, "01")));
  EXPECT_FALSE(bold->Equals(*Make(0x0836, "81")));
  auto shd = Make(0xCA71, "0a 01 02 03 04 05 06 07 08 09 0a");
  EXPECT_TRUE(shd->Equals(*Make(0xCA71, "0a 01 02 03 04 05 06 07 08 09 0a")));
  EXPECT_FALSE(shd->Equals(*Make(0xCA71, "0a 01 02 03 04 05 06 07 08 09 0b")));
  // The operand bytes are the same and the codes differ, which is enough to make them unequal.
  EXPECT_FALSE(Make(0xCA57, "07 01 02 03 04 05 06 07")->Equals(*Make(0xCA89, "07 01 02 03 04 05 06 07")));
  EXPECT_TRUE(Make(0xCA31, "02 01 02")->Equals(*Make(0xCA31, "02 01 02"))) << "opaque character values compare bytes";
  EXPECT_FALSE(Make(0xCA31, "02 01 02")->Equals(*Make(0xCA31, "02 01 03")));
  auto opaque = Make(0xCA31, "02 01 02");
  for (const auto& itself : {bold, shd, opaque}) EXPECT_TRUE(itself->Equals(*itself)) << "a character modifier with itself";
  for (const char* operand : {"03"}) {
    // Bits 10 to 12 of a code give its family: 0x2403 is a paragraph code, 0x360D a table code
    // ((0x360D >> 10) & 7 is 5), and 0x3009 and 0x3005 are section codes.
    for (uint16_t code : {0x2403, 0x3009, 0x360D, 0x3005}) {
      auto same = Make(code, operand);
      EXPECT_FALSE(same->Equals(*same)) << code << ": not even with itself";
    }
  }
  auto picture = Make(0x6C02, "01 02 03 04");
  EXPECT_FALSE(picture->Equals(*picture));
  auto generic = Make(0x0000, "01");
  EXPECT_FALSE(generic->Equals(*generic));
  EXPECT_FALSE(bold->Equals(*generic));
  // What a list comparison takes for an object met in both lists without
  // calling Equals is what Equals says.
  for (const auto& sprm : {bold, shd, opaque, picture, generic, Make(0x2403, "03"), Make(0x3009, "03")}) {
    // Checked in one direction: a true EqualsItself must be backed by Equals. A wrong true would
    // let a list comparison accept a shared object that Equals rejects.
    if (sprm->EqualsItself()) {
      EXPECT_TRUE(sprm->Equals(*sprm)) << sprm->GetClassCode();
    }
    // The same for the size a size count reads without a call.
    if (sprm->GetFixedSize() != 0) {
      EXPECT_EQ(sprm->GetFixedSize(), sprm->GetSize()) << sprm->GetClassCode();
    }
  }
  EXPECT_EQ(bold->GetFixedSize(), 3u);
  EXPECT_EQ(generic->GetFixedSize(), 0u);
  EXPECT_TRUE(bold->EqualsItself());
  EXPECT_TRUE(EqualSprmLists({bold, shd, opaque}, {bold, shd, opaque}));
  // Both lists hold the very same objects, so sharing a pointer is not enough to make two entries
  // equal.
  EXPECT_FALSE(EqualSprmLists({bold, generic}, {bold, generic})) << "a generic modifier equals nothing";
  EXPECT_FALSE(EqualSprmLists({picture}, {picture}));
}

TEST(SprmModel, ListSizesAndComparison) {
  EXPECT_TRUE(EqualSprmLists({}, {}));
  auto jc = Make(0x2403, "01");
  EXPECT_FALSE(EqualSprmLists({jc}, {jc}));
  auto bold = Make(0x0835, "81"), italic = Make(0x0836, "81");
  EXPECT_TRUE(EqualSprmLists({bold, italic}, {Make(0x0835, "81"), Make(0x0836, "81")}));
  // Entries are compared position by position, so the same modifiers in another order differ.
  EXPECT_FALSE(EqualSprmLists({bold, italic}, {italic, bold}));
  EXPECT_FALSE(EqualSprmLists({bold}, {bold, italic}));
  // The size includes one byte for the count in front of the sprms: 1 for an empty list, and 1 + 3
  // + 6 = 10 below.
  EXPECT_EQ(GetGrpprlSize({}), 1u);
  EXPECT_EQ(GetGrpprlSize({bold, Make(0x6816, "92 66 30 00")}), 10u);
}

TEST(SprmModel, Dumps) {
  EXPECT_EQ(DumpText(*Make(0x0835, "81")), "{PopertyType:Character}\t{CharacterType:sprmCFBold}  {Value: 0x81}");
  EXPECT_EQ(DumpText(*Make(0x2403, "03")), "{PopertyType:Paragraph}\t{ParagraphType:sprmPJc80}  {Value: 0x03}");
  // Values are dumped as their stored bytes, low byte first: the number 1 shows as 0x0100, and
  // 11906 (0x2E82) below as 0x822e.
  EXPECT_EQ(DumpText(*Make(0x5400, "01 00")), "{PopertyType:Table}\t{TableType:sprmTJc90}  {Value: 0x0100}");
  CSprmSXaPage page;
  page.value = 11906;
  EXPECT_EQ(DumpText(page), "{PopertyType:Section}\t{SectionType:sprmSXaPage}  {Value: 0x822e}");
  EXPECT_EQ(DumpText(*Make(0x6C02, "01 02 03 04")), "{PopertyType:Picture}");
  EXPECT_EQ(DumpText(*Make(0x1800, "01")), "{PopertyType:Unknown}") << "an sgc-6 code";
  // The family dumps name codes they have no class for with their fixed word.
  std::ostringstream out;
  // The dump functions are called directly on generic modifiers, so the property type is Unknown
  // as well. The section word is in lower case, unlike the other two, and the expected text
  // depends on that.
  DumpCharacterSprm(*Make(0x0803, "01"), out);
  DumpTableSprm(*Make(0xD606, "00"), out);
  DumpSectionSprm(*Make(0x3002, "01"), out);
  EXPECT_EQ(out.str(),
            "{PopertyType:Unknown}\t{CharacterType:Unknown}{PopertyType:Unknown}\t{TableType:Unknown}"
            "{PopertyType:Unknown}\t{SectionType:unknown}");
  std::ostringstream stream;
  Make(0x6A03, "00 10 00 00")->Dump(stream);
  // Code that prints numbers to the same stream after a Dump has to set std::dec first.
  stream << 255;
  EXPECT_EQ(stream.str().substr(stream.str().size() - 2), "ff") << "the stream is left in hexadecimal mode";
}

TEST(SprmModel, GenericModifiersKeepTheirBytes) {
  // The first three codes belong to no family here; the last three carry a table, a character and
  // a paragraph family number but have no class. The operand length is not held against the code:
  // 0x2404 has spra 1, one byte, and still keeps all six.
  for (uint16_t code : {0x0000, 0x1800, 0x1C00, 0xD606, 0x0803, 0x2404}) {
    auto sprm = Make(code, "05 01 02 03 04 05");
    ASSERT_TRUE(dynamic_cast<CGenericSprm*>(sprm.get())) << code;
    EXPECT_EQ(sprm->GetPropertyType(), kPropertyUnknown);
    EXPECT_EQ(Hex(sprm->GetOperand().operand), "05 01 02 03 04 05");
    EXPECT_EQ(sprm->GetSize(), 8u);
  }
  // 0x6000 has spra 3, a four-byte operand. ParseOperand fills an empty operand with four zeros
  // but refuses one of three bytes.
  CGenericSprm empty(0x6000, {});
  empty.ParseOperand();
  EXPECT_EQ(Hex(empty.GetOperand().operand), "00 00 00 00");
  CGenericSprm wrong(0x6000, Bytes("01 02 03"));
  EXPECT_THROW(wrong.ParseOperand(), std::exception);
  EXPECT_THROW(CreateSprm({0x0835, Bytes("01 02")}), std::exception) << "the factory's exception passes";
}

// The writer makes modifiers without operand bytes and sets their values.
TEST(SprmModel, DirectConstruction) {
  CSprmCFBold bold;
  // The size comes from the class, so it is right before a value is set and without operand bytes.
  EXPECT_EQ(bold.GetSize(), 3u);
  EXPECT_TRUE(bold.GetOperandBytes().empty());
  bold.value = 0x81;
  EXPECT_EQ(Hex(bold.GetOperand().operand), "81");
  CSprmCCv red, redAuto;
  red.value = {0x12, 0x34, 0x56, 0xFF};
  redAuto.value = {0x12, 0x34, 0x56, 0x00};
  EXPECT_EQ(Hex(red.GetOperand().operand), "12 34 56 ff");
  EXPECT_EQ(Hex(redAuto.GetOperand().operand), "12 34 56 00");
  EXPECT_FALSE(red.Equals(redAuto));
  CSprmCDxaSpace space;
  // -20 is 0xFFEC as an unsigned 16-bit value, written low byte first.
  space.value = static_cast<uint16_t>(-20);
  EXPECT_EQ(Hex(space.GetOperand().operand), "ec ff");
  CSprmPDyaLine line;
  line.value = {240, 1};
  EXPECT_EQ(Hex(line.GetOperand().operand), "f0 00 01 00");
  CSprmPDxaLeft left;
  left.value = 720;
  EXPECT_EQ(Hex(left.GetOperand().operand), "d0 02");
  CSprmTTlp tlp;
  tlp.value = {0, 0x04A0};
  EXPECT_EQ(Hex(tlp.GetOperand().operand), "00 00 a0 04");
  CSprmTTableWidth width;
  // The initial value is not all zeros: its first byte is 1.
  EXPECT_EQ(Hex(width.GetOperand().operand), "01 00 00");
  CSprmTCellWidth cell;
  cell.value.itcFirst = 1;
  cell.value.itcLim = 2;
  cell.value.ftsWidth = 3;
  cell.value.wWidth = 1440;
  // The leading 05 comes from the initial value and counts the bytes after it; the test does not
  // set it. 1440 is 0x05A0, written a0 05.
  EXPECT_EQ(Hex(cell.GetOperand().operand), "05 01 02 03 a0 05");
  CSprmTVertMerge merge;
  merge.value.itc = 4;
  merge.value.fVertMerge = 3;
  EXPECT_EQ(Hex(merge.GetOperand().operand), "02 04 03");
  CSprmTSetBrc border;
  EXPECT_EQ(border.value.cb, 11);
  CSprmTDxaCol column;
  column.value = {0, 1, 0xF0};
  EXPECT_EQ(DumpText(column), "{PopertyType:Table}\t{TableType:sprmTDxaCol}  {Value: 0x0001f000}");
  CSprmTPc pc;
  pc.value = 0x90;
  EXPECT_EQ(pc.GetSize(), 3u);
  // A cb of 5 needs six bytes in all and only five are given.
  CSprmTCellWidth parsed(Bytes("05 00 00 01 00"));
  EXPECT_THROW(parsed.ParseOperand(), std::exception);
  EXPECT_EQ(parsed.value, (TableCellWidth{5, 0, 0, 1, 0})) << "a refused operand leaves the value";
}

}  // namespace
