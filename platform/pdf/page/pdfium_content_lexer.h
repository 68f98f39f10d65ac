#pragma once

// CPdfiumContentLexer: the tokens of content stream syntax over a byte
// range: numbers, names (#xx decoded), literal and hexadecimal strings,
// keywords (operators and true/false/null), array and dictionary
// delimiters, with comments skipped. Arrays and dictionaries can be read
// whole as objects, within the content nesting and size limits, and the
// data of an inline image after its "ID".

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CPdfiumDictionary;
class CPdfiumObject;
struct PdfiumLexedString;

class CPdfiumContentLexer {
 public:
  enum class Token {
    kEnd,
    kNumber,
    kName,
    kString,
    kKeyword,
    kArrayStart,
    kArrayEnd,
    kDictStart,
    kDictEnd,
  };

  explicit CPdfiumContentLexer(std::span<const uint8_t> data) : data_(data) {}

  // Reads the next token. Its value stays readable until the next call.
  Token Next();
  // The number of a kNumber token, and whether it was written as an
  // integer within the int32 range.
  float GetNumber() const { return number_; }
  bool IsInteger() const { return isInteger_; }
  int32_t GetInteger() const { return integer_; }
  // A name (decoded, without slash), a string's bytes, or a keyword.
  std::string_view GetText() const { return text_; }
  // True when the last kString was written in hexadecimal.
  bool IsHexString() const { return hexString_; }

  // Reads the rest of an array or dictionary whose start token was just
  // read, nested `depth` levels deep; null when it is unterminated, too
  // deep or too large (the position is then past what was read).
  std::unique_ptr<CPdfiumObject> ReadContainer(Token start, int depth = 0);
  // The object of the token just read (a number, name, string, true,
  // false, null or a container); null for anything else.
  std::unique_ptr<CPdfiumObject> ReadObject(Token token, int depth = 0);

  // Inline images: reads the data after "ID" and the "EI" that ends it.
  // With `size` known (an unfiltered image) the data is that many bytes
  // when "EI" follows them; otherwise (or when it does not) the data ends
  // at the first "EI" that stands between white space (or the end). False
  // when no "EI" is found: the data then runs to the end.
  bool ReadInlineImageData(size_t size, std::vector<uint8_t>* out);

  size_t GetPos() const { return pos_; }
  void SetPos(size_t pos) { pos_ = pos < data_.size() ? pos : data_.size(); }
  bool IsAtEnd() const { return pos_ >= data_.size(); }

 private:
  void SkipWhiteSpaceAndComments();
  void ReadNumberOrKeyword();
  void ReadName();
  // Makes a string read at the position the token's text and moves past it.
  void TakeString(PdfiumLexedString read, bool hex);
  // True when "EI" at `at` stands alone: white space (or the data's
  // start) before it and white space, a delimiter or the end after it.
  bool IsEndOfImageAt(size_t at) const;

  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  float number_ = 0.0f;
  int32_t integer_ = 0;
  bool isInteger_ = false;
  bool hexString_ = false;
  std::string text_;
};
