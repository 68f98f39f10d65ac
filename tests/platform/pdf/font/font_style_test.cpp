// Bold and italic style parts of base font names.

#include <gtest/gtest.h>

#include "platform/pdf/font/pdfium_font_style.h"

namespace {

TEST(FontStyle, StyleSuffixesOfBaseNames) {
  const struct {
    const char* name;
    bool bold;
    bool italic;
  } cases[] = {
      {"Arial,Bold", true, false},         {"Arial-BoldMT", true, false},       {"BoldFace", false, false},
      {"Arial-Black,Italic", false, true}, {"Times-BoldItalic", true, true},    {"Courier-Oblique", false, true},
      {"Foo,BOLD", true, false},           {"Helvetica", false, false},         {"A,b-Bold", true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HasBoldStyleSuffix(c.name), c.bold) << c.name;
    EXPECT_EQ(HasItalicStyleSuffix(c.name), c.italic) << c.name;
  }
}

}  // namespace
