#include "platform/wordseg/wordseg_instance.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/wordseg/wordseg_stream.h"

namespace {

using wordseg::CWordsegInstance;
using wordseg::WordsegStream;

struct InstanceDeleter {
  void operator()(CWordsegInstance* p) const { delete p; }
};
using Instance = std::unique_ptr<CWordsegInstance, InstanceDeleter>;

// The segments of `text` as strings.
std::vector<std::string> Words(CWordsegInstance& seg, const std::string& text, bool covering = true) {
  seg.SendText(text.data(), text.size());
  std::vector<std::string> out;
  wordseg::WordsegWord* list = seg.GetResult();
  size_t expect = 0;
  for (auto* w = list; w; w = w->next) {
    if (covering) {
      EXPECT_EQ(static_cast<size_t>(w->offset), expect) << "segments cover the text in order";
    }
    EXPECT_GE(static_cast<size_t>(w->offset), expect) << "ascending";
    expect = static_cast<size_t>(w->offset) + w->length;
    out.emplace_back(text.substr(static_cast<size_t>(w->offset), w->length));
  }
  if (list && covering) {
    EXPECT_EQ(expect, text.size());
  }
  wordseg::FreeWordList(list);
  EXPECT_EQ(seg.GetResult(), nullptr) << "one list, then none";
  return out;
}

WordsegStream* Memory(const std::string& bytes) {
  auto* record = new WordsegStream;
  EXPECT_TRUE(wordseg::OpenMemoryStream(bytes.data(), bytes.size(), record));
  record->owner = record;
  return record;
}

// A memory stream whose close is observed.
struct Observed {
  static inline int closes = 0;
  static WordsegStream* Make(const std::string& bytes) {
    WordsegStream* r = Memory(bytes);
    static int (*inner)(WordsegStream*) = nullptr;
    inner = r->close;
    r->close = [](WordsegStream* s) {
      ++closes;
      return inner(s);
    };
    return r;
  }
};

TEST(WordsegInstance, IcuBoundariesOfKnownSentences) {
  Instance seg(CWordsegInstance::New());
  ASSERT_TRUE(seg);
  EXPECT_EQ(Words(*seg, "我们今天在北京大学学习中文分词"),
            (std::vector<std::string>{"我们", "今天", "在", "北京", "大学", "学习", "中文", "分词"}));
  EXPECT_EQ(Words(*seg, "客户满意度保持稳定。"),
            (std::vector<std::string>{"客户", "满意", "度", "保持", "稳定", "。"}));
  EXPECT_EQ(Words(*seg, "Hello, world"), (std::vector<std::string>{"Hello", ",", " ", "world"}));
  seg->SetIgnorePunctuation(1);
  EXPECT_EQ(Words(*seg, "Hello, world", false), (std::vector<std::string>{"Hello", "world"}));
}

TEST(WordsegInstance, LongSegmentsSplitAtCodePoints) {
  Instance seg(CWordsegInstance::New());
  std::string a(300, 'a');
  EXPECT_EQ(Words(*seg, a), (std::vector<std::string>{std::string(255, 'a'), std::string(45, 'a')}));
  // 150 two-byte letters of one word: 127 (254 bytes) + 23.
  std::string han;
  for (int i = 0; i < 150; ++i) han += "ä";
  std::vector<std::string> words = Words(*seg, han);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].size(), 254u) << "a piece ends on a code point";
  EXPECT_EQ(words[1].size(), 46u);
}

TEST(WordsegInstance, InvalidUtf8StillGivesCoveringSpans) {
  Instance seg(CWordsegInstance::New());
  std::string text = "ab\xff\xfe\xe6\xbb" "cd\xe6\xbb\xa1";
  std::vector<std::string> words = Words(*seg, text);
  EXPECT_FALSE(words.empty());
}

TEST(WordsegInstance, DictionaryWordsReplaceTheSegmentsTheyCover) {
  Instance seg(CWordsegInstance::New());
  ASSERT_EQ(seg->AddDictionary(Memory("满意度\t5.5\tn\n# comment\n\n季度报告\n户满\t1\tx\n"), 1), 0);
  // 户满 does not start on a segment boundary: ICU's segments stay.
  EXPECT_EQ(Words(*seg, "客户满意度保持稳定。"),
            (std::vector<std::string>{"客户", "满意度", "保持", "稳定", "。"}));
  seg->SendText("满意度，满意度，稳定", strlen("满意度，满意度，稳定"));
  EXPECT_TRUE(seg->HasWord("n"));
  EXPECT_FALSE(seg->HasWord("v"));
  wordseg::WordsegTop* tops = seg->GetTops(1, "n");
  ASSERT_NE(tops, nullptr);
  EXPECT_EQ(tops->word, "满意度");
  EXPECT_EQ(tops->times, 2);
  EXPECT_FLOAT_EQ(tops->weight, 5.5f);
  EXPECT_STREQ(tops->attr, "n");
  EXPECT_EQ(tops->next, nullptr);
  wordseg::FreeTopList(tops);
  wordseg::WordsegTop* words = seg->GetWords("~n");
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->word, "稳定");
  EXPECT_EQ(words->next, nullptr);
  wordseg::FreeTopList(words);
}

