/*
 * Turns content stream bytes into tokens by moving one position forward over a byte range. Next
 * skips white space and comments, picks a reader by the first byte and leaves the token's value in
 * shared fields that the next call may overwrite. ReadObject builds an object from the token just
 * read and hands array and dictionary starts to ReadContainer, which calls Next and ReadObject
 * again for its contents. ReadInlineImageData works on raw bytes instead, from the current
 * position, so it must be called right after the ID keyword was read.
 */
#include "platform/pdf/page/pdfium_content_lexer.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_null.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/object/pdfium_string_lexer.h"
#include "platform/pdf/object/pdfium_syntax_chars.h"
#include "platform/pdf/page/page_limits.h"

void CPdfiumContentLexer::SkipWhiteSpaceAndComments() { pos_ = PdfiumSkipWhiteSpaceAndComments(data_, pos_); }

CPdfiumContentLexer::Token CPdfiumContentLexer::Next() {
  while (true) {
    SkipWhiteSpaceAndComments();
    if (pos_ >= data_.size()) return Token::kEnd;
    const uint8_t c = data_[pos_];
    switch (c) {
      case '/':
        ++pos_;
        ReadName();
        return Token::kName;
      case '(':
        ++pos_;
        TakeString(PdfiumReadLiteralString(data_, pos_), false);
        return Token::kString;
      case '<':
        // The two-byte test comes first, since a lone '<' opens a hexadecimal string and "<<"
        // would otherwise be read as one.
        if (pos_ + 1 < data_.size() && data_[pos_ + 1] == '<') {
          pos_ += 2;
          return Token::kDictStart;
        }
        ++pos_;
        TakeString(PdfiumReadHexString(data_, pos_), true);
        return Token::kString;
      case '>':
        if (pos_ + 1 < data_.size() && data_[pos_ + 1] == '>') {
          pos_ += 2;
          return Token::kDictEnd;
        }
        ++pos_;  // a stray '>'
        continue;
      case '[':
        ++pos_;
        return Token::kArrayStart;
      case ']':
        ++pos_;
        return Token::kArrayEnd;
      case ')':
      case '{':
      case '}':
        ++pos_;  // stray delimiters carry nothing in content
        continue;
      default:
        break;
    }
    ReadNumberOrKeyword();
    // The reader leaves text_ empty for a number and puts at least one byte in it for a keyword,
    // so emptiness alone tells the two apart.
    return text_.empty() ? Token::kNumber : Token::kKeyword;
  }
}

