/*
 * Checks what ParseCssDeclarationList makes of style text by joining the parsed declarations into
 * one string and comparing it with the expected one. The well-formed lists show how a value is
 * rebuilt: whitespace is collapsed, commas and slashes are spaced out, quotes and escapes are
 * resolved and !important is dropped. The malformed lists show how much is lost to an error before
 * parsing picks up again.
 */
#include "platform/css/css_declaration_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The brackets make the number and order of declarations visible: "[text-decoration|]" is one
// declaration with an empty value, while "" means there was none.
std::string Joined(const std::vector<CssDeclaration>& declarations) {
  std::string out;
  for (const CssDeclaration& d : declarations) out += "[" + d.name + "|" + d.value + "]";
  return out;
}

struct Case {
  const char* text;
  const char* expected;
};

// What the rich-text style reader receives for each declaration list.
TEST(CssDeclarationList, ValuesAreReserialisedFromTheirTokens) {
  const Case cases[] = {
      {"color: rgb(255, 128, 0); font-weight: 600", "[color|rgb(255 , 128 , 0)][font-weight|600]"},
      {"font-family: Arial, Helvetica", "[font-family|Arial , Helvetica]"},
      {"font-family: 'Times New Roman'", "[font-family|Times New Roman]"},
      {"font:   bold    Optima", "[font|bold Optima]"},
      {"font-size:12pt;color:#FF0000", "[font-size|12pt][color|#FF0000]"},
      {"font-size: 10.5pt", "[font-size|10.5pt]"},
      {"vertical-align: -3pt", "[vertical-align|-3pt]"},
      {"font: 12pt/14pt Arial", "[font|12pt / 14pt Arial]"},
      {"color: red !important", "[color|red]"},
      {"text-decoration: ", "[text-decoration|]"},
      {"width: 50%", "[width|50%]"},
      {"font-family: \"A\\\"B\"", "[font-family|A\"B]"},
      {"font-family: \\41 rial", "[font-family|Arial]"},
      {"Color: red", "[Color|red]"},
      {"a: url(x.png)", "[a|url(x.png)]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Joined(ParseCssDeclarationList(c.text)), c.expected) << c.text;
}

TEST(CssDeclarationList, MalformedPartsAreSkipped) {
  // An unterminated string is kept when the text ends, but a line break inside the quotes discards
  // the declaration up to the next semicolon. A stray closing brace at the start loses the whole
  // list.
  const Case cases[] = {
      {"", ""},
      {";;  ;", ""},
      {"/* note */ color: red /* x */; /* unterminated", "[color|red]"},
      {"color red; font-size: 12pt", "[font-size|12pt]"},
      {"font-family: 'unterminated", "[font-family|unterminated]"},
      {"font-family: 'broken\n; color: blue", "[color|blue]"},
      {"@media print { color: red; } color: green", "[color|green]"},
      {"12pt: x; color: #00FF00", "[color|#00FF00]"},
      {"a: f(x; y); b: 1", "[a|f(x ; y)][b|1]"},
      {"}{ color: red; font-size: 1pt", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Joined(ParseCssDeclarationList(c.text)), c.expected) << c.text;
}

TEST(CssDeclarationList, DeepNestingNeitherRecursesNorHangs) {
  std::string text = "a: " + std::string(200000, '(') + "; b: 2";
  std::vector<CssDeclaration> declarations = ParseCssDeclarationList(text);
  // The parentheses never close, so the semicolon and "b: 2" belong to the value of a and only one
  // declaration results.
  ASSERT_EQ(declarations.size(), 1u);
  EXPECT_EQ(declarations[0].name, "a");
}

}  // namespace
