#include "platform/pdf/object/pdfium_syntax_parser.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/base/pdfium_real_format.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_null.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/object/pdfium_string_lexer.h"
#include "platform/pdf/object/pdfium_syntax_chars.h"

namespace {

constexpr size_t kWindowSize = 8192;
// A parser walking forward through the file (a check of every object's
// header, a long stream) reads ever larger windows, up to this many bytes.
constexpr size_t kMaxWindowSize = 64 * 1024;

// True for digits with an optional leading sign.
bool IsIntegerWord(std::string_view word) {
  size_t i = (!word.empty() && (word[0] == '+' || word[0] == '-')) ? 1 : 0;
  if (i == word.size()) return false;
  for (; i < word.size(); ++i) {
    if (!PdfiumIsDigit(static_cast<uint8_t>(word[i]))) return false;
  }
  return true;
}

// The value of an integer word; false beyond the int64 range.
bool IntegerValue(std::string_view word, int64_t* value) {
  bool negative = word[0] == '-';
  size_t i = (word[0] == '+' || word[0] == '-') ? 1 : 0;
  uint64_t magnitude = 0;
  for (; i < word.size(); ++i) {
    uint64_t digit = static_cast<uint64_t>(word[i] - '0');
    if (magnitude > (static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1 - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  if (!negative && magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
  *value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

// Keywords of the file's structure, which no object holds: met inside an
// array or dictionary they mean it was cut short.
bool IsStructureKeyword(std::string_view word) {
  return word == "obj" || word == "endobj" || word == "stream" || word == "endstream" || word == "xref" ||
         word == "trailer" || word == "startxref";
}

bool IsNumberWord(std::string_view word) {
  bool digit = false;
  for (char c : word) {
    if (PdfiumIsDigit(static_cast<uint8_t>(c))) {
      digit = true;
    } else if (c != '+' && c != '-' && c != '.') {
      return false;
    }
  }
  return digit;
}

}  // namespace

CPdfiumSyntaxParser::CPdfiumSyntaxParser(IPdfiumFileRead* reader, int64_t headerOffset)
    : reader_(reader), size_(reader ? std::max<int64_t>(reader->GetSize(), 0) : 0) {
  SetHeaderOffset(headerOffset);
}

CPdfiumSyntaxParser::CPdfiumSyntaxParser(const uint8_t* data, size_t size)
    : buffer_(data), size_(data ? static_cast<int64_t>(size) : 0) {}

CPdfiumSyntaxParser::~CPdfiumSyntaxParser() = default;

void CPdfiumSyntaxParser::RetargetToBuffer(const uint8_t* data, size_t size) {
  static const uint8_t kNothing = 0;
  buffer_ = data ? data : &kNothing;
  size_ = data ? static_cast<int64_t>(size) : 0;
  headerOffset_ = 0;
  pos_ = 0;
}

void CPdfiumSyntaxParser::SetHeaderOffset(int64_t headerOffset) {
  headerOffset_ = std::clamp<int64_t>(headerOffset, 0, size_);
  SetPos(pos_);
}

void CPdfiumSyntaxParser::SetPos(int64_t pos) { pos_ = std::clamp<int64_t>(pos, 0, GetSize()); }

CPdfiumSyntaxParser::State CPdfiumSyntaxParser::SaveState() const {
  return State{buffer_, static_cast<size_t>(buffer_ ? size_ : 0), headerOffset_, pos_};
}

void CPdfiumSyntaxParser::RestoreState(const State& state) {
  buffer_ = state.buffer;
  size_ = buffer_ ? static_cast<int64_t>(state.bufferSize) : (reader_ ? std::max<int64_t>(reader_->GetSize(), 0) : 0);
  headerOffset_ = std::clamp<int64_t>(state.headerOffset, 0, size_);
  SetPos(state.pos);
}

bool CPdfiumSyntaxParser::Refill(int64_t physical, uint8_t* byte) {
  if (!reader_ || physical < 0 || physical >= size_) return false;
  // Moving backwards keeps some bytes before the position in the window,
  // so that short look-backs do not read again.
  int64_t start = physical < windowStart_ ? std::max<int64_t>(0, physical - static_cast<int64_t>(kWindowSize / 2))
                                          : physical;
  // A read at most one window past the last one doubles the window; any
  // other goes back to the first size.
  const int64_t end = windowStart_ + static_cast<int64_t>(windowSize_);
  const bool forward = windowSize_ > 0 && physical >= end && physical - end < static_cast<int64_t>(window_.size());
  const size_t capacity = forward ? std::min(window_.size() * 2, kMaxWindowSize) : kWindowSize;
  size_t count = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(capacity), size_ - start));
  window_.resize(capacity);
  if (!reader_->ReadBlock(window_.data(), start, count)) {
    windowSize_ = 0;
    return false;
  }
  windowStart_ = start;
  windowSize_ = count;
  *byte = window_[static_cast<size_t>(physical - start)];
  return true;
}

bool CPdfiumSyntaxParser::GetByteAt(int64_t pos, uint8_t* byte) { return Byte(pos, byte); }

void CPdfiumSyntaxParser::SkipWhiteSpace() {
  uint8_t c;
  while (Byte(pos_, &c)) {
    if (PdfiumIsWhiteSpace(c)) {
      ++pos_;
    } else if (c == '%') {
      // A comment runs to the end of the line.
      while (Byte(pos_, &c) && c != '\r' && c != '\n') ++pos_;
    } else {
      return;
    }
  }
}

void CPdfiumSyntaxParser::ReadRegularRun(std::string* out) {
  uint8_t c;
  if (buffer_) {
    int64_t start = pos_ + headerOffset_;
    int64_t end = start;
    while (end < size_ && PdfiumIsRegular(buffer_[end])) ++end;
    out->append(reinterpret_cast<const char*>(buffer_ + start), static_cast<size_t>(end - start));
    pos_ += end - start;
    return;
  }
  while (Byte(pos_, &c) && PdfiumIsRegular(c)) {
    out->push_back(static_cast<char>(c));
    ++pos_;
  }
}

CPdfiumByteString CPdfiumSyntaxParser::GetNextWord(bool* isNumber) {
  if (isNumber) *isNumber = false;
  SkipWhiteSpace();
  uint8_t c;
  if (!Byte(pos_, &c)) return CPdfiumByteString();
  std::string word;
  if (PdfiumIsDelimiter(c)) {
    ++pos_;
    word.push_back(static_cast<char>(c));
    uint8_t next;
    if (c == '/') {
      ReadRegularRun(&word);
    } else if ((c == '<' || c == '>') && Byte(pos_, &next) && next == c) {
      ++pos_;
      word.push_back(static_cast<char>(c));
    }
    return CPdfiumByteString(std::string_view(word));
  }
  ReadRegularRun(&word);
  if (isNumber) *isNumber = IsNumberWord(word);
  return CPdfiumByteString(std::string_view(word));
}

bool CPdfiumSyntaxParser::ReadNumber(int64_t* value) {
  // The next word read in place, without building it: an integer is a run
  // of regular bytes of an optional sign and digits only, within the int64
  // range. Anything else leaves the position where it was.
  const int64_t saved = pos_;
  SkipWhiteSpace();
  int64_t at = pos_;
  uint8_t c = 0;
  if (!Byte(at, &c) || !PdfiumIsRegular(c)) {
    pos_ = saved;
    return false;
  }
  const bool negative = c == '-';
  if (c == '+' || c == '-') ++at;
  uint64_t magnitude = 0;
  int64_t digits = 0;
  while (Byte(at, &c) && PdfiumIsRegular(c)) {
    const uint64_t digit = static_cast<uint64_t>(c) - '0';
    if (!PdfiumIsDigit(c) ||
        magnitude > (static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1 - digit) / 10) {
      pos_ = saved;
      return false;
    }
    magnitude = magnitude * 10 + digit;
    ++digits;
    ++at;
  }
  if (digits == 0 || (!negative && magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))) {
    pos_ = saved;
    return false;
  }
  *value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  pos_ = at;
  return true;
}

bool CPdfiumSyntaxParser::ReadKeyword(std::string_view keyword) {
  int64_t saved = pos_;
  if (GetNextWord() == keyword) return true;
  pos_ = saved;
  return false;
}

bool CPdfiumSyntaxParser::ReadIndirectObjectHeader(uint32_t* objNum, uint32_t* genNum) {
  int64_t saved = pos_;
  int64_t num = 0;
  int64_t gen = 0;
  if (ReadNumber(&num) && ReadNumber(&gen) && ReadKeyword("obj") && num > 0 &&
      num < static_cast<int64_t>(pdfium_limits::kMaxObjectNumber) && gen >= 0 &&
      gen <= static_cast<int64_t>(pdfium_limits::kMaxGenerationNumber)) {
    *objNum = static_cast<uint32_t>(num);
    *genNum = static_cast<uint32_t>(gen);
    return true;
  }
  pos_ = saved;
  return false;
}

CPdfiumByteString CPdfiumSyntaxParser::DecodeName(std::string_view written) {
  std::string name;
  name.reserve(written.size());
  for (size_t i = 0; i < written.size(); ++i) {
    if (written[i] == '#' && i + 2 < written.size()) {
      int high = PdfiumHexValue(static_cast<uint8_t>(written[i + 1]));
      int low = PdfiumHexValue(static_cast<uint8_t>(written[i + 2]));
      if (high >= 0 && low >= 0) {
        name.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    name.push_back(written[i]);
  }
  return CPdfiumByteString(std::string_view(name));
}

std::unique_ptr<CPdfiumObject> CPdfiumSyntaxParser::ParseNumber(std::string_view word) {
  int64_t integer = 0;
  if (IsIntegerWord(word) && IntegerValue(word, &integer) && integer >= std::numeric_limits<int32_t>::min() &&
      integer <= std::numeric_limits<int32_t>::max()) {
    return std::make_unique<CPdfiumNumber>(static_cast<int32_t>(integer));
  }
  // A real: a sign, digits, a point and digits; anything after that is
  // ignored, as readers do with malformed numbers.
  std::string text;
  size_t i = 0;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) {
    if (word[i] == '-') text.push_back('-');
    ++i;
  }
  bool point = false;
  bool digits = false;
  size_t wholeDigits = 0;
  for (; i < word.size(); ++i) {
    char c = word[i];
    if (PdfiumIsDigit(static_cast<uint8_t>(c))) {
      // Leading zeros of the whole part do not count toward its size.
      if (!point && (wholeDigits > 0 || c != '0')) ++wholeDigits;
      digits = true;
      text.push_back(c);
    } else if (c == '.' && !point) {
      point = true;
      text.push_back(c);
    } else {
      break;
    }
  }
  if (!digits) return point ? std::make_unique<CPdfiumNumber>(0.0f) : std::make_unique<CPdfiumNumber>(int32_t{0});
  float value = 0.0f;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    bool negative = text[0] == '-';
    value = wholeDigits > 38 ? (negative ? -FLT_MAX : FLT_MAX) : (negative ? -0.0f : 0.0f);
  } else if (error != std::errc()) {
    value = 0.0f;
  }
  // The same text in double precision, so that saving gives its digits back.
  double exact = 0.0;
  auto [exactEnd, exactError] = std::from_chars(text.data(), text.data() + text.size(), exact);
  const double magnitude = std::fabs(exact);
  if (exactError == std::errc() && magnitude != 0.0 && magnitude < kPdfiumExactRealLimit &&
      magnitude >= 1.0 / kPdfiumExactRealLimit) {
    return std::make_unique<CPdfiumNumber>(value, exact);
  }
  return std::make_unique<CPdfiumNumber>(value);
}

std::unique_ptr<CPdfiumObject> CPdfiumSyntaxParser::GetObject(CPdfiumObjectList* list, uint32_t objNum,
                                                              uint32_t genNum) {
  broken_ = false;
  closed_ = false;
  std::unique_ptr<CPdfiumObject> value = ParseValue(list, 0);
  if (!value || !value->IsDictionary()) return value;
  if (!ReadKeyword("stream")) return value;
  std::unique_ptr<CPdfiumDictionary> dict(static_cast<CPdfiumDictionary*>(value.release()));
  return ReadStream(std::move(dict), list, objNum, genNum);
}

std::unique_ptr<CPdfiumObject> CPdfiumSyntaxParser::ParseValue(CPdfiumObjectList* list, int depth) {
  SkipWhiteSpace();
  uint8_t c;
  if (!Byte(pos_, &c)) return nullptr;
  switch (c) {
    case '[':
      ++pos_;
      return ParseArray(list, depth + 1);
    case '(':
      ++pos_;
      return ParseLiteralString();
    case '<': {
      uint8_t next;
      if (Byte(pos_ + 1, &next) && next == '<') {
        pos_ += 2;
        return ParseDictionary(list, depth + 1);
      }
      ++pos_;
      return ParseHexString();
    }
    case '/': {
      ++pos_;
      std::string written;
      ReadRegularRun(&written);
      return std::make_unique<CPdfiumName>(DecodeName(written));
    }
    default:
      break;
  }
  if (PdfiumIsDelimiter(c)) return nullptr;  // a closer or brace where a value belongs
  std::string word;
  ReadRegularRun(&word);
  if (IsNumberWord(word)) {
    if (IsIntegerWord(word) && word[0] != '+' && word[0] != '-') {
      if (std::unique_ptr<CPdfiumObject> reference = TryReference(word, list)) return reference;
    }
    return ParseNumber(word);
  }
  if (word == "true") return std::make_unique<CPdfiumBoolean>(true);
  if (word == "false") return std::make_unique<CPdfiumBoolean>(false);
  if (word == "null") return std::make_unique<CPdfiumNull>();
  // A keyword is no object. "endobj" closes what is open (the closers
  // were lost), and is left for the caller; the file's other keywords end
  // the object where they stand; any other is a damaged token.
  if (word == "endobj") {
    pos_ -= static_cast<int64_t>(word.size());
    closed_ = true;
  } else if (IsStructureKeyword(word)) {
    broken_ = true;
  }
  return nullptr;
}

std::unique_ptr<CPdfiumObject> CPdfiumSyntaxParser::TryReference(std::string_view first, CPdfiumObjectList* list) {
  int64_t saved = pos_;
  SkipWhiteSpace();
  uint8_t c;
  int64_t num = 0;
  int64_t gen = 0;
  // Cheap test first: a generation number must follow.
  if (Byte(pos_, &c) && PdfiumIsDigit(c) && IntegerValue(first, &num) &&
      num <= static_cast<int64_t>(std::numeric_limits<uint32_t>::max()) && ReadNumber(&gen) && gen >= 0 &&
      gen <= static_cast<int64_t>(pdfium_limits::kMaxGenerationNumber) && ReadKeyword("R")) {
    return std::make_unique<CPdfiumReference>(list, static_cast<uint32_t>(num), static_cast<uint32_t>(gen));
  }
  pos_ = saved;
  return nullptr;
}

std::unique_ptr<CPdfiumObject> CPdfiumSyntaxParser::Broken() {
  broken_ = true;
  return nullptr;
}

void CPdfiumSyntaxParser::SkipStray(int depth) {
  const int64_t before = pos_;
  // A whole value when one starts here (so that a name inside it is not
  // taken for a key), else the one token or byte.
  std::unique_ptr<CPdfiumObject> skipped = ParseValue(nullptr, depth);
  if (!broken_ && !closed_ && pos_ == before) ++pos_;
}

std::unique_ptr<CPdfiumObject> CPdfiumSyntaxParser::ParseArray(CPdfiumObjectList* list, int depth) {
  if (depth > pdfium_limits::kMaxNestingDepth) return Broken();
  auto array = std::make_unique<CPdfiumArray>();
  for (;;) {
    SkipWhiteSpace();
    uint8_t c;
    if (!Byte(pos_, &c)) return Broken();  // unterminated
    if (c == ']') {
      ++pos_;
      return array;
    }
    if (array->GetCount() >= pdfium_limits::kMaxContainerEntries) return Broken();
    const int64_t before = pos_;
    std::unique_ptr<CPdfiumObject> element = ParseValue(list, depth);
    if (element) {
      array->AppendParsed(std::move(element));
      continue;
    }
    // A damaged element (a stray token or delimiter) is left out.
    if (broken_) return nullptr;
    if (closed_) return array;
    if (pos_ == before) ++pos_;
  }
}

std::unique_ptr<CPdfiumDictionary> CPdfiumSyntaxParser::ParseDictionary(CPdfiumObjectList* list, int depth) {
  if (depth > pdfium_limits::kMaxNestingDepth) {
    broken_ = true;
    return nullptr;
  }
  auto dict = std::make_unique<CPdfiumDictionary>();
  for (;;) {
    SkipWhiteSpace();
    uint8_t c;
    if (!Byte(pos_, &c)) {
      broken_ = true;  // unterminated
      return nullptr;
    }
    if (c == '>') {
      uint8_t next;
      if (Byte(pos_ + 1, &next) && next == '>') {
        pos_ += 2;
        return dict;
      }
    }
    if (c != '/') {
      // Where a key belongs but no name stands (a damaged key such as
      // "}ediaBox", or the rest of a damaged value): stepped over up to the
      // next key.
      SkipStray(depth);
      if (broken_) return nullptr;
      if (closed_) return dict;
      continue;
    }
    ++pos_;
    std::string written;
    ReadRegularRun(&written);
    SkipWhiteSpace();
    uint8_t next;
    if (Byte(pos_, &c) && c == '>' && Byte(pos_ + 1, &next) && next == '>') continue;  // a key without value
    if (dict->GetCount() >= pdfium_limits::kMaxContainerEntries) {
      broken_ = true;
      return nullptr;
    }
    const int64_t before = pos_;
    std::unique_ptr<CPdfiumObject> value = ParseValue(list, depth);
    if (value) {
      dict->SetParsed(DecodeName(written), std::move(value));
      continue;
    }
    // A value that does not parse ("8\xec0 R") drops its key; the rest of
    // the dictionary still counts.
    if (broken_) return nullptr;
    if (closed_) return dict;
    if (pos_ == before) ++pos_;
  }
}

std::unique_ptr<CPdfiumObject> CPdfiumSyntaxParser::ParseLiteralString() {
  PdfiumLexedString read = PdfiumReadLiteralString(ByteSource(), static_cast<size_t>(pos_));
  pos_ = static_cast<int64_t>(read.end);
  if (read.how != PdfiumStringEnd::kClosed) return Broken();  // unterminated
  return std::make_unique<CPdfiumString>(CPdfiumByteString(std::string_view(read.bytes)));
}

std::unique_ptr<CPdfiumObject> CPdfiumSyntaxParser::ParseHexString() {
  // Anything but digits and white space makes it no hexadecimal string.
  PdfiumLexedString read = PdfiumReadHexString(ByteSource(), static_cast<size_t>(pos_), {.stopAtStrayByte = true});
  pos_ = static_cast<int64_t>(read.end);
  if (read.how != PdfiumStringEnd::kClosed) {
    // A stray byte is damage inside the object; the end of the data ends it.
    if (IsAtEnd()) broken_ = true;
    return nullptr;
  }
  return std::make_unique<CPdfiumString>(CPdfiumByteString(std::string_view(read.bytes)), true);
}

int64_t CPdfiumSyntaxParser::ResolveLength(const CPdfiumDictionary& dict, CPdfiumObjectList* list, uint32_t objNum) {
  const CPdfiumObject* length = dict.GetObjectFor("Length");
  if (length && length->IsReference()) {
    const CPdfiumReference* ref = length->AsReference();
    // A Length that names the stream being read cannot be resolved.
    if (!list || (objNum != 0 && ref->GetRefObjNum() == objNum)) return -1;
    State saved = SaveState();
    length = list->GetOrParseIndirectObject(ref->GetRefObjNum());
    RestoreState(saved);
  }
  if (!length || !length->IsNumber() || !length->AsNumber()->IsInteger() || length->GetInteger() < 0) return -1;
  return length->GetInteger();
}

std::unique_ptr<CPdfiumObject> CPdfiumSyntaxParser::ReadStream(std::unique_ptr<CPdfiumDictionary> dict,
                                                               CPdfiumObjectList* list, uint32_t objNum,
                                                               uint32_t genNum) {
  // "stream" ends with CR LF or LF (a lone CR is accepted too).
  uint8_t c;
  if (Byte(pos_, &c) && c == '\r') ++pos_;
  if (Byte(pos_, &c) && c == '\n') ++pos_;
  int64_t start = pos_;
  int64_t left = GetSize() - start;
  int64_t length = ResolveLength(*dict, list, objNum);
  bool lengthFits = length >= 0 && length <= left;
  int64_t dataEnd = -1;
  int64_t after = -1;
  if (lengthFits) {
    SetPos(start + length);
    if (ReadKeyword("endstream")) {
      dataEnd = start + length;
      after = pos_;
    }
  }
  if (dataEnd < 0) {
    // A wrong or missing Length: the data runs to "endstream", without the
    // end of line before it, unless the header of a further object comes
    // first: then the stream has lost its end, and the data stop before
    // that object, which stays an object of its own.
    int64_t keyword = FindStreamEnd(start, left);
    const int64_t header =
        keyword < 0 && lengthFits ? -1 : FindObjectHeader(start, keyword >= 0 ? keyword - start : left);
    int64_t stop = keyword;
    if (header >= 0 && (keyword < 0 || header < keyword)) {
      const int64_t objectEnd = keyword < 0 ? FindKeyword("endobj", start, header - start) : -1;
      stop = objectEnd >= 0 ? objectEnd : header;
      after = stop;
    } else if (keyword >= 0) {
      after = keyword + 9;
    } else if (lengthFits) {
      stop = -1;
      dataEnd = start + length;
      after = dataEnd;
    } else {
      stop = FindKeyword("endobj", start, left);
      if (stop < 0) return nullptr;
      after = stop;
    }
    if (stop >= 0) {
      dataEnd = stop;
      if (dataEnd > start && Byte(dataEnd - 1, &c) && c == '\n') --dataEnd;
      if (dataEnd > start && Byte(dataEnd - 1, &c) && c == '\r') --dataEnd;
    }
    int64_t size = dataEnd - start;
    if (size != length) {
      if (size <= std::numeric_limits<int32_t>::max()) {
        dict->SetParsed("Length", std::make_unique<CPdfiumNumber>(static_cast<int32_t>(size)));
      } else {
        dict->SetParsed("Length", std::make_unique<CPdfiumNumber>(static_cast<float>(size)));
      }
    }
  }
  auto stream = std::make_unique<CPdfiumStream>(std::move(dict));
  int64_t size = dataEnd - start;
  if (buffer_) {
    const uint8_t* data = buffer_ + headerOffset_ + start;
    stream->InitMemoryData(std::vector<uint8_t>(data, data + size));
  } else {
    stream->InitFileData(reader_, start + headerOffset_, size, decryptor_, objNum, genNum);
  }
  SetPos(after);
  return stream;
}

int64_t CPdfiumSyntaxParser::FindKeyword(std::string_view keyword, int64_t from, int64_t limit) {
  return FindToken(keyword, from, limit, false);
}

int64_t CPdfiumSyntaxParser::FindStreamEnd(int64_t from, int64_t limit) { return FindToken("endstream", from, limit, true); }

int64_t CPdfiumSyntaxParser::FindObjectHeader(int64_t from, int64_t limit) {
  const int64_t end = std::min(GetSize(), from + std::max<int64_t>(limit, 0));
  uint8_t c;
  // Steps back from `at` over white space (at least one byte) and then over
  // digits (at least one); the position of the first digit, or -1.
  const auto integerBefore = [&](int64_t at) -> int64_t {
    int64_t i = at;
    while (i > from && Byte(i - 1, &c) && PdfiumIsWhiteSpace(c)) --i;
    if (i == at) return -1;
    const int64_t digitsEnd = i;
    while (i > from && Byte(i - 1, &c) && c >= '0' && c <= '9') --i;
    return i < digitsEnd ? i : -1;
  };
  for (int64_t at = FindKeyword("obj", from, end - from); at >= 0; at = FindKeyword("obj", at + 3, end - at - 3)) {
    const int64_t generation = integerBefore(at);
    const int64_t number = generation >= 0 ? integerBefore(generation) : -1;
    if (number < 0) continue;
    if (number == 0 || (Byte(number - 1, &c) && (PdfiumIsWhiteSpace(c) || PdfiumIsDelimiter(c)))) return number;
  }
  return -1;
}

int64_t CPdfiumSyntaxParser::FindToken(std::string_view keyword, int64_t from, int64_t limit, bool afterAnything) {
  if (keyword.empty() || from < 0) return -1;
  int64_t last = std::min(GetSize(), from + std::max<int64_t>(limit, 0)) - static_cast<int64_t>(keyword.size());
  uint8_t c;
  for (int64_t at = from; at <= last; ++at) {
    if (!Byte(at, &c) || c != static_cast<uint8_t>(keyword[0])) continue;
    size_t i = 1;
    while (i < keyword.size() && Byte(at + static_cast<int64_t>(i), &c) && c == static_cast<uint8_t>(keyword[i])) ++i;
    if (i != keyword.size()) continue;
    // The keyword must not run on into more regular characters.
    if (Byte(at + static_cast<int64_t>(i), &c) && PdfiumIsRegular(c)) continue;
    if (!afterAnything && at > 0 && Byte(at - 1, &c) && PdfiumIsRegular(c)) continue;
    return at;
  }
  return -1;
}

uint32_t CPdfiumSyntaxParser::GetObjectTypeOnly() {
  broken_ = false;
  closed_ = false;
  SkipWhiteSpace();
  uint8_t c;
  if (!Byte(pos_, &c)) return 0;
  switch (c) {
    case '[':
      return static_cast<uint32_t>(PdfiumObjectKind::kArray);
    case '(':
      return static_cast<uint32_t>(PdfiumObjectKind::kString);
    case '/':
      return static_cast<uint32_t>(PdfiumObjectKind::kName);
    case '<': {
      uint8_t next;
      if (!Byte(pos_ + 1, &next) || next != '<') return static_cast<uint32_t>(PdfiumObjectKind::kString);
      pos_ += 2;
      if (!ParseDictionary(nullptr, 1)) return 0;
      return static_cast<uint32_t>(ReadKeyword("stream") ? PdfiumObjectKind::kStream : PdfiumObjectKind::kDictionary);
    }
    default:
      break;
  }
  if (PdfiumIsDelimiter(c)) return 0;
  std::string word;
  ReadRegularRun(&word);
  if (IsNumberWord(word)) {
    bool reference = IsIntegerWord(word) && word[0] != '+' && word[0] != '-' && TryReference(word, nullptr);
    return static_cast<uint32_t>(reference ? PdfiumObjectKind::kReference : PdfiumObjectKind::kNumber);
  }
  if (word == "true" || word == "false") return static_cast<uint32_t>(PdfiumObjectKind::kBoolean);
  if (word == "null") return static_cast<uint32_t>(PdfiumObjectKind::kNull);
  return 0;
}

PdfiumIndirectObject CPdfiumSyntaxParser::ParseIndirectObjectAt(int64_t offset, CPdfiumObjectList* list) {
  PdfiumIndirectObject result;
  SetPos(offset);
  if (!ReadIndirectObjectHeader(&result.objNum, &result.genNum)) return result;
  result.object = GetObject(list, result.objNum, result.genNum);
  if (!result.object) return result;
  result.object->SetObjNum(result.objNum);
  result.object->SetGenNum(result.genNum);
  result.end = pos_;
  if (ReadKeyword("endobj")) result.end = pos_;
  return result;
}
