// The renumbering of printed rows' cell style indexes: only the "s"
// attribute of a cell's start tag changes; the same letters in text, in
// other attributes' values or on other elements, and indexes past the map,
// stay as they are.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "writers/xlsx/xlsx_sheet_ahead.h"

namespace {

std::string Renumbered(const std::string& rows, const std::vector<uint32_t>& map) {
  std::vector<char> out{'>'};
  RenumberCellStyles(out, rows, map);
  return std::string(out.begin() + 1, out.end());
}

TEST(RenumberCellStyles, OnlyCellStyleAttributesTakeTheirNewIndex) {
  const std::vector<uint32_t> map{0, 7, 3, 12};
  struct Case {
    const char* rows;
    const char* expected;
  } cases[] = {
      {"\t\t<row r=\"1\">\n\t\t\t<c r=\"A1\" s=\"1\" t=\"inlineStr\"/>\n\t\t\t<c r=\"B1\" s=\"3\"><v>2</v></c>\n\t\t</row>\n",
       "\t\t<row r=\"1\">\n\t\t\t<c r=\"A1\" s=\"7\" t=\"inlineStr\"/>\n\t\t\t<c r=\"B1\" s=\"12\"><v>2</v></c>\n\t\t</row>\n"},
      // 0 stays 0; an index past the map and a value that is no number stay.
      {"<c s=\"0\"/><c s=\"4\"/><c s=\"x\"/><c s=\"\"/>", "<c s=\"0\"/><c s=\"4\"/><c s=\"x\"/><c s=\"\"/>"},
      // Text that reads like the attribute, inside a cell and after a tag.
      {"<c s=\"2\"><is><r><t> s=\"1\" &lt;c s=\"1\"</t></r></is></c> s=\"1\"",
       "<c s=\"3\"><is><r><t> s=\"1\" &lt;c s=\"1\"</t></r></is></c> s=\"1\""},
      // Another attribute's value holding the letters, or a '>' before them.
      {"<c r=\"a s=&quot;1 > s=\" s=\"1\"/>", "<c r=\"a s=&quot;1 > s=\" s=\"7\"/>"},
      // Other elements keep their "s", as does an attribute ending in s.
      {"<row s=\"1\"><cs s=\"1\"/><c ss=\"1\" s=\"2\"/></row>", "<row s=\"1\"><cs s=\"1\"/><c ss=\"1\" s=\"3\"/></row>"},
      // A tag cut short at the end.
      {"<c s=\"1", "<c s=\"1"},
      {"", ""},
  };
  for (const Case& test : cases) EXPECT_EQ(Renumbered(test.rows, map), test.expected) << test.rows;
}

}  // namespace
