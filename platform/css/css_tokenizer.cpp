#include "platform/css/css_tokenizer.h"

#include <cstdint>

#include "platform/sysbase/utf_codec.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}
bool IsNewline(char c) { return c == '\n' || c == '\r' || c == '\f'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || IsNewline(c); }
bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c) || c == '-'; }

// A character the tokenizer keeps; NUL, surrogates and values past
// U+10FFFF become U+FFFD.
void AppendUtf8(uint32_t cp, std::string* out) {
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  sysbase::AppendUtf8(cp, out);
}

CssToken Make(CssTokenKind kind, std::string text = {}) { return CssToken{kind, std::move(text)}; }

}  // namespace

bool CCssTokenizer::StartsEscape(size_t ahead) const {
  return Peek(ahead) == '\\' && !AtEnd(ahead + 1) && !IsNewline(Peek(ahead + 1));
}

bool CCssTokenizer::StartsIdent(size_t ahead) const {
  char c = Peek(ahead);
  if (c == '-') {
    char d = Peek(ahead + 1);
    return IsNameStart(d) || d == '-' || StartsEscape(ahead + 1);
  }
  if (AtEnd(ahead)) return false;
  return IsNameStart(c) || StartsEscape(ahead);
}

bool CCssTokenizer::StartsNumber(size_t ahead) const {
  char c = Peek(ahead);
  if (c == '+' || c == '-') {
    if (IsDigit(Peek(ahead + 1))) return true;
    return Peek(ahead + 1) == '.' && IsDigit(Peek(ahead + 2));
  }
  if (c == '.') return IsDigit(Peek(ahead + 1));
  return IsDigit(c);
}

void CCssTokenizer::SkipComments() {
  while (Peek() == '/' && Peek(1) == '*') {
    size_t end = text_.find("*/", pos_ + 2);
    pos_ = end == std::string_view::npos ? text_.size() : end + 2;
  }
}

void CCssTokenizer::ConsumeEscape(std::string* out) {
  if (AtEnd()) {
    AppendUtf8(0xFFFD, out);
    return;
  }
  if (IsHex(Peek())) {
    uint32_t cp = 0;
    for (int i = 0; i < 6 && IsHex(Peek()); ++i) cp = cp * 16 + static_cast<uint32_t>(HexValue(text_[pos_++]));
    if (Peek() == '\r' && Peek(1) == '\n') {
      pos_ += 2;
    } else if (IsSpace(Peek())) {
      ++pos_;
    }
    AppendUtf8(cp, out);
    return;
  }
  out->push_back(text_[pos_++]);
}

std::string CCssTokenizer::ConsumeName() {
  std::string name;
  while (!AtEnd()) {
    if (IsNameChar(Peek())) {
      name.push_back(text_[pos_++]);
    } else if (StartsEscape()) {
      ++pos_;
      ConsumeEscape(&name);
    } else {
      break;
    }
  }
  return name;
}

std::string CCssTokenizer::ConsumeNumberText() {
  size_t start = pos_;
  if (Peek() == '+' || Peek() == '-') ++pos_;
  while (IsDigit(Peek())) ++pos_;
  if (Peek() == '.' && IsDigit(Peek(1))) {
    pos_ += 2;
    while (IsDigit(Peek())) ++pos_;
  }
  char e = Peek();
  if (e == 'e' || e == 'E') {
    size_t sign = (Peek(1) == '+' || Peek(1) == '-') ? 1 : 0;
    if (IsDigit(Peek(1 + sign))) {
      pos_ += 1 + sign;
      while (IsDigit(Peek())) ++pos_;
    }
  }
  return std::string(text_.substr(start, pos_ - start));
}

CssToken CCssTokenizer::ConsumeNumeric() {
  std::string number = ConsumeNumberText();
  if (StartsIdent()) return Make(CssTokenKind::kDimension, number + ConsumeName());
  if (Peek() == '%') {
    ++pos_;
    return Make(CssTokenKind::kPercentage, number + "%");
  }
  return Make(CssTokenKind::kNumber, number);
}

