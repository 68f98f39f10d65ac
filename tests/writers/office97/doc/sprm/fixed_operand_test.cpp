// The operand bytes a fixed-size class writes in place, against the
// bytes its GetOperand gives: the save writes the former.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/writers/office97/doc/sprm/sprm_test_helpers.h"
#include "writers/office97/doc/sprm/generic_sprm.h"
#include "writers/office97/doc/sprm/sprm_classes.h"
#include "writers/office97/doc/sprm/sprm_factories.h"

namespace {

using doc97::CSprm;
using doc97::RawSprm;
using sprmtest::Bytes;

void ExpectWrittenAsGetOperandGives(CSprm& sprm, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_TRUE(sprm.HasFixedOperand());
  std::vector<uint8_t> written(sprm.GetFixedSize() - 2u + 3u, 0xEE);
  sprm.WriteFixedOperand(written.data());
  const RawSprm raw = sprm.GetOperand();
  EXPECT_EQ(raw.code, sprm.GetRawCode());
  ASSERT_EQ(raw.operand.size() + 2u, sprm.GetFixedSize());
  EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end() - 3), raw.operand);
  EXPECT_EQ(std::vector<uint8_t>(written.end() - 3, written.end()), (std::vector<uint8_t>(3, 0xEE)))
      << "written past the operand";
}

TEST(FixedOperand, ValuesSetInPlaceAreWrittenAsGetOperandGivesThem) {
  doc97::CSprmCFRMarkDel bold;  // uint8_t
  bold.value = 0x81;
  ExpectWrittenAsGetOperandGives(bold, "uint8_t");
  doc97::CSprmCIbstRMark mark;  // uint16_t
  mark.value = 0xBEEF;
  ExpectWrittenAsGetOperandGives(mark, "uint16_t");
  doc97::CSprmPDxaAbs abs;  // int16_t
  abs.value = -1234;
  ExpectWrittenAsGetOperandGives(abs, "int16_t");
  doc97::CSprmCPicLocation location;  // uint32_t
  location.value = 0x01020304;
  ExpectWrittenAsGetOperandGives(location, "uint32_t");
  doc97::CSprmPDyaLine line;  // Lspd
  line.value = {-240, 1};
  ExpectWrittenAsGetOperandGives(line, "Lspd");
  doc97::CSprmCDttmRMark date;  // SprmBlock<4>
  date.value.bytes = {9, 8, 7, 6};
  ExpectWrittenAsGetOperandGives(date, "SprmBlock<4>");
  doc97::CSprmSDxaColWidth width;  // ColumnDistance
  width.value = {3, 0x1234};
  ExpectWrittenAsGetOperandGives(width, "ColumnDistance");
  // A value set again after a GetOperand: the new value goes out.
  location.value = 7;
  ExpectWrittenAsGetOperandGives(location, "uint32_t set again");
}

TEST(FixedOperand, ParsedObjectsAndShortParagraphOperands) {
  // A paragraph operand shorter than its value keeps the value's other
  // bytes (the initial ones), which both forms write.
  const std::vector<std::pair<std::shared_ptr<CSprm>, const char*>> parsed = {
      {doc97::CreateCharacterSprm(RawSprm{0x4804, Bytes("34 12")}), "character, exact"},
      {doc97::CreateParagraphSprm(RawSprm{0x6412, Bytes("f0 00 01 00")}), "paragraph, whole"},
      {doc97::CreateParagraphSprm(RawSprm{0x6412, Bytes("f0")}), "paragraph, one byte of four"},
      {doc97::CreateSectionSprm(RawSprm{0xF203, Bytes("02 40 01")}), "section"},
  };
  for (const auto& [sprm, what] : parsed) {
    ASSERT_TRUE(sprm) << what;
    ExpectWrittenAsGetOperandGives(*sprm, what);
  }
}

TEST(FixedOperand, OtherClassesAreAskedForTheirOperand) {
  doc97::CSprmCIstdPermute opaque;
  doc97::CSprmTDefTable table;
  doc97::CGenericSprm generic(0x1234, {1, 2});
  EXPECT_FALSE(opaque.HasFixedOperand());
  EXPECT_FALSE(table.HasFixedOperand());
  EXPECT_FALSE(generic.HasFixedOperand());
}

}  // namespace
