#include "platform/wordseg/wordseg_instance.h"

#include "platform/wordseg/wordseg_rules.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <new>

namespace wordseg {

struct CWordsegInstance::IcuState {
  std::unique_ptr<icu::BreakIterator> iterator;
};

namespace {

// Decodes one code point at s[i]; invalid bytes give U+FFFD for one byte.
uint32_t DecodeAt(const unsigned char* s, size_t length, size_t i, size_t* bytes) {
  uint32_t cp;
  if (DecodeUtf8Sequence(s, length, i, &cp, bytes)) return cp;
  *bytes = 1;
  return 0xFFFD;
}

bool FilterMatches(const char* filter, const char attr[3]) {
  if (!filter || !*filter) return true;
  bool exclude = filter[0] == '~';
  std::string list(filter + (exclude ? 1 : 0));
  std::string own(attr, strnlen(attr, 3));
  bool found = false;
  size_t start = 0;
  for (;;) {
    size_t comma = list.find(',', start);
    std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!item.empty() && item == own) found = true;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return exclude ? !found : found;
}

}  // namespace

void FreeWordList(WordsegWord* head) { delete[] head; }

void FreeTopList(WordsegTop* head) {
  while (head) {
    WordsegTop* next = head->next;
    delete head;
    head = next;
  }
}

CWordsegInstance* CWordsegInstance::New() {
  std::unique_ptr<CWordsegInstance> instance(new (std::nothrow) CWordsegInstance);
  if (!instance) return nullptr;
  instance->icu_.reset(new (std::nothrow) IcuState);
  if (!instance->icu_) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  instance->icu_->iterator.reset(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !instance->icu_->iterator) return nullptr;
  return instance.release();
}

CWordsegInstance::~CWordsegInstance() = default;

CWordsegInstance* CWordsegInstance::Fork() const {
  std::unique_ptr<CWordsegInstance> copy(new (std::nothrow) CWordsegInstance);
  if (!copy) return nullptr;
  copy->icu_.reset(new (std::nothrow) IcuState);
  if (!copy->icu_) return nullptr;
  copy->icu_->iterator.reset(icu_->iterator->clone());
  if (!copy->icu_->iterator) return nullptr;
  try {
    copy->dictionaries_ = dictionaries_;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  copy->charset_ = charset_;
  copy->hasRules_ = hasRules_;
  copy->ignorePunct_ = ignorePunct_;
  copy->multi_ = multi_;
  copy->debug_ = debug_;
  copy->duality_ = duality_;
  return copy.release();
}

int CWordsegInstance::AddDictionary(WordsegStream* stream, int /*mode*/) {
  std::unique_ptr<CWordsegDictionary> dict = CWordsegDictionary::Load(stream);
  if (!dict) return -1;
  try {
    dictionaries_.push_back(std::shared_ptr<CWordsegDictionary>(std::move(dict)));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  segmented_ = false;
  return 0;
}

int CWordsegInstance::SetDictionary(WordsegStream* stream, int mode) {
  dictionaries_.clear();
  segmented_ = false;
  return AddDictionary(stream, mode);
}

bool CWordsegInstance::SetRules(WordsegStream* stream) {
  hasRules_ = CheckRules(stream);
  return hasRules_;
}

void CWordsegInstance::SetCharset(const char* name) {
  if (name) charset_ = name;
}

void CWordsegInstance::SendText(const char* text, size_t length) {
  text_ = text;
  length_ = text ? length : 0;
  segmented_ = false;
  resultGiven_ = false;
  segments_.clear();
}

std::vector<CWordsegInstance::Segment> CWordsegInstance::IcuSegments() const {
  std::vector<Segment> out;
  const auto* s = reinterpret_cast<const unsigned char*>(text_);
  // UTF-16 text with the byte offset of every UTF-16 unit (and the end).
  icu::UnicodeString u16;
  std::vector<size_t> byteAt;
  byteAt.reserve(length_ + 1);
  for (size_t i = 0; i < length_;) {
    size_t n = 0;
    uint32_t cp = DecodeAt(s, length_, i, &n);
    u16.append(static_cast<UChar32>(cp));
    byteAt.push_back(i);
    if (cp > 0xFFFF) byteAt.push_back(i);
    i += n;
  }
  byteAt.push_back(length_);
  icu::BreakIterator* it = icu_->iterator.get();
  it->setText(u16);
  int32_t from = it->first();
  for (int32_t to = it->next(); to != icu::BreakIterator::DONE; from = to, to = it->next()) {
    int32_t status = it->getRuleStatus();
    size_t start = byteAt[static_cast<size_t>(from)];
    size_t end = byteAt[static_cast<size_t>(to)];
    // Split at code points into pieces of at most 255 bytes.
    while (start < end) {
      size_t cut = start;
      while (cut < end) {
        size_t n = 0;
        DecodeAt(s, length_, cut, &n);
        if (cut + n - start > 255) break;
        cut += n;
      }
      Segment seg;
      seg.start = start;
      seg.end = cut;
      seg.isWord = status >= UBRK_WORD_NONE_LIMIT;
      out.push_back(seg);
      start = cut;
    }
  }
  it->setText(icu::UnicodeString());
  return out;
}

void CWordsegInstance::MergeDictionaries(std::vector<Segment>& segments) const {
  if (dictionaries_.empty()) return;
  size_t maxWord = 0;
  for (const auto& d : dictionaries_) maxWord = std::max(maxWord, d->MaxWordBytes());
  std::vector<Segment> merged;
  merged.reserve(segments.size());
  for (size_t i = 0; i < segments.size();) {
    size_t best = i;
    const WordsegEntry* bestEntry = nullptr;
    for (size_t j = i; j < segments.size() && segments[j].end - segments[i].start <= maxWord; ++j) {
      for (const auto& d : dictionaries_) {
        const WordsegEntry* e = d->Find(text_ + segments[i].start, segments[j].end - segments[i].start);
        if (e) {
          best = j;
          bestEntry = e;
          break;
        }
      }
    }
    if (!bestEntry) {
      merged.push_back(segments[i++]);
      continue;
    }
    Segment seg;
    seg.start = segments[i].start;
    seg.end = segments[best].end;
    seg.isWord = true;
    seg.weight = bestEntry->weight;
    std::memcpy(seg.attr, bestEntry->attr, 3);
    merged.push_back(seg);
    i = best + 1;
  }
  segments.swap(merged);
}

bool CWordsegInstance::Segmented() {
  if (segmented_) return true;
  segments_.clear();
  if (!text_ || length_ == 0 || length_ > kMaxTextBytes) {
    segmented_ = true;
    return true;
  }
  try {
    std::vector<Segment> segments = IcuSegments();
    MergeDictionaries(segments);
    if (ignorePunct_)
      segments.erase(std::remove_if(segments.begin(), segments.end(), [](const Segment& s) { return !s.isWord; }),
                     segments.end());
    segments_.swap(segments);
  } catch (const std::bad_alloc&) {
    segments_.clear();
    return false;
  }
  segmented_ = true;
  return true;
}

WordsegWord* CWordsegInstance::GetResult() {
  if (resultGiven_) return nullptr;
  resultGiven_ = true;
  if (!Segmented() || segments_.empty()) return nullptr;
  auto* list = new (std::nothrow) WordsegWord[segments_.size()];
  if (!list) return nullptr;
  for (size_t i = 0; i < segments_.size(); ++i) {
    list[i].offset = static_cast<int32_t>(segments_[i].start);
    list[i].weight = segments_[i].weight;
    list[i].length = static_cast<uint8_t>(segments_[i].end - segments_[i].start);
    std::memcpy(list[i].attr, segments_[i].attr, 3);
    list[i].next = i + 1 < segments_.size() ? &list[i + 1] : nullptr;
  }
  return list;
}

std::vector<const CWordsegInstance::Segment*> CWordsegInstance::Matching(const char* filter) {
  std::vector<const Segment*> out;
  if (!Segmented()) return out;
  for (const Segment& s : segments_)
    if (s.isWord && FilterMatches(filter, s.attr)) out.push_back(&s);
  return out;
}

WordsegTop* CWordsegInstance::GetTops(uint32_t limit, const char* filter) {
  try {
    std::vector<const Segment*> words = Matching(filter);
    std::map<std::string, size_t> index;
    std::vector<WordsegTop> tops;
    for (const Segment* s : words) {
      std::string w(text_ + s->start, s->end - s->start);
      auto [it, added] = index.emplace(w, tops.size());
      if (added) {
        WordsegTop t;
        t.word = w;
        t.weight = s->weight;
        std::memcpy(t.attr, s->attr, 3);
        tops.push_back(t);
      }
      ++tops[it->second].times;
    }
    std::stable_sort(tops.begin(), tops.end(), [](const WordsegTop& a, const WordsegTop& b) {
      return a.times > b.times;
    });
    if (limit && tops.size() > limit) tops.resize(limit);
    WordsegTop* head = nullptr;
    for (size_t i = tops.size(); i-- > 0;) {
      auto* t = new WordsegTop(tops[i]);
      t->next = head;
      head = t;
    }
    return head;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

WordsegTop* CWordsegInstance::GetWords(const char* filter) {
  try {
    std::vector<const Segment*> words = Matching(filter);
    std::map<std::string, WordsegTop*> seen;
    WordsegTop* head = nullptr;
    WordsegTop* tail = nullptr;
    for (const Segment* s : words) {
      std::string w(text_ + s->start, s->end - s->start);
      auto found = seen.find(w);
      if (found != seen.end()) {
        ++found->second->times;
        continue;
      }
      auto* t = new (std::nothrow) WordsegTop;
      if (!t) break;
      t->word = w;
      t->weight = s->weight;
      t->times = 1;
      std::memcpy(t->attr, s->attr, 3);
      (tail ? tail->next : head) = t;
      tail = t;
      seen.emplace(w, t);
    }
    return head;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

bool CWordsegInstance::HasWord(const char* filter) { return !Matching(filter).empty(); }

}  // namespace wordseg
