/*
 * Checks the word segmenter together with the streams that feed it dictionaries and rules.
 * Dictionary bytes reach it from a host file, a memory buffer or a path, and the resulting words
 * are judged by their byte offsets in the text. The stream tests go below the segmenter: they call
 * a stream directly or through its record of function pointers, where each call passes the
 * record's handle and close takes the record itself. Reference counts and failure values are
 * checked along the way.
 */
#include "textedit/layout/wordseg/word_segmenter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "api/convert_file_stream.h"
#include "platform/wordseg/wordseg_instance.h"
#include "platform/wordseg/wordseg_stream.h"
#include "tests/support/test_paths.h"
#include "textedit/layout/wordseg/pdf_stream_segmenter_stream.h"
#include "textedit/layout/wordseg/segmenter_buffer_stream.h"
#include "textedit/layout/wordseg/segmenter_file_stream.h"
#include "textedit/layout/wordseg/segmenter_stream_bridge.h"

namespace {

using textedit::CSegmenterBufferStream;
using textedit::CSegmenterStream;
using textedit::CWordSegmenter;

// The byte offsets at which the segmenter's words of `text` start or end.
std::set<size_t> Boundaries(CWordSegmenter& seg, const std::string& text) {
  // A set, so the end of one word and the start of the next fall together: words at 0 and 9, each
  // 9 bytes long, give 0, 9 and 18.
  std::set<size_t> out;
  seg.SendText(text.data(), text.size());
  // One GetResult call returns a linked list that may cover just part of the text, so it is called
  // again until a result comes back empty.
  for (;;) {
    textedit::CWordSegmenterResult result = seg.GetResult();
    if (result.Empty()) break;
    for (; result.current; result.current = result.current->next) {
      out.insert(static_cast<size_t>(result.current->offset));
      out.insert(static_cast<size_t>(result.current->offset) + result.current->length);
    }
  }
  return out;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A host stream over a file, with the reference count visible.
struct HostFile {
  // The new stream's first reference belongs to this object and is given up in the destructor; a
  // dictionary that keeps the stream holds a reference of its own.
  explicit HostFile(const std::string& path) : stream(new CConvertFileStream) {
    EXPECT_TRUE(stream->Open(path.c_str(), "rb"));
  }
  ~HostFile() { stream->Release(); }
  int64_t Refs() {
    // AddRef returns the raised count, so the count before the call is one less; Release then
    // restores it.
    int64_t n = stream->AddRef();
    stream->Release();
    return n - 1;
  }
  CConvertFileStream* stream;
};

TEST(WordSegmenter, CjkDictionaryFromAHostStreamKeepsItsWordsWhole) {
  const std::string text = ReadFile(vantrel::testing::SourcePath("tests/textedit/layout/data/lo_cjk_title_paragraph.txt"));
  ASSERT_NE(text.find("满意度"), std::string::npos);
  ASSERT_NE(text.find("季度报告"), std::string::npos);
  HostFile host(vantrel::testing::SourcePath("tests/textedit/layout/data/cjk_words.txt"));
  {
    // The segmenter and its fork live in this inner scope so that both are gone when the count is
    // read again after it.
    CWordSegmenter seg;
    seg.SetCharset("utf-8");
    ASSERT_TRUE(seg.SetDictionary(textedit::CPdfStreamSegmenterStream::Make(host.stream), 1));
    EXPECT_EQ(host.Refs(), 2) << "the dictionary keeps its stream";
    // The fork works with the dictionary of the segmenter it came from, and the stream's count
    // stays at 2 with both alive.
    CWordSegmenter fork = seg.Fork();
    ASSERT_FALSE(fork.Empty());
    std::set<size_t> b = Boundaries(fork, text);
    for (const std::string word : {"满意度", "季度报告"}) {
      size_t count = 0;
      for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1), ++count) {
        EXPECT_TRUE(b.count(at)) << word << " starts at " << at;
        EXPECT_TRUE(b.count(at + word.size())) << word << " ends";
        // Offsets are bytes: 满意度 takes 9 in UTF-8, so a match at 0 needs boundaries at 0 and 9 and
        // none from 1 to 8.
        for (size_t inner = at + 1; inner < at + word.size(); ++inner) EXPECT_FALSE(b.count(inner)) << word;
      }
      // Without this, a word that is missing from the text would pass with nothing checked.
      EXPECT_GT(count, 0u);
    }
    EXPECT_TRUE(fork.HasWord("n"));
    EXPECT_EQ(host.Refs(), 2);
  }
  EXPECT_EQ(host.Refs(), 1) << "released with the segmenter";

