// Files written by the kit, read back by the kit and by python3-olefile
// under DEFECT_INCORRECT.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/cfb/compound_file.h"
#include "platform/cfb/compound_stream.h"
#include "tests/platform/cfb/cfb_listing.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::ReadFileBytes;
using vantrel::testing::ScratchDir;

// Fills a vector from a xorshift generator, so the same size and seed give the same bytes and a
// test can rebuild the expected content instead of keeping it. The added 1 makes seed 0 start from
// 1; a state of zero would stay zero through the shifts and yield only zeros.
std::vector<uint8_t> Pattern(size_t size, uint32_t seed) {
  std::vector<uint8_t> bytes(size);
  uint32_t x = seed * 2654435761u + 1;
  for (auto& b : bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<uint8_t>(x);
  }
  return bytes;
}

// Creates the stream and writes the bytes in one call. A failed ASSERT leaves only this helper,
// not the test that called it, so the caller runs on with the failure recorded.
void Put(cfb::CompoundFile& file, const std::string& path, const std::vector<uint8_t>& bytes) {
  auto stream = file.OpenStream(path, true);
  ASSERT_TRUE(stream) << path;
  // Nothing is written for an empty vector, but the stream exists by now, which is how the
  // "/empty" entry comes about.
  if (!bytes.empty()) {
    ASSERT_EQ(stream->Write(bytes.data(), static_cast<int64_t>(bytes.size())), static_cast<int64_t>(bytes.size()));
  }
}

// One tree to write: build fills a newly created file, and the test does the flush and the
// listings afterwards.
struct TreeCase {
  const char* name;
  std::function<void(cfb::CompoundFile&)> build;
  // Lines that olefile's listing must hold (beyond agreeing with the kit).
  std::vector<std::string> expected;
};

// Builds the line both listings use for a stream: hex path, size, a 1 if the data lies in the mini
// stream, and the SHA-256 of the content. Hex keeps control characters such as \x05 readable and
// comparable.
std::string StreamLine(const std::string& path, size_t size, bool mini, const std::vector<uint8_t>& bytes) {
  auto digest = PdfiumSha256(bytes.data(), bytes.size());
  return "stream " + cfbtest::Hex(path.data(), path.size()) + " " + std::to_string(size) + (mini ? " 1 " : " 0 ") +
         cfbtest::Hex(digest.data(), digest.size());
}

TEST(CompoundFileRoundTrip, OlefileReadsWhatTheKitWrites) {
  // The three sizes straddle the 4096-byte cutoff: 4095 bytes must land in the mini stream, 4096
  // and 4097 in ordinary sectors.
  const std::vector<uint8_t> a = Pattern(4095, 1), b = Pattern(4096, 2), c = Pattern(4097, 3);
  const std::vector<uint8_t> small = Pattern(100, 4), big = Pattern(70000, 5);
  const std::vector<TreeCase> cases = {
      {"empty root", [](cfb::CompoundFile&) {}, {}},
      {"mini stream cutoff",
       [&](cfb::CompoundFile& f) {
         Put(f, "/a", a);
         Put(f, "/b", b);
         Put(f, "/c", c);
         Put(f, "/empty", {});
       },
       {StreamLine("a", 4095, true, a), StreamLine("b", 4096, false, b), StreamLine("c", 4097, false, c),
        StreamLine("empty", 0, false, {})}},
      {"nesting and control-character names",
       [&](cfb::CompoundFile& f) {
         Put(f, "/\x05SummaryInformation", small);
         // The literal is split because a hex escape takes in as many hex digits as follow: the D
         // of "Document" would become part of \x05. The S of "SummaryInformation" above is no hex
         // digit, so that name needs no split.
         Put(f, "/\x05" "DocumentSummaryInformation", small);
         Put(f, "/\x01" "CompObj", small);
         Put(f, "/ObjectPool/_1234/\x01Ole", small);
         Put(f, "/ObjectPool/_1234/Contents", big);
         Put(f, "/Data", big);
       },
       {StreamLine("ObjectPool/_1234/Contents", big.size(), false, big),
        StreamLine("\x05SummaryInformation", 100, true, small), "storage " + cfbtest::Hex("ObjectPool", 10)}},
      {"5,000 streams",
       [&](cfb::CompoundFile& f) {
         // Every seventh stream is above the cutoff and the others are mini streams: 4998 is 7 *
         // 714 and gets 5000 bytes, 4999 gets 37. Seeding with k gives the streams different
         // content, so swapped streams show in the digests.
         for (int k = 0; k < 5000; ++k) Put(f, "/s" + std::to_string(k), Pattern(k % 7 == 0 ? 5000 : 37, k));
       },
       {StreamLine("s4999", 37, true, Pattern(37, 4999)), StreamLine("s4998", 5000, false, Pattern(5000, 4998))}},
  };
  for (const TreeCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    const std::string path = ScratchDir() + "/tree.cfb";
    // The cases share one path, and the create flag makes the new tree replace the previous one.
    auto file = cfb::CompoundFile::Open(path, true, true);
    ASSERT_TRUE(file);
    tc.build(*file);
    ASSERT_TRUE(file->Flush());
    std::vector<std::string> ole = cfbtest::OlefileListing(path);
    EXPECT_EQ(ole, cfbtest::KitListing(path));
    // Agreement alone would miss an entry that both readers leave out or misread in the same way,
    // so these lines are also required by value.
    for (const std::string& line : tc.expected) EXPECT_NE(std::find(ole.begin(), ole.end(), line), ole.end()) << line;
  }
}

