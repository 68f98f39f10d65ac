// The five families, one table of cases each: a raw sprm through the
// family's factory, and what the object answers.

#include <gtest/gtest.h>

#include <exception>
#include <functional>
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
using sprmtest::Hex;

using Factory = std::function<std::shared_ptr<CSprm>(const RawSprm&)>;

// Feeds raw sprms to the five family factories and compares each answer with a table row. RunCases
// takes a family's factory, its sgc number and its rows; a row's Outcome says whether the factory
// must throw, return null or return an object. For objects it checks the size, the operand written
// back and, where the row asks, the dump text. Checks that don't fit a row follow the table in
// their own test.
enum class Outcome { kObject, kEmpty, kThrows };

// One row, with operands as hex text. The size counts the 2 code bytes and the operand as written
// back, so object rows must state it. The strings are plain pointers: rows built with c_str()
// point into temporaries that live until the RunCases call ends, so moving such a table into a
// variable of its own would leave them dangling.
struct Case {
  uint16_t code;
  const char* operand;
  Outcome outcome = Outcome::kObject;
  uint32_t size = 0;                 // GetSize
  const char* written = nullptr;     // GetOperand's bytes; the operand when null
  const char* dumpValue = nullptr;   // the value part of the dump
  const char* dumpName = nullptr;    // the family part's name
};

// Works through the rows in order, with family, code and operand in the trace, so a failure can be
// matched to its row. Throwing and empty rows finish early; the rest go through the object checks.
void RunCases(const char* family, int sgc, const Factory& factory, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(family) + " code " + std::to_string(c.code) + " operand [" + c.operand + "]");
    const RawSprm raw{c.code, Bytes(c.operand)};
    if (c.outcome == Outcome::kThrows) {
      // Any standard exception will do; the rows don't tell error types apart.
      EXPECT_THROW(factory(raw), std::exception);
      continue;
    }
    std::shared_ptr<CSprm> sprm = factory(raw);
    if (c.outcome == Outcome::kEmpty) {
      EXPECT_FALSE(sprm);
      // Bits 10 to 12 of the code are its family. 0x2835 gives 2, so in the character table it is
      // an unknown code of the right family, and CreateSprm must return a generic object that
      // keeps the operand. 0x0C35 gives 3 and belongs to another family, where CreateSprm may know
      // the code, so the check is skipped.
      if (((c.code >> 10) & 7) == sgc) {
        std::shared_ptr<CSprm> generic = doc97::CreateSprm(raw);
        ASSERT_TRUE(generic);
        EXPECT_EQ(generic->GetPropertyType(), doc97::kPropertyUnknown);
        EXPECT_EQ(Hex(generic->GetOperand().operand), Hex(raw.operand));
      }
      continue;
    }
    ASSERT_TRUE(sprm);
    EXPECT_EQ(sprm->GetSize(), c.size);
    const RawSprm back = sprm->GetOperand();
    EXPECT_EQ(back.code, c.code);
    // Both sides pass through Bytes and Hex, so rows may write their digits with or without
    // spaces.
    EXPECT_EQ(Hex(back.operand), c.written ? Hex(Bytes(c.written)) : Hex(raw.operand));
    // Ties the reported size to the bytes really produced, independently of the number in the row.
    EXPECT_EQ(sprm->GetSize(), 2 + back.operand.size());
    const std::string dump = sprmtest::DumpText(*sprm);
    if (c.dumpValue) {
      EXPECT_NE(dump.find(std::string("  {Value: 0x") + c.dumpValue + "}"), std::string::npos) << dump;
    }
    // The colon and the closing brace pin down the whole name, so sprmCPropRMark90 doesn't pass
    // for sprmCPropRMark.
    if (c.dumpName) {
      EXPECT_NE(dump.find(std::string(":") + c.dumpName + "}"), std::string::npos) << dump;
    }
  }
}

