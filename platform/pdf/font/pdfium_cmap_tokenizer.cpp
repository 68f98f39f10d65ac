#include "platform/pdf/font/pdfium_cmap_tokenizer.h"

#include <charconv>
#include <utility>

#include "platform/pdf/object/pdfium_string_lexer.h"

namespace {

bool IsWhiteSpace(uint8_t c) {
  return c == 0 || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

bool IsDelimiter(uint8_t c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
         c == '}' || c == '/' || c == '%';
}

int HexValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool LooksNumeric(const std::string& word) {
  if (word.empty()) return false;
  bool digit = false;
  for (size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (!((c == '+' || c == '-') && i == 0) && c != '.') {
      return false;
    }
  }
  return digit;
}

}  // namespace

void CPdfiumCMapTokenizer::SkipWhiteSpaceAndComments() {
  while (pos_ < data_.size()) {
    uint8_t c = data_[pos_];
    if (IsWhiteSpace(c)) {
      ++pos_;
    } else if (c == '%') {
      while (pos_ < data_.size() && data_[pos_] != '\r' && data_[pos_] != '\n') ++pos_;
    } else {
      return;
    }
  }
}

PdfiumCMapToken CPdfiumCMapTokenizer::Next() {
  PdfiumCMapToken token;
  SkipWhiteSpaceAndComments();
  if (pos_ >= data_.size()) return token;
  uint8_t c = data_[pos_];
  switch (c) {
    case '/': {
      ++pos_;
      std::string raw = ReadRegular();
      // Decode #xx escapes.
      for (size_t i = 0; i < raw.size(); ++i) {
        bool escape = raw[i] == '#' && i + 2 < raw.size();
        int high = escape ? HexValue(raw[i + 1]) : -1;
        int low = escape ? HexValue(raw[i + 2]) : -1;
        if (high >= 0 && low >= 0) {
          token.value.push_back(static_cast<char>(high * 16 + low));
          i += 2;
        } else {
          token.value.push_back(raw[i]);
        }
      }
      token.type = PdfiumCMapTokenType::kName;
      return token;
    }
    case '<':
      if (pos_ + 1 < data_.size() && data_[pos_ + 1] == '<') {
        pos_ += 2;
        token.type = PdfiumCMapTokenType::kDictStart;
        return token;
      }
      ++pos_;
      token.type = PdfiumCMapTokenType::kHexString;
      TakeString(PdfiumReadHexString(data_, pos_), &token);
      return token;
    case '>':
      ++pos_;
      if (pos_ < data_.size() && data_[pos_] == '>') {
        ++pos_;
        token.type = PdfiumCMapTokenType::kDictEnd;
        return token;
      }
      token.type = PdfiumCMapTokenType::kKeyword;
      token.value.push_back('>');
      return token;
    case '(':
      ++pos_;
      token.type = PdfiumCMapTokenType::kString;
      // A string's bytes stay as written, line ends included.
      TakeString(PdfiumReadLiteralString(data_, pos_, {.lineEndsAsLineFeed = false}), &token);
      return token;
    case '[':
    case ']':
      ++pos_;
      token.type = c == '[' ? PdfiumCMapTokenType::kArrayStart : PdfiumCMapTokenType::kArrayEnd;
      return token;
    case '{':
    case '}':
    case ')':
      ++pos_;
      token.type = PdfiumCMapTokenType::kKeyword;
      token.value.push_back(static_cast<char>(c));
      return token;
    default:
      break;
  }
  token.value = ReadRegular();
  token.type = LooksNumeric(token.value) ? PdfiumCMapTokenType::kNumber : PdfiumCMapTokenType::kKeyword;
  return token;
}

std::string CPdfiumCMapTokenizer::ReadRegular() {
  size_t start = pos_;
  while (pos_ < data_.size() && !IsWhiteSpace(data_[pos_]) && !IsDelimiter(data_[pos_])) ++pos_;
  return std::string(reinterpret_cast<const char*>(data_.data()) + start, pos_ - start);
}

void CPdfiumCMapTokenizer::TakeString(PdfiumLexedString read, PdfiumCMapToken* token) {
  // A string the data ends in keeps what was read.
  token->value = std::move(read.bytes);
  token->hexDigits = read.hexDigits;
  pos_ = read.end;
}

bool CPdfiumCMapTokenizer::ToInteger(const std::string& text, int64_t* value) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, *value);
  return ec == std::errc() && ptr == end && begin != end;
}

bool CPdfiumCMapTokenizer::ToCode(const std::string& bytes, uint32_t* code) {
  if (bytes.empty() || bytes.size() > 4) return false;
  uint32_t value = 0;
  for (char c : bytes) value = (value << 8) | static_cast<uint8_t>(c);
  *code = value;
  return true;
}
