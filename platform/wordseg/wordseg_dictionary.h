#pragma once

// A text dictionary of the segmenter: UTF-8 lines "word [TAB weight [TAB
// attribute]]", "#" comment lines and blank lines. The dictionary keeps the
// stream it was read from and closes it when it is destroyed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/wordseg/wordseg_stream.h"

namespace wordseg {

struct WordsegEntry {
  float weight = 0.0f;
  char attr[3] = {0, 0, 0};
};

class CWordsegDictionary {
 public:
  // Caps on a source: its size, a line's length and a word's length.
  static constexpr size_t kMaxSourceBytes = 64u << 20;
  static constexpr size_t kMaxLineBytes = 4096;
  static constexpr size_t kMaxWordBytes = 255;

  ~CWordsegDictionary();
  CWordsegDictionary(const CWordsegDictionary&) = delete;
  CWordsegDictionary& operator=(const CWordsegDictionary&) = delete;

  // Reads the whole source. The dictionary takes the stream in every case:
  // on failure (null) it is closed at once, on success when the dictionary
  // is destroyed. Fails on a source that is not of this format: invalid
  // UTF-8, a zero byte, a line over the cap, a word over 255 bytes, a
  // weight that is no number, an attribute over 3 bytes, more than three
  // fields, or no word at all.
  static std::unique_ptr<CWordsegDictionary> Load(WordsegStream* stream);

  // The entry of `word`, or null.
  const WordsegEntry* Find(const char* word, size_t length) const;
  size_t MaxWordBytes() const { return maxWord_; }
  size_t Size() const { return words_.size(); }

 private:
  explicit CWordsegDictionary(WordsegStream* stream) : stream_(stream) {}
  bool Parse(const std::string& bytes);

  WordsegStream* stream_;
  std::unordered_map<std::string, WordsegEntry> words_;
  size_t maxWord_ = 0;
};

// Whether `length` bytes are well-formed UTF-8 (no overlong forms,
// surrogates or values above U+10FFFF).
bool IsValidUtf8(const char* text, size_t length);

// Reads the well-formed UTF-8 sequence at s[i] (i < length) into `cp` and
// its length into `bytes`; false, with both untouched, when the bytes there
// are not one.
bool DecodeUtf8Sequence(const unsigned char* s, size_t length, size_t i, uint32_t* cp, size_t* bytes);

}  // namespace wordseg