// An empty operand gives zeros, as 0x6A03 shows with four of them, while a partial one (two bytes
// of four) throws, and so does a byte too many (0x0835 with two). Where the first byte is a count,
// it is included in what is written back: 0xCA71 has 0a and ten bytes, 11 in all, and a size of
// 13.
TEST(CharacterSprmFamily, Cases) {
  RunCases("character", 2, doc97::CreateCharacterSprm,
      {{0x0835, "81", Outcome::kObject, 3, nullptr, "81", "sprmCFBold"},
       {0x0835, "", Outcome::kObject, 3, "00", "00"},
       {0x0835, "81 00", Outcome::kThrows},
       {0x2835, "01", Outcome::kEmpty},
       {0x0C35, "01", Outcome::kEmpty},
       {0x0803, "01", Outcome::kEmpty},
       {0x6A03, "00 10 00 00", Outcome::kObject, 6, nullptr, "00100000", "sprmCPicLocation"},
       {0x6A03, "00 10", Outcome::kThrows},
       {0x6A03, "", Outcome::kObject, 6, "00 00 00 00"},
       {0x6816, "92 66 30 00", Outcome::kObject, 6, nullptr, "92663000", "sprmCRsidText"},
       {0x4A30, "0f 00", Outcome::kObject, 4, nullptr, "0f00", "sprmCIstd"},
       {0x2A33, "01", Outcome::kObject, 3, nullptr, nullptr, "sprmCPlain"},
       {0xC81A, "02 aa bb", Outcome::kObject, 5, nullptr, "02aabb", "sprmCFMathPr"},
       {0xC81A, "03 aa bb cc", Outcome::kThrows},
       {0xCA71, "0a 01 02 03 04 05 06 07 08 09 0a", Outcome::kObject, 13, nullptr, "0a0102030405060708090a", "sprmCShd"},
       {0xCA71, "0b 01 02 03 04 05 06 07 08 09 0a 0b", Outcome::kThrows},
       {0xCA57, "07 01 02 03 04 05 06 07", Outcome::kObject, 10, nullptr, nullptr, "sprmCPropRMark90"},
       {0xCA89, "07 01 02 03 04 05 06 07", Outcome::kObject, 10, nullptr, nullptr, "sprmCPropRMark"},
       {0xCA62, std::string(80, '1').c_str(), Outcome::kObject, 42},
       {0x6887, "01 02 03 04", Outcome::kObject, 6, nullptr, "01020304", "sprmCPbiIBullet"},
       {0x2879, "05", Outcome::kObject, 3, nullptr, nullptr, "sprmCLbcCRJ"},
       {0x4A60, "05 00", Outcome::kObject, 4, nullptr, nullptr, "sprmCIcoBi"},
       {0x6865, "", Outcome::kObject, 6, "00 00 00 00"},
       {0x286F, "01", Outcome::kObject, 3, nullptr, "01", "sprmCIdctHint"},
       {0xCA31, "06 00 00 01 00 02 00", Outcome::kObject, 9, nullptr, "06000001000200", "sprmCIstdPermute"},
       {0xCA47, "02 35 08", Outcome::kObject, 5, nullptr, nullptr, "sprmCMajority"}});
}

// Short operands are filled up here instead of refused: 0x6412 with f0 00 is written back as f0 00
// 00 00, and 0xC64D with a lone count byte gets ten zeros after it. An empty 0xC645 becomes 129
// zero bytes, size 131, but an empty 0xC666 stays empty, so its size is just the 2 code bytes.
TEST(ParagraphSprmFamily, Cases) {
  RunCases("paragraph", 1, doc97::CreateParagraphSprm,
      {{0x2403, "03", Outcome::kObject, 3, nullptr, "03", "sprmPJc80"},
       {0x2403, "", Outcome::kObject, 3, "00"},
       {0x4600, "01 00", Outcome::kObject, 4, nullptr, "0100", "sprmPIstd"},
       {0x840F, "1c 02", Outcome::kObject, 4, nullptr, "1c02", "sprmPDxaLeft80"},
       {0x6412, "f0 00 01 00", Outcome::kObject, 6, nullptr, "f0000100", "sprmPDyaLine"},
       {0x6412, "f0 00", Outcome::kObject, 6, "f0 00 00 00"},
       {0x8418, "00 ff", Outcome::kObject, 4, nullptr, "00ff", "sprmPDxaAbs"},
       {0x2404, "01", Outcome::kEmpty},
       {0x4612, "01 00", Outcome::kEmpty},
       {0x0835, "01", Outcome::kEmpty},
       {0x261B, "90", Outcome::kObject, 3, nullptr, "90", "sprmPPc"},
       {0x2423, "02", Outcome::kObject, 3, nullptr, nullptr, "sprmPWr"},
       {0x6649, "01 00 00 00", Outcome::kObject, 6, nullptr, "01000000", "sprmPItap"},
       {0x4439, "01 00", Outcome::kObject, 4, nullptr, nullptr, "sprmPWAlignFont"},
       {0xC64E, "08 01 02 03 04 05 06 07 08", Outcome::kObject, 11, nullptr, nullptr, "sprmPBrcTop"},
       {0xC64D, "0a", Outcome::kObject, 13, "0a 00 00 00 00 00 00 00 00 00 00"},
       {0xC66F, "", Outcome::kObject, 10, "00 00 00 00 00 00 00 00"},
       // Longer than the value: the first bytes count, nothing is overrun.
       {0xC64E, "0c 01 02 03 04 05 06 07 08 09 0a 0b 0c", Outcome::kObject, 11, "0c 01 02 03 04 05 06 07 08"},
       {0xC669, "03 01 02 03", Outcome::kObject, 6, nullptr, "03010203", "sprmPIstdListPermute"},
       {0xC645, "", Outcome::kObject, 131, std::string(258, '0').c_str()},
       {0xC615, "03 01 10 00", Outcome::kObject, 6, nullptr, "03011000", "sprmPChgTabs"},
       {0xC666, "", Outcome::kObject, 2, "", nullptr, "sprmPCnf"}});
}