// The same tree gives the same bytes, whatever order its streams were made
// in, and a file read and written again keeps its bytes.
TEST(CompoundFileRoundTrip, SavesAreDeterministic) {
  const std::string first = ScratchDir() + "/first.cfb";
  const std::string second = ScratchDir() + "/second.cfb";
  {
    auto f = cfb::CompoundFile::Open(first, true, true);
    Put(*f, "/WordDocument", Pattern(9000, 1));
    Put(*f, "/1Table", Pattern(3000, 2));
    Put(*f, "/Sub/x", Pattern(10, 3));
    ASSERT_TRUE(f->Flush());
  }
  {
    auto f = cfb::CompoundFile::Open(second, true, true);
    // The reverse of the creation order above, with equal content for equal paths.
    Put(*f, "/Sub/x", Pattern(10, 3));
    Put(*f, "/1Table", Pattern(3000, 2));
    Put(*f, "/WordDocument", Pattern(9000, 1));
    ASSERT_TRUE(f->Flush());
  }
  const std::vector<uint8_t> bytes = ReadFileBytes(first);
  EXPECT_EQ(bytes, ReadFileBytes(second));
  auto again = cfb::CompoundFile::Open(second, true, false);
  ASSERT_TRUE(again);
  // No stream was touched since the open, so the file is marked as changed to have the flush below
  // write it out again.
  again->MarkModified();
  ASSERT_TRUE(again->Flush());
  EXPECT_EQ(bytes, ReadFileBytes(second));
}

// 64 MiB written in 4 KiB steps, with a patch written back into every
// sixteenth step, as the Word save patches its counts.
TEST(CompoundFileRoundTrip, LargeStreamWithSeekBacks) {
  const std::string path = ScratchDir() + "/large.cfb";
  constexpr int64_t kStep = 4096;
  constexpr int64_t kSize = int64_t{64} << 20;
  std::vector<uint8_t> expected(kSize);
  {
    auto file = cfb::CompoundFile::Open(path, true, true);
    auto stream = file->OpenStream("/WordDocument", true);
    std::vector<uint8_t> block(kStep);
    for (int64_t at = 0; at < kSize; at += kStep) {
      // The 31 per step shifts the byte ramp from block to block, so a block stored one step off
      // does not match.
      for (int64_t k = 0; k < kStep; ++k) block[k] = static_cast<uint8_t>((at / kStep) * 31 + k);
      ASSERT_EQ(stream->Write(block.data(), kStep), kStep);
      std::copy(block.begin(), block.end(), expected.begin() + at);
      if ((at / kStep) % 16 == 15) {
        const uint8_t patch[4] = {0xDE, 0xAD, 0xBE, 0xEF};
        // The patch falls in bytes already written and so must not change the size. In step 15, at
        // is 61440 and back is 61440 - 40960 + 7 = 20487, seven bytes into step 5.
        const int64_t back = at - 10 * kStep + 7;
        stream->Seek(back);
        ASSERT_EQ(stream->Write(patch, 4), 4);
        std::copy(patch, patch + 4, expected.begin() + back);
        // Writing moves the position, so without this seek the next block would land right behind
        // the patch instead of at the end.
        stream->Seek(at + kStep);
      }
    }
    ASSERT_TRUE(stream->Flush());
  }
  auto digest = PdfiumSha256(expected.data(), expected.size());
  std::vector<std::string> ole = cfbtest::OlefileListing(path);
  ASSERT_EQ(ole.size(), 1u);
  // 67108864 is kSize, 64 * 1024 * 1024, and the 0 says that the data is not in the mini stream.
  EXPECT_EQ(ole[0], "stream " + cfbtest::Hex("WordDocument", 12) + " 67108864 0 " + cfbtest::Hex(digest.data(), digest.size()));
  EXPECT_EQ(cfbtest::KitListing(path), ole);
}

}  // namespace
