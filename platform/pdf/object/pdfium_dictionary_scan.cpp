#include "platform/pdf/object/pdfium_dictionary_scan.h"

#include <string_view>

#include "platform/pdf/object/pdfium_syntax_chars.h"

namespace {

// Deeper nesting, longer numbers and larger containers are left to the
// syntax parser and its own limits.
constexpr int kMaxScanDepth = 8;
constexpr size_t kMaxNumberLength = 32;
constexpr size_t kMaxScanEntries = 65536;

bool IsNumberStart(uint8_t c) { return PdfiumIsDigit(c) || c == '+' || c == '-' || c == '.'; }

}  // namespace

bool CPdfiumDictionaryScan::Scan(std::span<const uint8_t> data) {
  data_ = data;
  pos_ = 0;
  type_.clear();
  kids_ = Kids::kAbsent;
  if (!SkipSpace() || pos_ + 1 >= data_.size() || data_[pos_] != '<' || data_[pos_ + 1] != '<') return false;
  pos_ += 2;
  bool sawType = false;
  bool sawKids = false;
  for (size_t entries = 0;; ++entries) {
    if (entries > kMaxScanEntries || !SkipSpace()) return false;
    if (data_[pos_] == '>') {
      if (pos_ + 1 >= data_.size() || data_[pos_ + 1] != '>') return false;
      pos_ += 2;
      break;
    }
    std::string key;
    if (data_[pos_] != '/' || !ReadName(&key) || key.find('#') != std::string::npos) return false;
    if (!SkipSpace()) return false;
    if (key == "Type") {
      if (sawType || data_[pos_] != '/' || !ReadName(&type_) || type_.find('#') != std::string::npos) return false;
      sawType = true;
      continue;
    }
    bool isName = false;
    bool isArray = false;
    if (!ReadValue(1, &isName, &isArray)) return false;
    if (key == "Kids") {
      if (sawKids || !isArray) return false;
      sawKids = true;
      kids_ = Kids::kArray;
    }
  }
  // A dictionary followed by "stream" is a stream's, which the parser reads
  // differently.
  if (SkipSpace()) {
    constexpr std::string_view kStream = "stream";
    const std::string_view rest(reinterpret_cast<const char*>(data_.data() + pos_), data_.size() - pos_);
    if (rest.substr(0, kStream.size()) == kStream) return false;
  }
  return true;
}

bool CPdfiumDictionaryScan::SkipSpace() {
  pos_ = PdfiumSkipWhiteSpaceAndComments(data_, pos_);
  return pos_ < data_.size();
}

bool CPdfiumDictionaryScan::ReadName(std::string* name) {
  ++pos_;  // the slash
  const size_t start = pos_;
  while (pos_ < data_.size() && PdfiumIsRegular(data_[pos_])) ++pos_;
  if (pos_ == start) return false;
  name->assign(reinterpret_cast<const char*>(data_.data() + start), pos_ - start);
  return true;
}

bool CPdfiumDictionaryScan::ReadNumberToken(bool* unsignedInteger) {
  const size_t start = pos_;
  while (pos_ < data_.size() && PdfiumIsRegular(data_[pos_])) ++pos_;
  const size_t length = pos_ - start;
  if (length == 0 || length > kMaxNumberLength) return false;
  size_t at = start;
  const bool signed_ = data_[at] == '+' || data_[at] == '-';
  if (signed_) ++at;
  bool digits = false;
  bool dot = false;
  for (; at < pos_; ++at) {
    const uint8_t c = data_[at];
    if (PdfiumIsDigit(c)) {
      digits = true;
    } else if (c == '.' && !dot) {
      dot = true;
    } else {
      return false;
    }
  }
  *unsignedInteger = digits && !dot && !signed_;
  return digits;
}

bool CPdfiumDictionaryScan::ReadLiteralString() {
  ++pos_;  // the opening parenthesis
  int open = 1;
  while (pos_ < data_.size()) {
    const uint8_t c = data_[pos_++];
    if (c == '\\') {
      if (pos_ >= data_.size()) return false;
      ++pos_;
    } else if (c == '(') {
      ++open;
    } else if (c == ')' && --open == 0) {
      return true;
    }
  }
  return false;
}

bool CPdfiumDictionaryScan::ReadHexString() {
  ++pos_;  // the opening angle bracket
  while (pos_ < data_.size()) {
    const uint8_t c = data_[pos_++];
    if (c == '>') return true;
    if (!PdfiumIsWhiteSpace(c) && PdfiumHexValue(c) < 0) return false;
  }
  return false;
}

bool CPdfiumDictionaryScan::ReadKeyword(std::string* word) {
  const size_t start = pos_;
  while (pos_ < data_.size() && PdfiumIsRegular(data_[pos_])) ++pos_;
  word->assign(reinterpret_cast<const char*>(data_.data() + start), pos_ - start);
  return !word->empty();
}

bool CPdfiumDictionaryScan::ReadContainerItems(int depth, bool dictionary) {
  for (size_t entries = 0;; ++entries) {
    if (entries > kMaxScanEntries || !SkipSpace()) return false;
    const uint8_t c = data_[pos_];
    if (dictionary && c == '>') {
      if (pos_ + 1 >= data_.size() || data_[pos_ + 1] != '>') return false;
      pos_ += 2;
      return true;
    }
    if (!dictionary && c == ']') {
      ++pos_;
      return true;
    }
    if (dictionary) {
      std::string key;
      if (c != '/' || !ReadName(&key)) return false;
    }
    bool isName = false;
    bool isArray = false;
    if (!ReadValue(depth + 1, &isName, &isArray)) return false;
  }
}

bool CPdfiumDictionaryScan::ReadValue(int depth, bool* isName, bool* isArray) {
  if (depth > kMaxScanDepth || !SkipSpace()) return false;
  const uint8_t c = data_[pos_];
  if (c == '/') {
    std::string name;
    *isName = true;
    return ReadName(&name);
  }
  if (c == '(') return ReadLiteralString();
  if (c == '<') {
    if (pos_ + 1 < data_.size() && data_[pos_ + 1] == '<') {
      pos_ += 2;
      return ReadContainerItems(depth, true);
    }
    return ReadHexString();
  }
  if (c == '[') {
    ++pos_;
    *isArray = true;
    return ReadContainerItems(depth, false);
  }
  if (IsNumberStart(c)) {
    bool unsignedInteger = false;
    if (!ReadNumberToken(&unsignedInteger)) return false;
    if (!unsignedInteger) return true;
    // "N G R": a reference takes the two numbers and the R.
    const size_t afterFirst = pos_;
    bool secondUnsigned = false;
    if (SkipSpace() && PdfiumIsDigit(data_[pos_]) && ReadNumberToken(&secondUnsigned) && secondUnsigned &&
        SkipSpace() && data_[pos_] == 'R' && (pos_ + 1 == data_.size() || !PdfiumIsRegular(data_[pos_ + 1]))) {
      ++pos_;
      return true;
    }
    pos_ = afterFirst;
    return true;
  }
  if (!PdfiumIsRegular(c)) return false;
  std::string word;
  if (!ReadKeyword(&word)) return false;
  return word == "true" || word == "false" || word == "null";
}
