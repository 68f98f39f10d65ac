#pragma once

// CWordsegInstance: the segmenter. ICU's word break iterator cuts UTF-8
// text into segments; a word of a loaded dictionary replaces the run of
// segments it covers exactly. Segments are byte spans of the sent text,
// ascending, at most 255 bytes each (longer ones are split at code points).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/wordseg/wordseg_dictionary.h"
#include "platform/wordseg/wordseg_stream.h"

namespace wordseg {

// One word of a result list.
struct WordsegWord {
  int32_t offset = 0;
  float weight = 0.0f;
  uint8_t length = 0;
  char attr[3] = {0, 0, 0};
  WordsegWord* next = nullptr;
};

// One word of a tops or words list.
struct WordsegTop {
  std::string word;
  float weight = 0.0f;
  int32_t times = 0;
  char attr[4] = {0, 0, 0, 0};
  WordsegTop* next = nullptr;
};

// Frees a result list from its head (null is allowed).
void FreeWordList(WordsegWord* head);
// Frees a tops list from its head (null is allowed).
void FreeTopList(WordsegTop* head);

class CWordsegInstance {
 public:
  // Texts longer than this are not segmented (offsets are 32-bit).
  static constexpr size_t kMaxTextBytes = 0x7fffffff;

  // Null when ICU has no word break iterator.
  static CWordsegInstance* New();
  ~CWordsegInstance();
  CWordsegInstance(const CWordsegInstance&) = delete;
  CWordsegInstance& operator=(const CWordsegInstance&) = delete;

  // A separate instance over the same loaded dictionaries and switches;
  // null when it cannot be made.
  CWordsegInstance* Fork() const;

  // Loads a dictionary from `stream`, which this instance takes in every
  // case. mode is accepted as given. 0 on success, -1 on failure (the
  // dictionaries already loaded stay).
  int AddDictionary(WordsegStream* stream, int mode);
  // As AddDictionary, first letting the dictionaries loaded so far go.
  int SetDictionary(WordsegStream* stream, int mode);
  // Checks a rule source (taken and closed); true when it was accepted.
  bool SetRules(WordsegStream* stream);
  bool HasRules() const { return hasRules_; }

  void SetCharset(const char* name);
  void SetIgnorePunctuation(int yes) { ignorePunct_ = yes != 0; }
  void SetMultiMode(int mode) { multi_ = mode; }
  void SetDebug(int yes) { debug_ = yes; }
  void SetDuality(int yes) { duality_ = yes; }

  // The text is not copied: it must stay unchanged until its results have
  // been read.
  void SendText(const char* text, size_t length);
  // The words of the sent text as one list, then null.
  WordsegWord* GetResult();
  // The `limit` most frequent words matching the attribute filter (null or
  // "" for all; "a,b" for those attributes; "~a,b" for all others), most
  // frequent first; 0 means no limit.
  WordsegTop* GetTops(uint32_t limit, const char* filter);
  // The distinct words matching the filter, in text order.
  WordsegTop* GetWords(const char* filter);
  // Whether a word matching the filter occurs in the text.
  bool HasWord(const char* filter);

 private:
  struct IcuState;
  struct Segment {
    size_t start = 0;
    size_t end = 0;
    bool isWord = false;
    float weight = 0.0f;
    char attr[3] = {0, 0, 0};
  };
  using DictionaryList = std::vector<std::shared_ptr<CWordsegDictionary>>;

  CWordsegInstance() = default;
  bool Segmented();
  std::vector<Segment> IcuSegments() const;
  void MergeDictionaries(std::vector<Segment>& segments) const;
  std::vector<const Segment*> Matching(const char* filter);

  std::unique_ptr<IcuState> icu_;
  DictionaryList dictionaries_;
  std::string charset_ = "utf-8";
  bool hasRules_ = false;
  bool ignorePunct_ = false;
  int multi_ = 0;
  int debug_ = 0;
  int duality_ = 0;
  const char* text_ = nullptr;
  size_t length_ = 0;
  bool segmented_ = false;
  bool resultGiven_ = false;
  std::vector<Segment> segments_;
};

}  // namespace wordseg
