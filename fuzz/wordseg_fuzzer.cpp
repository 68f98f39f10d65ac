// Fuzzes the word segmenter: the input is loaded as a dictionary and as a
// rule source, then segmented as text with and without the dictionary,
// every list walked and the tops read. Nothing may crash, hang or
// allocate without bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS wordseg_fuzzer)

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/wordseg/wordseg_instance.h"
#include "platform/wordseg/wordseg_stream.h"

namespace {

wordseg::WordsegStream* Source(const uint8_t* data, size_t size) {
  auto* record = new wordseg::WordsegStream;
  if (!wordseg::OpenMemoryStream(data, size, record)) {
    delete record;
    return nullptr;
  }
  record->owner = record;
  return record;
}

void Walk(wordseg::CWordsegInstance& seg, const uint8_t* data, size_t size) {
  seg.SendText(reinterpret_cast<const char*>(data), size);
  for (wordseg::WordsegWord* list = seg.GetResult(); list; list = seg.GetResult()) {
    size_t end = 0;
    for (auto* w = list; w; w = w->next) {
      if (static_cast<size_t>(w->offset) < end || w->offset + static_cast<size_t>(w->length) > size) __builtin_trap();
      end = static_cast<size_t>(w->offset) + w->length;
    }
    wordseg::FreeWordList(list);
  }
  wordseg::FreeTopList(seg.GetTops(5, nullptr));
  wordseg::FreeTopList(seg.GetWords("~n"));
  seg.HasWord("n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<wordseg::CWordsegInstance> seg(wordseg::CWordsegInstance::New());
  if (!seg) return 0;
  Walk(*seg, data, size);
  if (auto* rules = Source(data, size)) seg->SetRules(rules);
  if (auto* dict = Source(data, size)) seg->AddDictionary(dict, 1);
  std::unique_ptr<wordseg::CWordsegInstance> fork(seg->Fork());
  seg.reset();
  if (fork) Walk(*fork, data, size);
  return 0;
}
