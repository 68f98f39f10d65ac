#include "platform/css/css_declaration_parser.h"

#include "platform/css/css_tokenizer.h"

namespace {

using Tokens = std::vector<CssToken>;

bool IsOpen(CssTokenKind kind) {
  return kind == CssTokenKind::kFunction || kind == CssTokenKind::kLeftParen ||
         kind == CssTokenKind::kLeftBracket || kind == CssTokenKind::kLeftBrace;
}

bool IsClose(CssTokenKind kind) {
  return kind == CssTokenKind::kRightParen || kind == CssTokenKind::kRightBracket ||
         kind == CssTokenKind::kRightBrace;
}

bool EqualsIgnoringCase(const std::string& text, const char* lower) {
  size_t i = 0;
  for (; lower[i] != '\0'; ++i) {
    if (i >= text.size()) return false;
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != lower[i]) return false;
  }
  return i == text.size();
}

// The index behind the component that starts at `i` up to the next ";" at
// nesting depth 0 (or the end). An at-rule also ends after its {} block.
size_t SkipToSemicolon(const Tokens& tokens, size_t i, bool endAfterBlock) {
  size_t depth = 0;
  for (; i < tokens.size(); ++i) {
    CssTokenKind kind = tokens[i].kind;
    if (kind == CssTokenKind::kEnd) return i;
    if (depth == 0 && kind == CssTokenKind::kSemicolon) return i;
    if (IsOpen(kind)) {
      ++depth;
    } else if (IsClose(kind) && depth > 0) {
      --depth;
      if (depth == 0 && endAfterBlock && kind == CssTokenKind::kRightBrace) return i + 1;
    }
  }
  return i;
}

std::string Serialise(const Tokens& tokens, size_t begin, size_t end) {
  std::string out;
  bool needBlank = false;
  auto piece = [&](const std::string& text) {
    if (needBlank) out.push_back(' ');
    out += text;
    needBlank = true;
  };
  for (size_t i = begin; i < end; ++i) {
    const CssToken& token = tokens[i];
    switch (token.kind) {
      case CssTokenKind::kWhitespace:
        break;
      case CssTokenKind::kFunction:
        piece(token.text + "(");
        needBlank = false;
        break;
      case CssTokenKind::kLeftParen:
      case CssTokenKind::kLeftBracket:
      case CssTokenKind::kLeftBrace:
        piece(token.text);
        needBlank = false;
        break;
      case CssTokenKind::kRightParen:
      case CssTokenKind::kRightBracket:
      case CssTokenKind::kRightBrace:
        out += token.text;
        needBlank = true;
        break;
      case CssTokenKind::kComma:
        piece(",");
        break;
      case CssTokenKind::kHash:
        piece("#" + token.text);
        break;
      case CssTokenKind::kUrl:
        piece("url(" + token.text + ")");
        break;
      case CssTokenKind::kAtKeyword:
        piece("@" + token.text);
        break;
      default:
        piece(token.text);
        break;
    }
  }
  return out;
}

// Adds the declaration held by tokens[begin, end) (an identifier first)
// when it is well formed.
void AddDeclaration(const Tokens& tokens, size_t begin, size_t end, std::vector<CssDeclaration>* out) {
  size_t i = begin + 1;
  while (i < end && tokens[i].kind == CssTokenKind::kWhitespace) ++i;
  if (i >= end || tokens[i].kind != CssTokenKind::kColon) return;
  size_t valueBegin = i + 1;
  size_t valueEnd = end;
  while (valueEnd > valueBegin && tokens[valueEnd - 1].kind == CssTokenKind::kWhitespace) --valueEnd;
  // A trailing "!important" is dropped.
  if (valueEnd > valueBegin && tokens[valueEnd - 1].kind == CssTokenKind::kIdent &&
      EqualsIgnoringCase(tokens[valueEnd - 1].text, "important")) {
    size_t bang = valueEnd - 1;
    while (bang > valueBegin && tokens[bang - 1].kind == CssTokenKind::kWhitespace) --bang;
    if (bang > valueBegin && tokens[bang - 1].kind == CssTokenKind::kDelim && tokens[bang - 1].text == "!") {
      valueEnd = bang - 1;
      while (valueEnd > valueBegin && tokens[valueEnd - 1].kind == CssTokenKind::kWhitespace) --valueEnd;
    }
  }
  for (size_t k = valueBegin; k < valueEnd; ++k) {
    if (tokens[k].kind == CssTokenKind::kBadString || tokens[k].kind == CssTokenKind::kBadUrl) return;
  }
  out->push_back(CssDeclaration{tokens[begin].text, Serialise(tokens, valueBegin, valueEnd)});
}

}  // namespace

std::vector<CssDeclaration> ParseCssDeclarationList(std::string_view text) {
  Tokens tokens;
  CCssTokenizer tokenizer(text);
  for (;;) {
    tokens.push_back(tokenizer.Next());
    if (tokens.back().kind == CssTokenKind::kEnd) break;
  }
  std::vector<CssDeclaration> declarations;
  size_t i = 0;
  while (i < tokens.size() && tokens[i].kind != CssTokenKind::kEnd) {
    CssTokenKind kind = tokens[i].kind;
    if (kind == CssTokenKind::kWhitespace || kind == CssTokenKind::kSemicolon) {
      ++i;
    } else if (kind == CssTokenKind::kAtKeyword) {
      i = SkipToSemicolon(tokens, i + 1, true);
    } else if (kind == CssTokenKind::kIdent) {
      size_t end = SkipToSemicolon(tokens, i + 1, false);
      AddDeclaration(tokens, i, end, &declarations);
      i = end;
    } else {
      i = SkipToSemicolon(tokens, i, false);
      if (i < tokens.size() && tokens[i].kind == CssTokenKind::kSemicolon) ++i;
    }
  }
  return declarations;
}
