// The public word segmenter: a dictionary read from a host memory stream
// makes next-word moves over lo-cjk pass 满意度 as one word; handles over
// one segmenter are the same, forks are not; the host stream is held
// while its dictionary is and let go with it; the adapter's line reads;
// hostile dictionaries and streams.

#include "hostapi/text/pdf_word_segmenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_ref.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/support/test_paths.h"
#include "tests/textedit/layout/edit_fixture.h"
#include "textedit/layout/wordseg/pdf_stream_segmenter_stream.h"
#include "textedit/layout/engine/text_cursor.h"
#include "textedit/layout/wordseg/word_segmenter.h"
#include "hostapi/text/text_objects.h"

namespace {

using model_test::MemoryHostStream;

PdfRef<MemoryHostStream> Host(const std::string& bytes) { return PdfRef<MemoryHostStream>(new MemoryHostStream(bytes)); }

PdfRef<IWordSegmenter> NewSegmenter() {
  IWordSegmenter* out = nullptr;
  EXPECT_NE(CreateWordSegmenterObject(&out, nullptr), nullptr);
  return PdfRef<IWordSegmenter>(out);
}

const char kDictionary[] = "满意度\t10\tn\n季度报告\t12\tn\n";

// The item a next-word move from just after 满 lands on, counted from 满,
// with `segmenter` set on the model (none for null).
int32_t NextWordFromMan(IWordSegmenter* segmenter) {
  auto page = textedit_test::BuildCorpusPage("lo-cjk.pdf", 0);
  const textedit_test::WordPlace man = textedit_test::FindWord(page.model.get(), L"满");
  EXPECT_NE(man.block, nullptr);
  if (!man.block) return -1;
  EXPECT_EQ(textedit_test::ItemText(*man.block->paragraphs[man.paragraph]->lines[man.line]->items[man.item + 1]), L"意");
  page.model->SetWordSegmenter(GetEngineWordSegmenter(segmenter));
  textedit::CTextCursor cursor;
  cursor.InitFromPagePosition(textedit_test::Caret(man.block, man.paragraph, man.line, man.item, 0), man.block);
  if (!cursor.Move(textedit::kMoveNextWordStart)) return -1;
  EXPECT_EQ(cursor.position.lineIndex, man.line);
  return cursor.position.itemIndex - man.item;
}

TEST(PdfWordSegmenter, ADictionaryFromAHostStreamKeepsItsWordsWhole) {
  PdfRef<IWordSegmenter> plain = NewSegmenter();
  EXPECT_EQ(NextWordFromMan(plain.Get()), 2) << "without the dictionary 满意|度 are two words";
  PdfRef<IWordSegmenter> seg = NewSegmenter();
  PdfRef<MemoryHostStream> host = Host(kDictionary);
  ASSERT_TRUE(seg->AddDictionary(host.Get()));
  EXPECT_EQ(NextWordFromMan(seg.Get()), 3) << "满意度 is passed as one word";
  // A fork shares the loaded dictionary.
  PdfRef<IWordSegmenter> fork(seg->Fork());
  ASSERT_TRUE(fork);
  EXPECT_EQ(NextWordFromMan(fork.Get()), 3);
  // Replacing the dictionary by one without the word splits it again.
  PdfRef<MemoryHostStream> other = Host("季度报告\t12\tn\n");
  ASSERT_TRUE(seg->SetDictionary(other.Get()));
  EXPECT_EQ(NextWordFromMan(seg.Get()), 2);
}

TEST(PdfWordSegmenter, HandlesOfOneSegmenterAreTheSame) {
  PdfRef<IWordSegmenter> a = NewSegmenter();
  IWordSegmenter* raw = nullptr;
  ASSERT_NE(WrapWordSegmenter(&raw, GetEngineWordSegmenter(a.Get())), nullptr);
  PdfRef<IWordSegmenter> b(raw);
  PdfRef<IWordSegmenter> fork(a->Fork());
  ASSERT_NE(WrapWordSegmenter(&raw, nullptr), nullptr);
  PdfRef<IWordSegmenter> empty(raw);
  PdfRef<IWordSegmenter> emptyFork(empty->Fork());
  ASSERT_TRUE(emptyFork);
  PdfRef<IWordSegmenter> another = NewSegmenter();
  struct Case {
    const char* what;
    IWordSegmenter* x;
    IWordSegmenter* y;
    bool same;
  };
  const Case cases[] = {
      {"two handles over one segmenter", a.Get(), b.Get(), true},
      {"a fork against its source", fork.Get(), a.Get(), false},
      {"a holder against null", a.Get(), nullptr, false},
      {"an empty handle against null", empty.Get(), nullptr, true},
      {"an empty handle against a holder", empty.Get(), a.Get(), false},
      {"two empty handles", empty.Get(), emptyFork.Get(), true},
      {"two new segmenters", a.Get(), another.Get(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.x->IsSame(c.y), c.same) << c.what;
  EXPECT_EQ(GetEngineWordSegmenter(a.Get()), GetEngineWordSegmenter(b.Get()));
  EXPECT_EQ(GetEngineWordSegmenter(empty.Get()), nullptr);
  EXPECT_EQ(GetEngineWordSegmenter(nullptr), nullptr);
  // Only the private id is answered.
  void* out = nullptr;
  EXPECT_FALSE(a->QueryInterface(PdfInterfaceId{}, &out));
  EXPECT_TRUE(a->QueryInterface(kWordSegmenterId, nullptr));
  // An empty handle loads nothing.
  PdfRef<MemoryHostStream> host = Host(kDictionary);
  EXPECT_FALSE(empty->AddDictionary(host.Get()));
  EXPECT_EQ(host->RefCount(), 1);
}

TEST(PdfWordSegmenter, TheHostStreamIsHeldWhileItsDictionaryIs) {
  PdfRef<MemoryHostStream> host = Host(kDictionary);
  {
    PdfRef<IWordSegmenter> seg = NewSegmenter();
    ASSERT_TRUE(seg->AddDictionary(host.Get()));
    EXPECT_EQ(host->RefCount(), 2);
    std::shared_ptr<textedit::CWordSegmenter> engine = GetEngineWordSegmenter(seg.Get());
    seg = PdfRef<IWordSegmenter>();
    EXPECT_EQ(host->RefCount(), 2) << "the engine segmenter still holds the dictionary";
  }
  EXPECT_EQ(host->RefCount(), 1) << "released with the last holder";
}

// Two letters, a line feed and two more letters: the first line with its
// line feed, then the rest, then nothing; a byte 255 ends a line; a buffer
// of one byte holds only the terminator.
TEST(PdfStreamSegmenterStream, ReadLineStopsAtLineFeedsAndTheEnd) {
  PdfRef<MemoryHostStream> host = Host("ab\ncd");
  textedit::ISegmenterStream* stream = textedit::CPdfStreamSegmenterStream::Make(host.Get());
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(host->RefCount(), 2);
  char buffer[16];
  EXPECT_STREQ(stream->Gets(buffer, sizeof buffer), "ab\n");
  EXPECT_STREQ(stream->Gets(buffer, sizeof buffer), "cd");
  EXPECT_EQ(stream->Gets(buffer, sizeof buffer), nullptr);
  EXPECT_EQ(stream->Gets(buffer, 0), nullptr);
  EXPECT_EQ(stream->Seek(0, 0), 0);
  EXPECT_STREQ(stream->Gets(buffer, 2), "a");
  EXPECT_EQ(stream->GetNativeRecord(), nullptr);
  EXPECT_TRUE(stream->Close());
  EXPECT_EQ(host->RefCount(), 1);

  PdfRef<MemoryHostStream> stop = Host(std::string("x\xFFy", 3));
  stream = textedit::CPdfStreamSegmenterStream::Make(stop.Get());
  EXPECT_STREQ(stream->Gets(buffer, sizeof buffer), "x\xFF");
  EXPECT_STREQ(stream->Gets(buffer, sizeof buffer), "y");
  stream->Close();
  EXPECT_EQ(textedit::CPdfStreamSegmenterStream::Make(nullptr), nullptr);
}

// A host stream whose reads fail.
class FailingStream final : public CPdfRefCounted<IPdfStream> {
 public:
  bool IsReadable() override { return true; }
  bool IsWritable() override { return false; }
  bool Flush() override { return true; }
  int64_t GetSize() override { return 1 << 20; }
  bool SetSize(int64_t) override { return false; }
  uint64_t Read(void*, uint64_t) override { return ~uint64_t{0}; }
  int64_t Seek(int64_t, int32_t) override { return -1; }
  int64_t GetPosition() override { return 0; }
  uint64_t Write(const void*, uint64_t) override { return ~uint64_t{0}; }
};

TEST(PdfWordSegmenter, HostileDictionariesAndStreamsFailCleanly) {
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) & 0xFF);
  const std::string full = kDictionary;
  const std::vector<std::string> inputs = {
      "", garbage, full.substr(0, 5), full.substr(0, full.size() - 3), std::string(100000, '\t'),
      std::string(3, '\0') + "满意度", "满意度\t-99999999999999999999\tn\n", std::string(70000, 'x') + "\n",
  };
  PdfRef<IWordSegmenter> seg = NewSegmenter();
  for (const std::string& bytes : inputs) {
    PdfRef<MemoryHostStream> host = Host(bytes);
    seg->AddDictionary(host.Get());
    PdfRef<MemoryHostStream> again = Host(bytes);
    seg->SetDictionary(again.Get());
    PdfRef<MemoryHostStream> rules = Host(bytes);
    seg->SetRules(rules.Get());
  }
  EXPECT_FALSE(seg->AddDictionary(nullptr));
  EXPECT_FALSE(seg->SetDictionary(nullptr));
  EXPECT_FALSE(seg->SetRules(nullptr));
  PdfRef<FailingStream> failing(new FailingStream);
  EXPECT_FALSE(seg->AddDictionary(failing.Get()));
  EXPECT_FALSE(seg->SetRules(failing.Get()));
  // The segmenter still works afterwards, and a good dictionary loads.
  PdfRef<MemoryHostStream> good = Host(kDictionary);
  ASSERT_TRUE(seg->SetDictionary(good.Get()));
  EXPECT_EQ(NextWordFromMan(seg.Get()), 3);
}

}  // namespace