  // The control: with no dictionary the same text is split inside the word, so the whole words
  // above are the dictionary's doing.
  CWordSegmenter plain;
  std::set<size_t> b = Boundaries(plain, text);
  size_t at = text.find("满意度");
  EXPECT_TRUE(b.count(at + strlen("满意"))) << "ICU splits 满意|度";
  EXPECT_FALSE(plain.HasWord("n"));
}

TEST(WordSegmenter, HostileDictionariesFailCleanly) {
  // The first entry gives its length because the literal starts with a NUL and would otherwise be
  // read as empty. The others are 65536 letters with no line break, a good line followed by a
  // UTF-8 encoded surrogate, and a line of four tab-separated fields.
  const std::vector<std::string> bad = {
      std::string("\x00\x01\x02\x03", 4), std::string(1 << 16, 'w'), "ok\n\xed\xa0\x80\n", "a\tb\tc\td\n"};
  for (const std::string& bytes : bad) {
    CWordSegmenter seg;
    // Each loader gets a stream of its own, so the second does not start where the first stopped
    // reading.
    EXPECT_FALSE(seg.AddDictionary(CSegmenterBufferStream::Make(bytes.data(), bytes.size()), 1));
    EXPECT_FALSE(seg.SetRules(CSegmenterBufferStream::Make(bytes.data(), bytes.size())));
  }
  CWordSegmenter seg;
  EXPECT_FALSE(seg.AddDictionary("/nonexistent/dictionary.txt", 1));
  // The cast picks the stream overload rather than the path one called above.
  EXPECT_FALSE(seg.AddDictionary(static_cast<textedit::ISegmenterStream*>(nullptr), 1));
  // A well-formed rule file must still load, or a SetRules that refuses everything would pass this
  // test.
  const std::string rules = "[special]\nx = 1\n";
  EXPECT_TRUE(seg.SetRules(CSegmenterBufferStream::Make(rules.data(), rules.size())));
}

TEST(WordSegmenter, MovesLeaveTheSourceEmpty) {
  CWordSegmenter a;
  ASSERT_FALSE(a.Empty());
  CWordSegmenter b(std::move(a));
  EXPECT_TRUE(a.Empty());
  EXPECT_FALSE(b.Empty());
  // Assigning to the emptied segmenter must make it usable again.
  a = std::move(b);
  EXPECT_FALSE(a.Empty());
  textedit::CWordSegmenterResult none = a.GetResult();
  EXPECT_TRUE(none.Empty()) << "nothing sent: the loop ends at once";
}

TEST(SegmenterBufferStream, SeekAndGets) {
  const char bytes[] = "ab\nxyz";
  CSegmenterBufferStream* s = CSegmenterBufferStream::Make(bytes, 6);
  // From the end (2) the offset counts backwards: 6 - 4 = 2. From the start (0) and from the
  // current position (1) it is added.
  EXPECT_EQ(s->Seek(4, 2), 2);
  EXPECT_EQ(s->Seek(0, 2), 6);
  EXPECT_EQ(s->Seek(100, 0), 6) << "clamped to the size";
  // A negative target fails and leaves the position alone, so the relative seek below starts from
  // 6 and lands on 2.
  EXPECT_EQ(s->Seek(-1, 0), -1);
  EXPECT_EQ(s->Position(), 6u);
  EXPECT_EQ(s->Seek(-4, 1), 2);
  EXPECT_EQ(s->Seek(0, 0), 0);
  char buf[8];
  // The Q filler shows which bytes Gets writes: the line, its newline and one NUL, with nothing
  // after them.
  std::memset(buf, 'Q', sizeof buf);
  ASSERT_NE(s->Gets(buf, 8), nullptr);
  EXPECT_EQ(std::string(buf, 4), std::string("ab\n\0", 4));
  EXPECT_EQ(buf[4], 'Q');
  s->Seek(0, 0);
  std::memset(buf, 'Q', sizeof buf);
  // A size of 2 leaves room for one character and the NUL.
  ASSERT_NE(s->Gets(buf, 2), nullptr);
  EXPECT_EQ(std::string(buf, 3), std::string("a\0Q", 3));
  EXPECT_EQ(s->Gets(buf, 0), nullptr);
  s->Seek(0, 2);
  EXPECT_EQ(s->Gets(buf, 8), nullptr);
  EXPECT_TRUE(s->Close());
}

