#pragma once

// CPdfiumCMapTokenizer: splits CMap program text (embedded CMaps and
// ToUnicode streams) into the few token kinds CMaps use. It never fails:
// bytes it cannot make sense of become keywords, and the end of the data
// ends the tokens.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

struct PdfiumLexedString;

enum class PdfiumCMapTokenType {
  kEnd,         // no more data
  kName,        // /Name; value holds the name without the slash, #xx decoded
  kNumber,      // integer or real; value holds its text
  kHexString,   // <...>; value holds the decoded bytes
  kString,      // (...); value holds the decoded bytes
  kArrayStart,  // [
  kArrayEnd,    // ]
  kDictStart,   // <<
  kDictEnd,     // >>
  kKeyword,     // any other word (begincmap, def, {, } ...); value holds it
};

struct PdfiumCMapToken {
  PdfiumCMapTokenType type = PdfiumCMapTokenType::kEnd;
  std::string value;
  // For kHexString: the number of hex digits, which gives the code length.
  size_t hexDigits = 0;

  bool IsKeyword(const char* word) const { return type == PdfiumCMapTokenType::kKeyword && value == word; }
};

class CPdfiumCMapTokenizer {
 public:
  // The data must outlive the tokenizer.
  explicit CPdfiumCMapTokenizer(std::span<const uint8_t> data) : data_(data) {}

  // The next token; kEnd at the end of the data (and on every later call).
  PdfiumCMapToken Next();

  // The integer value of a kNumber token's text; false for a real, a
  // malformed number or one outside int64 range.
  static bool ToInteger(const std::string& text, int64_t* value);

  // The big-endian value of up to four bytes (a character code); false
  // for an empty or longer string.
  static bool ToCode(const std::string& bytes, uint32_t* code);

 private:
  void SkipWhiteSpaceAndComments();
  // Makes a string read at the position the token's value and moves past it.
  void TakeString(PdfiumLexedString read, PdfiumCMapToken* token);
  std::string ReadRegular();

  std::span<const uint8_t> data_;
  size_t pos_ = 0;
};
