#pragma once

// CssToken: one token of CSS text with the text it stands for.

#include <string>

enum class CssTokenKind {
  kIdent,
  kFunction,  // text: the name, without "("
  kAtKeyword,
  kHash,      // text: the name, without "#"
  kString,    // text: the content, quotes and escapes removed
  kBadString,
  kUrl,
  kBadUrl,
  kDelim,
  kNumber,      // text: the number as written
  kPercentage,  // text: the number and "%"
  kDimension,   // text: the number and its unit as written
  kWhitespace,
  kCdo,
  kCdc,
  kColon,
  kSemicolon,
  kComma,
  kLeftBracket,
  kRightBracket,
  kLeftParen,
  kRightParen,
  kLeftBrace,
  kRightBrace,
  kEnd,
};

struct CssToken {
  CssTokenKind kind = CssTokenKind::kEnd;
  std::string text;
};