TEST(WordsegInstance, ForkSharesDictionariesUntilBothLetThemGo) {
  Observed::closes = 0;
  Instance seg(CWordsegInstance::New());
  ASSERT_EQ(seg->AddDictionary(Observed::Make("满意度\n"), 1), 0);
  EXPECT_EQ(Observed::closes, 0) << "kept open while loaded";
  Instance fork(seg->Fork());
  ASSERT_TRUE(fork);
  seg.reset();
  EXPECT_EQ(Observed::closes, 0);
  EXPECT_EQ(Words(*fork, "满意度"), (std::vector<std::string>{"满意度"}));
  ASSERT_EQ(fork->SetDictionary(Memory("稳定\n"), 1), 0);
  EXPECT_EQ(Observed::closes, 1) << "released when the dictionary is let go";
}

TEST(WordsegInstance, OtherFormatsFailAndIcuKeepsWorking) {
  const std::vector<std::string> bad = {
      std::string(),                                  // nothing
      std::string("XDB\x00\x01\x02\x03", 7),          // a binary dictionary
      "word\tnot-a-number\n",                         // weight
      "word\t1\tlong-attr\n",                         // attribute
      "word\t1\tn\textra\n",                          // fields
      "\xff\xfe\x00w",                                // UTF-16
      "ok\n\xc3\x28\n",                               // invalid UTF-8
      std::string(5000, 'x') + "\n",                  // a huge line
      std::string(300, 'y') + "\t1\n",                // a word over 255 bytes
  };
  for (const std::string& bytes : bad) {
    Observed::closes = 0;
    Instance seg(CWordsegInstance::New());
    EXPECT_EQ(seg->AddDictionary(Observed::Make(bytes), 1), -1) << bytes.substr(0, 20);
    EXPECT_EQ(Observed::closes, 1) << "a failed source is closed at once";
    EXPECT_EQ(Words(*seg, "满意度"), (std::vector<std::string>{"满意", "度"}));
  }
}

TEST(WordsegInstance, RulesAreAcceptedWhenTheyParseAsIni) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"[special]\nkey = value\n; comment\n", true},
      {"# only\n[names]\n", true},
      {"", false},
      {"; nothing but comments\n", false},
      {"[unclosed\n", false},
      {"bare words\n", false},
      {"[a]\n" + std::string(5000, 'k') + "=v\n", false},
      {"[a]\n\xff\n", false},
  };
  for (const auto& [bytes, ok] : cases) {
    Instance seg(CWordsegInstance::New());
    EXPECT_EQ(seg->SetRules(Memory(bytes)), ok) << bytes.substr(0, 20);
    EXPECT_EQ(seg->HasRules(), ok);
  }
}

TEST(WordsegStream, MemoryGetsFollowsTheLineRules) {
  WordsegStream r;
  ASSERT_TRUE(wordseg::OpenMemoryStream("ab\ncd\xff" "e", 7, &r));
  char buf[8];
  EXPECT_STREQ(r.gets(r.handle, buf, 8), "ab\n");
  EXPECT_STREQ(r.gets(r.handle, buf, 2), "c");
  EXPECT_STREQ(r.gets(r.handle, buf, 8), "d\xff");
  EXPECT_STREQ(r.gets(r.handle, buf, 8), "e");
  EXPECT_EQ(r.gets(r.handle, buf, 8), nullptr);
  EXPECT_EQ(r.seek(r.handle, -4, 2), 3);
  EXPECT_EQ(r.seek(r.handle, 100, 0), -1);
  EXPECT_EQ(wordseg::CloseStream(&r), 0);
  EXPECT_EQ(r.handle, nullptr);
  EXPECT_FALSE(wordseg::OpenDescriptorStream(-1, &r));
  EXPECT_FALSE(wordseg::OpenFileStream(nullptr, &r));
}

}  // namespace
