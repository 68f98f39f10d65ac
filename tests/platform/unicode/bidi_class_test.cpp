// Bidirectional classes against unicode-data's DerivedBidiClass.txt (the
// Unicode 15.0 data that ICU 72 is built from), for every code point.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/unicode/bidi_class.h"

namespace {

using unicode::BidiClass;

// Class numbers by short and long property value name.
const std::map<std::string, int>& ClassNumbers() {
  static const std::map<std::string, int> numbers = {
      {"L", 0},    {"Left_To_Right", 0},     {"R", 1},   {"Right_To_Left", 1},  {"EN", 2},
      {"European_Number", 2},                {"ES", 3},  {"European_Separator", 3},
      {"ET", 4},   {"European_Terminator", 4},           {"AN", 5},   {"Arabic_Number", 5},
      {"CS", 6},   {"Common_Separator", 6},  {"B", 7},   {"Paragraph_Separator", 7},
      {"S", 8},    {"Segment_Separator", 8}, {"WS", 9},  {"White_Space", 9},    {"ON", 10},
      {"Other_Neutral", 10},                 {"LRE", 11}, {"LRO", 12}, {"AL", 13}, {"Arabic_Letter", 13},
      {"RLE", 14}, {"RLO", 15}, {"PDF", 16}, {"NSM", 17}, {"Nonspacing_Mark", 17}, {"BN", 18},
      {"Boundary_Neutral", 18}, {"FSI", 19}, {"LRI", 20}, {"RLI", 21}, {"PDI", 22},
  };
  return numbers;
}

std::string Trim(const std::string& text) {
  size_t a = text.find_first_not_of(' ');
  size_t b = text.find_last_not_of(' ');
  return a == std::string::npos ? "" : text.substr(a, b - a + 1);
}

// Applies "first..last ; Value" to the classes.
void ApplyRange(const std::string& entry, std::vector<int>& classes) {
  size_t semi = entry.find(';');
  if (semi == std::string::npos) return;
  std::string range = Trim(entry.substr(0, semi));
  std::string value = Trim(entry.substr(semi + 1));
  size_t dots = range.find("..");
  uint32_t first = std::stoul(range.substr(0, dots), nullptr, 16);
  uint32_t last = dots == std::string::npos ? first : std::stoul(range.substr(dots + 2), nullptr, 16);
  auto it = ClassNumbers().find(value);
  ASSERT_NE(it, ClassNumbers().end()) << value;
  for (uint32_t c = first; c <= last; ++c) classes[c] = it->second;
}

TEST(BidiClassTest, EveryCodePointMatchesDerivedBidiClass) {
  std::ifstream in("/usr/share/unicode/extracted/DerivedBidiClass.txt");
  ASSERT_TRUE(in) << "unicode-data is not installed";
  std::vector<int> classes(0x110000, 0);
  std::string line;
  std::vector<std::string> explicitRanges;
  while (std::getline(in, line)) {
    const std::string missing = "# @missing:";
    if (line.rfind(missing, 0) == 0) {
      ApplyRange(line.substr(missing.size()), classes);
      continue;
    }
    std::string data = Trim(line.substr(0, line.find('#')));
    if (!data.empty()) explicitRanges.push_back(data);
  }
  for (const std::string& range : explicitRanges) ApplyRange(range, classes);
  int mismatches = 0;
  for (uint32_t c = 0; c < classes.size() && mismatches < 10; ++c) {
    if (BidiClass(c) != classes[c]) {
      ++mismatches;
      ADD_FAILURE() << std::hex << "U+" << c << ": " << int(BidiClass(c)) << " expected " << classes[c];
    }
  }
}

TEST(BidiClassTest, StrongClassesAndValuesPastTheCodeSpace) {
  struct Case {
    uint32_t c;
    bool left;
    bool right;
  };
  const Case cases[] = {
      {'A', true, false},     {0x05D0, false, true}, {0x0627, false, true}, {'1', false, false},
      {0x0660, false, false}, {' ', false, false},   {0x202E, false, false}, {0x4E00, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unicode::IsStrongLeftToRight(c.c), c.left) << std::hex << c.c;
    EXPECT_EQ(unicode::IsStrongRightToLeft(c.c), c.right) << std::hex << c.c;
  }
  EXPECT_EQ(BidiClass(0x110000), unicode::kBidiLeftToRight);
  EXPECT_EQ(BidiClass(0xFFFFFFFF), BidiClass(0x110000));
}

}  // namespace
