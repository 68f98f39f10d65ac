#include "platform/wordseg/wordseg_rules.h"

#include <new>
#include <string>

#include "platform/wordseg/wordseg_dictionary.h"

namespace wordseg {

namespace {

constexpr size_t kMaxRuleBytes = 1u << 20;

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

bool ParseIni(const std::string& bytes) {
  if (bytes.find('\0') != std::string::npos || !IsValidUtf8(bytes.data(), bytes.size())) return false;
  bool any = false;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t eol = bytes.find('\n', pos);
    if (eol == std::string::npos) eol = bytes.size();
    if (eol - pos > CWordsegDictionary::kMaxLineBytes) return false;
    std::string line = Trim(bytes.substr(pos, eol - pos));
    pos = eol + 1;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      if (line.size() < 3 || line.back() != ']') return false;
      if (Trim(line.substr(1, line.size() - 2)).empty()) return false;
    } else {
      size_t eq = line.find('=');
      if (eq == std::string::npos || Trim(line.substr(0, eq)).empty()) return false;
    }
    any = true;
  }
  return any;
}

}  // namespace

bool CheckRules(WordsegStream* stream) {
  if (!stream) return false;
  bool ok = false;
  if (stream->read && stream->is_open && stream->is_open(stream->handle)) {
    try {
      std::string bytes;
      char chunk[16384];
      bool tooBig = false;
      for (;;) {
        size_t n = stream->read(stream->handle, chunk, sizeof chunk);
        if (n == 0) break;
        if (n > sizeof chunk || bytes.size() + n > kMaxRuleBytes) {
          tooBig = true;
          break;
        }
        bytes.append(chunk, n);
      }
      ok = !tooBig && ParseIni(bytes);
    } catch (const std::bad_alloc&) {
      ok = false;
    }
  }
  CloseStream(stream);
  return ok;
}

}  // namespace wordseg
