#include "platform/wordseg/wordseg_dictionary.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace wordseg {

bool DecodeUtf8Sequence(const unsigned char* s, size_t length, size_t i, uint32_t* cp, size_t* bytes) {
  unsigned char b = s[i];
  if (b < 0x80) {
    *cp = b;
    *bytes = 1;
    return true;
  }
  size_t n;
  uint32_t value;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 1;
    value = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 2;
    value = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 3;
    value = b & 0x07;
  } else {
    return false;
  }
  if (length - i <= n) return false;
  for (size_t k = 1; k <= n; ++k) {
    if ((s[i + k] & 0xC0) != 0x80) return false;
    value = (value << 6) | (s[i + k] & 0x3F);
  }
  if ((n == 2 && value < 0x800) || (n == 3 && value < 0x10000) || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF))
    return false;
  *cp = value;
  *bytes = n + 1;
  return true;
}

bool IsValidUtf8(const char* text, size_t length) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  size_t i = 0;
  while (i < length) {
    uint32_t cp;
    size_t n;
    if (!DecodeUtf8Sequence(s, length, i, &cp, &n)) return false;
    i += n;
  }
  return true;
}

CWordsegDictionary::~CWordsegDictionary() { CloseStream(stream_); }

std::unique_ptr<CWordsegDictionary> CWordsegDictionary::Load(WordsegStream* stream) {
  if (!stream) return nullptr;
  std::unique_ptr<CWordsegDictionary> dict(new (std::nothrow) CWordsegDictionary(stream));
  if (!dict) {
    CloseStream(stream);
    return nullptr;
  }
  if (!stream->read || !stream->is_open || !stream->is_open(stream->handle)) return nullptr;
  std::string bytes;
  try {
    char chunk[16384];
    for (;;) {
      size_t n = stream->read(stream->handle, chunk, sizeof chunk);
      if (n == 0) break;
      if (n > sizeof chunk || bytes.size() + n > kMaxSourceBytes) return nullptr;
      bytes.append(chunk, n);
    }
    if (!dict->Parse(bytes)) return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return dict;
}

bool CWordsegDictionary::Parse(const std::string& bytes) {
  if (bytes.find('\0') != std::string::npos) return false;
  if (!IsValidUtf8(bytes.data(), bytes.size())) return false;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t eol = bytes.find('\n', pos);
    if (eol == std::string::npos) eol = bytes.size();
    std::string line = bytes.substr(pos, eol - pos);
    pos = eol + 1;
    if (line.size() > kMaxLineBytes) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::string fields[3];
    size_t count = 0;
    size_t start = 0;
    for (;;) {
      size_t tab = line.find('\t', start);
      if (count == 3) return false;
      fields[count++] = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    const std::string& word = fields[0];
    if (word.empty() || word.size() > kMaxWordBytes) return false;
    WordsegEntry entry;
    if (count >= 2) {
      const char* begin = fields[1].c_str();
      char* end = nullptr;
      errno = 0;
      float weight = std::strtof(begin, &end);
      if (fields[1].empty() || *end != 0 || errno != 0 || !std::isfinite(weight)) return false;
      entry.weight = weight;
    }
    if (count == 3) {
      if (fields[2].size() > 3) return false;
      std::memcpy(entry.attr, fields[2].data(), fields[2].size());
    }
    words_.insert_or_assign(word, entry);
    if (word.size() > maxWord_) maxWord_ = word.size();
  }
  return !words_.empty();
}

const WordsegEntry* CWordsegDictionary::Find(const char* word, size_t length) const {
  if (length == 0 || length > maxWord_) return nullptr;
  auto it = words_.find(std::string(word, length));
  return it == words_.end() ? nullptr : &it->second;
}

}  // namespace wordseg
