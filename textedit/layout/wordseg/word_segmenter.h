#pragma once

// CWordSegmenter: the owner of one segmenter instance (platform/wordseg),
// move-only, so that exactly one owner frees it. Forks are separate
// instances sharing the dictionaries loaded so far. Streams handed to it
// belong to it from then on: a dictionary's stream is closed when the
// dictionary is let go (replaced, or the last instance holding it freed).
//
// CWordSegmenterResult and CWordSegmenterTops hold a list (head, and a
// current pointer the reader advances) and free it when destroyed.

#include <cstddef>
#include <cstdint>

#include "textedit/layout/wordseg/segmenter_stream.h"

namespace wordseg {
class CWordsegInstance;
struct WordsegWord;
struct WordsegTop;
}  // namespace wordseg

namespace textedit {

class CWordSegmenterResult {
 public:
  CWordSegmenterResult() = default;
  explicit CWordSegmenterResult(wordseg::WordsegWord* head) : head(head), current(head) {}
  ~CWordSegmenterResult();
  CWordSegmenterResult(CWordSegmenterResult&& other) noexcept;
  CWordSegmenterResult& operator=(CWordSegmenterResult&& other) noexcept;
  CWordSegmenterResult(const CWordSegmenterResult&) = delete;
  CWordSegmenterResult& operator=(const CWordSegmenterResult&) = delete;

  bool Empty() const { return head == nullptr; }

  wordseg::WordsegWord* head = nullptr;
  wordseg::WordsegWord* current = nullptr;
};

class CWordSegmenterTops {
 public:
  CWordSegmenterTops() = default;
  explicit CWordSegmenterTops(wordseg::WordsegTop* head) : head(head), current(head) {}
  ~CWordSegmenterTops();
  CWordSegmenterTops(CWordSegmenterTops&& other) noexcept;
  CWordSegmenterTops& operator=(CWordSegmenterTops&& other) noexcept;
  CWordSegmenterTops(const CWordSegmenterTops&) = delete;
  CWordSegmenterTops& operator=(const CWordSegmenterTops&) = delete;

  bool Empty() const { return head == nullptr; }

  wordseg::WordsegTop* head = nullptr;
  wordseg::WordsegTop* current = nullptr;
};

class CWordSegmenter {
 public:
  // A new instance (empty when it cannot be made).
  CWordSegmenter() noexcept;
  // Takes ownership of `instance` (may be null).
  explicit CWordSegmenter(wordseg::CWordsegInstance* instance) noexcept : instance_(instance) {}
  ~CWordSegmenter();
  CWordSegmenter(CWordSegmenter&& other) noexcept;
  CWordSegmenter& operator=(CWordSegmenter&& other) noexcept;
  CWordSegmenter(const CWordSegmenter&) = delete;
  CWordSegmenter& operator=(const CWordSegmenter&) = delete;

  // A new instance pointer, or null.
  static wordseg::CWordsegInstance* Create() noexcept;
  // Frees the instance when there is one.
  void Destroy() noexcept;
  bool Empty() const noexcept { return instance_ == nullptr; }

  CWordSegmenter Fork() const noexcept;

  // True on success. The path forms read the file with the C runtime.
  bool AddDictionary(const char* path, int mode) noexcept;
  bool AddDictionary(ISegmenterStream* stream, int mode) noexcept;
  bool SetDictionary(const char* path, int mode) noexcept;
  bool SetDictionary(ISegmenterStream* stream, int mode) noexcept;
  void SetCharset(const char* name) noexcept;
  // True when the instance holds rules afterwards.
  bool SetRules(const char* path) noexcept;
  bool SetRules(ISegmenterStream* stream) noexcept;
  void SetIgnorePunctuation(int yes) noexcept;
  void SetMultiMode(int mode) noexcept;
  void SetDebug(int yes) noexcept;
  void SetDuality(int yes) noexcept;

  // The text must stay alive and unchanged until its results are read.
  void SendText(const char* text, size_t length) noexcept;
  // The next list of words, or an empty holder when the text is used up.
  CWordSegmenterResult GetResult() noexcept;
  CWordSegmenterTops GetTops(uint32_t limit, const char* filter) noexcept;
  CWordSegmenterTops GetWords(const char* filter) noexcept;
  bool HasWord(const char* filter) noexcept;
  static void FreeResult(CWordSegmenterResult& result) noexcept;
  static void FreeTops(CWordSegmenterTops& tops) noexcept;

 private:
  bool LoadDictionary(ISegmenterStream* stream, int mode, bool replace) noexcept;

  wordseg::CWordsegInstance* instance_ = nullptr;
};

}  // namespace textedit
