#include "platform/pdf/font/pdfium_cmap_tokenizer.h"

#include <charconv>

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
      {
        size_t start = pos_;
        token.value = ReadHexString();
        size_t digits = 0;
        for (size_t i = start; i < pos_; ++i) digits += HexValue(data_[i]) >= 0 ? 1 : 0;
        token.hexDigits = digits;
      }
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
      token.value = ReadLiteralString();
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

std::string CPdfiumCMapTokenizer::ReadHexString() {
  std::string bytes;
  int pending = -1;
  while (pos_ < data_.size()) {
    uint8_t c = data_[pos_++];
    if (c == '>') break;
    int value = HexValue(c);
    if (value < 0) continue;  // white space and stray bytes are skipped
    if (pending < 0) {
      pending = value;
    } else {
      bytes.push_back(static_cast<char>(pending * 16 + value));
      pending = -1;
    }
  }
  if (pending >= 0) bytes.push_back(static_cast<char>(pending * 16));
  return bytes;
}

std::string CPdfiumCMapTokenizer::ReadLiteralString() {
  std::string bytes;
  int depth = 1;
  while (pos_ < data_.size()) {
    uint8_t c = data_[pos_++];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth == 0) break;
    } else if (c == '\\' && pos_ < data_.size()) {
      uint8_t e = data_[pos_++];
      switch (e) {
        case 'n': c = '\n'; break;
        case 'r': c = '\r'; break;
        case 't': c = '\t'; break;
        case 'b': c = '\b'; break;
        case 'f': c = '\f'; break;
        case '\r':
          if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
          continue;
        case '\n':
          continue;
        default:
          if (e >= '0' && e <= '7') {
            int value = e - '0';
            for (int i = 0; i < 2 && pos_ < data_.size() && data_[pos_] >= '0' && data_[pos_] <= '7'; ++i) {
              value = value * 8 + (data_[pos_++] - '0');
            }
            c = static_cast<uint8_t>(value);
          } else {
            c = e;
          }
      }
    }
    bytes.push_back(static_cast<char>(c));
  }
  return bytes;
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