TEST(SegmenterStream, MakersAndTheOwnRecord) {
  EXPECT_EQ(CSegmenterStream::FromDescriptor(-1), nullptr);
  EXPECT_EQ(CSegmenterStream::FromFile(nullptr), nullptr);
  EXPECT_EQ(CSegmenterStream::FromPath("/nonexistent/x", "rb"), nullptr);
  EXPECT_EQ(textedit::CSegmenterStream::FromPath("/nonexistent/x", 0), nullptr);
  const std::string path = vantrel::testing::SourcePath("tests/textedit/layout/data/cjk_words.txt");
  // Kind 0 opens by path with integer flags, kind 1 by path with a mode string, and kind 2 takes
  // over a memory record; all three must then behave alike.
  for (int kind = 0; kind < 3; ++kind) {
    textedit::CSegmenterStream* s = nullptr;
    wordseg::WordsegStream memory;
    // Declared outside the kind 2 branch so that the bytes under the memory record outlive the
    // stream's close.
    std::string bytes = ReadFile(path);
    if (kind == 0) s = textedit::CSegmenterStream::FromPath(path.c_str(), 0);
    if (kind == 1) s = textedit::CSegmenterStream::FromPath(path.c_str(), "rb");
    if (kind == 2) {
      ASSERT_TRUE(wordseg::OpenMemoryStream(bytes.data(), bytes.size(), &memory));
      s = textedit::CSegmenterStream::FromMemoryRecord(&memory);
      EXPECT_EQ(memory.handle, nullptr) << "the given record is emptied";
    }
    ASSERT_NE(s, nullptr) << kind;
    wordseg::WordsegStream* record = s->GetNativeRecord();
    // A stream with a native record is given that same record back, not a new one wrapped around
    // it.
    ASSERT_EQ(textedit::SegmenterRecordFor(s), record);
    char buf[64];
    ASSERT_NE(record->gets(record->handle, buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "满意度\t10\tn\n");
    EXPECT_EQ(record->seek(record->handle, 0, 0), 0);
    // Neither s nor record may be used after this call.
    EXPECT_EQ(record->close(record), 0) << "closes and destroys the stream";
  }
}

// A stream whose every operation throws: the record view turns that into
// failure values.
class ThrowingStream final : public textedit::ISegmenterStream {
 public:
  // Throws an int, which a handler for std::exception alone would not catch.
  bool IsOpen() override { throw 1; }
  // Returns null instead of throwing, so the bridge has to supply a record that forwards to the
  // methods here.
  wordseg::WordsegStream* GetNativeRecord() override { return nullptr; }
  int64_t Seek(int64_t, int) override { throw 1; }
  size_t Read(void*, size_t) override { throw 1; }
  char* Gets(char*, int) override { throw 1; }
  bool Lock(int) override { throw 1; }
  size_t Write(const void*, size_t) override { throw 1; }
  bool Close() override {
    // Set before the throw, so the test can tell that close reached the stream even though it
    // reports -1.
    closed = true;
    throw 1;
  }
  bool closed = false;
};

TEST(SegmenterStreamBridge, ExceptionsBecomeFailureValues) {
  ThrowingStream stream;
  wordseg::WordsegStream* r = textedit::SegmenterRecordFor(&stream);
  ASSERT_NE(r, nullptr);
  char buf[4];
  EXPECT_EQ(r->is_open(r->handle), 0);
  EXPECT_EQ(r->seek(r->handle, 0, 0), -1);
  EXPECT_EQ(r->read(r->handle, buf, 4), 0u);
  EXPECT_EQ(r->gets(r->handle, buf, 4), nullptr);
  EXPECT_EQ(r->lock(r->handle, 0), -1);
  EXPECT_EQ(r->write(r->handle, buf, 4), 0u);
  EXPECT_EQ(r->close(r), -1);
  EXPECT_TRUE(stream.closed);
  // A segmenter handed such a stream fails the load and does not crash.
  ThrowingStream again;
  // Declared after the stream, so it is destroyed first and the stream outlives it.
  CWordSegmenter seg;
  EXPECT_FALSE(seg.AddDictionary(&again, 1));
}

}  // namespace
