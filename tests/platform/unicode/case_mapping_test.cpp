// Simple case mapping against unicode-data's UnicodeData.txt (fields 12
// and 13, the simple uppercase and lowercase mappings), for every listed
// code point, whatever the host's locale.

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/unicode/case_mapping.h"

namespace {

using unicode::SimpleLower;
using unicode::SimpleUpper;

TEST(CaseMapping, EveryListedCodePointMapsAsUnicodeDataSays) {
  std::ifstream data("/usr/share/unicode/UnicodeData.txt");
  ASSERT_TRUE(data) << "unicode-data is not installed";
  std::string line;
  size_t checked = 0;
  while (std::getline(data, line)) {
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, ';');) fields.push_back(field);
    if (fields.size() < 14) fields.resize(14);
    const uint32_t code = std::stoul(fields[0], nullptr, 16);
    const uint32_t upper = fields[12].empty() ? code : std::stoul(fields[12], nullptr, 16);
    const uint32_t lower = fields[13].empty() ? code : std::stoul(fields[13], nullptr, 16);
    ASSERT_EQ(SimpleUpper(code), upper) << std::hex << code;
    ASSERT_EQ(SimpleLower(code), lower) << std::hex << code;
    ++checked;
  }
  EXPECT_GT(checked, 30000u);
}

TEST(CaseMapping, DoesNotDependOnTheLocaleAndLeavesNonCodePointsAlone) {
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(SimpleUpper(0xE9), 0xC9u);   // é
  EXPECT_EQ(SimpleLower(0x416), 0x436u);  // Ж
  EXPECT_EQ(SimpleUpper(0x110000), 0x110000u);
  EXPECT_EQ(SimpleLower(0xFFFFFFFF), 0xFFFFFFFFu);
}

}  // namespace
