#include "tests/platform/pdf/parser/qpdf_json.h"

#include <cstdlib>

namespace parser_test {
namespace {

class Reader {
 public:
  explicit Reader(const std::string& text) : s_(text) {}

  bool Value(JsonValue* out, int depth = 0) {
    if (depth > 200) return false;
    Skip();
    if (at_ >= s_.size()) return false;
    char c = s_[at_];
    if (c == '{') {
      out->kind = JsonValue::kObject;
      ++at_;
      Skip();
      if (Peek('}')) return true;
      for (;;) {
        std::string key;
        Skip();
        if (!String(&key)) return false;
        Skip();
        if (!Peek(':')) return false;
        if (!Value(&out->members[key], depth + 1)) return false;
        Skip();
        if (Peek('}')) return true;
        if (!Peek(',')) return false;
      }
    }
    if (c == '[') {
      out->kind = JsonValue::kArray;
      ++at_;
      Skip();
      if (Peek(']')) return true;
      for (;;) {
        out->items.emplace_back();
        if (!Value(&out->items.back(), depth + 1)) return false;
        Skip();
        if (Peek(']')) return true;
        if (!Peek(',')) return false;
      }
    }
    if (c == '"') {
      out->kind = JsonValue::kString;
      return String(&out->text);
    }
    if (s_.compare(at_, 4, "true") == 0) {
      out->kind = JsonValue::kBool;
      out->boolean = true;
      at_ += 4;
      return true;
    }
    if (s_.compare(at_, 5, "false") == 0) {
      out->kind = JsonValue::kBool;
      at_ += 5;
      return true;
    }
    if (s_.compare(at_, 4, "null") == 0) {
      at_ += 4;
      return true;
    }
    char* end = nullptr;
    out->number = std::strtod(s_.c_str() + at_, &end);
    if (end == s_.c_str() + at_) return false;
    out->kind = JsonValue::kNumber;
    at_ = static_cast<size_t>(end - s_.c_str());
    return true;
  }

 private:
  void Skip() {
    while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\r' || s_[at_] == '\t')) ++at_;
  }
  bool Peek(char c) {
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  void Utf8(unsigned code, std::string* out) {
    if (code < 0x80) {
      out->push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out->push_back(static_cast<char>(0xC0 | (code >> 6)));
      out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out->push_back(static_cast<char>(0xE0 | (code >> 12)));
      out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out->push_back(static_cast<char>(0xF0 | (code >> 18)));
      out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  bool Hex4(unsigned* code) {
    if (at_ + 4 > s_.size()) return false;
    *code = static_cast<unsigned>(std::strtoul(s_.substr(at_, 4).c_str(), nullptr, 16));
    at_ += 4;
    return true;
  }
  bool String(std::string* out) {
    if (!Peek('"')) return false;
    while (at_ < s_.size()) {
      char c = s_[at_++];
      if (c == '"') return true;
      if (c != '\\') {
        out->push_back(c);
        continue;
      }
      if (at_ >= s_.size()) return false;
      char e = s_[at_++];
      switch (e) {
        case 'n': out->push_back('\n'); break;
        case 'r': out->push_back('\r'); break;
        case 't': out->push_back('\t'); break;
        case 'b': out->push_back('\b'); break;
        case 'f': out->push_back('\f'); break;
        case 'u': {
          unsigned code = 0;
          if (!Hex4(&code)) return false;
          if (code >= 0xD800 && code < 0xDC00 && s_.compare(at_, 2, "\\u") == 0) {
            at_ += 2;
            unsigned low = 0;
            if (!Hex4(&low)) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          Utf8(code, out);
          break;
        }
        default: out->push_back(e); break;
      }
    }
    return false;
  }

  const std::string& s_;
  size_t at_ = 0;
};

}  // namespace

bool ParseJson(const std::string& text, JsonValue* out) {
  *out = JsonValue();
  return Reader(text).Value(out);
}

}  // namespace parser_test
