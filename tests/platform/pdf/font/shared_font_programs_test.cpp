// Embedded font programs shared by the copies of one file loaded from one
// seed: a copy's fonts read the very bytes another copy decoded, those
// bytes are the program an unshared document decodes, documents without a
// seed share nothing, and the store keeps each program once, up to its
// limit.

#include "platform/pdf/font/pdfium_shared_font_programs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/pdf/font/font_limits.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_font_file.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/parser/pdfium_open_seed.h"
#include "tests/platform/pdf/font/corpus_fonts.h"
#include "tests/platform/pdf/font/font_fixture.h"
#include "tests/platform/pdf/parser/seeded_copy.h"
#include "tests/support/test_paths.h"

namespace {

using Program = CPdfiumSharedFontPrograms::Program;

Program Bytes(size_t size, uint8_t value) { return std::make_shared<const std::vector<uint8_t>>(size, value); }

TEST(SharedFontPrograms, EachProgramIsDecodedOnceAndKeptWithinTheLimit) {
  CPdfiumSharedFontPrograms store;
  int decodes = 0;
  auto decodeOf = [&decodes](Program program) {
    return [&decodes, program] {
      ++decodes;
      return program;
    };
  };
  const Program first = store.Get(7, decodeOf(Bytes(100, 1)));
  EXPECT_EQ(store.Get(7, decodeOf(Bytes(100, 2))), first);
  EXPECT_EQ(decodes, 1);
  EXPECT_NE(store.Get(8, decodeOf(Bytes(10, 3))), first);
  EXPECT_EQ(store.Bytes(), 110u);
  // A stream that decodes to nothing is asked again next time.
  EXPECT_EQ(store.Get(9, decodeOf(nullptr)), nullptr);
  EXPECT_EQ(store.Get(9, decodeOf(nullptr)), nullptr);
  EXPECT_EQ(decodes, 4);
  // A program past what the limit leaves is handed out but not kept.
  const size_t large = pdfium_font_limits::kMaxSharedFontProgramBytes / 2 + 1;
  EXPECT_EQ(store.Get(10, decodeOf(Bytes(large, 4)))->size(), large);
  EXPECT_EQ(store.Get(11, decodeOf(Bytes(large, 5)))->size(), large);
  EXPECT_EQ(store.Bytes(), 110u + large);
  store.Get(11, decodeOf(Bytes(large, 5)));
  EXPECT_EQ(decodes, 7);
}

TEST(SharedFontPrograms, CopiesOnSeveralThreadsAtOnceGetTheFirstProgramStored) {
  CPdfiumSharedFontPrograms store;
  std::vector<Program> got(4);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (size_t i = 0; i < got.size(); ++i) {
    threads.emplace_back([&, i] {
      ++ready;
      while (ready < static_cast<int>(got.size())) std::this_thread::yield();
      got[i] = store.Get(3, [i] { return Bytes(64, static_cast<uint8_t>(i)); });
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const Program& program : got) EXPECT_EQ(program, got.front());
  EXPECT_EQ(store.Bytes(), 64u);
}

using pdftest::LoadSeededCopy;

// The program bytes of every embedded font of `doc`, by font dictionary
// object number, through `fonts`.
std::vector<std::pair<uint32_t, Program>> Programs(CPdfiumDocument* doc, fonttest::FontCache* fonts) {
  std::vector<std::pair<uint32_t, Program>> programs;
  for (const fonttest::FoundFont& found : fonttest::CollectFonts(doc)) {
    CPdfiumFont* font = fonts->Get(found.dict);
    if (!font || !font->GetFontFileStream() || !font->GetFontFile()) continue;
    programs.emplace_back(found.objNum, font->GetFontFile()->GetData());
  }
  return programs;
}

TEST(SharedFontPrograms, ASeededCopyReadsTheBytesAnotherCopyDecoded) {
  fonttest::PlatformScope platform;
  // CID fonts (luatex), Type 1 (gs-manpage) and TrueType programs (lo-*).
  for (const std::string name : {"real/luatex.pdf", "real/tug2003-slides.pdf", "gs-manpage.pdf", "lo-report.pdf", "lo-cjk.pdf"}) {
    SCOPED_TRACE(name);
    const std::string path = vantrel::testing::CorpusPath(name);
    const fonttest::SeededPdf source = fonttest::OpenSeededPdf(name);
    ASSERT_NE(source.seed, nullptr);

    fonttest::FontCache unsharedFonts(source.opened.document);
    const auto unshared = Programs(source.opened.document, &unsharedFonts);
    ASSERT_FALSE(unshared.empty());
    std::unique_ptr<pdftest::SeededCopy> a = LoadSeededCopy(path, source.seed);
    std::unique_ptr<pdftest::SeededCopy> b = LoadSeededCopy(path, source.seed);
    ASSERT_NE(a->doc, nullptr);
    ASSERT_NE(b->doc, nullptr);
    fonttest::FontCache fontsA(a->doc);
    fonttest::FontCache fontsB(b->doc);
    const auto inA = Programs(a->doc, &fontsA);
    const auto inB = Programs(b->doc, &fontsB);
    ASSERT_EQ(inA.size(), unshared.size());
    ASSERT_EQ(inB.size(), unshared.size());
    for (size_t i = 0; i < unshared.size(); ++i) {
      SCOPED_TRACE(unshared[i].first);
      EXPECT_EQ(inA[i].first, unshared[i].first);
      // The unseeded document decoded its own.
      EXPECT_NE(inA[i].second, unshared[i].second);
      EXPECT_EQ(*inA[i].second, *unshared[i].second);
      EXPECT_EQ(inB[i].second, inA[i].second);
    }
  }
}

TEST(SharedFontPrograms, AProgramStreamChangedInACopyIsReadFromTheCopy) {
  fonttest::PlatformScope platform;
  const std::string name = "gs-manpage.pdf";
  const std::string path = vantrel::testing::CorpusPath(name);
  const fonttest::SeededPdf source = fonttest::OpenSeededPdf(name);
  ASSERT_NE(source.seed, nullptr);
  std::unique_ptr<pdftest::SeededCopy> a = LoadSeededCopy(path, source.seed);
  std::unique_ptr<pdftest::SeededCopy> b = LoadSeededCopy(path, source.seed);
  ASSERT_NE(a->doc, nullptr);
  ASSERT_NE(b->doc, nullptr);
  fonttest::FontCache fontsA(a->doc);
  const auto inA = Programs(a->doc, &fontsA);
  ASSERT_FALSE(inA.empty());
  // The copy's program stream gets the same program, stored uncompressed:
  // the font reads it from its own stream, not the bytes the store kept.
  const std::vector<fonttest::FoundFont> found = fonttest::CollectFonts(b->doc);
  CPdfiumStream* changed = nullptr;
  {
    fonttest::FontCache probe(b->doc);
    for (const fonttest::FoundFont& font : found) {
      if (font.objNum != inA.front().first) continue;
      CPdfiumFont* loaded = probe.Get(font.dict);
      ASSERT_NE(loaded, nullptr);
      changed = loaded->GetFontFileStream();
    }
  }
  ASSERT_NE(changed, nullptr);
  changed->SetData(std::vector<uint8_t>(*inA.front().second), false);
  fonttest::FontCache fontsB(b->doc);
  const auto inB = Programs(b->doc, &fontsB);
  ASSERT_EQ(inB.size(), inA.size());
  EXPECT_NE(inB.front().second, inA.front().second);
  EXPECT_EQ(*inB.front().second, *inA.front().second);
  for (size_t i = 1; i < inA.size(); ++i) EXPECT_EQ(inB[i].second, inA[i].second) << inA[i].first;
}

}  // namespace
