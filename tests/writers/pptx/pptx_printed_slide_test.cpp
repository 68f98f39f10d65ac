// The printed text of a slide built ahead of its ids: its placeholder ids
// are numbered only where they are item ids.

#include "writers/pptx/pptx_printed_slide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct NumberingCase {
  const char* text;
  uint64_t firstId;
  const char* numbered;
};

TEST(PptxPrintedSlide, OnlyPlaceholderIdsOfItemTagsAndTheirNamesAreNumbered) {
  const NumberingCase cases[] = {
      // The slide's own group keeps id 1; items are numbered on from 7.
      {"<p:cNvPr id=\"1\" name=\"\"/>\n<p:cNvPr id=\"1000000000000000000\" name=\"Text Box1000000000000000000\"/>\n"
       "<p:cNvPr id=\"1000000000000000002\" name=\"Image1000000000000000002\" descr=\"x\"/>",
       7, "<p:cNvPr id=\"1\" name=\"\"/>\n<p:cNvPr id=\"7\" name=\"Text Box7\"/>\n"
          "<p:cNvPr id=\"9\" name=\"Image9\" descr=\"x\"/>"},
      // A placeholder's digits in a text or another attribute stay.
      {"<a:t>id=\"1000000000000000000\" Image1000000000000000000</a:t>\n"
       "<a:hlinkClick id=\"1000000000000000000\"/>",
       7, "<a:t>id=\"1000000000000000000\" Image1000000000000000000</a:t>\n<a:hlinkClick id=\"1000000000000000000\"/>"},
      // A name that does not end in the id keeps its text.
      {"<p:cNvPr id=\"1000000000000000001\" name=\"Path\"/>", 20, "<p:cNvPr id=\"21\" name=\"Path\"/>"},
      // Numbers longer than their placeholders.
      {"<p:cNvPr id=\"1000000000000000000\" name=\"Path1000000000000000000\"/>", 18446744073709551000ull,
       "<p:cNvPr id=\"18446744073709551000\" name=\"Path18446744073709551000\"/>"},
      // A cut-off tag at the end.
      {"<p:cNvPr id=\"1000000000000000001", 20, "<p:cNvPr id=\"1000000000000000001"},
  };
  for (const NumberingCase& c : cases) {
    CPptxPrintedSlide slide;
    std::string text(c.text);
    slide.SetText(std::vector<char>(text.begin(), text.end()));
    std::vector<char> numbered = slide.Numbered(c.firstId);
    EXPECT_EQ(std::string(numbered.begin(), numbered.end()), c.numbered) << c.text;
  }
}

}  // namespace