// Takes the whole run of regular characters before judging it, so the position passes the run even
// when only its start is used: "12-3" gives 12 and "1.2.3" gives 1.2. The caller must stand on a
// regular character, because the first byte is read without a length check.
void CPdfiumContentLexer::ReadNumberOrKeyword() {
  const size_t start = pos_;
  while (pos_ < data_.size() && PdfiumIsRegular(data_[pos_])) ++pos_;
  const char* run = reinterpret_cast<const char*>(data_.data()) + start;
  const size_t length = pos_ - start;
  const uint8_t first = static_cast<uint8_t>(run[0]);
  text_.clear();
  isInteger_ = false;
  number_ = 0.0f;
  integer_ = 0;
  if (!(PdfiumIsDigit(first) || first == '+' || first == '-' || first == '.')) {
    text_.assign(run, length);
    return;
  }
  // Numbers are read leniently: signs, digits and one point; anything
  // after them in the run is ignored.
  size_t i = 0;
  bool negative = false;
  // Each minus flips the sign, so "--5" is 5. A run with signs or a point but no digits still
  // becomes a number, 0, not marked as an integer.
  while (i < length && (run[i] == '+' || run[i] == '-')) {
    if (run[i] == '-') negative = !negative;
    ++i;
  }
  double value = 0.0;
  bool point = false, digits = false;
  double scale = 1.0;
  int64_t whole = 0;
  bool wholeFits = true;
  for (; i < length; ++i) {
    const char ch = run[i];
    if (ch >= '0' && ch <= '9') {
      digits = true;
      if (point) {
        scale /= 10.0;
        value += (ch - '0') * scale;
      } else {
        value = value * 10.0 + (ch - '0');
        // Growth stops once the value reaches 2^40, far beyond int32 yet small enough that one
        // more digit cannot overflow int64.
        if (whole < (int64_t{1} << 40)) whole = whole * 10 + (ch - '0');
        else wholeFits = false;
      }
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (negative) {
    value = -value;
    whole = -whole;
  }
  // The limit lies just under the largest float, so the narrowing below stays in range even when a
  // very long digit run has made the double infinite.
  if (!std::isfinite(value) || std::fabs(value) > 3.4e38) value = value < 0 ? -3.4e38 : 3.4e38;
  number_ = static_cast<float>(value);
  // "7" passes as an integer, while "7." and 2147483648 are kept only as floats.
  if (digits && !point && wholeFits && whole >= INT32_MIN && whole <= INT32_MAX) {
    isInteger_ = true;
    integer_ = static_cast<int32_t>(whole);
  }
}

void CPdfiumContentLexer::ReadName() {
  text_.clear();
  while (pos_ < data_.size() && PdfiumIsRegular(data_[pos_])) {
    const uint8_t c = data_[pos_++];
    // Both hex digits must be present and valid, otherwise the '#' stays as an ordinary byte.
    // "A#42" becomes "AB", and "#20" puts a space in the name without ending it, as decoded bytes
    // are not tested for being regular.
    if (c == '#' && pos_ + 1 < data_.size()) {
      const int high = PdfiumHexValue(data_[pos_]);
      const int low = PdfiumHexValue(data_[pos_ + 1]);
      if (high >= 0 && low >= 0) {
        text_.push_back(static_cast<char>(high * 16 + low));
        pos_ += 2;
        continue;
      }
    }
    text_.push_back(static_cast<char>(c));
  }
}

void CPdfiumContentLexer::TakeString(PdfiumLexedString read, bool hex) {
  // A string the data ends in keeps what was read; nothing follows it.
  text_ = std::move(read.bytes);
  hexString_ = hex;
  pos_ = read.end;
}

std::unique_ptr<CPdfiumObject> CPdfiumContentLexer::ReadObject(Token token, int depth) {
  switch (token) {
    case Token::kNumber:
      if (isInteger_) return std::make_unique<CPdfiumNumber>(integer_);
      return std::make_unique<CPdfiumNumber>(number_);
    case Token::kName:
      return std::make_unique<CPdfiumName>(CPdfiumByteString(text_));
    case Token::kString:
      return std::make_unique<CPdfiumString>(CPdfiumByteString(text_), hexString_);
    case Token::kKeyword:
      if (text_ == "true" || text_ == "false") return std::make_unique<CPdfiumBoolean>(text_ == "true");
      if (text_ == "null") return std::make_unique<CPdfiumNull>();
      // Any other keyword is an operator and has no object form. Callers get null here as they do
      // for a failed container, so they must look at the token to tell them apart.
      return nullptr;
    case Token::kArrayStart:
    case Token::kDictStart:
      return ReadContainer(token, depth);
    default:
      return nullptr;
  }
}

std::unique_ptr<CPdfiumObject> CPdfiumContentLexer::ReadContainer(Token start, int depth) {
  // Bounds the recursion between this method and ReadObject. The outermost container has depth 0,
  // and a null from a nested one makes the enclosing ones return null too.
  if (depth >= pdfium_page_limits::kMaxContentNesting) return nullptr;
  size_t entries = 0;
  if (start == Token::kArrayStart) {
    auto array = std::make_unique<CPdfiumArray>();
    while (true) {
      const Token token = Next();
      if (token == Token::kEnd) return nullptr;
      if (token == Token::kArrayEnd) return array;
      if (token == Token::kDictEnd) continue;
      std::unique_ptr<CPdfiumObject> element = ReadObject(token, depth + 1);
      if (!element) {
        if (token == Token::kArrayStart || token == Token::kDictStart) return nullptr;
        continue;  // an operator inside an array carries nothing
      }
      // Counted before appending, so exactly the maximum number of elements is still accepted.
      if (++entries > pdfium_page_limits::kMaxContentContainerEntries) return nullptr;
      array->Append(std::move(element));
    }
  }
  auto dict = std::make_unique<CPdfiumDictionary>();
  while (true) {
    Token token = Next();
    if (token == Token::kEnd) return nullptr;
    if (token == Token::kDictEnd) return dict;
    if (token != Token::kName) {
      // A container where a key should be is read to its end and dropped; otherwise the names
      // inside it would be taken as keys of this dictionary.
      if ((token == Token::kArrayStart || token == Token::kDictStart) && !ReadContainer(token, depth + 1)) {
        return nullptr;
      }
      continue;
    }
    // The key is copied because the following Next overwrites text_ with the value's token.
    const CPdfiumByteString key(text_);
    token = Next();
    if (token == Token::kEnd) return nullptr;
    if (token == Token::kDictEnd) return dict;
    std::unique_ptr<CPdfiumObject> value = ReadObject(token, depth + 1);
    if (!value) {
      if (token == Token::kArrayStart || token == Token::kDictStart) return nullptr;
      // An operator or stray ']' in place of the value drops the key as well, and reading resumes
      // with the next key.
      continue;
    }
    if (++entries > pdfium_page_limits::kMaxContentContainerEntries) return nullptr;
    dict->SetFor(key.AsView(), std::move(value));
  }
}

bool CPdfiumContentLexer::IsEndOfImageAt(size_t at) const {
  if (at + 2 > data_.size() || data_[at] != 'E' || data_[at + 1] != 'I') return false;
  if (at > 0 && !PdfiumIsWhiteSpace(data_[at - 1])) return false;
  return at + 2 == data_.size() || PdfiumIsWhiteSpace(data_[at + 2]) || PdfiumIsDelimiter(data_[at + 2]);
}

bool CPdfiumContentLexer::ReadInlineImageData(size_t size, std::vector<uint8_t>* out) {
  out->clear();
  // One white-space byte separates ID from the data.
  if (pos_ < data_.size() && PdfiumIsWhiteSpace(data_[pos_])) ++pos_;
  const size_t start = pos_;
  // Comparing with the bytes left, rather than adding first, keeps a huge size from wrapping
  // around. A size of 0 goes straight to the search below.
  if (size > 0 && size <= data_.size() - start) {
    size_t after = start + size;
    size_t probe = after;
    while (probe < data_.size() && PdfiumIsWhiteSpace(data_[probe])) ++probe;
    // The given size is trusted only if EI follows, with or without white space between. For "abcd
    // EI Q" and size 4, the data is "abcd" and the position ends just after EI.
    if (probe + 2 <= data_.size() && data_[probe] == 'E' && data_[probe + 1] == 'I' &&
        (probe + 2 == data_.size() || !PdfiumIsRegular(data_[probe + 2]))) {
      out->assign(data_.begin() + static_cast<long>(start), data_.begin() + static_cast<long>(after));
      pos_ = probe + 2;
      return true;
    }
  }
  // Image bytes may contain "EI" by chance, so a match counts only when it stands alone.
  for (size_t at = start; at + 1 < data_.size(); ++at) {
    if (data_[at] == 'E' && IsEndOfImageAt(at)) {
      size_t end = at;
      // The white space before EI belongs to the syntax, not the data.
      if (end > start) --end;
      out->assign(data_.begin() + static_cast<long>(start), data_.begin() + static_cast<long>(end));
      pos_ = at + 2;
      return true;
    }
  }
  out->assign(data_.begin() + static_cast<long>(start), data_.end());
  pos_ = data_.size();
  return false;
}