CssToken CCssTokenizer::ConsumeUrl() {
  std::string url;
  while (IsSpace(Peek())) ++pos_;
  while (!AtEnd()) {
    char c = text_[pos_];
    if (c == ')') {
      ++pos_;
      return Make(CssTokenKind::kUrl, url);
    }
    if (IsSpace(c)) {
      while (IsSpace(Peek())) ++pos_;
      if (AtEnd() || Peek() == ')') continue;
      break;
    }
    if (c == '"' || c == '\'' || c == '(') break;
    if (c == '\\') {
      if (!StartsEscape()) break;
      ++pos_;
      ConsumeEscape(&url);
      continue;
    }
    url.push_back(c);
    ++pos_;
  }
  if (AtEnd()) return Make(CssTokenKind::kUrl, url);
  // The remnants of a bad url, up to its closing parenthesis.
  while (!AtEnd() && Peek() != ')') {
    if (StartsEscape()) ++pos_;
    ++pos_;
  }
  if (!AtEnd()) ++pos_;
  return Make(CssTokenKind::kBadUrl);
}

CssToken CCssTokenizer::ConsumeIdentLike() {
  std::string name = ConsumeName();
  if (Peek() == '(') {
    ++pos_;
    bool isUrl = name.size() == 3 && (name[0] | 0x20) == 'u' && (name[1] | 0x20) == 'r' && (name[2] | 0x20) == 'l';
    if (isUrl) {
      size_t ahead = 0;
      while (IsSpace(Peek(ahead))) ++ahead;
      if (Peek(ahead) != '"' && Peek(ahead) != '\'') return ConsumeUrl();
    }
    return Make(CssTokenKind::kFunction, name);
  }
  return Make(CssTokenKind::kIdent, name);
}

CssToken CCssTokenizer::ConsumeString(char quote) {
  std::string content;
  while (!AtEnd()) {
    char c = text_[pos_];
    if (c == quote) {
      ++pos_;
      return Make(CssTokenKind::kString, content);
    }
    if (IsNewline(c)) return Make(CssTokenKind::kBadString);  // the newline stays for the next token
    if (c == '\\') {
      if (AtEnd(1)) {
        ++pos_;
        continue;
      }
      if (IsNewline(Peek(1))) {
        pos_ += (Peek(1) == '\r' && Peek(2) == '\n') ? 3 : 2;
        continue;
      }
      ++pos_;
      ConsumeEscape(&content);
      continue;
    }
    content.push_back(c);
    ++pos_;
  }
  return Make(CssTokenKind::kString, content);  // unterminated at the end: the text so far
}

CssToken CCssTokenizer::Next() {
  SkipComments();
  if (AtEnd()) return Make(CssTokenKind::kEnd);
  char c = Peek();
  if (IsSpace(c)) {
    while (IsSpace(Peek())) ++pos_;
    return Make(CssTokenKind::kWhitespace, " ");
  }
  if (c == '"' || c == '\'') {
    ++pos_;
    return ConsumeString(c);
  }
  if (c == '#') {
    if (IsNameChar(Peek(1)) || StartsEscape(1)) {
      ++pos_;
      return Make(CssTokenKind::kHash, ConsumeName());
    }
    ++pos_;
    return Make(CssTokenKind::kDelim, "#");
  }
  if (StartsNumber()) return ConsumeNumeric();
  if (c == '-' && Peek(1) == '-' && Peek(2) == '>') {
    pos_ += 3;
    return Make(CssTokenKind::kCdc, "-->");
  }
  if (StartsIdent()) return ConsumeIdentLike();
  if (c == '<' && Peek(1) == '!' && Peek(2) == '-' && Peek(3) == '-') {
    pos_ += 4;
    return Make(CssTokenKind::kCdo, "<!--");
  }
  if (c == '@' && StartsIdent(1)) {
    ++pos_;
    return Make(CssTokenKind::kAtKeyword, ConsumeName());
  }
  ++pos_;
  switch (c) {
    case ':': return Make(CssTokenKind::kColon, ":");
    case ';': return Make(CssTokenKind::kSemicolon, ";");
    case ',': return Make(CssTokenKind::kComma, ",");
    case '(': return Make(CssTokenKind::kLeftParen, "(");
    case ')': return Make(CssTokenKind::kRightParen, ")");
    case '[': return Make(CssTokenKind::kLeftBracket, "[");
    case ']': return Make(CssTokenKind::kRightBracket, "]");
    case '{': return Make(CssTokenKind::kLeftBrace, "{");
    case '}': return Make(CssTokenKind::kRightBrace, "}");
    default: break;
  }
  // A delimiter: one UTF-8 sequence.
  std::string delim(1, c);
  while (!AtEnd() && (static_cast<unsigned char>(Peek()) & 0xC0) == 0x80 && (static_cast<unsigned char>(c) & 0x80)) {
    delim.push_back(text_[pos_++]);
  }
  return Make(CssTokenKind::kDelim, delim);
}