// A short operand is filled with zeros, as 0x6C02 shows. The rows give no dump value or name
// because a picture sprm's dump has neither.
TEST(PictureSprmFamily, Cases) {
  RunCases("picture", 3, doc97::CreatePictureSprm,
      {{0xCE08, "08 01 02 03 04 05 06 07 08", Outcome::kObject, 11},
       {0x6C02, "01 02", Outcome::kObject, 6, "01 02 00 00"},
       {0x6C05, "01 02 03 04", Outcome::kObject, 6},
       {0x6C06, "01 02 03 04", Outcome::kEmpty},
       {0xCE0C, "01 00", Outcome::kEmpty}});
  // The dump is compared as a whole, which proves that nothing follows the property type.
  auto picture = doc97::CreatePictureSprm({0xCE0B, Bytes("08 00 00 00 00 00 00 00 00")});
  EXPECT_EQ(sprmtest::DumpText(*picture), "{PopertyType:Picture}");
}

// Lengths are strict apart from the empty operand: 0x3009 refuses a second byte and 0xF203 refuses
// two bytes of three. 0xD234 needs its count byte 08 in front, so the same eight bytes without it
// throw.
TEST(SectionSprmFamily, Cases) {
  RunCases("section", 4, doc97::CreateSectionSprm,
      {{0x3009, "02", Outcome::kObject, 3, nullptr, "02", "sprmSBkc"},
       {0x3009, "02 00", Outcome::kThrows},
       {0x3009, "", Outcome::kObject, 3, "00"},
       {0x3002, "01", Outcome::kEmpty},
       {0x0835, "01", Outcome::kEmpty},
       {0xD234, "08 01 02 03 04 05 06 07 08", Outcome::kObject, 11, nullptr, nullptr, "sprmSBrcTop"},
       {0xD234, "01 02 03 04 05 06 07 08", Outcome::kThrows},
       {0xF203, "02 d0 02", Outcome::kObject, 5, nullptr, "02d002", "sprmSDxaColWidth"},
       {0xF203, "02 d0", Outcome::kThrows},
       {0x7044, "01 00 00 00", Outcome::kObject, 6, nullptr, nullptr, "sprmSPgnStart"},
       {0x501C, "01 00", Outcome::kObject, 4, nullptr, nullptr, "sprmSPgnStart97"},
       {0x703A, "92 66 30 00", Outcome::kObject, 6, nullptr, "92663000", "sprmSRsid"},
       {0xD243, "07 01 02 03 04 05 06 07", Outcome::kObject, 10, nullptr, nullptr, "sprmSPropRMark"}});
  // An object made without the factory has no operand yet; parsing it must not throw and leaves
  // column 0.
  doc97::CSprmSDxaColWidth width;
  ASSERT_NO_THROW(width.ParseOperand());
  EXPECT_EQ(width.value.iCol, 0);
  auto column = doc97::CreateSectionSprm({0xF203, Bytes("02 d0 02")});
  // The first byte is the column, the next two its width in little-endian order: d0 02 is 0x02D0,
  // or 720. The cast relies on the factory returning this class for 0xF203.
  EXPECT_EQ(static_cast<doc97::CSprmSDxaColWidth&>(*column).value, (doc97::ColumnDistance{2, 720}));
}

