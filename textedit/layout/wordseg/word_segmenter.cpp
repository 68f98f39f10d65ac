/*
 * Puts a move-only, noexcept face on one wordseg engine instance: dictionary, rule and option
 * calls configure it, SendText hands it text, and GetResult, GetTops and GetWords wrap the lists
 * it returns in holders that free them. The instance is null when it could not be made, was moved
 * away or was destroyed, and calls then do nothing or answer false or an empty holder.
 * Dictionaries and rules, whether given by path or by stream, pass through RecordToRead, which
 * settles what becomes of the stream before the engine sees it.
 */
#include "textedit/layout/wordseg/word_segmenter.h"

#include <utility>

#include "platform/wordseg/wordseg_instance.h"
#include "textedit/layout/wordseg/segmenter_file_stream.h"
#include "textedit/layout/wordseg/segmenter_stream_bridge.h"

namespace textedit {

namespace {

// Moves the list of `from` (head and reading position) into `to` and leaves
// `from` empty; what `to` held must be freed first.
template <class List>
void TakeList(List* to, List* from) noexcept {
  // Both holders free their head on destruction, so a head left behind in `from` would be freed
  // twice.
  to->head = std::exchange(from->head, nullptr);
  to->current = std::exchange(from->current, nullptr);
}

// The record an instance reads `stream` through; null without a stream, and
// null after closing the stream when there is no instance to read it.
wordseg::WordsegStream* RecordToRead(ISegmenterStream* stream, bool haveInstance) noexcept {
  if (!stream) return nullptr;
  if (!haveInstance) {
    try {
      // The stream already belongs to the callee, and with no instance to take it over this is the
      // last place that can close it. An exception from Close is swallowed because it would end
      // the program in a noexcept function.
      stream->Close();
    } catch (...) {
    }
    return nullptr;
  }
  return SegmenterRecordFor(stream);
}

}  // namespace

CWordSegmenterResult::~CWordSegmenterResult() { CWordSegmenter::FreeResult(*this); }

CWordSegmenterResult::CWordSegmenterResult(CWordSegmenterResult&& other) noexcept { TakeList(this, &other); }

CWordSegmenterResult& CWordSegmenterResult::operator=(CWordSegmenterResult&& other) noexcept {
  // Without this test a self-move would free the list and leave the holder empty.
  if (this != &other) {
    CWordSegmenter::FreeResult(*this);
    TakeList(this, &other);
  }
  return *this;
}

CWordSegmenterTops::~CWordSegmenterTops() { CWordSegmenter::FreeTops(*this); }

CWordSegmenterTops::CWordSegmenterTops(CWordSegmenterTops&& other) noexcept { TakeList(this, &other); }

CWordSegmenterTops& CWordSegmenterTops::operator=(CWordSegmenterTops&& other) noexcept {
  if (this != &other) {
    CWordSegmenter::FreeTops(*this);
    TakeList(this, &other);
  }
  return *this;
}

CWordSegmenter::CWordSegmenter() noexcept : instance_(Create()) {}

CWordSegmenter::~CWordSegmenter() { Destroy(); }

CWordSegmenter::CWordSegmenter(CWordSegmenter&& other) noexcept
    : instance_(std::exchange(other.instance_, nullptr)) {}

CWordSegmenter& CWordSegmenter::operator=(CWordSegmenter&& other) noexcept {
  if (this != &other) {
    // The instance held so far is freed before the new one is taken; otherwise its pointer would
    // be overwritten and lost.
    Destroy();
    instance_ = std::exchange(other.instance_, nullptr);
  }
  return *this;
}

wordseg::CWordsegInstance* CWordSegmenter::Create() noexcept {
  try {
    return wordseg::CWordsegInstance::New();
  } catch (...) {
    return nullptr;
  }
}

void CWordSegmenter::Destroy() noexcept {
  delete instance_;
  // Cleared so that the destructor, running after an explicit Destroy, deletes null, which does
  // nothing.
  instance_ = nullptr;
}

CWordSegmenter CWordSegmenter::Fork() const noexcept {
  // Passing nullptr picks the constructor that takes over a pointer. The default constructor would
  // make a fresh instance here instead of an empty owner.
  if (!instance_) return CWordSegmenter(nullptr);
  try {
    return CWordSegmenter(instance_->Fork());
  } catch (...) {
    return CWordSegmenter(nullptr);
  }
}

bool CWordSegmenter::LoadDictionary(ISegmenterStream* stream, int mode, bool replace) noexcept {
  wordseg::WordsegStream* record = RecordToRead(stream, instance_ != nullptr);
  // A record implies that instance_ is not null, so the calls below need no test of their own.
  if (!record) return false;
  try {
    // The engine answers 0 for success, which becomes true here.
    return (replace ? instance_->SetDictionary(record, mode) : instance_->AddDictionary(record, mode)) == 0;
  } catch (...) {
    return false;
  }
}

bool CWordSegmenter::AddDictionary(const char* path, int mode) noexcept {
  // The new stream goes straight on without a test: LoadDictionary answers false for a null one
  // and closes one that no instance can take.
  return LoadDictionary(CSegmenterStream::FromPath(path, "rb"), mode, false);
}

bool CWordSegmenter::AddDictionary(ISegmenterStream* stream, int mode) noexcept {
  return LoadDictionary(stream, mode, false);
}

bool CWordSegmenter::SetDictionary(const char* path, int mode) noexcept {
  return LoadDictionary(CSegmenterStream::FromPath(path, "rb"), mode, true);
}

bool CWordSegmenter::SetDictionary(ISegmenterStream* stream, int mode) noexcept {
  return LoadDictionary(stream, mode, true);
}

void CWordSegmenter::SetCharset(const char* name) noexcept {
  if (instance_) instance_->SetCharset(name);
}

bool CWordSegmenter::SetRules(const char* path) noexcept { return SetRules(CSegmenterStream::FromPath(path, "rb")); }

bool CWordSegmenter::SetRules(ISegmenterStream* stream) noexcept {
  wordseg::WordsegStream* record = RecordToRead(stream, instance_ != nullptr);
  if (!record) return false;
  try {
    instance_->SetRules(record);
  } catch (...) {
  }
  // The answer describes the instance and not this load: after an exception above it is still
  // HasRules that decides.
  return instance_->HasRules();
}

void CWordSegmenter::SetIgnorePunctuation(int yes) noexcept {
  if (instance_) instance_->SetIgnorePunctuation(yes);
}

void CWordSegmenter::SetMultiMode(int mode) noexcept {
  if (instance_) instance_->SetMultiMode(mode);
}

void CWordSegmenter::SetDebug(int yes) noexcept {
  if (instance_) instance_->SetDebug(yes);
}

void CWordSegmenter::SetDuality(int yes) noexcept {
  if (instance_) instance_->SetDuality(yes);
}

void CWordSegmenter::SendText(const char* text, size_t length) noexcept {
  if (instance_) instance_->SendText(text, length);
}

CWordSegmenterResult CWordSegmenter::GetResult() noexcept {
  if (!instance_) return CWordSegmenterResult();
  try {
    // The holder takes over the list. A null head makes it Empty(), so used-up text, a missing
    // instance and an exception look the same to the caller.
    return CWordSegmenterResult(instance_->GetResult());
  } catch (...) {
    return CWordSegmenterResult();
  }
}

CWordSegmenterTops CWordSegmenter::GetTops(uint32_t limit, const char* filter) noexcept {
  if (!instance_) return CWordSegmenterTops();
  try {
    return CWordSegmenterTops(instance_->GetTops(limit, filter));
  } catch (...) {
    return CWordSegmenterTops();
  }
}

CWordSegmenterTops CWordSegmenter::GetWords(const char* filter) noexcept {
  if (!instance_) return CWordSegmenterTops();
  try {
    return CWordSegmenterTops(instance_->GetWords(filter));
  } catch (...) {
    return CWordSegmenterTops();
  }
}

bool CWordSegmenter::HasWord(const char* filter) noexcept {
  if (!instance_) return false;
  try {
    return instance_->HasWord(filter);
  } catch (...) {
    return false;
  }
}

void CWordSegmenter::FreeResult(CWordSegmenterResult& result) noexcept {
  // Empty and moved-from holders come here from their destructors with a null head, so the
  // engine's function has to accept null.
  wordseg::FreeWordList(result.head);
  // Cleared so that the destructor frees nothing more after an explicit call, and so that
  // `current` does not point into the freed list.
  result.head = nullptr;
  result.current = nullptr;
}

void CWordSegmenter::FreeTops(CWordSegmenterTops& tops) noexcept {
  // Lists from GetWords end here as well as those from GetTops, since both come in the same
  // holder.
  wordseg::FreeTopList(tops.head);
  tops.head = nullptr;
  tops.current = nullptr;
}

}  // namespace textedit
