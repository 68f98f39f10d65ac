// Every code the families know, and codes they do not, given operands of
// 0 to 300 bytes: each either throws the standard exception or gives an
// object whose operand, size and dump agree and stay within what it holds.

#include <gtest/gtest.h>

#include <exception>
#include <sstream>
#include <vector>

#include "writers/office97/doc/sprm/create_sprm.h"
#include "writers/office97/doc/sprm/sprm_factories.h"

namespace {

TEST(SprmHostile, OperandsOfEveryLength) {
  std::vector<uint16_t> codes;
  for (uint32_t code = 0; code <= 0xFFFF; ++code) {
    const auto c = static_cast<uint16_t>(code);
    if (doc97::CharacterSprmName(c) || doc97::ParagraphSprmName(c) || doc97::PictureSprmName(c) ||
        doc97::SectionSprmName(c) || doc97::TableSprmName(c)) {
      codes.push_back(c);
    }
  }
  ASSERT_EQ(codes.size(), 322u);
  for (uint16_t extra : {0x0000, 0x1800, 0xD606, 0x6C06, 0x3002, 0xFFFF}) codes.push_back(extra);
  for (uint16_t code : codes) {
    for (size_t length = 0; length <= 300; ++length) {
      doc97::RawSprm raw{code, std::vector<uint8_t>(length, static_cast<uint8_t>(length * 37 + 11))};
      if (!raw.operand.empty()) raw.operand[0] = static_cast<uint8_t>(length - 1);
      std::shared_ptr<doc97::CSprm> sprm;
      doc97::RawSprm back;
      // Refusals are the standard exception: a parse of an operand that
      // does not fit, or the writing of a table definition whose count
      // claims more than 16 bits can hold.
      try {
        sprm = doc97::CreateSprm(raw);
        ASSERT_TRUE(sprm);
        back = sprm->GetOperand();
      } catch (const std::exception&) {
        continue;
      }
      ASSERT_EQ(back.code, code);
      ASSERT_EQ(sprm->GetSize(), 2 + back.operand.size()) << code << " " << length;
      std::ostringstream dump;
      sprm->Dump(dump);
      ASSERT_FALSE(dump.str().empty());
    }
  }
}

}  // namespace
