#pragma once

// ParseCssDeclarationList: the declarations of a CSS declaration list (the
// content of a style attribute), in order. Each value is re-serialised from
// its tokens: numbers, units and identifiers as written, strings without
// quotes, hashes as "#" and the name, functions as the name followed by the
// arguments in parentheses, tokens separated by single blanks, "," and "/"
// with a blank on each side, and a trailing "!important" dropped. A
// declaration without a colon, or with a bad string or url in its value, is
// skipped; at-rules are skipped whole. Property names are kept as written.

#include <string>
#include <string_view>
#include <vector>

struct CssDeclaration {
  std::string name;
  std::string value;
};

std::vector<CssDeclaration> ParseCssDeclarationList(std::string_view text);