TEST(TableSprmFamily, Cases) {
  // The count of a table definition is one more than the bytes after it.
  const std::string tdef = "1a 00 01 00 00 d0 02" + std::string(40, '5');
  // Defaults are not zero throughout: an empty 0xF614 gives 01 00 00, and an empty 0xD62D has ff
  // at two places. Lists work in whole items. For 0xD670 an item is 10 bytes, so a count of 15 is
  // cut to 0a, while a count of 20 with 15 bytes present is filled up from the default item.
  // 0xD61A has items of 4 bytes: it refuses a count of 6 and fills a missing second item with 00
  // 00 00 ff. 0xD609 refuses an odd count.
  RunCases("table", 5, doc97::CreateTableSprm,
      {{0x5400, "01 00", Outcome::kObject, 4, nullptr, "0100", "sprmTJc90"},
       {0x5400, "01 00 00", Outcome::kThrows},
       {0x5400, "", Outcome::kObject, 4, "00 00"},
       {0xD606, "00", Outcome::kEmpty},
       {0x3400, "01", Outcome::kEmpty},
       {0x2400, "01", Outcome::kEmpty},
       {0xF614, "", Outcome::kObject, 5, "01 00 00"},
       {0xF617, "", Outcome::kObject, 5, "01 00 00"},
       {0xF618, "", Outcome::kObject, 5, "01 00 00"},
       {0xD613, "", Outcome::kObject, 51, ("30" + std::string(96, '0')).c_str()},
       {0xD605, "", Outcome::kObject, 27, std::string(50, '0').c_str()},
       {0xD605, ("07" + std::string(48, '1')).c_str(), Outcome::kObject, 27},
       {0xD62D, "", Outcome::kObject, 15, "00 00 00 00 00 00 ff 00 00 00 ff 00 00"},
       {0xD47F, "", Outcome::kObject, 11, "08 00 00 00 00 00 00 00 00"},
       {0xD687, "", Outcome::kObject, 11, "08 00 00 00 00 00 00 00 00"},
       {0xD620, "", Outcome::kObject, 10, "00 00 00 00 00 00 00 00"},
       {0xD667, "", Outcome::kObject, 10, "00 00 00 00 00 00 00 00"},
       {0xD62B, "", Outcome::kObject, 5, "02 00 00"},
       {0xD635, "", Outcome::kObject, 8, "05 00 00 01 00 00"},
       {0xD632, "06 01 02 03 04 05", Outcome::kThrows},
       {0xD632, "09 01 02 03 04 05 06", Outcome::kObject, 9},
       {0xD62F, "07 01 02 03 04 05 06 07 08 09 0a 0b", Outcome::kObject, 14},
       {0x7469, "01 02 03 04", Outcome::kObject, 6, nullptr, "01020304", "sprmTIpgp"},
       // Variable operands.
       {0xD608, tdef.c_str(), Outcome::kObject, 29},
       {0xD608, ("1c 00 01 00 00 d0 02" + std::string(40, '5') + "aa bb").c_str(), Outcome::kObject, 31},
       {0xD608, (tdef + "00").c_str(), Outcome::kThrows},
       {0xD608, "00 00", Outcome::kObject, 4},
       {0xD609, "04 01 02 03 04", Outcome::kObject, 7},
       {0xD609, "03 01 02 03", Outcome::kThrows},
       {0xD609, "04 01 02", Outcome::kObject, 7, "04 01 02 00 00"},
       {0xD61A, "08 01 02 03 04 05 06 07 08", Outcome::kObject, 11},
       {0xD61A, "08 01 02 03 04", Outcome::kObject, 11, "08 01 02 03 04 00 00 00 ff"},
       {0xD61A, "06 01 02 03 04 05 06", Outcome::kThrows},
       {0xD612, ("14" + std::string(40, '7')).c_str(), Outcome::kObject, 23},
       {0xD612, ("0f" + std::string(30, '7')).c_str(), Outcome::kThrows},
       {0xD612, "05 01 02 03 04 05", Outcome::kThrows},
       {0xD612, "00", Outcome::kObject, 3},
       {0xD670, ("0f" + std::string(20, '7')).c_str(), Outcome::kObject, 13, ("0a" + std::string(20, '7')).c_str()},
       {0xD670, ("14" + std::string(30, '7')).c_str(), Outcome::kObject, 23,
        ("14" + std::string(30, '7') + "00 00 ff 00 00").c_str()},
       {0xD662, "03 01 02 03", Outcome::kObject, 6},
       {0xD662, "03 01", Outcome::kObject, 6, "03 01 00 00"},
       {0xD662, "03 01 02 03 04", Outcome::kThrows},
       {0xD66A, "03 01 02 03", Outcome::kObject, 6}});
}

}  // namespace
