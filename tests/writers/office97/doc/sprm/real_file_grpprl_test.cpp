// Every CHPX, PAPX and SEPX grpprl of the LibreOffice .doc fixtures, as
// tests/support/office97_check.py decodes them, read as raw sprms and made
// into modifiers: the split agrees with the decoder's, every modifier gives
// back its bytes, and codes no family knows become generic modifiers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "api/byte_vector_stream.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/writers/office97/doc/sprm/sprm_test_helpers.h"
#include "writers/office97/doc/sprm/create_sprm.h"
#include "writers/office97/doc/sprm/generic_sprm.h"
#include "writers/office97/doc/sprm/grpprl.h"
#include "writers/office97/doc/sprm/sprm_factories.h"

namespace {

using namespace doc97;
using sprmtest::Bytes;
using vantrel::testing::SourcePath;

// Lists the grpprls of three fixture documents with the Python decoder, reads the same bytes again
// with ReadGrpprl and compares the two splits as text. Each raw sprm then becomes a modifier that
// must give back its code, operand and size. KnownCode asks the five families for a name, and its
// answer decides whether CreateSprm has to return a CGenericSprm.
bool KnownCode(uint16_t c) {
  return CharacterSprmName(c) || ParagraphSprmName(c) || PictureSprmName(c) || SectionSprmName(c) ||
         TableSprmName(c);
}

// Writes the list in the decoder's notation, for instance "0835:81,4600:0100", with "-" for an
// empty list. The form has to match the tool's output character for character.
std::string Split(const Grpprl& grpprl) {
  std::string text;
  char code[8];
  for (const RawSprm& sprm : grpprl) {
    if (!text.empty()) text += ",";
    std::snprintf(code, sizeof code, "%04x:", sprm.code);
    std::string operand = sprmtest::Hex(sprm.operand);
    operand.erase(std::remove(operand.begin(), operand.end(), ' '), operand.end());
    text += code + operand;
  }
  return text.empty() ? "-" : text;
}

TEST(SprmRealFiles, FixtureGrpprlsRoundTrip) {
  int grpprls = 0, sprms = 0, generic = 0;
  for (const char* name : {"lo-report.doc", "lo-cjk.doc", "lo-landscape.doc"}) {
    SCOPED_TRACE(name);
    // The argument after the script is $0 for the shell, and "$@" passes on the rest one by one,
    // so a path with spaces stays a single argument.
    auto listed = vantrel::testing::RunToolUncached({"sh", "-c", "/usr/bin/python3 \"$@\"", "sh",
                                                     SourcePath("tests/support/office97_check.py"), "grpprls",
                                                     SourcePath(std::string("tests/corpus/office97/") + name)});
    ASSERT_EQ(listed.exitCode, 0);
    std::istringstream lines(listed.output);
    // Each record is three words separated by white space. An empty field must therefore appear as
    // "-", or the following words would move into the wrong variables.
    for (std::string kind, hex, split; lines >> kind >> hex >> split;) {
      ++grpprls;
      const std::vector<uint8_t> bytes = hex == "-" ? std::vector<uint8_t>{} : Bytes(hex);
      auto stream = std::make_shared<CByteVectorStream>(bytes);
      const Grpprl grpprl = ReadGrpprl(stream, static_cast<uint32_t>(bytes.size()));
      EXPECT_EQ(Split(grpprl), split) << kind << " " << hex;
      for (const RawSprm& raw : grpprl) {
        ++sprms;
        std::shared_ptr<CSprm> sprm;
        ASSERT_NO_THROW(sprm = CreateSprm(raw)) << kind << " code " << raw.code;
        const RawSprm back = sprm->GetOperand();
        EXPECT_EQ(back.code, raw.code);
        EXPECT_EQ(back.operand, raw.operand) << kind << " code " << raw.code;
        EXPECT_EQ(sprm->GetSize(), 2 + raw.operand.size());
        const bool isGeneric = dynamic_cast<CGenericSprm*>(sprm.get()) != nullptr;
        EXPECT_EQ(isGeneric, !KnownCode(raw.code)) << raw.code;
        generic += isGeneric;
      }
    }
  }
  // If the tool listed nothing and still exited with 0, the loops above would check nothing; these
  // lower bounds make that a failure.
  EXPECT_GT(grpprls, 20);
  EXPECT_GT(sprms, 100);
  std::printf("%d grpprls, %d sprms, %d generic\n", grpprls, sprms, generic);
}

}  // namespace
