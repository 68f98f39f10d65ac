#include <gtest/gtest.h>

#include "platform/pdf/codec/ascii85_filter.h"
#include "platform/pdf/codec/ascii_hex_filter.h"
#include "tests/platform/pdf/codec/filter_test_support.h"

namespace {

using filter_test::Bytes;
using filter_test::DecodeBothWays;
using filter_test::Hex;

struct TextCase {
  const char* input;
  std::vector<uint8_t> expected;
  PdfiumFilterError error;
};

TEST(AsciiHexFilter, DecodesTable) {
  const TextCase cases[] = {
      {"48656c6C6f>", Bytes("Hello"), PdfiumFilterError::kNone},
      {" 48 65\r\n6c\t6c 6f >", Bytes("Hello"), PdfiumFilterError::kNone},
      {"414>", Hex("4140"), PdfiumFilterError::kNone},          // odd digit padded with 0
      {"4142", Bytes("AB"), PdfiumFilterError::kNone},           // no end marker
      {"41>42", Bytes("A"), PdfiumFilterError::kNone},           // input after ">" ignored
      {">", {}, PdfiumFilterError::kNone},
      {"00ff>", Hex("00ff"), PdfiumFilterError::kNone},
      {"41x42>", Bytes("A"), PdfiumFilterError::kDamaged},       // keeps what decoded
      {"414x", Bytes("A"), PdfiumFilterError::kDamaged},         // half byte dropped on damage
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.input);
    auto result = DecodeBothWays([] { return std::make_unique<CPdfiumAsciiHexFilter>(); }, Bytes(c.input));
    EXPECT_EQ(result.data, c.expected);
    EXPECT_EQ(result.error, c.error);
  }
}

TEST(Ascii85Filter, DecodesTable) {
  const TextCase cases[] = {
      {"87cURD]i,\"Ebo7~>", Bytes("Hello World"), PdfiumFilterError::kNone},
      {"87cUR D]i,\n\"Ebo7~>", Bytes("Hello World"), PdfiumFilterError::kNone},
      {"87cURD]i,\"Ebo7", Bytes("Hello World"), PdfiumFilterError::kNone},  // no end marker
      {"z~>", Hex("00000000"), PdfiumFilterError::kNone},
      {"zz!!!!!~>", std::vector<uint8_t>(12, 0), PdfiumFilterError::kNone},
      {"s8W-!~>", Hex("ffffffff"), PdfiumFilterError::kNone},
      {"s8W-!~", Hex("ffffffff"), PdfiumFilterError::kNone},  // "~" alone ends the data
      {"!!~>", Hex("00"), PdfiumFilterError::kNone},           // 2 characters give 1 byte
      {"!!!!~>", Hex("000000"), PdfiumFilterError::kNone},     // 4 characters give 3 bytes
      {"~>", {}, PdfiumFilterError::kNone},
      {"s8W-\"~>", {}, PdfiumFilterError::kDamaged},           // above 2^32 - 1
      {"!!!!!!~>", Hex("00000000"), PdfiumFilterError::kDamaged},  // lone final character
      {"!!z!!~>", {}, PdfiumFilterError::kDamaged},            // "z" inside a group
      {"!!!!!v", Hex("00000000"), PdfiumFilterError::kDamaged},   // character out of range
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.input);
    auto result = DecodeBothWays([] { return std::make_unique<CPdfiumAscii85Filter>(); }, Bytes(c.input));
    EXPECT_EQ(result.data, c.expected);
    EXPECT_EQ(result.error, c.error);
  }
}

TEST(Ascii85Filter, DecodesEveryByteValue) {
  // 256 bytes 00..FF, encoded by Python's base64.a85encode.
  const char* encoded =
      R"a85(!!*-'"9eu7#RLhG$k3[W&.oNg'GVB"(`=52*$$(B+<_pR,UFcb-n-Vr/1iJ-0JP==1c70M3&s#]4?Ykm5X@_(6q'R8)a85"
      R"a85(84cEH9MJ8X:f1+h<)lt#=BSg3>[:ZC?t!MSA7]@cBPD3sCi+'.E,fo>FEMbNG^4U^I!pHnJ:W<)KS>/9Ll%"IN/`jY)a85"
      R"a85(OHG]iPa.Q$R$jD4S=Q7DTV8*TUnsrdW2ZetXKAY/Yd(L?['d?O\@K2_]Y2%o^qmn*`5Ta:aN;TJbg"GZd*^:jeCE.%)a85"
      R"a85(f\,!5gtgiEi8N\UjQ5OekiqBum-X60nF?)@o_%qPq"ad`r;HWp)a85"
      "~>";
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  auto result = DecodeBothWays([] { return std::make_unique<CPdfiumAscii85Filter>(); }, Bytes(encoded));
  EXPECT_EQ(result.error, PdfiumFilterError::kNone);
  EXPECT_EQ(result.data, all);
}

}  // namespace
